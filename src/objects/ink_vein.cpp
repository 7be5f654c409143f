/*
 * Steps the vein's clip along with a looping sound, and draws the hero into stabbing it. The clip
 * rests on frame 1 until start(), and again at label "b".
 */
#include "objects/ink_vein.h"

#include "audio/sounds.h"
#include "objects/placed.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr double kStabDistance = 60;

}  // namespace

inkVein::inkVein(Placement& placement) : staticInteractObjects(placedAs(placement, "inkVein", "inkVein")) {
    isWide = 400;
    isTall = 50;
    updateCache();
    showOnRail(0);
    joinTicks();
}

void inkVein::start() {
    nextFrame();
    // Without this, a second start() would lose hold of the loop that is still playing.
    finishSound();
    currentSound = Sounds::playSoundContinuous("InkVeinLoop", x, 1, onRail);
}

void inkVein::finishSound() {
    Sounds::stopSound(currentSound);
    currentSound = {};
}

bool inkVein::InteractEnterFrame() {
    if (currentFrame() == 1 || currentFrameLabel() == "b") return false;
    Sounds::updateSound(currentSound, x, 1, onRail);
    nextFrame();
    if (currentFrameLabel() == "a") gotoLabel("d");
    return false;
}

void inkVein::hitChar(const Contact&, Char& hero) {
    hero.fakeX = x - kStabDistance;
    // In the air she is just drawn to the spot; the stab waits until she lands.
    if (hero.onGround && hero.Status != "PenUpgradeStab") hero.gotoBuffer = "PenUpgradeStab";
}

}  // namespace inkstride
