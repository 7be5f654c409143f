#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// The tear that the cat falls through. The falling platform poses its child "cat".
class spaceTear : public staticInteractObjects {
public:
    explicit spaceTear(Placement& placement);

    bool playing = false;

    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override;

private:
    void stepCat();
    void dropPen();
};

}  // namespace inkstride
