#pragma once

#include "runtime/render/draw_list.h"

namespace inkstride::gpu {
class Stage;
}

namespace inkstride::render {

// Adds a clip and its descendants to a draw list, given its parent's placement and colour.
void recordClip(DrawList& list, const Clip& clip, const Matrix& parentToScreen, const ColorTransform& parentColor);

// Puts a frame together: the GPU scene as it was last rendered, under the display list as it is now.
class Compositor {
public:
    void showStage(gpu::Stage* stage);
    void requestScene() { sceneRequested_ = true; }

    // At the end of a frame: takes a new picture of the GPU scene if one was requested.
    void captureScene(const Rect& display);

    DrawList compose(const Clip& root, const Rect& display) const;

private:
    Ref<gpu::Stage> stage_;
    DrawList scene_;
    bool sceneRequested_ = false;
};

}  // namespace inkstride::render
