#pragma once

#include <vector>

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// A marker along a race course. The camera follows the player who is furthest along the chain.
class progressNode : public staticInteractObjects {
public:
    explicit progressNode(Placement& placement);

    void cleanUp() override;  // the chain goes with the level

    // Chains the nodes made since the last call, nearest first, from door 0. False when the level made none, or
    // has no door 0 to start from.
    static bool arrangeNodes();
    // The nearest node within reach, looking around `last` first; -1 when none is near.
    static int findClosest(double px, double py, int last);
    static int findClosestFull(double px, double py);
    // To node `node` of the chain; 0 past its end.
    static int findNextDist(double px, double py, int node);

    static inline std::vector<Ref<progressNode>> tempArray;  // made since the last arrangement, in order
    static inline std::vector<Ref<progressNode>> nodeArray;  // the chain, in course order
    static inline unsigned maxNodes = 0;
    static inline int nodeN = -1;  // found by the last search

private:
    void number(int place);
};

}  // namespace inkstride
