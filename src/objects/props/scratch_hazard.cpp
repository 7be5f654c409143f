/*
 * Keeps a scribble at its starting point while its pictures loop, and hurts and pushes out a hero
 * who overlaps it. The push puts her edge against the scribble's edge, on the side she came in.
 */
#include <cmath>

#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr int kLastPicture = 26;

// A seething scribble that stays where it is, hurts and is solid.
class aScratchGpu : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    void reset() override {
        originX = x;
        originY = y;
        rotation = randomUnit() * 3;
        showFrame(1 + toInt(randomUnit() * 20));
    }

    bool interactsEnterFrame() override {
        loopFrames(1, kLastPicture);
        // Undoes whatever has moved it since the last tick.
        x = originX;
        y = originY;
        moveRL = moveUD = 0;
        return false;
    }

    bool hitChar(const Contact& at, Char& hero) override {
        const double dx = at.x - x;
        const double dy = at.y - y;
        if (std::abs(dx) >= isWide + hero.isWide || std::abs(dy) >= isTall + hero.isTall) return false;
        hero.superHurtChar(20, true);
        // Favours a sideways push: 30 across and 40 up counts as the side, since 30 is more than
        // 24.
        if (std::abs(dx) > 0.6 * std::abs(dy)) {
            hero.x = x + (hero.isWide + isWide) * sign(dx);
            // Stops her if she is heading inward, and lets her keep a speed that leads away.
            if (at.moveRL * dx < 0) {
                hero.moveRL = hero.fakeRL = 0;
                logDebug("stop");
            }
        } else {
            hero.y = y + (hero.isTall + isTall) * sign(dy);
            if (at.moveUD * dy < 0) hero.moveUD = 0;
        }
        return false;
    }

private:
    double originX = 0;
    double originY = 0;
};

}  // namespace

GpuInteract* makeAScratchGpu(std::string_view kind) {
    return make<aScratchGpu>(kind);
}

}  // namespace inkstride
