#pragma once

#include "runtime/sprites/image.h"
#include "runtime/sprites/texture_atlas.h"

namespace inkstride::gpu {

// An image that shows one of a list of textures. Frames count from 1, and nothing plays by itself.
class FrameClip : public Image {
public:
    // Without textures the clip has one empty frame.
    explicit FrameClip(TextureList frames = {});

    int numFrames() const;
    int currentFrame() const { return frame_; }

    // Limits `frame` to the clip's frames, and drops any fraction that nextFrameStep() carried.
    void gotoFrame(int frame);

    // Moves on by `step` frames; fractions add up from call to call. True once the animation has run past its last
    // frame, which stays showing.
    bool nextFrameStep(double step);

    void dispose() override;

private:
    void show(int frame);

    TextureList frames_;
    int frame_ = 1;
    double position_ = 1;
};

}  // namespace inkstride::gpu
