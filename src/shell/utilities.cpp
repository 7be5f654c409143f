/*
 * Small helpers of the shell that share no flow: a burst effect, number helpers, a few state
 * switches and the hand-over of the session counters.
 */
#include <cmath>
#include <utility>

#include "gpu/gpu_effect.h"
#include "objects/static_interact_objects.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kFlashScale = 5;
constexpr double kPopMaxRadians = 3;
constexpr double kXAfterChase = 82;

void handOver(std::string_view stat, unsigned& count) {
    // The exchange reads the count and zeroes it in one step, so a second call reports nothing
    // until the count has grown again.
    if (count > 0) Main::murvStats(stat, std::exchange(count, 0));
}

}  // namespace

void Main::popAt(double popX, double popY, int rail, double scale) {
    GpuEffect::SpawnFadeEffect("flashEffect", popX, popY, kFlashScale * scale, rail);
    GpuEffect::Spawn("popEffect", popX, popY, randomUnit() * kPopMaxRadians, scale, 0, 0, rail);
}

double Main::limitVar(double value, double limit) {
    // Clamps to both sides of zero: with a limit of 5, -7 gives -5 and 3 stays 3. The limit must
    // not be negative.
    return std::abs(value) > limit ? sign(value) * limit : value;
}

int Main::randNum(int n) {
    // With n = 3, a draw of 0.99 gives floor(2.97) = 2.
    return toInt(std::floor(randomUnit() * n));
}

void Main::cutieRunEnd() {
    boundsShiftX = 1;
    MaxX = originalMaxX;
    lockShift = false;
    Char::setAllSuperStill(false);
    Char::CharArray.front()->x = kXAfterChase;
}

// The ink boards keep their pictures in render textures, which a lost context takes with it.
void Main::restoreContext() {
    staticInteractObjects::rebaseInkboards();
}

void Main::setUseNodes(bool on) {
    Char::useNodes = on;
    stageRoot->useNodes = on;
}

void Main::sendSessions() {
    handOver("baddiesStomped", baddiesSession);
    handOver("squigglesGot", squigglesSession);
    handOver("rockons", rockonsSession);
}

}  // namespace inkstride
