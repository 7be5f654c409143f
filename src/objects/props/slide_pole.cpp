/*
 * Offers a pole to a hero who overlaps it and moves toward its middle, by setting her gotoBuffer
 * to "SlidePole". The hit test uses the reach set up in reset.
 */
#include <cmath>

#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr double kGrabReach = 12;

// An upright pole that a hero grabs by moving toward it.
class slidePoleGpu : public GpuInteract {
public:
    explicit slidePoleGpu(std::string_view kind) : GpuInteract(kind) {
        isWide = 20;
        predictOffsetY = 200;
    }

    void reset() override {
        // Must be read before scaleY is doubled below: a scale of 1.5 gives a half height of 150
        // and is then drawn at 3.
        isTall = toInt(std::abs(scaleY) * 100);
        scaleX = 1;
        scaleY *= 2;
        cameraCollideArray.emplace_back(this);
    }

    bool hitChar(const Contact& at, Char& hero) override {
        if (std::abs(x - at.x) >= hero.isWide + kGrabReach || std::abs(y - at.y) >= isTall + hero.isTall) return false;
        const bool isSliding = hero.Status == "SlidePole" || hero.gotoBuffer == "SlidePole";
        const bool liesAhead = (x - at.x) * at.moveRL > 0;
        if (liesAhead) hero.rotter = 0;
        if (liesAhead && !isSliding && hero.Status != "Hurt") {
            hero.onSlidePole = this;
            hero.gotoBuffer = "SlidePole";
        }
        // Also set while she slides, when she may have no sideways speed.
        if (liesAhead || isSliding) hero.canStatus = "slidePole";
        return false;
    }
};

}  // namespace

GpuInteract* makeSlidePoleGpu(std::string_view kind) {
    return make<slidePoleGpu>(kind);
}

}  // namespace inkstride
