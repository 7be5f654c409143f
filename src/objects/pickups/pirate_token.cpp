#include <cmath>

#include "objects/effects.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"

namespace inkstride {
namespace {

constexpr int kFrontPicture = 1;
constexpr int kBackPicture = 2;
constexpr int kBurstTicks = 10;

// A turning coin that whirls and bursts when touched. It is neither counted nor remembered.
class PirateTokenGpu : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    void reset() override { collectN = 0; }

    bool hitChar(const Contact&, Char&) override {
        if (collectN == 0) {
            collectN = kBurstTicks;
            spawnFlash(position(), onRail);
        }
        return false;
    }

    bool interactsEnterFrame() override {
        if (collectN == 1) {
            spawnTurnedEffect("SquigPop", position(), 3, 1, {}, onRail);
            return true;
        }
        rotter += (collectN > 0 ? 1.5 : 0.15) * framin;
        if (collectN > 0) --collectN;
        scaleX = std::sin(rotter);
        showFrame(scaleX > 0 ? kFrontPicture : kBackPicture);
        return false;
    }

private:
    double rotter = 0;  // its turn about the upright axis
    int collectN = 0;   // ticks until it bursts; 0 until it is touched
};

}  // namespace

GpuInteract* makePirateTokenGpu(std::string_view kind) {
    return make<PirateTokenGpu>(kind);
}

}  // namespace inkstride
