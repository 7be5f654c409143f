/*
 * Eases a platform up while the plate is pressed and back down when it is not. Contacts set on,
 * and a half step clears it, so the weight has to report itself again and again.
 */
#include <algorithm>

#include "gpu/gpu_smoke.h"
#include "levels/placement.h"
#include "objects/mechanisms/lifter.h"
#include "objects/vector_kinds.h"

namespace inkstride {
namespace {

constexpr double kEase = 0.2;

// A pressure plate that holds a platform up while a player or an enemy stands on it.
class PushButton : public Lifter {
public:
    explicit PushButton(Placement& placement)
        : Lifter(placement, "PushButton", 5, placement.rotation() * kRadiansPerDegree) {}

    void hitChar(const Contact&, Char&) override { on = true; }
    void hitBaddie(const Contact&, Baddies&) override { on = true; }

    bool InteractEnterFrame() override {
        stamp->gotoFrame(on ? 2 : 1);
        // With maxLift 100 and lift 0 the speed is 20; at lift 20 it is 16.
        fakeRL = ((on ? maxLift : 0) - lift) * kEase;
        HalfInteractEnterFrame();
        return false;
    }

    void HalfInteractEnterFrame() override {
        // Half steps reuse the speed without easing it, so it could carry the lift past an end.
        if (lift + fakeRL > maxLift || lift + fakeRL < 0) {
            lift = std::clamp(lift + fakeRL, 0.0, maxLift);
            fakeRL = 0;
        }
        lift += fakeRL * framin;
        on = false;
        drivePlatform(fakeRL);
    }

private:
    double fakeRL = 0;  // the platform's speed
};

}  // namespace

staticInteractObjects* makePushButton(Placement& placement) {
    return make<PushButton>(placement);
}

}  // namespace inkstride
