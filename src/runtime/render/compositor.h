#pragma once

#include <map>
#include <memory>
#include <vector>

#include "runtime/render/draw_list.h"

namespace inkstride::gpu {
class Stage;
}

namespace inkstride::render {

// Puts a frame together: the GPU scene as it was last rendered, under the display list as it is now.
class Compositor {
public:
    Compositor();
    ~Compositor();

    void showStage(gpu::Stage* stage);
    void requestScene() { sceneRequested_ = true; }

    // At the end of a frame: takes a new picture of the GPU scene if one was requested.
    void captureScene(const Rect& display);

    DrawList compose(const Clip& root, const Rect& display);

private:
    struct MaskedLayer {
        std::vector<ItemKey> drawnFrom;
        Rect area;
        std::shared_ptr<const Layer> layer;
    };

    // Adds a clip and its descendants to a draw list, given its parent's placement and colour.
    void recordClip(DrawList& list, const Clip& clip, const Matrix& parentToScreen, const ColorTransform& parentColor);
    void recordUnmasked(DrawList& list, const Clip& clip, const Matrix& toScreen, const ColorTransform& color);
    void recordMasked(DrawList& list, const Clip& clip, const Matrix& parentToScreen, const ColorTransform& color);
    LayerArt kept(const Clip& clip, std::shared_ptr<Layer> layer);

    Ref<gpu::Stage> stage_;
    DrawList scene_;
    bool sceneRequested_ = false;
    std::map<const Clip*, MaskedLayer> masked_;      // this frame's, by clip
    std::map<const Clip*, MaskedLayer> lastMasked_;  // the last frame's
};

}  // namespace inkstride::render
