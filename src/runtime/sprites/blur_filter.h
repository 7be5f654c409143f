#pragma once

#include <memory>

namespace inkstride::render {
struct Layer;
}

namespace inkstride::gpu {

// Blurs a sprite as a whole, while it is drawn.
class BlurFilter {
public:
    double blurX = 1;  // the spread (standard deviation), in pixels of the filter's own resolution
    double blurY = 1;
    double resolution = 1;  // filter pixels per screen pixel: lower is cheaper and softer
    double padding = 0;     // screen pixels beyond the sprite's bounds that the blur may reach into

    BlurFilter() = default;
    BlurFilter(double strengthX, double strengthY) : blurX(strengthX), blurY(strengthY) {}

    // For a sprite whose content does not change: blurs it once more, then keeps drawing that result.
    void cache() {
        cached_ = true;
        kept_.reset();
    }
    bool isCached() const { return cached_; }

private:
    friend class Sprite;
    bool cached_ = false;
    mutable std::shared_ptr<render::Layer> kept_;
};

}  // namespace inkstride::gpu
