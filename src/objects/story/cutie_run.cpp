/*
 * Runs the girl to the right along the ground until she reaches kGoneAtX, then saves cutieIsGone
 * and queues her removal. The full tick calls the half step for its movement, so she moves on both
 * while her frames advance on the full tick alone.
 */
#include "objects/story/cutie_run.h"

#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kSpeed = 8;
constexpr double kGoneAtX = 1220;
constexpr int kFarthestGround = 500;

}  // namespace

cutieRun::cutieRun(double startX, double startY, int rail)
    : staticInteractObjects({.ItIs = "cutieRun", .art = "cutieRun", .x = startX, .y = startY, .onRail = rail}) {
    showOnRail();
    joinTicks();
    joinHalfSteps();
    part("head").gotoLabel("forwardWindHair");
}

bool cutieRun::InteractEnterFrame() {
    nextFrameLooping();
    HalfInteractEnterFrame();
    return false;
}

void cutieRun::HalfInteractEnterFrame() {
    if (x < kGoneAtX) {
        x += kSpeed * framin;
        followTheGround();
    } else {
        Main::saveProgress("cutieIsGone", true);
        queueRemoval();
    }
}

// Where there is no ground within reach she keeps her height.
void cutieRun::followTheGround() {
    const Clip* ground = Main::AllEverything->child("ground0");
    if (!ground) return;
    // The first loop climbs out of the ground and the second sinks down to it. If the ground's top
    // is 3 above her, drop ends at -3 and the second loop stops at once.
    int drop = 0;
    while (drop > -kFarthestGround && ground->hitTestPoint(x, y + drop - 1)) --drop;
    while (drop < kFarthestGround && !ground->hitTestPoint(x, y + drop)) ++drop;
    if (std::abs(drop) < kFarthestGround) y += drop;
}

}  // namespace inkstride
