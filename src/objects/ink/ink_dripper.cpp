/*
 * Runs through a cycle of pictures and, at one of them, releases an inkDropGpu that falls to a
 * floor measured once at set-up. Until that picture the hanging ink itself hurts a hero beneath
 * it; afterwards the drop does. The drop reports its landing through inkLand, which plays the
 * sound.
 */
#include "objects/gpu_kinds.h"
#include "objects/ink/ink_drop.h"
#include "player/char.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr int kGurglePicture = 20;
constexpr int kDripPicture = 44;
constexpr int kLastPicture = 97;
constexpr double kDripLength = 121;
constexpr int kDropHalfHeight = 15;
constexpr int kFirstHalfHeight = 100;

// Ink that gathers under a ceiling, stretches and lets a drop go.
class inkDripperGpu : public GpuInteract {
public:
    explicit inkDripperGpu(std::string_view kind) : GpuInteract(kind) { isWide = 2; }

    void reset() override {
        isTall = kFirstHalfHeight;  // until its first tick measures it
        groundY = findLanding();
        // A random start from 1 to 80 keeps neighbouring drippers out of step.
        showFrame(1 + toInt(randomUnit() * 80));
    }

    bool interactsEnterFrame() override {
        loopFrames(1, kLastPicture);
        // The ink stretches from picture to picture, so the box is measured again in each tick.
        isTall = toInt(bounds().height / 2);
        if (currentFrame() == kGurglePicture) playDripSound(*this, "InkJump", 1);
        if (currentFrame() == kDripPicture) inkDropGpu::release(*this, y + kDripLength, groundY, 1);
        return false;
    }

    bool hitChar(const Contact& at, Char& hero) override {
        const double below = at.y - y;
        if (currentFrame() < kDripPicture && below > 0 && below < hero.isTall + bounds().height) dripOn(hero, 10, x);
        return false;
    }

    void inkLand() override { playDripSound(*this, "InkLand", 1); }

private:
    // Feels for the floor in long steps, then in short ones.
    int findLanding() const {
        const auto isSolid = [this](int depth) { return collision::hitTestAllRaw(x, depth, onRail); };
        int probe = toInt(y);
        // The long steps cover up to 800 units. A floor at 200 under a dripper at 100 is felt from
        // 180, as 204 is solid, and the short steps then stop at 185, half a drop above it. They
        // need at most 9 steps, because 24 below is known to be solid. With no floor found, the
        // last probe is the landing line.
        for (int step = 0; step < 80; ++step, probe += 10) {
            if (!isSolid(probe + 24)) continue;
            while (!isSolid(probe + kDropHalfHeight)) ++probe;
            break;
        }
        return probe;
    }

    int groundY = 0;
};

}  // namespace

GpuInteract* makeInkDripperGpu(std::string_view kind) {
    return make<inkDripperGpu>(kind);
}

}  // namespace inkstride
