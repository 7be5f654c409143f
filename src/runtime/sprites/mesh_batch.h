#pragma once

#include <vector>

#include "runtime/sprites/image.h"

namespace inkstride::gpu {

// Draws snapshots of images that are in no container themselves. Refill it whenever they have moved.
class MeshBatch : public Node {
public:
    void clear() { meshes_.clear(); }

    // Adds the image as it is now: texture, position, rotation, scale, pivot and tint, with the given alpha in place
    // of its own. Its `visible` flag is not looked at.
    void addMesh(const Image& image, double opacity);
    void addMesh(const Image& image) { addMesh(image, image.alpha); }

    int numMeshes() const { return static_cast<int>(meshes_.size()); }

    // Empties the batch and frees its memory. It stays in its parent and can be filled again.
    void release();

    void dispose() override;
    Rect localBounds() const override;

protected:
    void recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const override;

private:
    struct Mesh {
        Texture texture;
        Smoothing smoothing = Smoothing::Bilinear;
        Matrix transform;
        ColorTransform color;
    };
    std::vector<Mesh> meshes_;
};

}  // namespace inkstride::gpu
