#pragma once

#include "enemies/interact_objects.h"

namespace inkstride {

class Placement;

// Scenery: a worker who paces up and down in the background.
class WalkingWorker : public InteractObjects {
public:
    explicit WalkingWorker(Placement& record);

private:
    void InteractEnterFrame() override;

    int tempN = 0;  // the index of his sprite
};

}  // namespace inkstride
