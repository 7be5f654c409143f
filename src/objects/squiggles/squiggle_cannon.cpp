#include <cmath>

#include "objects/countdown.h"
#include "objects/gpu_interact.h"
#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

// Shoots loose squiggles along its own up direction, for as long as the level is not crowded.
class SquiggleCannon : public staticInteractObjects {
public:
    explicit SquiggleCannon(Placement& placement)
        : staticInteractObjects(placedWithBox(placement, "SquiggleCannon", "SquiggleCannon", 50, 50)),
          max(placement.integer("max")),
          interval(placement.integer("interval")) {
        rotation = placement.rotation();
        launch = Point{std::sin(rotation.radians()), -std::cos(rotation.radians())} * placement.integer("speed");
        showOnRail();
        joinTicks();
    }

    bool InteractEnterFrame() override {
        if (countDown(b, interval) && GpuInteract::arrayLength() < max) {
            const double speedX = launch.x + 2 * randomUnit();
            const double speedY = launch.y + 2 * randomUnit();
            GpuInteract::Spawn("looseSquiggle", x, y, 0, 1, 1, speedX, speedY, onRail);
        }
        return false;
    }

private:
    int max;  // it fires only while fewer GPU objects than this are alive
    int interval;
    int b = 0;
    Point launch;
};

}  // namespace

staticInteractObjects* makeSquiggleCannon(Placement& placement) {
    return make<SquiggleCannon>(placement);
}

}  // namespace inkstride
