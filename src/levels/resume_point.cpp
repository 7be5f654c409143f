/*
 * Decides where the story resumes after a change of level, and where a lost game restarts.
 * Resuming first sorts out side content, menus and bonus levels, then compares chapters, and
 * within a chapter the letters, so that walking back does not lose ground. Restarting looks up the
 * level's world in a table. Nothing is saved here: callers get a LevelEntry, or an empty result
 * when the saved point should stay.
 */
#include "levels/resume_point.h"

#include <algorithm>
#include <array>

#include "levels/level_names.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::string_view kTitleScreen = "Menus0-a";
constexpr std::array<std::string_view, 7> kChapterOrder = {"Level0", "Level1", "Villa0", "Level2",
                                                           "Level3", "Level4", "Level5"};

struct Restart {
    std::string_view level;
    int door;
};

// Indexed by world number, so the order of the rows matters: a level of world 5 restarts at
// Level4-g, door 2.
constexpr std::array<Restart, 6> kRestartByWorld = {{
    {"Level0-a", 2},
    {"Level1-a", 2},
    {"Level2-a", 0},
    {"Level3-b", 2},
    {"Level4-a", 0},
    {"Level4-g", 2},
}};

// Moving on means exactly one chapter forward: Level1 to Villa0 counts, Level1 to Level2 does not.
// The distance test keeps from[1] inside the array when `left` is in the last chapter or in none.
bool superCheckLevels(std::string_view left, std::string_view entered) {
    if (left == kTitleScreen || entered == kTitleScreen) return true;
    const auto* from = std::ranges::find(kChapterOrder, levelChapter(left));
    return kChapterOrder.end() - from > 1 && from[1] == levelChapter(entered);
}

// Levels within a chapter are lettered in the order of play.
int placeInChapter(std::string_view level) {
    constexpr std::string_view kLetters = "abcdefghijklmn";
    const std::size_t place = level.empty() ? std::string_view::npos : kLetters.find(level.back());
    return place == std::string_view::npos ? -1 : static_cast<int>(place);
}

// When the player has not moved on, the level just left is kept, at door 0 and with the entered
// folder.
std::optional<LevelEntry> furtherOf(std::string_view left, const LevelEntry& entered, bool movedOn) {
    const std::string_view level = movedOn ? entered.level : left;
    if (level == "nothing") return std::nullopt;
    return LevelEntry{std::string(level), 0, entered.folder};
}

Restart restartFor(std::string_view level, std::string_view folder) {
    if (folder == "World 1") return {kHubLevel, 3};
    const std::optional<int> world = levelWorld(level);
    if (levelFamily(level) == "Villa" || !world || *world >= std::ssize(kRestartByWorld)) return {kHubLevel, 0};
    return kRestartByWorld[static_cast<std::size_t>(*world)];
}

}  // namespace

std::optional<LevelEntry> resumePointAfter(std::string_view left, const LevelEntry& entered) {
    const std::string_view level = entered.level;
    if (level == "nothing" || left == "Respawn") return std::nullopt;

    const bool backFromSideContent = level == kHubLevel && (entered.door == 1 || entered.door == 3);
    if (backFromSideContent || isAnyOf(entered.folder, {"Arcade", "Golf", "World 1", "Retro", "Extra", "Custom"})) {
        return LevelEntry{std::string(kHubLevel), 1, std::string(kStoryFolder)};
    }
    // The entry is kept whole here, door included.
    if (isAnyOf(left, {"MapScreen", "LevelSelect", "TurtleWarp"}) || levelFamily(level) == "Trans") return entered;
    if (levelFamily(level) == "Bonus" || entered.door == Main::kBonusDoor) {
        return LevelEntry{"Level" + std::string(levelSuffix(level)), Main::kBonusDoor, entered.folder};
    }
    if (levelSuffix(left).substr(0, 1) != levelSuffix(level).substr(0, 1)) {
        return furtherOf(left, entered, superCheckLevels(left, level));
    }
    // Level1-a has eight characters; a name as short as Arena10 has no letter to compare.
    constexpr std::size_t kLongestUnletteredName = 7;
    if (level.size() <= kLongestUnletteredName) return std::nullopt;
    // From Level2-c to Level2-d the places are 2 and 3, so the new level is taken; on the way back
    // Level2-d stays.
    return furtherOf(left, entered, placeInChapter(level) > placeInChapter(left));
}

LevelEntry gameOverEntry(std::string_view level, std::string_view folder) {
    const Restart restart = restartFor(level, folder);
    return {std::string(restart.level), restart.door, std::string(folder)};
}

}  // namespace inkstride
