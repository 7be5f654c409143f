// Which finger reaches which part of the HUD's on-screen controls.

#include <optional>

#include "hud/root_hud.h"
#include "player/char.h"
#include "runtime/app/application.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "shell/input_handlers.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kThumbRoom = 30;
constexpr double kPauseStripPixels = 80;

// A finger keeps the zone it began in, wherever it slides.
std::optional<int> moveTouchID;
std::optional<int> buttonsTouchID;

int tapOnlySinceFrame = 0;

Point inViewUnits(const PointerEvent& touch) {
    return {touch.x / Main::overRatio, touch.y / Main::overRatio};
}

void masterButtonStart(const PointerEvent& touch) {
    const Point at = inViewUnits(touch);
    if (rootHUD::HUD->checkDoorButton(at.x, at.y)) return;

    if (touch.x < Main::stageRoot->masterSplit) {
        if (moveTouchID) return;
        moveTouchID = touch.touchId;
        rootHUD::HUD->moveButtonStart(at.x, at.y);
    } else if (!buttonsTouchID) {
        buttonsTouchID = touch.touchId;
        rootHUD::HUD->buttonsButtonStart(at.x, at.y);
    }
}

void masterButtonMove(const PointerEvent& touch) {
    const Point at = inViewUnits(touch);
    if (touch.touchId == moveTouchID) {
        rootHUD::HUD->moveButtonMove(at.x, at.y);
    } else if (touch.touchId == buttonsTouchID) {
        rootHUD::HUD->buttonsButtonMove(at.x, at.y);
    }
}

void masterButtonEnd(const PointerEvent& touch) {
    const Point at = inViewUnits(touch);
    if (touch.touchId == moveTouchID) {
        rootHUD::HUD->moveButtonEnd(at.x, at.y);
        moveTouchID.reset();
    } else if (touch.touchId == buttonsTouchID) {
        rootHUD::HUD->buttonsButtonEnd(at.x, at.y);
        buttonsTouchID.reset();
    }
    // No zone owns a press on the door button, so any finger's end releases it.
    Char::CharArray.front()->fakeUpIsDown = false;
}

// In the opening scene a press hurries the camera along.
void cinMasterStart(const PointerEvent& press) {
    // The touch that resumed the game is reported once more, as the primary pointer.
    if (app().frameCount() == tapOnlySinceFrame) return;
    if (press.y < kPauseStripPixels) {
        Main::PauseGame(true, 0);
    } else {
        Char::CharArray.front()->attackUD = -1;
    }
}

void cinMasterEnd(const PointerEvent&) {
    Char::CharArray.front()->attackUD = 0;
}

}  // namespace

void startTouchControls() {
    const bool tapOnly = Main::stageRoot->onlyMove;
    if (tapOnly ? input().mouseDown.has("tapOnly") : input().touchBegin.has("zones")) return;

    killTouchControls();
    if (tapOnly) {
        tapOnlySinceFrame = app().frameCount();
        input().mouseDown.add("tapOnly", cinMasterStart);
        input().mouseUp.add("tapOnly", cinMasterEnd);
    } else {
        moveTouchID = buttonsTouchID = std::nullopt;
        input().touchBegin.add("zones", masterButtonStart);
        input().touchMove.add("zones", masterButtonMove);
        input().touchEnd.add("zones", masterButtonEnd);
    }
}

// Both sets: `onlyMove` may have changed since one of them was attached.
void killTouchControls() {
    input().mouseDown.remove("tapOnly");
    input().mouseUp.remove("tapOnly");
    input().touchBegin.remove("zones");
    input().touchMove.remove("zones");
    input().touchEnd.remove("zones");
}

void restoreTouchButtons() {
    if (Main::isTouchScreen) rootHUD::HUD->buttonsVisible(!Main::stageRoot->onlyMove && !rootHUD::usingGamepad);
}

void Main::justArrowsVisible(bool shown) {
    rootHUD::HUD->justArrowsVisible(shown);
    onlyMove = false;
    rootHUD::setOnlyMove(false);
    if (controlsStarted) startTouchControls();
}

void Main::switchTouchscreen(bool shown) {
    logDebug("------ switch");
    stageRoot->superOffset = shown && deviceID != "iPad" ? kThumbRoom : 0;
}

}  // namespace inkstride
