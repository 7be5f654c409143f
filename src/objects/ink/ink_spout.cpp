/*
 * Plays a looping fountain and gives ink to a hero who touches it; it has no state beyond its
 * picture.
 */
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kLastPicture = 36;
constexpr double kInkPerContact = 20;

// A fountain that refills the pen.
class inkSpoutGpu : public GpuInteract {
public:
    explicit inkSpoutGpu(std::string_view kind) : GpuInteract(kind) {
        isWide = 40;
        isTall = 10;
    }

    bool interactsEnterFrame() override {
        loopFrames(1, kLastPicture);
        return false;
    }

    bool hitChar(const Contact&, Char& hero) override {
        // The ink is added at each reported contact, and the false answer keeps the fountain in
        // place for more.
        hero.updateInk(kInkPerContact);
        return false;
    }
};

}  // namespace

GpuInteract* makeInkSpoutGpu(std::string_view kind) {
    return make<inkSpoutGpu>(kind);
}

}  // namespace inkstride
