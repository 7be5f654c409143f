// A level's mode, and the kinds of object that each mode lets a level place.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace inkstride {

// The mode of a level entered from the level `left`. Empty where the mode of that level stays.
// `packageMode` is the level root's own "LevelStatus", which only "Custom" levels may set.
std::optional<std::string_view> levelModeFor(std::string_view level, std::string_view folder, std::string_view left,
                                             std::string_view packageMode);

struct AllowedKinds {
    std::span<const std::string_view> baddies;    // in the layer "baddies"
    std::span<const std::string_view> interacts;  // in the layer "interact"
};

// Moving geometry ("aPlat", "aWall" and "aGround") is allowed in every mode, and is in neither list.
AllowedKinds allowedKindsIn(std::string_view mode);

// Whether the kind is one that the layer ("interact", "baddies" or "aPlats", or a box's layer of the first two) can
// hold in a "Normal" level. A placer of any other kind is left out of play.
bool isKindOfLayer(std::string_view layer, std::string_view kind);

}  // namespace inkstride
