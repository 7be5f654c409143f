/*
 * A thrown pickup that bounces about until a player touches it, then applies one upgrade and
 * removes itself. The touch plays the effects and hands over to updateStats, which can also be
 * called directly; both stop if the pickup is already leaving, so an upgrade is not given twice.
 */
#include "enemies/ice_cream_pickup.h"

#include "audio/sounds.h"
#include "enemies/toolkit.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_effect.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"

namespace inkstride {

namespace {

constexpr double kPickupGravity = 1;

// By the shop's upgrade number.
constexpr Char::Step kUpgrades[] = {&Char::updateMaxHealth, &Char::updatePower, &Char::unlockBuzzSaw,
                                    &Char::unlockPokeDown, &Char::unlockRising};

}  // namespace

iceCreamPickup::iceCreamPickup(double startX, double startY, double rl, double ud, int rail, int upgrade)
    : InteractObjects(rail), ID(upgrade) {
    ItIs = "iceCreamPickup";
    becomeInstanceOf(ItIs);
    isWide = isTall = 20;
    makeBouncy(4, 10);
    rotPerc = spinPerUnit(isTall);
    downTime = 5;
    Status = "Jump";

    rotter = rl * 2;
    rotation = randomBetween(0, 360);
    moveTo(startX, startY);
    moveRL = rl + randomBetween(1, -1);
    moveUD = ud;
    Backgrounds::addTo(onRail, this);
}

void iceCreamPickup::updateStats(Char& hero) {
    if (isLeaving()) return;
    // An ID outside the table gives no upgrade, but the pickup is still used up.
    if (hasIndex(kUpgrades, ID)) (hero.*kUpgrades[ID])();
    if (std::exchange(first, false)) Achievements::unlock("First_Ice_Cream");
    remove();
}

void iceCreamPickup::hitChar(Char& hero) {
    if (isLeaving()) return;
    GpuEffect::Spawn("SquigPop", x, y, randomBetween(0, 3), 1, hero.moveRL / 4, hero.moveUD / 4, onRail);
    Sounds::playSoundSimple("success");
    updateStats(hero);
}

void iceCreamPickup::InteractEnterFrame() {
    if (onGround) {
        brakeBy(moveRL, 0.5);
        // Swings the rotation back to upright like a damped spring: at rotation 40 and no spin,
        // rotter becomes -10.
        rotter += (-rotation * 0.5 - rotter) * 0.5;
    } else if (moveUD < 20) {
        moveUD += kPickupGravity;
    }
}

}  // namespace inkstride
