/*
 * Turns presses on the shared input into one action each. A press is checked against three button
 * names first, then goes to the pause clicks while the pause or tutorial frame handler is
 * installed, and otherwise pauses the game. Map clicks are listened for under a name of their own,
 * so they can be switched on and off without touching the general press listener.
 */
#include "audio/sounds.h"
#include "hud/map_screen.h"
#include "player/char.h"
#include "runtime/app/links.h"
#include "runtime/input/input.h"
#include "runtime/services/build_settings.h"
#include "shell/input_handlers.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// With several players, each half of the screen pauses for one of the first two.
void pauseFromMouse(double screenX) {
    // Dividing by overRatio turns pixels into the view units of relativeStageX, half the view's
    // width: at a ratio of 2 and a half width of 400, a press at 700 becomes 350 and picks player
    // 0.
    const bool forFirst = screenX / Main::overRatio < Main::relativeStageX || Char::CharN == 1;
    Main::PauseGame(true, forFirst ? 0 : 1);
}

// Only web editions show this button; their page takes over from here.
void showHighScores() {
    if (Main::pauseStatus != "nothing") return;
    Main::pauseStatus = "showhighscores";
    Main::stageRoot->removeFrameHandler(&Main::MainEnterFrame60);
}

void mouseDown(const PointerEvent& press) {
    const std::string_view target = press.target ? std::string_view(press.target->name) : "";
    const Main& shell = *Main::stageRoot;
    if (target == "mute") {
        Sounds::muteButton();
    } else if (target == "Nudlo") {
        if (!buildSettings().portalSite.empty()) Main::launchURL(buildSettings().portalSite);
    } else if (target == "highscores") {
        showHighScores();
    } else if (shell.isFrameHandler(&Main::PauseEnterFrame) || shell.isFrameHandler(&Main::TutorialEnterFrame)) {
        Main::clickPauseMenu(press);
    } else {
        pauseFromMouse(press.x);
    }
}

}  // namespace

void Main::listenForMouseDown(bool on) {
    if (on) {
        input().mouseDown.add("mouseDown", mouseDown);
    } else {
        input().mouseDown.remove("mouseDown");
    }
}

void listenForMouseUp() {
    input().mouseUp.add("mouseUp", endRowDrag);
}

void listenForMapClicks(bool on) {
    if (on) {
        input().mouseDown.add("mouseDownMap", [](const PointerEvent&) { Main::MapClip->clickX(); });
    } else {
        input().mouseDown.remove("mouseDownMap");
    }
}

void Main::launchURL(std::string_view address) {
    openLink(address);
}

}  // namespace inkstride
