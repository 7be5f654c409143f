/*
 * Throws a spinning piece along an arc: gravity is added once per full tick, while the half step,
 * which the full tick also calls, moves and turns it in proportion to framin.
 */
#include "objects/story/tip_fly.h"

namespace inkstride {
namespace {

constexpr double kTipGravity = 1;

}  // namespace

tipFly::tipFly(double startX, double startY, double speedX, double speedY, double spin)
    : staticInteractObjects({.ItIs = "tipFly", .art = "tipFly", .x = startX, .y = startY}),
      moveRL(speedX),
      moveUD(speedY),
      rotter(spin) {
    showOnRail();
    joinTicks();
    joinHalfSteps();
}

bool tipFly::InteractEnterFrame() {
    moveUD += kTipGravity;
    HalfInteractEnterFrame();
    // b is tested before it drops, so from 100 the removal is queued on the 101st tick.
    if (b-- == 0) queueRemoval();
    return false;
}

void tipFly::HalfInteractEnterFrame() {
    moveTo(x + moveRL * framin, y + moveUD * framin);
    rotation += rotter * framin;
}

}  // namespace inkstride
