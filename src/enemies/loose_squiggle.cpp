/*
 * Flings a small bouncing body that a player collects on touch and that is removed once it falls
 * out of the level. Movement and contact tests come from InteractObjects, with gravity added here
 * each tick.
 */
#include "enemies/loose_squiggle.h"

#include "enemies/toolkit.h"
#include "gpu/backgrounds.h"
#include "gpu/cached_effects.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr double kSquiggleGravity = 1;
constexpr double kMostRandomSpin = 20;  // each way, for one flung without a spin of its own

}  // namespace

looseSquiggle::looseSquiggle(double startX, double startY, double rl, double ud, int rail, double spin)
    : InteractObjects(rail) {
    ItIs = "looseSquiggle";
    becomeInstanceOf("vectorSquiggle");
    moveTo(startX, startY);
    moveRL = rl;
    moveUD = ud;
    // A spin of 0 asks for a random one: a draw of 0.75 gives 20 * 0.5 = 10.
    rotter = spin != 0 ? spin : kMostRandomSpin * (2 * randomUnit() - 1);
    isWide = isTall = 10;
    makeBouncy(4, 5);
    // Has to follow makeBouncy, which sets 0.5.
    bounce = 0.8;
    rotPerc = spinPerUnit(isTall);
    Status = "Jump";
    Backgrounds::addTo(onRail, this);
}

void looseSquiggle::InteractEnterFrame() {
    if (moveUD < 20) moveUD += kSquiggleGravity;
    if (y > MaxY + 400) remove();
}

void looseSquiggle::hitChar(Char& hero) {
    // A second touch before the queued removal is carried out must not count again.
    if (isLeaving()) return;
    hero.squiggleGet();
    cachedEffects::spawnCachedEffect("SquigPop", x, y, 0, 1, 0, 0, onRail);
    remove();
}

}  // namespace inkstride
