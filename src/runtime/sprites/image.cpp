/*
 * Draws a texture by adding it to a draw list as bitmap art; mesh batches share recordTexture()
 * with images.
 */
#include "runtime/sprites/image.h"

#include "runtime/render/draw_list.h"

namespace inkstride::gpu {

void Image::dispose() {
    Node::dispose();
    texture.dispose();
}

void Image::recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const {
    recordTexture(list, texture, smoothing, toScreen, color);
}

void recordTexture(render::DrawList& list, const Texture& texture, Smoothing smoothing, const Matrix& toScreen,
                   const ColorTransform& color) {
    if (!texture) return;
    const bool smooth = smoothing == Smoothing::Bilinear;
    // The region's pixels are first mapped to the texture's own units, and only then placed on the
    // screen, so the order of the matrices matters.
    list.add(render::BitmapArt{texture.bitmap(), texture.pixelRegion(), texture.format(), smooth, texture.isInAtlas(),
                               texture.atlasRow()},
             texture.regionToUnits().then(toScreen), color);
}

}  // namespace inkstride::gpu
