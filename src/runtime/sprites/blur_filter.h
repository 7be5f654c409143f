#pragma once

#include <map>
#include <memory>
#include <utility>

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
        kept_.clear();
    }
    bool isCached() const { return cached_; }

private:
    friend class Sprite;
    bool cached_ = false;
    mutable std::map<std::pair<int, int>, std::shared_ptr<render::Layer>> kept_;  // by column and row
    mutable double keptScale_ = 1;  // the sprite's scale on the screen when the first of them was blurred
};

}  // namespace inkstride::gpu
