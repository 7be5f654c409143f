#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// A note about the ink shot that shows while a player who has it is near.
class fadeInSpurt : public staticInteractObjects {
public:
    explicit fadeInSpurt(Placement& placement);

    bool disabled;

    void hitChar(const Contact& contact, Char& hero) override;
    bool InteractEnterFrame() override;

private:
    bool hitting = false;
};

}  // namespace inkstride
