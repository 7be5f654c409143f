/*
 * Once mowsGrass accepts a hero's contact, marks the tuft's ID as collected, throws out a loose
 * squiggle and ends the tuft by returning true.
 */
#include "audio/sounds.h"
#include "objects/effects.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "objects/squiggles/popping.h"

namespace inkstride {
namespace {

// A tuft that hides a squiggle, until a hero slides or rolls through it.
class grassPopGpu : public GpuInteract {
public:
    explicit grassPopGpu(std::string_view kind) : GpuInteract(kind) { isWide = isTall = kPopRadius; }

    bool hitChar(const Contact& at, Char& hero) override {
        if (!mowsGrass(position(), at, hero)) return false;
        // Recorded when the grass is cut, before the squiggle is picked up, so losing the loose
        // one does not change the record.
        markCollected(dontCheat, squiggleArea(onRail), ID);
        Sounds::playSound("Popper", x, 1, onRail);
        const auto [from, speed] = squiggleInGrass(position(), rotation, 15);
        Spawn("looseSquiggle", from.x, from.y, 0, 1, 1, speed.x, speed.y, onRail);
        spawnPop(position(), 1, onRail);
        return true;
    }
};

}  // namespace

GpuInteract* makeGrassPopGpu(std::string_view kind) {
    return make<grassPopGpu>(kind);
}

}  // namespace inkstride
