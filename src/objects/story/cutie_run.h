#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

// The girl from the window, running out of the house.
class cutieRun : public staticInteractObjects {
public:
    cutieRun(double startX, double startY, int rail);

    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override;

private:
    void followTheGround();
};

}  // namespace inkstride
