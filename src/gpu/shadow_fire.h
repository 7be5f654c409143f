#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class collision;

// A flame that rises beside whatever gives it off and burns out: the faster that goes, the shorter the flame's life.
// It shows on its spawner's rail.
class shadowFire : public staticInteractObjects {
public:
    explicit shadowFire(const collision& spawner);

    // A frame a tick; on the last it asks to be removed.
    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override { drift(); }

    double driftX = 0;  // units a tick
    double driftY = 0;

private:
    void drift();
};

}  // namespace inkstride
