#include "objects/effects.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"

namespace inkstride {
namespace {

// A placed squiggle, or its shadowy twin. Once taken it stays away for the rest of the run.
class SquiggleGpu : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    bool hitChar(const Contact& at, Char& hero) override {
        markCollected(dontCheat, squiggleArea(onRail), ID);
        ++hero.squiggleBuffer;
        spawnFlash(position(), onRail);
        spawnTurnedEffect("SquigPop", position(), 3, 1, Point{at.moveRL, at.moveUD} * 0.25, onRail);
        return true;
    }
};

// The same in a dark room, where it needs pictures of its own.
class shadowSquiggleGpu : public SquiggleGpu {
public:
    using SquiggleGpu::SquiggleGpu;
};

}  // namespace

GpuInteract* makeSquiggleGpu(std::string_view kind) {
    return make<SquiggleGpu>(kind);
}

GpuInteract* makeShadowSquiggleGpu(std::string_view kind) {
    return make<shadowSquiggleGpu>(kind);
}

}  // namespace inkstride
