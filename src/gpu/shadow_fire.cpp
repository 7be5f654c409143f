#include "gpu/shadow_fire.h"

#include <algorithm>
#include <cmath>

#include "physics/collision.h"
#include "runtime/core/numbers.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr double kJitter = 8;         // units either way from the spawner
constexpr double kSmallest = 0.6;     // of the art's size
constexpr double kSizeRange = 0.6;    // added at random to the smallest
constexpr double kSpeedPerFrame = 4;  // the spawner's speed that skips one frame of the flame's life
constexpr double kRise = 1.5;         // units a tick
constexpr double kTrail = 0.3;        // of the spawner's speed that the flame keeps

double jittered(double at) {
    const double offset = (randomUnit() * 2 - 1) * kJitter;
    return at + offset;
}

}  // namespace

shadowFire::shadowFire(const collision& spawner)
    : staticInteractObjects({.ItIs = "shadowFire",
                             .art = "shadowFire",
                             .x = jittered(spawner.x),
                             .y = jittered(spawner.y),
                             .onRail = spawner.onRail}),
      driftX(spawner.moveRL * kTrail),
      driftY(-kRise) {
    setScale(kSmallest + randomUnit() * kSizeRange);
    const double speed = std::hypot(spawner.moveRL, spawner.moveUD);
    gotoFrame(std::min(1 + toInt(speed / kSpeedPerFrame), totalFrames()));
    showOnRail();
    joinTicks();
    joinHalfSteps();
}

bool shadowFire::InteractEnterFrame() {
    drift();
    if (atLastFrame()) {
        queueRemoval();
        return true;
    }
    nextFrame();
    return false;
}

void shadowFire::drift() {
    x += driftX * framin;
    y += driftY * framin;
}

}  // namespace inkstride
