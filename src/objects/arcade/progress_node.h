#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// A marker along a race course. The camera follows the player who is furthest along their chain.
class progressNode : public staticInteractObjects {
public:
    explicit progressNode(Placement& placement);

    static bool arrangeNodes();  // false when the level has none
    // The nearest node, looking around `last` first; -1 when none is near.
    static int findClosest(double px, double py, int last);
    static int findNextDist(double px, double py, int node);
};

}  // namespace inkstride
