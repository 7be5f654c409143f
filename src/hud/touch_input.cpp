// From thumbs to the hero's held inputs.

#include <algorithm>
#include <cmath>

#include "hud/root_hud.h"
#include "hud/touch_controls.h"
#include "player/char.h"
#include "runtime/app/timer.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Turns the touches of two thumbs into the held-input flags of the first player. The move thumb
// steers by the arrow it lands on, by swipes, or by where it comes down again, with lastMouse as
// the point that it is measured from. The action thumb has its flags cleared and set anew by
// testZones at each press and drag, so they follow it from zone to zone. A quick sideways flick is
// told from a slow slide by specialDownX2, which followActionThumb has to move once a tick.
constexpr double kDoorReach = 60;

// A thumb that comes down again this soon steers by where it left, not by the arrows.
constexpr double kRepressMs = 400;
constexpr double kRepressDistance = 80;  // these two on a 4 inch screen
constexpr double kSwipeDistance = 40;
constexpr double kInkboardSteering = 0.04;

constexpr double kPauseStrip = 80;
constexpr double kInkZoneTop = 250;
constexpr double kJumpFavour = 5;
constexpr double kAimReach = 50;
constexpr double kPhoneAimDeadZone = 50, kTabletAimDeadZone = 40;
constexpr double kZipFlick = 30;

// There must be a player: front() on an empty CharArray is undefined.
Char& hero() {
    return *Char::CharArray.front();
}

// The left, right and up flags stay as they are, so the action thumb does not stop her walking.
void releaseActions() {
    Char& player = hero();
    player.fakeJumpIsDown = player.fakeDownIsDown = player.fakeAttackIsDown = false;
    player.fakeSpecialIsDown = player.fakeSpecial2IsDown = false;
}

// -1 or 1 for a move beyond the distance, else 0.
int directionOf(double moved, double distance) {
    return std::abs(moved) > distance ? sign(moved) : 0;
}

}  // namespace

// True means that the touch has been used. The reach is a square, 60 units to each side of the
// door's position, and a door that is still fading out can be pressed.
bool TouchControls::checkDoorButton(Point touch) {
    const bool onDoor = std::abs(touch.x - door_->x) < kDoorReach && std::abs(touch.y - door_->y) < kDoorReach;
    if (!built_ || !door_->visible || !onDoor) return false;
    hero().fakeUpIsDown = true;
    door_->gotoFrame(2);
    return true;
}

void TouchControls::takeOverFromGamepad() {
    if (!rootHUD::usingGamepad) return;
    hero().usingGamepad = false;
    hud_.removeGamepad();
}

// The move thumb

void TouchControls::steer(int direction) {
    // Both flags are written, so a turn releases the other side and 0 releases both.
    hero().fakeLeftIsDown = direction < 0;
    hero().fakeRightIsDown = direction > 0;
}

void TouchControls::startMove(Point touch) {
    // This runs before the inkboarding test, so that the first drag of a ride is measured from
    // this press and not from the last release.
    const double moved = touch.x - std::exchange(lastMouse, touch).x;
    if (inkboarding) return;
    if (hud_.tablet) shiftAllButtons(touch.y);

    const bool soonAfterRelease = clockMs() - movePressedLast <= kRepressMs;
    // With a ratio of 1, a thumb that left at 200 and lands at 290 within 400 ms has moved 90, so
    // it steers right even when it lands on the left arrow's side. With a ratio of 2, a move
    // beyond 40 is enough.
    const int direction = soonAfterRelease ? directionOf(moved, kRepressDistance / hud_.inkboardRatio) : 0;
    if (direction != 0) {
        (direction > 0 ? hero().fakeRightIsDown : hero().fakeLeftIsDown) = true;
        return;
    }
    takeOverFromGamepad();
    steer(touch.x < moveSplit ? -1 : 1);
}

void TouchControls::dragMove(Point touch) {
    if (inkboarding) {
        const Point steering = (touch - std::exchange(lastMouse, touch)) * (kInkboardSteering * hud_.inkboardRatio);
        hero().wantRL += steering.x;
        hero().wantUD += steering.y;
        sliding = true;
        return;
    }

    const int direction = directionOf(touch.x - lastMouse.x, kSwipeDistance / hud_.inkboardRatio);
    if (direction == 0) return;
    steer(direction);
    // Moves only when a swipe counts, so small drags add up: from 100, a drag to 130 does nothing
    // and one to 145 steers right. From there she turns left only below 105.
    lastMouse.x = touch.x;
    if (std::exchange(sliding, true)) return;
    left_.face->gotoFrame(1);
    right_.face->gotoFrame(1);
    showArrows(false);
}

void TouchControls::endMove(Point touch) {
    steer(0);
    lastMouse = touch;
    if (sliding && !inkboarding) showArrows(true);
    movePressedLast = clockMs();
    sliding = false;
}

void TouchControls::switchInkboard(bool riding) {
    if (riding) steer(0);
    // If a ride ends in the middle of a slide, the arrows stay hidden until endMove shows them.
    if (riding || !sliding) showArrows(!riding);
    inkboarding = riding;
}

// The action thumb

void TouchControls::startAction(Point touch) {
    if (touch.y < kPauseStrip) {
        Main::PauseGame(true, 0);
    } else {
        // A pause forgets a thumb without ending its touch.
        specialDown = specialDown2 = false;
        testZones(touch, true);
    }
}

// The first touch after the hold tip only brings the row to the thumb, or pauses from the top strip.

void TouchControls::moveButtonAfterTip(Point touch) {
    if (hud_.tablet) shiftAllButtons(touch.y);
    show(true);
    removeHoldTip();
}

void TouchControls::actionButtonAfterTip(Point touch) {
    const bool pausing = touch.y < kPauseStrip;
    if (hud_.tablet && !pausing) shiftAllButtons(touch.y);
    show(true);
    removeHoldTip();
    // The pause comes last, because the shell hides the buttons when it accepts one and show would
    // bring them back.
    if (pausing) Main::PauseGame(true, 0);
}

void TouchControls::dragAction(Point touch) {
    // Ignores the drags of a touch that began in the pause strip, which never set canSpecial.
    if (canSpecial) testZones(touch, false);
}

void TouchControls::endAction() {
    releaseActions();
    specialDown = specialDown2 = canSpecial = false;
    specialDownRL = 0;
    for (const Button* button : {&jump_, &duck_, &attack_, &ink_}) button->face->gotoFrame(1);
}

void TouchControls::testZones(Point touch, bool start) {
    releaseActions();
    takeOverFromGamepad();
    specialDownX = touch.x;
    if (start) {
        canSpecial = true;
        specialDownX2 = touch.x;
    }
    specialDownRL = specialDownX - specialDownX2;

    // After a flick the zones are out of use until the thumb comes down again.
    if (!specialDown2) pressZone(touch, start);
    if (hero().fakeAttackIsDown) {
        attack_.circle->y = attack_.face->y + sign(hero().attackUD) * kAimReach * hud_.buttonScale;
    }
    if (Char::hasShoot) checkSpecial();
}

void TouchControls::pressZone(Point touch, bool start) {
    if (specialDown) {
        specialDownUD = std::clamp(touch.y - ink_.face->y, -kAimReach, kAimReach);
    } else if (touch.x > buttonSplit) {
        (touch.y < jumpduckSplit + kJumpFavour ? hero().fakeJumpIsDown : hero().fakeDownIsDown) = true;
    } else if (touch.x >= inkSplit) {
        const double aim = touch.y - attack_.face->y;
        hero().fakeAttackIsDown = true;
        // On a tablet a touch 45 above the button aims up with -45; on a phone that is within the
        // dead zone and gives 0.
        hero().attackUD = std::abs(aim) > (hud_.tablet ? kTabletAimDeadZone : kPhoneAimDeadZone) ? toInt(aim) : 0;
    } else if (touch.y > kInkZoneTop) {
        // Only a thumb that comes down here holds the ink zone; one that slides in does not. Once
        // held, the zone keeps the thumb wherever it goes.
        specialDown = start;
        specialDownUD = touch.y - ink_.face->y;
    }
}

void TouchControls::checkSpecial() {
    // A flick can start in any zone and wins over the held ink zone. Once begun it lasts for the
    // rest of the touch, and attackRL keeps following the gap.
    if (std::abs(specialDownRL) > kZipFlick || specialDown2) {
        hero().attackRL = specialDownRL;
        hero().fakeSpecial2IsDown = specialDown2 = true;
    } else if (specialDown) {
        ink_.circle->y = ink_.face->y + specialDownUD;
        hero().attackUD = toInt(specialDownUD * 2);
        hero().fakeSpecialIsDown = true;
    }
}

void TouchControls::followActionThumb() {
    if (!canSpecial) return;
    specialDownRL = specialDownX - specialDownX2;
    // Closes a quarter of the gap each tick. A steady slide of 5 units a tick settles at a gap of
    // 20, below kZipFlick, while one of 10 heads for 40 and passes it.
    specialDownX2 += specialDownRL * 0.25;
}

}  // namespace inkstride
