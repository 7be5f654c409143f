#include "runtime/input/keys.h"

#include <algorithm>

#include "gpu/gpu_backgrounds.h"
#include "hud/pause_menu.h"
#include "player/char.h"
#include "runtime/input/input.h"
#include "shell/input_handlers.h"
#include "shell/launch.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kMostPlayers = 4;

// The one-handed layout binds W, E and "/" itself, so the shell leaves them alone.
bool keysAreFree() {
    return !Main::localSettings.oneHanded;
}

bool isSlowMotionKey(int key) {
    return key == 'W' || key == 'E';
}

bool isResumeKey(int key) {
    return key == keys::kSpace || key == keys::kEscape || key == 'P';
}

void addPlayer() {
    if (Char::CharN >= kMostPlayers) return;
    ++Main::numPlayers;
    Main::addChar(0);
    Main::setupCharIcons();
}

void removePlayer() {
    if (Char::CharN <= 1) return;
    --Main::numPlayers;
    Char::removeChar();
    Main::setupCharIcons();
}

// For the first player who is on the keyboard.
void pauseFromKeyboard() {
    if (std::exchange(Main::stageRoot->SpaceIsDown, true)) return;
    const auto onKeys = std::ranges::find_if(Char::CharArray, [](const Char* player) { return !player->hasGamepad; });
    Main::PauseGame(true, onKeys == Char::CharArray.end() ? 0 : (*onKeys)->ID);
}

void actOnShellKey(int key) {
    switch (key) {
        case 'I': Main::refreshLevelNow = Main::refreshLevelNow || Main::DirIt == "Custom"; break;
        case 'R': Main::quickResetLevel = true; break;
        case 'P': addPlayer(); break;
        case 'O': removePlayer(); break;
        case keys::kSpace:
        case keys::kEscape: pauseFromKeyboard(); break;
        default: break;
    }
    if (isSlowMotionKey(key) && keysAreFree()) Main::stageRoot->clock.slowMo = true;
    if (key >= '0' && key <= '9' && Main::LevelStatus == "Normal" && Main::LoadIt == Main::LevelLoaded) {
        Main::DoorIt = key - '0';
    }
}

void getKeysDown(const KeyEvent& event) {
    for (Char* player : Char::CharArray) player->CheckKeysDown(event.keyCode);
    // These handlers stay attached on the map and between levels, where there is no level to act on.
    if (isPlaying()) actOnShellKey(event.keyCode);
}

void getKeysUp(const KeyEvent& event) {
    for (Char* player : Char::CharArray) player->CheckKeysUp(event.keyCode);
    if (isSlowMotionKey(event.keyCode)) Main::stageRoot->clock.slowMo = false;
    // On a tutorial card it may be the jump key that was held.
    if (isResumeKey(event.keyCode) || Main::pauseStatus == "tutorial") Main::stageRoot->SpaceIsDown = false;
}

void closeCardOrMenu() {
    if (Main::pauseStatus == "tutorial") {
        Main::stageRoot->unTutorialGame();
    } else if (Main::pauseStatus == "Menu") {
        Main::unPauseGame();
    }
}

void getKeysUnPause(const KeyEvent& event) {
    // A key held on from play (the arrow that ran into a tutorial icon) neither pages a card nor closes it:
    // the card and the menu wait for a fresh press.
    if (event.repeat) return;
    Char& hero = *Char::CharArray.front();
    hero.CheckKeysDown(event.keyCode);

    if (isResumeKey(event.keyCode)) {
        if (!Main::stageRoot->SpaceIsDown) closeCardOrMenu();
        if (event.keyCode == keys::kSpace) Main::stageRoot->SpaceIsDown = true;
        hero.SisDown = true;
    } else if (hero.JumpIsDown() && !hero.SisDown) {
        if (Main::pauseStatus == "Menu") {
            if (PauseMenu::pausemenu->selectorCat == "Map") Main::LoadIt = "MapScreen";
            Main::unPauseGame();
        }
        hero.SisDown = true;
    }
}

void CheckBackButton(const KeyEvent& event) {
    if (event.keyCode != keys::kBack) return;
    event.consumed = true;
    if (Main::pauseStatus == "nothing") {
        Main::PauseGame(true, 0);
    } else if (Main::pauseStatus == "Menu") {
        Main::unPauseGame();
    }
}

// Throws the GPU context away, to show that the textures come back.
void debugDown(const KeyEvent& event) {
    if (event.keyCode == keys::kSlash && keysAreFree()) GpuBackgrounds::stage().disposeContext();
}

void listenForKeys(std::string_view set, void (*onPress)(const KeyEvent&), bool on) {
    if (on) {
        input().keyDown.add(set, onPress);
        input().keyUp.add(set, getKeysUp);
    } else {
        input().keyDown.remove(set);
        input().keyUp.remove(set);
    }
}

}  // namespace

void listenForBackKey() {
    input().applicationKeyDown.add("CheckBackButton", CheckBackButton);
}

void listenForDebugKeys() {
    input().keyDown.add("debugDown", debugDown);
}

void listenForPlayKeys(bool on) {
    listenForKeys("play", getKeysDown, on);
}

void listenForPauseKeys(bool on) {
    listenForKeys("pause", getKeysUnPause, on);
}

}  // namespace inkstride
