#pragma once

#include <string_view>
#include <vector>

namespace inkstride {

class Placement;

// Creates the vector or GPU object that the placement's `ItIs` names. False, creating nothing, when the kind belongs
// to neither family.
bool createLevelObject(Placement& placement);

// The kinds made here, which levels may place where `allowedKindsIn` lets them (a test holds the two to each other).
std::vector<std::string_view> levelObjectKinds();
bool isLevelObjectKind(std::string_view kind);

}  // namespace inkstride
