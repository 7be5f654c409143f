#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// The cabinet that leads to the challenge levels.
class arcadeMachine : public staticInteractObjects {
public:
    explicit arcadeMachine(Placement& placement);

    // A touch or click ended on the open cabinet's menu.
    static void touchItems();
};

}  // namespace inkstride
