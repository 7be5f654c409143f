#pragma once

#include <cmath>

#include "objects/effects.h"
#include "objects/gpu_interact.h"

namespace inkstride {

// The unit vector of an ink direction: 0 points down the screen.
inline Point inkDirection(double radians) {
    return {-std::sin(radians), std::cos(radians)};
}

// Ink in flight, the hero's or an enemy's. Its spawn ID is its lifetime, and ordinary terrain does not stop it.
class InkFlight : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    void reset() override {
        lifetime = ID;
        halfArray.emplace_back(this);
    }

protected:
    static constexpr int kLastPicture = 8;

    // `size` is a share of its own, and `carry` of its velocity.
    void splat(double size, double carry, double largestTurn = 3.14) const {
        spawnSplat(position(), scaleY * size, velocity() * carry, onRail, largestTurn);
    }

    int lifetime = 0;
};

}  // namespace inkstride
