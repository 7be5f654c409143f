/*
 * Keeps the inherited texture in step with a frame number and a fractional position.
 */
#include "runtime/sprites/frame_clip.h"

#include <algorithm>

namespace inkstride::gpu {

FrameClip::FrameClip(TextureList frames) : Image(frames[0]), frames_(std::move(frames)) {}

int FrameClip::numFrames() const {
    return std::max(frames_.size(), 1);
}

void FrameClip::gotoFrame(int frame) {
    show(frame);
    position_ = frame_;
}

bool FrameClip::nextFrameStep(double step) {
    // The end lies one past the last frame: with 3 frames, position 3.5 still shows frame 3, and
    // only 4 returns true.
    const double end = numFrames() + 1;
    position_ = std::clamp(position_ + step, 1.0, end);
    show(toInt(position_));
    return position_ == end;
}

void FrameClip::show(int frame) {
    frame_ = std::clamp(frame, 1, numFrames());
    texture = frames_[frame_ - 1];
}

void FrameClip::dispose() {
    Image::dispose();
    frames_ = {};
}

}  // namespace inkstride::gpu
