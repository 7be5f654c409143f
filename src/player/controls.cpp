// Held buttons, the keys that hold them, and the steering they add up to.
#include <cmath>

#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Button = bool Char::*;

// In the order of Char::KeySet.
constexpr Button kButtons[] = {&Char::fakeRightIsDown,   &Char::fakeLeftIsDown,    &Char::fakeUpIsDown,
                               &Char::fakeDownIsDown,    &Char::fakeJumpIsDown,    &Char::fakeAttackIsDown,
                               &Char::fakeSpecialIsDown, &Char::fakeSpecial2IsDown};

constexpr int kShift = 16, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kPeriod = 190, kSlash = 191;
constexpr int kPad4 = 100, kPad5 = 101, kPad6 = 102, kPad8 = 104, kPadPlus = 107, kPadMinus = 109, kPadDot = 110;

constexpr Char::KeySet kKeySets[] = {
    {},  // for a player with a controller
    {kRight, kLeft, kUp, kDown, 'S', 'A', 'D', kShift},
    {'H', 'F', 'T', 'G', 'L', 'K', 'M', 'M'},
    {kPad6, kPad4, kPad8, kPad5, kPadPlus, kPadMinus, kPadDot, kPadDot},
};

// One set for either hand; both work at once. Without an up key, the ink shot and the zip sit beside attack, so
// that the mayor's lesson, the wheels and outlines that need ink, and the spire's gaps can all be played one-handed.
constexpr Char::KeySet kOneHandedSets[] = {
    {'D', 'A', 0, 'S', 'W', 'E', 'Q', kShift},
    {kRight, kLeft, 0, kDown, kUp, kSlash, kPeriod, kShift},
};

void holdButton(Char& hero, const Char::KeySet& keys, int keyCode, bool held) {
    const int button = keyCode > 0 ? indexOf(keys, keyCode) : -1;
    if (button >= 0) hero.*kButtons[button] = held;
}

void holdOneHanded(Char& hero, int keyCode, bool held) {
    for (const Char::KeySet& keys : kOneHandedSets) holdButton(hero, keys, keyCode, held);
}

double axis(bool positive, bool negative, double otherwise = 0) {
    if (positive) return 1;
    return negative ? -1 : otherwise;
}

// Holding one direction carries her round a loop. Once she lets go or turns back up there, left and right swap so
// that they match the screen again.
void steerUpsideDown(Char& hero) {
    const bool upsideDown = std::abs(hero.wallRot) > 90;
    if (hero.gamepadRL != 0 || hero.gamepadUD != 0) {
        hero.wantRL = hero.gamepadRL;
        hero.wantUD = hero.gamepadUD;
    } else if (upsideDown && hero.fakeRL * hero.wantRL < 0) {
        hero.controlSwap = -1;
    }
    if (!upsideDown || !hero.onGround || hero.Status == "InkBoard") {
        hero.controlSwap = 1;
    } else if (hero.wantRL == 0 && hero.gamepadUD == 0) {
        hero.controlSwap = -1;
    }
    hero.wantRL *= hero.controlSwap;
}

}  // namespace

bool Char::RightIsDown() const {
    return fakeRightIsDown && !fakeLeftIsDown;
}

bool Char::LeftIsDown() const {
    return fakeLeftIsDown && !fakeRightIsDown;
}

bool Char::UpIsDown() const {
    return (fakeUpIsDown && !fakeDownIsDown) || gamepadUD < -0.5;
}

bool Char::DownIsDown() const {
    return (fakeDownIsDown && !fakeUpIsDown) || gamepadUD > 0.5;
}

bool Char::TalkIsDown() const {
    return UpIsDown() || (Main::localSettings.oneHanded && DownIsDown());
}

bool Char::JumpIsDown() const {
    return fakeJumpIsDown || gamepadJump;
}

bool Char::AttackIsDown() const {
    return fakeAttackIsDown || gamepadAttack;
}

bool Char::SpecialIsDown() const {
    return fakeSpecialIsDown || gamepadSpecial;
}

bool Char::Special2IsDown() const {
    return fakeSpecial2IsDown || gamepadSpecial2;
}

// A lone player keeps the first set even with a controller.
void Char::shuffleControls() {
    if (CharN == 1) {
        if (!CharArray.empty()) CharArray.front()->getKeyboardKeys(1);
        return;
    }
    int nextSet = 1;
    for (Char* hero : CharArray) hero->getKeyboardKeys(hero->hasGamepad ? 0 : nextSet++);
}

void Char::getKeyboardKeys(int set) {
    boundKeys = hasIndex(kKeySets, set) ? kKeySets[set] : KeySet{};
}

void Char::CheckKeysDown(int keyCode) {
    if (keyScheme == KeyScheme::TwoHanded) twohandedCheckKeysDown(keyCode);
    if (keyScheme == KeyScheme::OneHanded) onehandedCheckKeysDown(keyCode);
}

void Char::CheckKeysUp(int keyCode) {
    if (keyScheme == KeyScheme::TwoHanded) twohandedCheckKeysUp(keyCode);
    if (keyScheme == KeyScheme::OneHanded) onehandedCheckKeysUp(keyCode);
}

void Char::twohandedCheckKeysDown(int keyCode) {
    holdButton(*this, boundKeys, keyCode, true);
}

void Char::twohandedCheckKeysUp(int keyCode) {
    holdButton(*this, boundKeys, keyCode, false);
}

void Char::onehandedCheckKeysDown(int keyCode) {
    holdOneHanded(*this, keyCode, true);
}

void Char::onehandedCheckKeysUp(int keyCode) {
    holdOneHanded(*this, keyCode, false);
}

void Char::changeControls(std::string_view scheme) {
    keyScheme = scheme == "onehanded" ? KeyScheme::OneHanded : KeyScheme::TwoHanded;
}

void Char::enableControls() {
    keyScheme = Main::localSettings.oneHanded ? KeyScheme::OneHanded : KeyScheme::TwoHanded;
    hasGamepad = gamepadNum > -1;
}

void Char::disableControls() {
    resetAllControls();
    quickAttack = false;
    hasGamepad = false;
    keyScheme = KeyScheme::None;
}

void Char::resetAllControls() {
    for (Button button : kButtons) this->*button = false;
    clearGamepadReadings();
}

void Char::controlStuff() {
    CheckGamepads();
    const bool steeredByDragging = isTouchScreen && !usingGamepad && Status == "InkBoard";
    if (!steeredByDragging) {
        wantRL = axis(RightIsDown(), LeftIsDown());
        wantUD = axis(DownIsDown(), UpIsDown());
    }
    steerUpsideDown(*this);
    if (Still) wantRL = wantUD = 0;

    if (std::abs(wantRL) > std::abs(springWantRL)) {
        springWantRL = wantRL;
    } else {
        springWantRL += (wantRL - springWantRL) * 0.4 * framin;
    }
}

void Char::pauseStuff() {
    if (hasGamepad) clearGamepadReadings();
    CheckGamepads();
    wantRL = axis(RightIsDown(), LeftIsDown(), gamepadRL);
    wantUD = axis(DownIsDown(), UpIsDown(), gamepadUD);
}

}  // namespace inkstride
