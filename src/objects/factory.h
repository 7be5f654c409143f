#pragma once

#include <string_view>

namespace inkstride {

class Placement;

// Creates the vector or GPU object that the placement's `ItIs` names. False, creating nothing, when the kind belongs
// to neither family.
bool createLevelObject(Placement& placement);

bool isLevelObjectKind(std::string_view kind);

}  // namespace inkstride
