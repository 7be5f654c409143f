/*
 * Holds copies of images' placement and colour, and records them in the order they were added.
 */
#include "runtime/sprites/mesh_batch.h"

namespace inkstride::gpu {

void MeshBatch::addMesh(const Image& image, double opacity) {
    meshes_.push_back({image.texture, image.smoothing, image.transform(), image.colorWithAlpha(opacity)});
}

void MeshBatch::release() {
    meshes_.clear();
    // Clearing alone keeps the vector's capacity, which suits a batch that is refilled often; this
    // asks for the memory back.
    meshes_.shrink_to_fit();
}

void MeshBatch::dispose() {
    Node::dispose();
    release();
}

Rect MeshBatch::localBounds() const {
    Rect all;
    for (const Mesh& mesh : meshes_) all = all.united(mesh.transform.apply(mesh.texture.bounds()));
    return all;
}

void MeshBatch::recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const {
    for (const Mesh& mesh : meshes_) {
        // The image's own transform comes first, so the snapshots move with the batch.
        recordTexture(list, mesh.texture, mesh.smoothing, mesh.transform.then(toScreen), mesh.color.then(color));
    }
}

}  // namespace inkstride::gpu
