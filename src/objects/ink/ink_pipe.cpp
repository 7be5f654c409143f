/*
 * Fires ink balls at a fixed interval from two kinds of pipe, one drawn by the GPU and one a
 * vector clip, which share Barrel for aiming, timing and firing. Each pipe sets the lifetime and
 * interval and calls aim once; from then on tick does the work. The GPU pipe also uses the answer
 * of tick to start its recoil.
 */
#include "audio/sounds.h"
#include "objects/countdown.h"
#include "objects/gpu_kinds.h"
#include "objects/ink/ink_flight.h"
#include "objects/placed.h"
#include "objects/vector_kinds.h"

namespace inkstride {
namespace {

// What fires the ink balls of a pipe.
struct Barrel {
    static constexpr double kMuzzleLength = 10;
    static constexpr double kBallSpeed = 20;
    static constexpr double kBallScale = 1.8;

    // The muzzle is worked out once from the pipe at rest, so recoil does not shift where the
    // balls start.
    void aim(Point pipe, double radians) {
        angle = radians;
        muzzle = pipe + inkDirection(radians) * kMuzzleLength;
        velocity = inkDirection(radians) * kBallSpeed;
    }

    // True when it fired in this tick.
    template <class Pipe>
    bool tick(const Pipe& pipe) {
        if (!countDown(b, interval)) return false;
        Sounds::playSound("ExitBox", pipe.x, 0.5, pipe.onRail);
        Sounds::playSound("InkJump", pipe.x, 1, pipe.onRail);
        // The last argument is the spawn ID, which InkFlight takes as the ball's lifetime.
        GpuInteract::Spawn("inkShotBad", muzzle.x, muzzle.y, angle, pipe.scaleX * kBallScale, pipe.scaleY * kBallScale,
                           velocity.x, velocity.y, pipe.onRail, lifetime);
        spawnSplat({pipe.x, pipe.y}, pipe.scaleY * 0.3, velocity * 0.5, pipe.onRail, 6.28);
        return true;
    }

    Point muzzle;
    Point velocity;
    double angle = 0;
    int lifetime = 0;  // of its balls
    int interval = 0;
    int b = 0;
};

// A pipe that spits ink balls along its axis and stretches with each.
class inkPipeGpu : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    void reset() override {
        // An ID of 90045 gives a lifetime of 90 and an interval of 45, so the interval must stay
        // below 1000.
        barrel.lifetime = ID / kPipeIntervals;
        barrel.interval = ID % kPipeIntervals;
        barrel.aim(position(), rotation);
        // The foot lies one ball velocity, 20 units, behind the pipe. At scale 1 the tick adds the
        // same 20 back, so the pipe rests where it was placed, apart from the rounding.
        anchor = {1.0 * toInt(x - barrel.velocity.x), 1.0 * toInt(y - barrel.velocity.y)};
        spring = 0;
    }

    bool interactsEnterFrame() override {
        if (barrel.tick(*this)) spring = 0.25;
        // A damped spring around scale 1. A shot at rest gives (0.25 + 0) * 0.8 = 0.2, so scaleY
        // becomes 1.2, scaleX 0.8 and the pipe moves 4 units outward from its foot.
        spring = (spring + (1 - scaleY) * 0.2) * 0.8;
        scaleY += spring;
        scaleX = 2 - scaleY;
        x = anchor.x + barrel.velocity.x * scaleY;
        y = anchor.y + barrel.velocity.y * scaleY;
        return false;
    }

private:
    Barrel barrel;
    Point anchor;  // its foot, which stays put while it stretches
    double spring = 0;
};

// The same as a vector clip, without the recoil.
class inkPipe : public staticInteractObjects {
public:
    explicit inkPipe(Placement& placement) : staticInteractObjects(placedAs(placement, "inkPipe", "inkPipeGpu")) {
        rotation = placement.rotation();
        barrel.lifetime = placement.integer("lifetime");
        barrel.interval = placement.integer("interval");
        // This pipe never moves, so one aim lasts for its life.
        barrel.aim({x, y}, rotation.radians());
        showOnRail();
        joinTicks();
    }

    bool InteractEnterFrame() override {
        barrel.tick(*this);
        return false;
    }

private:
    Barrel barrel;
};

}  // namespace

GpuInteract* makeInkPipeGpu(std::string_view kind) {
    return make<inkPipeGpu>(kind);
}

staticInteractObjects* makeInkPipe(Placement& placement) {
    return make<inkPipe>(placement);
}

}  // namespace inkstride
