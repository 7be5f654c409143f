#pragma once

#include "runtime/sprites/node.h"
#include "runtime/sprites/texture.h"

namespace inkstride::gpu {

enum class Smoothing { None, Bilinear };

// Shows one texture. Its opaque areas are found and drawn without blending, and its empty ones skipped, unasked.
class Image : public Node {
public:
    Texture texture;
    Smoothing smoothing = Smoothing::Bilinear;

    explicit Image(Texture shown = {}) : texture(std::move(shown)) {}

    void dispose() override;
    Rect localBounds() const override { return texture.bounds(); }

protected:
    void recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const override;
};

// Adds a texture to a draw list the way an image at `toScreen` shows it.
void recordTexture(render::DrawList& list, const Texture& texture, Smoothing smoothing, const Matrix& toScreen,
                   const ColorTransform& color);

}  // namespace inkstride::gpu
