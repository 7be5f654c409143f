/*
 * Carries a hat through two modes told apart by onBad. While worn it does not probe terrain,
 * cannot be taken and skips its own tick; detach makes it a loose body that falls, brakes and
 * comes to rest. A loose hat is kicked by a sliding player, taken by any other, or put on by an
 * enemy that accepts it.
 */
#include "enemies/loose_hat.h"

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/toolkit.h"
#include "gpu/backgrounds.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kProbePoints = 4;
constexpr int kHatThatLiesOnItsSide = 36;
constexpr double kHatGravity = 1;

}  // namespace

looseHat::looseHat(double startX, double startY, int rail, int hat, bool worn)
    : InteractObjects(rail), hatN(hat), onBad(worn) {
    ItIs = "looseHat";
    becomeInstanceOf(ItIs);
    // The frame is chosen before the width is measured, since the size depends on the hat shown.
    part("hat").gotoFrame(hatN);
    moveTo(startX, startY);
    isTall = 5;
    isWide = toInt(width() / 2);
    makeBouncy(worn ? 0 : kProbePoints, 5);
    rotPerc = spinPerUnit(std::max({width(), height(), 1.0}));
    Status = "Jump";
    Backgrounds::addTo(onRail, this);
}

void looseHat::detach(double rl, double ud) {
    constexpr double kSlowestThrow = 15;
    // A throw without speed goes straight up, which also keeps 0 out of the division below.
    if (rl == 0 && ud == 0) ud = -kSlowestThrow;
    // Slow throws are raised to 15 and keep their direction: (3, 4) has speed 5 and becomes (9,
    // 12), while (20, 0) stays as it is.
    const double boost = std::max(1.0, kSlowestThrow / getSpeed(rl, ud));
    moveRL = rl * boost;
    moveUD = ud * boost;
    rotter = moveRL * rotPerc;
    downTime = 20;
    onBad = false;
    BallRes = kProbePoints;
    Status = "Jump";
}

void looseHat::hitChar(Char& hero) {
    if (!canBeTaken()) return;
    if (isSliding(hero)) return kickedBy(hero);
    hero.changeHat(hatN);
    Main::saveSettings();
    hero.hitPause = 5;
    rumble(20);
    remove();
}

void looseHat::kickedBy(Char& hero) {
    // Without this pause the same contact could kick the hat again in the next tick.
    downTime = 10;
    rotter = -hero.moveRL * rotPerc;
    hitPause = hero.hitPause = 3;
    rumble(5);
    Main::popBetween(this, &hero);
    Sounds::playSound("Kick", x, hero.nowSpeed() * 0.05, onRail);
    moveRL = hero.moveRL * 0.25;
    // The hat flies upward whichever way the player slides: at -12 it leaves with -3 across and
    // -12 up.
    moveUD = -std::abs(hero.moveRL);
}

void looseHat::hitBaddie(Baddies& enemy) {
    // wearHat is asked last, so an enemy is not offered a hat that is worn or already leaving.
    if (!canBeTaken() || !enemy.wearHat(hatN)) return;
    enemy.hitPause = 5;
    Main::popBetween(this, &enemy);
    rumble(5);
    remove();
}

void looseHat::InteractEnterFrame() {
    constexpr double kFriction = 0.2;
    if (onBad) return;
    runsOut(hitPause);
    if (moveUD < 30) moveUD += kHatGravity;
    rotter *= 0.9;
    if (fakeUD != 0 || !(onGround || almostGround || almostPlat)) return;

    // The resting angle is set only after the hat has slowed to 0.2 or less; until then each tick
    // just brakes it.
    if (std::abs(moveRL) > kFriction) return brakeBy(moveRL, kFriction);
    rotter = moveRL = moveUD = 0;
    rotation = wallRot + (hatN == kHatThatLiesOnItsSide ? 90 : 0);
}

}  // namespace inkstride
