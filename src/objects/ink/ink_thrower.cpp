/*
 * Plays a throw animation and releases an ink drop or an enemy blob at one picture of it. The
 * placement's type picks the trigger: "inkDrop" runs on a countdown, other values wait for the
 * first player to come close. Both share dropN, which must reach zero before the animation is
 * started again, and interactsEnterFrame() drives it all.
 */
#include <algorithm>
#include <cmath>

#include "enemies/factory.h"
#include "gpu/gpu_effect.h"
#include "levels/placement.h"
#include "objects/gpu_kinds.h"
#include "objects/ink/ink_drop.h"
#include "player/char.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr int kIdlePicture = 1;
constexpr int kThrowPicture = 19;
constexpr int kLastPicture = 46;
constexpr int kStretchedDropPicture = 32;
constexpr double kAmbushRange = 100;
constexpr double kDelayPerUnit = 0.05;  // so that a row of throwers makes a wave

// A pool that spits drops on a timer, or blobs at a player who comes near.
class inkThrowerGpu : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    void resetWithP(Placement& placement) override {
        power = placement.integer("power");
        rootN = placement.integer("dropN");
        total = placement.integer("total", -1);
        type = placement.text("type", "inkDrop");
        mirrorByChance();
        // An ambusher starts with no delay, so it can strike on its first tick.
        dropN = isOnTimer() ? firstDelay(placement.number("offsetX", -1)) : 0;
        showFrame(kIdlePicture);
    }

    bool interactsEnterFrame() override {
        // Turning over is left to the last picture, so the pool doesn't flip in the middle of a
        // throw.
        if (currentFrame() == kLastPicture) mirrorByChance();
        if (currentFrame() > kIdlePicture) loopFrames(kIdlePicture, kLastPicture);
        if (currentFrame() == kThrowPicture) type == "Baddie1" ? throwBlob() : throwDrop();

        if (dropN > 0) {
            --dropN;
        } else if (total != 0 && isOnTimer()) {
            // The countdown takes rootN ticks and the restart one more, so 30 gives a restart
            // every 31 ticks. total isn't lowered here: on the timer it matters just whether it is
            // zero.
            dropN = rootN;
            showFrame(kIdlePicture + 1);
        } else if (total != 0 && isPlayerNear()) {
            --total;
            dropN = rootN;
            // Starts one picture short of the throw, without the build-up that the timer shows, so
            // the player has little warning.
            showFrame(kThrowPicture - 1);
        }
        return false;
    }

    void inkLand() override {
        playDripSound(*this, "FallInInk", 0.6);
        GpuEffect::Spawn("inkSplash", x, y, 0, 1.3, 0, 0, onRail);
    }

private:
    bool isOnTimer() const { return type == "inkDrop"; }
    bool isPlayerNear() const { return !Char::CharArray.empty() && std::abs(Char::CharArray[0]->x - x) < kAmbushRange; }

    int firstDelay(double offsetX) const {
        if (offsetX == -1) return toInt(randomUnit() * 40);
        // A thrower at 1000 with offsetX 400 waits 600 * 0.05 = 30 ticks; one to the left of
        // offsetX waits 0.
        return std::max(0, toInt(roundHalfUp((x - offsetX) * kDelayPerUnit)));
    }

    void mirrorByChance() {
        if (randomUnit() < 0.5) scaleX = -scaleX;
    }

    void throwBlob() const {
        const double size = 0.5 + randomUnit() * 0.8;
        spawnEnemy({{"ItIs", "Baddie1"},
                    {"x", x},
                    {"y", y},
                    {"rotation", 0},
                    {"scaleX", 1},
                    {"scaleY", size},
                    {"onRail", 0},  // whatever the thrower's
                    {"hatN", 0},
                    {"moveRL", 0},
                    {"moveUD", -power},
                    {"autopilot", false},
                    {"originX", x},
                    {"tether", 400}});
    }

    void throwDrop() {
        playDripSound(*this, "InkJump", 1.5);
        inkDropGpu& drop = inkDropGpu::release(*this, y + 20, toInt(y - 4), 1.2);
        drop.showFrame(kStretchedDropPicture);
        // y grows downward, so the minus sends the drop up.
        drop.moveUD = -power;
        drop.scaleY = -drop.scaleY;
    }

    std::string type;
    int power = 0;   // launch speed
    int rootN = 0;   // ticks between throws
    int dropN = 0;   // and until the next
    int total = -1;  // ambushes left; below 0 they never run out
};

}  // namespace

GpuInteract* makeInkThrowerGpu(std::string_view kind) {
    return make<inkThrowerGpu>(kind);
}

}  // namespace inkstride
