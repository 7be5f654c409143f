/*
 * Holds what the lifting mechanisms share: a limit on the lift, a sprite for their look and the
 * link to a platform. A subclass works out lift in its ticks, then calls drivePlatform() to pass
 * it on.
 */
#include "objects/mechanisms/lifter.h"

#include <cmath>

#include "gpu/gpu_smoke.h"
#include "objects/placed.h"
#include "physics/a_plat.h"

namespace inkstride {
namespace {

constexpr double kStampScale = 0.6666;

}  // namespace

Lifter::Lifter(Placement& placement, std::string_view kind, int halfTall, double radians)
    : staticInteractObjects(placedWithBox(placement, kind, {}, 25, halfTall)),
      maxLift(std::abs(placement.integer("maxLift"))),
      stamp(GpuSmoke::Spawn(ItIs + "Stamp", x, y, radians, placement.scaleX() * kStampScale, 0, 0, onRail)) {
    pairID = placement.integer("pairID", -1);
    visible = false;
    joinTicks();
    joinHalfSteps();
}

void Lifter::linkPlatform(aPlat* platform) {
    myPlat = platform;
}

void Lifter::drivePlatform(double speed) const {
    // Before a platform is linked, the mechanism moves without effect.
    if (myPlat) myPlat->fromRemote(std::abs(lift), speed);
}

void Lifter::cleanUp() {
    stamp->goSwim();
}

}  // namespace inkstride
