/*
 * Takes level names apart by position and builds titles and package paths from the pieces. The
 * first five characters are the family, the rest is the suffix, and a digit at its start is the
 * world: "Level3-k" has the family "Level", the chapter "Level3", the suffix "3-k" and the world
 * 3. The other functions rely on this layout, so a family of another length would break them all.
 */
#include "levels/level_names.h"

#include <fmt/format.h>

namespace inkstride {
namespace {

constexpr std::size_t kFamilyLength = 5;

struct Title {
    std::string_view prefix;
    std::string_view text;
};

// First match wins, so single levels stand before their chapter.
constexpr Title kTitles[] = {
    {"Menus0-a", "House"},
    {"Level0-a", "House"},
    {"Level0", "Basement Spire"},
    {"Level1", "Rivozizazuviv Plains"},
    {"Villa0-b", "Bathtub Tower"},
    {"Villa0-f", "Cave Blob Boss"},
    {"Villa0", "Bathtub Village"},
    {"Level2-j", "Pirate Ship Launch"},
    {"Level2", "Tree Pirate Valley"},
    {"Level3-k", "Approach Boss"},
    {"Level3", "Volcano Approach"},
    {"Level4", "Inside the Volcano"},
    {"Level5-a", "The Desk"},
};

bool isPlainFileName(std::string_view name) {
    // The length is given because the last character is a NUL, at which a view made from the bare
    // literal would end.
    constexpr std::string_view kSeparators("/\\:\0", 4);
    return !name.empty() && name.find_first_of(kSeparators) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The story keeps each chapter's levels, and the rooms that branch off them, in a folder of their own.
std::string familyFolder(std::string_view level, std::string_view folder) {
    if (folder != kStoryFolder) return "";
    const std::string_view family = levelFamily(level);
    if (isAnyOf(family, {"Level", "Villa"})) return fmt::format("{}/", levelChapter(level));
    // Story levels of the remaining families lie directly in the story's folder.
    if (!isAnyOf(family, {"Menus", "Bonus", "Dared"})) return "";
    const std::string_view suffix = levelSuffix(level);
    // Rooms share the folder of their chapter: "Bonus3-c" gives "Level3/". Without a dash the
    // whole suffix is used, so "Dared1" gives "Level1/".
    return fmt::format("Level{}/", suffix.substr(0, suffix.find('-')));
}

}  // namespace

std::string_view levelFamily(std::string_view level) {
    return level.substr(0, kFamilyLength);
}

std::string_view levelSuffix(std::string_view level) {
    // The start is capped because substr throws when it lies past the end; a short name gives an
    // empty suffix.
    return level.substr(std::min(kFamilyLength, level.size()));
}

std::string_view levelChapter(std::string_view level) {
    return level.substr(0, kFamilyLength + 1);
}

// Reads one digit only, so "Arena10" is world 1. Empty when the suffix does not start with a
// digit.
std::optional<int> levelWorld(std::string_view level) {
    const std::string_view suffix = levelSuffix(level);
    if (suffix.empty() || suffix.front() < '0' || suffix.front() > '9') return std::nullopt;
    return suffix.front() - '0';
}

std::string levelTitle(std::string_view level) {
    if (level.empty()) return std::string(kTitles[0].text);
    for (const Title& title : kTitles) {
        if (level.starts_with(title.prefix)) return std::string(title.text);
    }
    // A level without a title is shown under its own name.
    return std::string(level);
}

std::optional<std::string> levelPackagePath(std::string_view level, std::string_view folder) {
    // Both names become parts of the path, so an empty one, or one with a separator or "..",
    // yields no path.
    if (!isPlainFileName(level) || !isPlainFileName(folder)) return std::nullopt;
    return fmt::format("{}/{}{}.svg", folder, familyFolder(level, folder), level);
}

// The story lists the families that count, other folders those that do not, so "Menus" levels are
// full levels only outside the story.
bool isFullLevel(std::string_view level, std::string_view folder) {
    const std::string_view family = levelFamily(level);
    if (folder == kStoryFolder) return isAnyOf(family, {"Level", "Villa"});
    return !isAnyOf(family, {"Bonus", "Lockd"});
}

}  // namespace inkstride
