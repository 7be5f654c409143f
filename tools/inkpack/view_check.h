#pragma once

#include <filesystem>
#include <optional>

#include "runtime/core/geometry.h"

namespace inkstride {
class Clip;
class Package;
}  // namespace inkstride

namespace inkstride::inkpack {

// Logs an error for each bound of the camera beyond which the hero can stand out of the picture. `level` is the level
// root and `bounds` its markers' box (empty for a level without them); `rails` those the level plays on.
void checkViewReach(const Package& package, const std::filesystem::path& file, const Clip& level,
                    const std::optional<Rect>& bounds, int rails);

}  // namespace inkstride::inkpack
