#include "gpu/gpu_smoke.h"

#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

SpriteFamily<GpuSmoke> family;

}  // namespace

void GpuSmoke::createAtlas(gpu::TextureAtlas atlas) {
    family.frames.reset(std::move(atlas));
}

void GpuSmoke::setColor(std::uint32_t tint) {
    family.tint = tint;
}

void GpuSmoke::meshCache(gpu::Sprite* layer) {
    family.makeBatch(layer);
}

GpuSmoke* GpuSmoke::lend(std::string_view name) {
    GpuSmoke* sprite = family.take(name);
    sprite->lent_ = true;
    return sprite;
}

GpuSmoke* GpuSmoke::Spawn(std::string_view name, double x, double y, double rotation, double scale, double /*moveRL*/,
                          double /*moveUD*/, int rail, bool back) {
    GpuSmoke* sprite = lend(name);
    sprite->place(x, y, rotation, scale, rail);
    if (back) {
        GpuBackgrounds::addObjectBack(sprite, rail);
    } else if (rail > 0) {
        GpuBackgrounds::addObject(sprite, rail);
    } else {
        smokesArray.emplace_back(sprite);
    }
    return sprite;
}

GpuSmoke* GpuSmoke::SpawnSlash(std::string_view name, double x, double y, double rotation, double scale,
                               double /*moveRL*/, double /*moveUD*/, int rail) {
    GpuSmoke* slash = lend(name);
    slash->place(x, y, rotation, scale, rail);
    GpuBackgrounds::placeSlash(slash);
    return slash;
}

GpuSmoke* GpuSmoke::checkByName(std::string_view name, double x, double y, double halfWidth, double halfHeight,
                                int rail) {
    for (int i = countOf(smokesArray) - 1; i >= 0; --i) {
        GpuSmoke* sprite = smokesArray[i];
        const bool overlaps =
            std::abs(sprite->x - x) < halfWidth + isWide && std::abs(sprite->y - y) < halfHeight + isTall;
        if (overlaps && sprite->ItIs == name && sprite->onRail == rail) return sprite;
    }
    return nullptr;
}

void GpuSmoke::goSwim() {
    if (!lent_) return;
    lent_ = false;
    family.retire(this);
    removeFirst(smokesArray, this);
}

void GpuSmoke::hideFromMesh() {
    if (!removeFirst(smokesArray, this)) visible = false;
}

void GpuSmoke::elevate() {
    for (GpuSmoke* sprite : smokesArray) GpuBackgrounds::addObject(sprite, sprite->onRail);
}

void GpuSmoke::pressMeshes() {
    family.press(smokesArray);
}

// An owner that outlives the teardown (a hero standing at a door) may still hold its sprite. That sprite is let go
// and a new one waits in the pool in its place, so the owner's handle reads empty and no second owner can share it.
void GpuSmoke::clearAllSmokes() {
    for (; !smokesArray.empty(); smokesArray.pop_back()) {
        smokesArray.back()->lent_ = false;
        family.replace(smokesArray.back());
    }
    family.releaseBatch();
}

int GpuSmoke::pooled(std::string_view name) {
    return family.pooled(name);
}

}  // namespace inkstride
