/*
 * Fits the game to a screen size. fitViewTo works out one scale and the half sizes, in pixels and
 * in view units, and shares them with the characters, the HUD and the backgrounds. changeRes calls
 * it first because the menus, the backdrops and the touch split are then placed from those values,
 * and it scrolls the layers last. Full screen goes the same way with the display's size. The
 * visibility test at the end uses half sizes kept for each rail.
 */
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/load_hud.h"
#include "hud/map_screen.h"
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "hud/tutorial_popup.h"
#include "objects/warp_box.h"
#include "player/char.h"
#include "runtime/app/application.h"
#include "runtime/core/lists.h"
#include "shell/main.h"
#include "shell/view.h"

namespace inkstride {
namespace {

constexpr double kHalfViewWidth = Main::kViewWidth / 2.0;
constexpr double kHalfViewHeight = Main::kViewHeight / 2.0;
constexpr double kViewAspect = 1.6;
constexpr double kLevelArtResolution = 1.2;
constexpr double kTouchSplit = 410;

// Very wide screens tend to have round corners and camera notches.
constexpr double kVeryWideAspect = 2;
constexpr int kVeryWideBorder = 40;

// On a tall screen the width sets the scale, otherwise the height does. A screen of 1200 by 1000
// has an aspect of 1.2, below 1.6, so its width is divided by kViewWidth.
double viewScale(double width, double height) {
    return isTallScreen(width, height) ? width / Main::kViewWidth : height / Main::kViewHeight;
}

void placeMenus(double width, double height) {
    const double scale = Main::overRatio;
    if (Main::myLoadHUD) Main::myLoadHUD->place(width, height);
    if (PauseMenu* menu = PauseMenu::pausemenu) {
        // The menu's position is a corner, so half of the scaled view is taken off the middle of
        // the screen. The clips below are moved to the middle itself.
        menu->moveTo(width / 2 - kHalfViewWidth * scale, height / 2 - kHalfViewHeight * scale);
        menu->setScale(scale);
    }
    for (Clip* centred : std::initializer_list<Clip*>{Main::MapClip, Main::myTutorialPopup}) {
        if (!centred) continue;
        centred->moveTo(Main::realStageX, Main::realStageY);
        centred->setScale(scale);
    }
}

// A splash is a picture and keeps its shape; any other fade is stretched to cover the screen.
void placeFade(double width, double height) {
    Clip* fade = Main::FadeClip;
    if (!fade) return;
    fade->moveTo(roundHalfUp(width) / 2, roundHalfUp(height) / 2);
    if (fade->className().starts_with("FadeInSplash")) {
        fade->setScale(viewScale(width, height));
    } else {
        fade->scaleX = width / Main::kViewWidth;
        fade->scaleY = height / Main::kViewHeight;
    }
}

// The level waits behind the room, at the camera position it had when the box was entered.
void placeLevelBehindRooms() {
    // scrollEverything places the level from the current camera, so the saved position is lent to
    // it for that one call. The camera is then set to zero before the rooms are placed.
    Main::cameraX = Main::tempCameraX;
    Main::cameraY = Main::tempCameraY;
    Main::scrollEverything();
    Main::cameraX = Main::cameraY = 0;
    Main::placeRooms();
}

}  // namespace

bool isTallScreen(double width, double height) {
    return width / height < kViewAspect;
}

void fitViewTo(double width, double height) {
    const bool tall = isTallScreen(width, height);
    Main::overRatio = Char::overRatio = rootHUD::HUD->overRatio = viewScale(width, height);
    rootHUD::HUD->setScale(Main::overRatio);
    // Half of the visible area in view units. The side that sets the scale keeps its fixed half
    // and the other follows the aspect: at 2000 by 1000, relativeStageX is twice kHalfViewHeight
    // and relativeStageY is kHalfViewHeight.
    Main::relativeStageX = toInt(tall ? kHalfViewWidth : kHalfViewHeight * width / height);
    Main::relativeStageY = toInt(tall ? kHalfViewWidth * height / width : kHalfViewHeight);

    // These keep the half pixel of an odd size: a width of 1001 gives 500.5. The copies below are
    // whole numbers.
    Main::stageX = roundHalfUp(width) / 2;
    Main::stageY = roundHalfUp(height) / 2;
    Main::originalStageX = Main::realStageX = Char::realStageX = GpuBackgrounds::realStageX = toInt(Main::stageX);
    Main::originalStageY = Main::realStageY = Char::realStageY = GpuBackgrounds::realStageY = toInt(Main::stageY);
}

// The two directions are scaled separately, so a backdrop covers the screen without keeping its
// shape. It reads the half sizes that fitViewTo sets.
void stretchBackdrops() {
    const double across = Main::originalStageX / kHalfViewWidth;
    const double down = Main::originalStageY / kHalfViewHeight;
    GpuBackgrounds::resizeStaticBack(across, down);
    GpuBackgrounds::resizeVolcano(across, down);
}

void Main::changeRes(double width, double height) {
    bitRes = kLevelArtResolution;
    fitViewTo(width, height);
    // The split is given in view units and stored in pixels: 410 at a ratio of 2 becomes 820.
    stageRoot->masterSplit = toInt(kTouchSplit * overRatio);
    // Exactly twice as wide as high still gets no border: 2000 by 1000 gives 0, 2100 by 1000 gives
    // 40.
    rootHUD::HUD->screenBorder = width / height > kVeryWideAspect ? kVeryWideBorder : 0;

    placeMenus(width, height);
    placeFade(width, height);
    stretchBackdrops();
    for (int player = 0; player < countOf(Char::CharArray); ++player) rootHUD::HUD->setupBars(player);
    if (!Char::CharArray.empty()) GpuBackgrounds::setBlur(Char::CharArray.front()->onRail, true);
    WarpBox::resetCameras();

    if (gameMode == "vase") {
        placeLevelBehindRooms();
    } else {
        scrollEverything();
    }
}

void Main::onFullscreen() {
    changeRes(app().displaySize().width, app().displaySize().height);
    GpuBackgrounds::onResize();
}

void Main::goFullscreen(bool withSound) {
    // Flips what the application reports and not the stored setting, so a setting that had fallen
    // out of step is put right here.
    localSettings.fullscreen = !app().isFullScreen();
    app().setFullScreen(localSettings.fullscreen);
    if (withSound) Sounds::playSoundSimple(localSettings.fullscreen ? "Pause" : "UnPause");
}

// Grows the four lists together, so that the rail is a valid index in each, and never shrinks
// them. Rail 2 needs three entries; new ones start at 0.
void Main::reserveRail(int rail) {
    for (std::vector<double>* list : {&stageXs, &stageYs, &stageRatios, &rootRatios}) {
        if (countOf(*list) <= rail) list->resize(rail + 1);
    }
}

// An unknown rail is simply off stage. The comparisons are strict, so a rail whose half sizes are
// still 0 contains no point at all.
bool Main::isOnStage(int pointX, int pointY, int rail) {
    return hasIndex(stageXs, rail) && std::abs(pointX - cameraX) < stageXs[rail] &&
           std::abs(pointY - cameraY) < stageYs[rail];
}

}  // namespace inkstride
