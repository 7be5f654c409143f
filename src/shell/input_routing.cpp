// Which sets of input handlers are attached: play, pause, or the arcade cabinet's menu.

#include "hud/root_hud.h"
#include "objects/arcade/arcade_machine.h"
#include "player/char.h"
#include "runtime/input/input.h"
#include "shell/input_handlers.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Chosen by isReallyMobile, not isTouchScreen. Adding and removing the arcade handler both come
// through here, so they meet on the same signal as long as that flag keeps its value.
Signal<const PointerEvent&>& arcadeRelease() {
    return rootHUD::HUD->isReallyMobile ? input().touchEnd : input().mouseUp;
}

}  // namespace

void Main::startControls() {
    controlsStarted = true;
    if (isTouchScreen) {
        startTouchControls();
    } else {
        listenForPlayKeys(true);
    }
}

void Main::killControls() {
    // Tests and clears the flag in one step, so a second call returns here without resetting the
    // players again.
    if (!std::exchange(controlsStarted, false)) return;
    if (isTouchScreen) {
        killTouchControls();
    } else {
        listenForPlayKeys(false);
    }
    // The release of a key still held no longer arrives through the detached play set, so held
    // controls are let go here.
    for (Char* player : Char::CharArray) player->resetAllControls();
}

void Main::pauseTouchscreen() {
    if (isTouchScreen) {
        input().touchBegin.add("pause", clickPauseMenu);
        input().touchEnd.add("pause", endRowDrag);
    } else {
        listenForPauseKeys(true);
    }
}

// Detaches both kinds whatever the device, since removing an unattached set changes nothing.
void Main::unpauseTouchscreen() {
    input().touchBegin.remove("pause");
    input().touchEnd.remove("pause");
    listenForPauseKeys(false);
}

void Main::setArcadeControls() {
    // Only touch play controls give way to the cabinet; play keys stay attached.
    if (isTouchScreen) killControls();
    arcadeRelease().add("touchArcade", [](const PointerEvent& release) {
        arcadeMachine::touchItems({release.x, release.y});
    });
}

void Main::removeArcadeControls() {
    if (isTouchScreen) startControls();
    arcadeRelease().remove("touchArcade");
}

}  // namespace inkstride
