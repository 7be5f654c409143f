#pragma once

#include <string_view>

#include "levels/placement.h"
#include "objects/static_interact_objects.h"

namespace inkstride {

// The set-up of an object at its placer's position, scale and rail.
inline ObjectSetup placedAs(const Placement& placement, std::string_view kind, std::string_view art = {}) {
    return {kind, art, placement.x(), placement.y(), placement.scaleX(), placement.scaleY(), placement.onRail()};
}

// The same at scale 1, with a contact box of its own.
inline ObjectSetup placedWithBox(const Placement& placement, std::string_view kind, std::string_view art, int halfWide,
                                 int halfTall) {
    return {kind, art, placement.x(), placement.y(), 1, 1, placement.onRail(), halfWide, halfTall};
}

inline ObjectSetup movedToRail(ObjectSetup setup, int rail) {
    setup.onRail = rail;
    return setup;
}

}  // namespace inkstride
