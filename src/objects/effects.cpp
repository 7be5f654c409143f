/*
 * Passes shared bursts on to GpuEffect, turned by randomUnit times the largest turn; a flash goes
 * through SpawnFadeEffect instead.
 */
#include "objects/effects.h"

#include "gpu/gpu_effect.h"
#include "runtime/core/random.h"

namespace inkstride {

void spawnTurnedEffect(std::string_view kind, Point at, double largestTurn, double scale, Point drift, int rail) {
    GpuEffect::Spawn(kind, at.x, at.y, randomUnit() * largestTurn, scale, drift.x, drift.y, rail);
}

void spawnFlash(Point at, int rail) {
    GpuEffect::SpawnFadeEffect("flashEffect", at.x, at.y, 4, rail);
}

}  // namespace inkstride
