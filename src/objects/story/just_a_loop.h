#pragma once

#include <string_view>

#include "objects/static_interact_objects.h"

namespace inkstride {

// Scenery that plays its frames over and over. Its kind is its class name; whoever makes it places and shows it.
class justALoop : public staticInteractObjects {
public:
    explicit justALoop(std::string_view className);

    double loopRand = 0;  // the longest pause between two runs, in ticks

    // The first object of that kind on the per-tick list, or null.
    static staticInteractObjects* findByWhich(std::string_view kind);

    bool InteractEnterFrame() override;

private:
    int rand = 0;                     // ticks left of the pause
    std::vector<std::string> nested;  // the children that loop by themselves
};

}  // namespace inkstride
