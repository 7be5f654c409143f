#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

// The pencil boss's broken tip, tumbling away.
class tipFly : public staticInteractObjects {
public:
    tipFly(double startX, double startY, double speedX, double speedY, double spin);

    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override;

private:
    double moveRL;
    double moveUD;
    double rotter;
    int b = 100;  // ticks to live
};

}  // namespace inkstride
