#pragma once

#include "levels/placement.h"
#include "objects/static_interact_objects.h"

namespace inkstride {

// The airship that drifts past during the opening pan. It goes by the name of the girl at the window, so that the end
// of the pan clears them both away.
class ShipAndBaddie : public staticInteractObjects {
public:
    explicit ShipAndBaddie(const Placement& record)
        : staticInteractObjects({.ItIs = "cutieBob",
                                 .art = "ShipAndBaddie",
                                 .x = record.x(),
                                 .y = record.y(),
                                 .onRail = record.onRail()}) {
        showOnRail();
        joinTicks();
        joinHalfSteps();
    }

    void HalfInteractEnterFrame() override { x -= kDriftPerHalfStep; }

private:
    static constexpr double kDriftPerHalfStep = 8;
};

}  // namespace inkstride
