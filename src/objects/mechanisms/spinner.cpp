/*
 * Turns the push of ink shots into spin, and spin into lift. hitInk() speeds the wheel up, the
 * half steps add the spin to lift and drive the platform, and the full tick then pulls the spin
 * back against the lift. The signs of rotter and lift give the direction of winding.
 */
#include <algorithm>
#include <cmath>

#include "gpu/gpu_smoke.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"
#include "objects/mechanisms/lifter.h"
#include "objects/vector_kinds.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr double kTopLiftSpeed = 8;
constexpr double kSlowestRebound = 5;
constexpr double kTopPullBack = 0.5;
constexpr double kTopLockedSpin = 0.5;

// A paddle wheel that ink shots turn, in either direction, to wind a platform up. The platform's weight unwinds it.
class Spinner : public Lifter {
public:
    explicit Spinner(Placement& placement)
        : Lifter(placement, "Spinner", 25, randomUnit() * kPi), lock(placement.flag("lock")) {
        inkCollideArray.emplace_back(this);
    }

    bool hitInk(GpuInteract& shot) override {
        const double speed = shot.moveRL;
        on = true;
        // Closes a tenth of the gap to 0.8 of the shot's speed: from rest, a shot at 20 gives 1.6.
        rotter += (0.8 * speed - rotter) * 0.1;
        if (speed != 0) {
            const double kept = rotter / speed * 0.5;
            shot.moveRL *= kept;
            shot.moveUD *= kept;
        }
        shot.moveUD -= std::abs(rotter);
        // Puts the shot back at the side it came from.
        shot.x = x - isWide * sign(speed);
        return true;
    }

    bool InteractEnterFrame() override {
        HalfInteractEnterFrame();
        rotter -= std::clamp(lift * 0.01, -kTopPullBack, kTopPullBack);
        // Opposite signs mean that the wheel is unwinding, which the ratchet holds to 0.5.
        if (lock && lift * rotter < 0) rotter = std::clamp(rotter, -kTopLockedSpin, kTopLockedSpin);
        return false;
    }

    void HalfInteractEnterFrame() override {
        if (!on) return;
        stamp->rotation += rotter * kRadiansPerDegree * framin;
        // A change of sign means the lift would pass zero. From exactly zero the product is 0, so
        // the wheel can start either way.
        if (lift * (lift + rotter * 0.5 * framin) < 0) {
            hitBottom();
        } else {
            lift += std::clamp(rotter * 0.5, -kTopLiftSpeed, kTopLiftSpeed) * framin;
        }
        lift = std::clamp(lift, -maxLift, maxLift);
        drivePlatform(rotter * 0.25 * sign(lift));
    }

private:
    void hitBottom() {
        lift = 0;
        on = std::abs(rotter) >= kSlowestRebound;
        // A spin of 8 rebounds as -0.8; below 5 the wheel stops until the next shot.
        rotter = on ? rotter * -0.1 : 0;
    }

    double rotter = 0;  // degrees per tick
    bool lock;          // a ratchet lets it unwind only slowly
};

}  // namespace

staticInteractObjects* makeSpinner(Placement& placement) {
    return make<Spinner>(placement);
}

}  // namespace inkstride
