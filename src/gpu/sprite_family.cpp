/*
 * Sets up and places the sprites of a family, and fills the store of frame lists on first request
 * for each name.
 */
#include "gpu/sprite_family.h"

#include <cmath>

#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"

namespace inkstride {

FamilySprite::FamilySprite(std::string_view name, gpu::TextureList frames) : FrameClip(std::move(frames)), ItIs(name) {
    smoothing = GpuBackgrounds::textureSmoothing;
}

void FamilySprite::place(double atX, double atY, double radians, double scale, int rail) {
    x = toInt(atX);
    y = toInt(atY);
    rotation = radians;
    scaleX = scale;
    // Only the x scale keeps its sign: -0.5 flips the art sideways without turning it upside down.
    scaleY = std::abs(scale);
    onRail = rail;
}

void NamedFrames::reset(gpu::TextureAtlas atlas) {
    atlas_ = std::move(atlas);
    // References handed out by of() end here.
    frames_.clear();
}

const gpu::TextureList& NamedFrames::of(std::string_view name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) found = frames_.emplace(name, FrameSheetBuilder::framesOf(atlas_, name)).first;
    return found->second;
}

}  // namespace inkstride
