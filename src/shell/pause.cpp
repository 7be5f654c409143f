// The two ways of stopping play: the pause menu and the tutorial card.

#include <algorithm>

#include "audio/sounds.h"
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "hud/tutorial_popup.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/app/timer.h"
#include "runtime/core/lists.h"
#include "runtime/services/publisher_services.h"
#include "shell/input_handlers.h"
#include "shell/launch.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kMusicFadeForMap = 0.2;
constexpr double kCardFadePerFrame = 0.1;

// Pausing needs running play, no fade, the idle pause state and a living character. The index is
// checked before the array is read, so a press for an absent second player is simply refused.
bool mayPause(int player) {
    return isPlaying() && !Main::FadeClip && Main::pauseStatus == "nothing" && hasIndex(Char::CharArray, player) &&
           Char::CharArray[player]->health > 0;
}

void takeInputFromPlayers() {
    Sounds::pauseMusic();
    Main::killControls();
    Main::pauseTouchscreen();
}

void returnToPlayLoop() {
    Main::pauseStatus = "nothing";
    Main::stageRoot->installFrameHandler(&Main::MainEnterFrame60);
    Main::unpauseTouchscreen();
}

void giveInputBackToPlayers() {
    Sounds::resumeMusic();
    Main::stageRoot->advanceMusicFade();
    Main::startControls();
}

}  // namespace

// A refused request returns before any sound or state changes, so callers may ask at any time.
void Main::PauseGame(bool /*keysResume*/, int player) {
    if (!mayPause(player)) return;

    Sounds::playSoundSimple("Pause");
    Char::pauseCurrentLoop();
    Sounds::pauseSuperLoop();
    if (isTouchScreen) rootHUD::HUD->buttonsVisible(false);

    pauseStatus = "Menu";
    PauseMenu::showPause(player);
    stageRoot->installFrameHandler(&Main::PauseEnterFrame);
    takeInputFromPlayers();
}

void Main::unPauseGame() {
    Sounds::playSoundSimple("UnPause");
    // This goes through the menu, so it has to come before PauseMenu::destroy().
    PauseMenu::pausemenu->settings();
    Sounds::unPauseSuperLoop();
    sendSessions();

    Achievements::services()->closePanel();
    PauseMenu::destroy();
    restoreTouchButtons();
    stageRoot->restartClock();
    returnToPlayLoop();

    // resumeTowards may have set LoadIt just before. On the way to the map or the level select the
    // music fades and the controls are stopped again; the level itself changes after the next full
    // tick.
    if (LoadIt == "MapScreen" || LoadIt == "LevelSelect") {
        Sounds::fadeOutMusic("nothing", kMusicFadeForMap);
        killControls();
    } else {
        giveInputBackToPlayers();
    }
}

void Main::PauseEnterFrame() {
    framin = clock.advanceMenu(clockMs());
    checkGamepads();

    // States without a branch here, such as "confirm" or "hideUI", still poll the gamepads and
    // draw.
    if (pauseStatus == "Menu") {
        PauseMenu::pausemenu->PauseEnterFrame();
    } else if (pauseStatus == "scrollPants" || pauseStatus == "scrollHats") {
        PauseMenu::pausemenu->scrollCustomsEnterFrame();
    } else if (pauseStatus == "Gamepad") {
        tellWorkerOfPoll("");
        PauseMenu::gamepadmenu->controlsArray = readControllers();
        PauseMenu::gamepadmenu->PauseEnterFrame();
    }
    render();
}

void Main::TutorialGame(bool /*fromLevel*/, int page) {
    Char::pauseCurrentLoop();
    // Opened from the pause menu, the card finds music, controls and touch already stopped by
    // PauseGame, so only a card opened during play has to stop them.
    if (pauseStatus != "Menu") {
        // The jump that carried her into the icon must not close the card, whether it came from keys or a pad.
        if (Char::CharArray.front()->JumpIsDown()) stageRoot->SpaceIsDown = true;
        takeInputFromPlayers();
    }
    stageRoot->installFrameHandler(&Main::TutorialEnterFrame);
    pauseStatus = "tutorial";

    // The old card leaves the stage while the pointer still refers to it; after the next line it
    // could no longer be found here.
    stageRoot->removeChild(myTutorialPopup);
    myTutorialPopup = make<tutorialPopup>(realStageX, realStageY, overRatio, page);
    stageRoot->addChild(myTutorialPopup);
}

void Main::unTutorialGame() {
    removeChild(myTutorialPopup);
    myTutorialPopup = nullptr;

    // A card opened over the pause menu goes back to that menu. One opened during play gives back
    // what TutorialGame took.
    if (PauseMenu::pausemenu && PauseMenu::pausemenu->visible) {
        pauseStatus = "Menu";
        installFrameHandler(&Main::PauseEnterFrame);
    } else {
        returnToPlayLoop();
        giveInputBackToPlayers();
    }
}

void Main::TutorialEnterFrame() {
    framin = clock.advanceMenu(clockMs());
    checkGamepads();

    Char& hero = *Char::CharArray.front();
    // The card gains 0.1 a frame and is capped at 1, so from 0 it takes about ten frames to become
    // opaque.
    myTutorialPopup->alpha = std::min(myTutorialPopup->alpha + kCardFadePerFrame, 1.0);
    myTutorialPopup->menuKeys(hero.wantRL);
    hero.pauseStuff();
    render();
}

}  // namespace inkstride
