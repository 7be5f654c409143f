/*
 * Builds level decals as pairs: a clip that holds the position and a GPU sprite that shows the
 * art. The constructor fills both from the placement record, hides them and lists the clip by its
 * x in staticOnDeckArray. Grass also gets callbacks that pass touches and ticks to its sway and
 * show the resulting frame.
 */
#include "gpu/level_decals.h"

#include <algorithm>

#include "gpu/backgrounds.h"
#include "gpu/decal_window.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_decals.h"
#include "levels/placement.h"
#include "player/char.h"

namespace inkstride {

template class DecalFamily<levelDecals>;

namespace {

constexpr int kGrassHalfWidth = 15;
constexpr int kGrassHalfHeight = 20;
constexpr int kWavesHalfWidth = 40;
constexpr int kWavesHalfHeight = 20;
constexpr double kOneFrame = 1;

}  // namespace

levelDecals::levelDecals(std::string_view kind, const Placement& record, int rail, int halfWidth, int halfHeight)
    : ItIs(kind),
      onRail(rail),
      isWide(halfWidth),
      isTall(halfHeight),
      effect(make<gpu::FrameClip>(GpuDecals::framesOf(kind))) {
    moveTo(record.x(), record.y());
    rotation = record.rotation();
    visible = false;
    Backgrounds::addTo(onRail, this);

    effect->x = x;
    effect->y = y;
    // The clip turns in degrees but the GPU sprite in radians, so a record's 90 becomes about 1.57
    // here.
    effect->rotation = record.rotation() * kRadiansPerDegree;
    effect->visible = false;
    GpuBackgrounds::addObject(effect, onRail);
    staticOnDeckArray.push_back({x, this});
}

levelDecals* levelDecals::doodleGrass(const Placement& record) {
    // A record with a negative rail is put on rail 0.
    auto* grass =
        make<levelDecals>("doodleGrass", record, std::max(record.onRail(), 0), kGrassHalfWidth, kGrassHalfHeight);
    grass->hitChar = [grass](Point, Char& hero) { grass->bend(hero); };
    grass->hitBaddie = [grass](Point, collision& enemy) { grass->bend(enemy); };
    grass->decalEnterFrame = [grass] {
        grass->sway_.step(kOneFrame);
        grass->effect->gotoFrame(grass->sway_.frame());
    };
    return grass;
}

levelDecals* levelDecals::inkWaves(const Placement& record) {
    return make<levelDecals>("inkWaves", record, 0, kWavesHalfWidth, kWavesHalfHeight);
}

void levelDecals::bend(const collision& body) {
    sway_.bend(body, kOneFrame);
    // Shows the bend at once: resting grass touched by a slow body moving left jumps to frame 122.
    effect->gotoFrame(sway_.frame());
}

void levelDecals::clearAllInteracts() {
    onDeckN = onDeckN2 = -1;
    // Clip and effect hang in separate trees, so each is taken down by itself.
    for (const OnDeck& entry : staticOnDeckArray) {
        entry.clip->removeFromParent();
        entry.clip->effect->dispose();
    }
    staticOnDeckArray.clear();
}

}  // namespace inkstride
