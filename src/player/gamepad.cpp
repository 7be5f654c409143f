// Binding controllers to players, and reading them.
#include <algorithm>
#include <cmath>

#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// An index that value() finds nowhere in the readings, so a start or refresh control that the
// layout leaves out reads 0.
constexpr int kNoControl = -1;  // for start and refresh, which may have none
constexpr double kDeadzoneShare = 0.4;
constexpr double kRemoteDeadzone = 0.6;  // a television remote's pad drifts up and down under the thumb
constexpr double kTriggerThreshold = 0.2;

// On ground this steep, a stick held within this angle of straight up keeps her running.
constexpr double kFollowSlope = 35;
constexpr double kFollowCone = 65;
constexpr double kFollowBreakAngle = 20;

bool hasSlot(const setupGamepad::Layout& layout, int slot) {
    return hasIndex(layout, slot) && layout[slot].has_value();
}

// A slot that the layout leaves out reads control 0, like any other slot given as 0.
Char::PadLayout readLayout(const setupGamepad::Layout& layout) {
    const auto control = [&](int slot) { return hasSlot(layout, slot) ? *layout[slot] : 0; };
    const auto unlessZero = [&](int slot) { return control(slot) > 0 ? control(slot) : kNoControl; };
    // A negative entry in slot 1 marks an inverted axis: -2 gives padY 2 and controlSwapY -1, by
    // which readStick() multiplies the reading.
    const bool inverted = hasSlot(layout, 1) && control(1) < 0;
    return {.padX = control(0),
            .padY = inverted ? -control(1) : control(1),
            .padUp = control(2),
            .padDown = control(3),
            .padLeft = control(4),
            .padRight = control(5),
            .padAttack = control(6),
            .padJump = control(7),
            .padSpecial = control(8),
            .padSpecial2 = control(9),
            .padStart = unlessZero(10),
            .padRefresh = unlessZero(12),
            .controlSwapY = inverted ? -1 : 1};
}

// One reading of a player's controller.
class Poll {
public:
    explicit Poll(Char& hero) : hero_(hero), pad_(hero.gamepadButtons) {}

    // The order matters: pressed D-pad buttons overwrite what the stick gave, and the start latch
    // is released before the system or menu buttons are read. One of those two readers runs per
    // poll, so the press that pauses can't unpause in the same poll.
    void run() {
        if (!hero_.usingGamepad) noticeFirstUse();
        if (hero_.hasAnalog) readStick();
        if (hero_.hasDpad) readDpad();
        readButtons();
        if (value(pad_.padStart) == 0) hero_.padStartIsDown = false;
        if (Main::pauseStatus == "nothing") {
            readSystemButtons();
        } else {
            readMenuButtons();
        }
    }

private:
    double value(int control) const {
        return hasIndex(hero_.gamepadControls, control) ? hero_.gamepadControls[control] : 0;
    }
    bool pressed(int control) const { return value(control) > 0; }
    bool exceeds(Point stick, double deadzone) const {
        return std::abs(stick.x) > deadzone || std::abs(stick.y) > deadzone;
    }

    void noticeFirstUse() {
        // Sideways input alone counts here, so a lone button press does not switch the screen over
        // to the gamepad.
        if (std::abs(value(pad_.padX) + value(pad_.padRight) + value(pad_.padLeft)) <= hero_.padDeadzone) return;
        hero_.usingGamepad = rootHUD::usingGamepad = true;
        rootHUD::HUD->buttonsVisible(false);
        Main::switchTouchscreen(false);
    }

    void readStick() {
        Point stick{value(pad_.padX), value(pad_.padY) * pad_.controlSwapY};
        // Positive is right and down. A pair of slots that the layout leaves out reads control 0
        // on both sides and cancels to 0.
        Point dpad{std::abs(value(pad_.padRight)) - std::abs(value(pad_.padLeft)),
                   std::abs(value(pad_.padDown)) - std::abs(value(pad_.padUp))};
        if (hero_.Status == "InkBoard") {
            // On the InkBoard a D-pad axis in use replaces the stick's, and the return skips the
            // slope handling and clamping below.
            steerInkBoard({dpad.x != 0 ? dpad.x : stick.x, dpad.y != 0 ? dpad.y : stick.y});
            return;
        }
        if (hero_.hasAnalogDpad) {
            // Amplifies a light touch: 0.1 becomes 0.7, and anything from 0.16 up reaches the full
            // 1 that steer() clamps to.
            if (dpad.x != 0) stick.x = 5 * dpad.x + 0.2 * sign(dpad.x);
            if (dpad.y != 0) stick.y = 5 * dpad.y + 0.2 * sign(dpad.y);
            if (std::abs(dpad.y) < hero_.dPadDeadzone) dpad.y = 0;
        }
        followSteepGround(stick);
        steer(hero_.gamepadRL, stick.x, dpad.x);
        steer(hero_.gamepadUD, stick.y, dpad.y);
    }

    void steerInkBoard(Point stick) {
        // Below a fifth of the usual dead zone gamepadRL and gamepadUD keep their last values, so
        // centring the stick does not zero them here.
        if (!exceeds(stick, 0.2 * hero_.padDeadzone)) return;
        hero_.gamepadRL = stick.x;
        hero_.gamepadUD = stick.y;
    }

    void followSteepGround(Point& stick) {
        // Centring the stick ends the follow; a later push upward has to start it again.
        if (!exceeds(stick, hero_.padDeadzone)) {
            hero_.followStick = false;
            return;
        }
        const bool climbing = std::abs(hero_.wallRot) > kFollowSlope && hero_.wallRot * hero_.wantRL < 0;
        if (hero_.onGround && climbing && stick.y < 0) hero_.followStick = true;
        if (!hero_.followStick) return;

        // Degrees from straight up, positive to the right: a stick at (0.6, -0.6) gives atan2(0.6,
        // 0.6), or 45. It has to be taken before the stick is rewritten.
        const double stickRot = hero_.gamepadRot = std::atan2(stick.x, -stick.y) / kRadiansPerDegree;
        if (std::abs(stickRot) < kFollowCone) {
            // The whole tilt goes into the way she already runs, so the 45 degree stick above
            // becomes about 0.85 sideways and 0 vertically.
            stick = {stick.length() * sign(hero_.fakeRL), 0};
            hero_.controlSwap = 1;
        } else if (std::abs(hero_.oGamepadRot) < kFollowCone) {
            hero_.controlSwap = -1;
        }
        // A turn of more than 20 degrees since the last followed reading frees the stick from the
        // next poll on.
        if (std::abs(Char::rotCompare(stickRot, hero_.oGamepadRot)) > kFollowBreakAngle) hero_.followStick = false;
        hero_.oGamepadRot = stickRot;
    }

    void steer(double& steering, double stick, double dpad) const {
        if (dpad != 0) {
            steering = stick;
        } else if (std::abs(stick) > hero_.padDeadzone) {
            // With a range of 1 and a dead zone of 0.4, a stick at 0.5 gives 0.75 - 0.4 = 0.35,
            // and full speed comes at about 0.93. Inside the dead zone the old steering stands.
            steering = stick / hero_.padRange * 1.5 - sign(stick) * hero_.padDeadzone;
        }
        steering = std::clamp(steering, -1.0, 1.0);
    }

    void readDpad() {
        if (pressed(pad_.padLeft)) hero_.gamepadRL = -1;
        if (pressed(pad_.padRight)) hero_.gamepadRL = 1;
        if (pressed(pad_.padUp)) hero_.gamepadUD = -1;
        if (pressed(pad_.padDown)) hero_.gamepadUD = 1;
    }

    void readButtons() {
        // A poll switches these flags on but not off, so a release does not show until
        // clearGamepadReadings() or other code resets them.
        if (pressed(pad_.padAttack)) hero_.gamepadAttack = true;
        if (pressed(pad_.padJump)) hero_.gamepadJump = true;
        if (value(pad_.padSpecial) > kTriggerThreshold) {
            hero_.gamepadSpecial = true;
            hero_.attackUD = 0;
        }
        if (value(pad_.padSpecial2) > kTriggerThreshold) {
            hero_.gamepadSpecial2 = true;
            hero_.attackUD = 0;
        }
    }

    // True on the first poll of a press. The exchange runs only while the button is down, and
    // run() clears the latch when the reading is back to 0.
    bool takeStartPress() { return pressed(pad_.padStart) && !std::exchange(hero_.padStartIsDown, true); }

    void readSystemButtons() {
        if (takeStartPress()) {
            Main::PauseGame(true, hero_.ID);
        } else if (pressed(pad_.padRefresh) && (Main::DirIt == "Custom" || Main::debug)) {
            Main::refreshLevelNow = true;
        }
    }

    void readMenuButtons() {
        if (takeStartPress()) {
            if (Main::pauseStatus == "Menu" && !PauseMenu::bubble) {
                Main::unPauseGame();
            } else if (Main::pauseStatus == "tutorial") {
                Main::stageRoot->unTutorialGame();
            }
        }
        if (Main::pauseStatus != "Menu") return;
        // SisDown holds the jump button to one choice per press: it has to be seen released in the
        // menu before it can close the menu again.
        if (!pressed(pad_.padJump)) {
            hero_.SisDown = false;
        } else if (!hero_.SisDown) {
            if (PauseMenu::pausemenu && PauseMenu::pausemenu->selectorCat == "Map") Main::LoadIt = "MapScreen";
            Main::unPauseGame();
            hero_.SisDown = true;
        }
    }

    Char& hero_;
    const Char::PadLayout& pad_;
};

void unbindPad(const std::vector<Ref<Char>>& players, int padIndex) {
    for (Char* hero : players) {
        if (hero->gamepadNum != padIndex) continue;
        hero->hasGamepad = false;
        hero->gamepadNum = -1;
        hero->gamepadControls.clear();
        hero->clearGamepadReadings();
        return;
    }
}

}  // namespace

bool Char::addGamepads(std::string_view id, std::string_view deviceName, int padIndex) {
    const auto takesIt = [&](Char* hero) { return !hero->hasGamepad && hero->addGamepad(id, deviceName, padIndex); };
    // takesIt binds as it tests, and any_of stops at the first success, so a single player gets
    // the pad, those in CharArray before the disabled ones.
    return std::ranges::any_of(CharArray, takesIt) || std::ranges::any_of(DisabledArray, takesIt);
}

void Char::removeGamepads(int padIndex) {
    unbindPad(CharArray, padIndex);
    unbindPad(DisabledArray, padIndex);
    shuffleControls();
}

void Char::sendGamepadVectors(const std::vector<std::vector<double>>& valuesByPad) {
    for (Char* hero : CharArray) {
        if (!hero->hasGamepad) continue;
        if (hasIndex(valuesByPad, hero->gamepadNum)) {
            hero->gamepadControls = valuesByPad[hero->gamepadNum];
        } else {
            // An empty list makes CheckGamepads() skip the player rather than read old values
            // again.
            hero->gamepadControls.clear();
        }
    }
}

// A controller that a player holds already stays hers alone.
void Char::setupAllGamepads(int padIndex) {
    Main& shell = *Main::stageRoot;
    const bool held = std::ranges::any_of(CharArray, [&](const Char* hero) { return hero->gamepadNum == padIndex; });
    for (Char* hero : CharArray) {
        if (hero->hasGamepad) {
            hero->setupMyGamepad(hero->gamepadName);
        } else if (!held && hasIndex(shell.workerGamepadID, padIndex) &&
                   hero->addGamepad(shell.workerGamepadID[padIndex], shell.workerGamepadName[padIndex], padIndex)) {
            shell.workerGamepadBinded[padIndex] = true;
            return;
        }
    }
}

bool Char::addGamepad(std::string_view id, std::string_view deviceName, int padIndex) {
    // No layout for the device means no binding: the fields below stay as they were, and
    // addGamepads() goes on to the next player.
    if (!setupMyGamepad(deviceName)) return false;
    gamepadID = id;
    gamepadName = deviceName;
    gamepadNum = padIndex;
    usingGamepad = hasGamepad = true;
    shuffleControls();
    return true;
}

bool Char::setupMyGamepad(std::string_view deviceName) {
    const setupGamepad::Layout layout = setupGamepad::getLayout(deviceName);
    padRange = setupGamepad::getRange(deviceName);
    if (layout.empty()) return false;
    gamepadButtons = readLayout(layout);
    if (hasSlot(layout, 0)) hasAnalog = true;
    // An analog D-pad is left to readStick(); readDpad() would overwrite its graded value with a
    // full -1 or 1.
    hasDpad = !hasAnalogDpad && hasSlot(layout, 2);
    padDeadzone = kDeadzoneShare * padRange;
    dPadDeadzone = Main::deviceID == "AppleTV" ? kRemoteDeadzone : 0;
    return true;
}

void Char::CheckGamepads() {
    if (!hasGamepad) return;
    if (gamepadControls.empty()) {
        logDebug("controls missing");
        return;
    }
    Poll(*this).run();
}

void Char::forceGamepads() {
    // Runs first because gamepadRL only fills in where controlStuff() left no direction; one
    // already chosen wins.
    controlStuff();
    if (wantRL == 0) wantRL = gamepadRL;
}

void Char::clearGamepadReadings() {
    gamepadRL = gamepadUD = 0;
    gamepadJump = gamepadAttack = gamepadSpecial = gamepadSpecial2 = false;
}

}  // namespace inkstride
