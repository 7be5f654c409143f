#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Level names are read by position: "Bonus3-b" is of the family "Bonus", in world 3, with the suffix "3-b".

namespace inkstride {

constexpr std::string_view kStoryFolder = "World 4";
constexpr std::string_view kHubLevel = "Villa0-b";

// Where a scene of the story carries the players on without a door.
struct SceneEntry {
    std::string_view level;
    int door = 0;
};
inline constexpr SceneEntry kOutOfTheCave = {"Villa0-e", 1};  // thrown up out of the first boss's cave
inline constexpr SceneEntry kOffTheAirship = {"Level3-a", 0};
inline constexpr SceneEntry kIntoTheCentre = {"Level5-a", 0};
inline constexpr SceneEntry kHomeAfterTheEnding = {"Menus0-a", 0};
inline constexpr std::array kSceneEntries = {kOutOfTheCave, kOffTheAirship, kIntoTheCentre, kHomeAfterTheEnding};

std::string_view levelFamily(std::string_view level);
std::string_view levelSuffix(std::string_view level);

// The family and the world together: "Bonus3".
std::string_view levelChapter(std::string_view level);

// Empty when the sixth character is no digit.
std::optional<int> levelWorld(std::string_view level);

// What players call the place, or the name itself where it has no title.
std::string levelTitle(std::string_view level);

// The package's path below a Levels folder. Empty for names that could lead out of that folder.
std::optional<std::string> levelPackagePath(std::string_view level, std::string_view folder);

// Whether "Respawn" and "return" may lead back to this level.
bool isFullLevel(std::string_view level, std::string_view folder);

inline bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace inkstride
