/*
 * Places decals from level records, enrols them in the list that the camera window walks, and
 * empties that list together with its cursors.
 */
#include "gpu/gpu_decals.h"

#include <algorithm>
#include <cmath>

#include "gpu/decal_window.h"
#include "gpu/gpu_backgrounds.h"
#include "levels/placement.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

template class DecalFamily<GpuDecals>;

namespace {

NamedFrames decalFrames;

}  // namespace

GpuDecals::GpuDecals(std::string_view kind, const Placement& record) : FamilySprite(kind, decalFrames.of(kind)) {
    x = record.x();
    y = record.y();
    rotation = record.rotation() * kRadiansPerDegree;
    onRail = std::max(record.onRail(), 0);
    GpuBackgrounds::addObject(this, onRail);

    // A box's room has no window: its decals are ornaments that stand still and go with its layer.
    const bool inRoom = onRail > 0 && onRail >= Main::backgroundsN;
    visible = inRoom;
    // Appended unsorted, so sortByX() has to run before the window moves over the list.
    if (!inRoom) staticOnDeckArray.push_back({x, this});
}

void GpuDecals::createAtlas(gpu::TextureAtlas atlas) {
    decalFrames.reset(std::move(atlas));
}

const gpu::TextureList& GpuDecals::framesOf(std::string_view kind) {
    return decalFrames.of(kind);
}

// Gives every listed decal the same absolute y, not an offset; room decals keep theirs.
void GpuDecals::shiftAllDecals(double y) {
    for (const OnDeck& entry : staticOnDeckArray) entry.clip->y = y;
}

void GpuDecals::elevate() {
    for (const OnDeck& entry : staticOnDeckArray) GpuBackgrounds::addObject(entry.clip, 0);
}

bool GpuDecals::inRange() const {
    // Strict on both axes: with stageY at 600, a decal 350 from the camera is already out.
    return std::abs(x - Main::cameraX) < Main::stageX + decalWindow::kMargin &&
           std::abs(y - Main::cameraY) < Main::stageY / 2 + decalWindow::kMargin;
}

void GpuDecals::clearAllInteracts() {
    // -1 is the empty window; a higher cursor would make the next follow() index entries that are
    // gone.
    onDeckN = onDeckN2 = -1;
    for (const OnDeck& entry : staticOnDeckArray) entry.clip->dispose();
    staticOnDeckArray.clear();
}

}  // namespace inkstride
