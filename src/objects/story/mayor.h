#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// Greets the hero after the big blob, and later teaches her the ink shot.
class Mayor : public staticInteractObjects {
public:
    explicit Mayor(Placement& placement);

    void mayorArrive();
};

}  // namespace inkstride
