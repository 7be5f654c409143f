#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"

namespace inkstride {
namespace {

constexpr double kLift = 2;
constexpr double kAboveTheView = -400;

// A spent squiggle, swooping off the counter and out of the top of the shop.
class paySquiggleGpu : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    void reset() override { halfArray.emplace_back(this); }

    bool interactsEnterFrame() override {
        moveUD -= kLift;
        return halfEnterFrame();
    }

    bool halfEnterFrame() override {
        move();
        rotation -= framin;
        return y < kAboveTheView;
    }
};

}  // namespace

GpuInteract* makePaySquiggleGpu(std::string_view kind) {
    return make<paySquiggleGpu>(kind);
}

}  // namespace inkstride
