#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkstride {

// A way into a level.
struct LevelEntry {
    std::string level;
    int door = 0;
    std::string folder;

    bool operator==(const LevelEntry&) const = default;
};

// Where the game resumes once the player has gone from the level `left` to `entered`: on the furthest story level
// reached, or in the hub for side content. Empty when the saved point should stay as it is. The loader's
// levelProgress saves what this decides.
std::optional<LevelEntry> resumePointAfter(std::string_view left, const LevelEntry& entered);

// Where a lost game starts again. The folder is never changed.
LevelEntry gameOverEntry(std::string_view level, std::string_view folder);

}  // namespace inkstride
