/*
 * Maps each challenge level to the clothing item it gives and reports finished worlds to the
 * achievements. No separate list of wins is kept here: a challenge counts as won when the item at
 * its reward's index is owned in localSettings, so that item has to be marked owned before
 * challengeAchievements counts. Levels belong together by the digit in their names, which links
 * "Bonus3-b" to the chapter "Level3".
 */
#include <algorithm>
#include <array>

#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {
namespace {

struct Challenge {
    std::string_view level;
    std::string_view type;
    int number;  // counted from 1 within its type
};

// The type "nothing" is no kind that ownedItems knows, so hasReward gets null and answers false
// before number - 1 could serve as an index.
constexpr Challenge kNoReward = {"", "nothing", 0};

// Each challenge level with its reward. The last of the forty, "Bonus5-a", has no row: it gives no reward and counts
// for no world.
constexpr auto ChallengeList = std::to_array<Challenge>({
    {"Bonus0-b", "Hat", 1},      {"Bonus0-c", "Pants", 1},    {"Bonus0-e", "Hat", 2},      {"Bonus0-f", "Pants", 2},
    {"Bonus0-g", "Pattern", 1},  {"Bonus0-i", "Pattern", 2},  {"Bonus0-j", "Hat", 3},      {"Bonus1-a", "Hat", 4},
    {"Bonus1-b", "Pants", 3},    {"Bonus1-c", "Pants", 4},    {"Bonus1-d", "Pattern", 3},  {"Bonus1-e", "Hat", 5},
    {"Bonus1-f", "Pants", 5},    {"Bonus1-g", "Pattern", 4},  {"Bonus1-i", "Hat", 6},      {"Bonus1-j", "Pants", 6},
    {"Bonus2-a", "Pants", 7},    {"Bonus2-b", "Hat", 7},      {"Bonus2-c", "Hat", 8},      {"Bonus2-d", "Pattern", 5},
    {"Bonus2-e", "Pattern", 6},  {"Bonus2-f", "Hat", 9},      {"Bonus2-g", "Pattern", 7},  {"Bonus2-h", "Hat", 10},
    {"Bonus2-i", "Pattern", 8},  {"Bonus3-b", "Pattern", 9},  {"Bonus3-c", "Pattern", 10}, {"Bonus3-d", "Hat", 11},
    {"Bonus3-e", "Pattern", 11}, {"Bonus3-f", "Pattern", 12}, {"Bonus3-g", "Hat", 12},     {"Bonus3-h", "Pattern", 13},
    {"Bonus4-a", "Pants", 8},    {"Bonus4-b", "Pattern", 14}, {"Bonus4-c", "Hat", 13},     {"Bonus4-d", "Pattern", 15},
    {"Bonus4-e", "Pattern", 16}, {"Bonus4-f", "Hat", 14},     {"Bonus4-g", "Pattern", 17},
});

struct WorldReport {
    std::string_view chapter;
    std::string_view stat;
    std::string_view achievement;
};

constexpr auto kWorldReports = std::to_array<WorldReport>({
    {"Level0", "challengesBasement", "Basement_Complete"},
    {"Level1", "challengesRivozizazuviv", "Rivozizazuviv_Complete"},
    {"Level2", "challengesPirate", "Pirate_Valley_Complete"},
    {"Level3", "challengeApproach", "Approach_Complete"},
    {"Level4", "challengesVolcano", "Volcano_Complete"},
});

// Counted from 0: the character at 5 is '3' in both "Level3-a" and "Bonus3-b".
constexpr std::size_t kWorldDigit = 5;  // its place in a level name

bool firstChallenge = false;  // one has been won in this run

const Challenge& challengeIn(std::string_view level) {
    const auto* found = std::ranges::find(ChallengeList, level, &Challenge::level);
    return found == ChallengeList.end() ? kNoReward : *found;
}

// The lengths are tested first because indexing a string_view past its end is undefined.
bool inSameWorld(std::string_view level, std::string_view other) {
    return level.size() > kWorldDigit && other.size() > kWorldDigit && level[kWorldDigit] == other[kWorldDigit];
}

}  // namespace

std::string Main::getRewardType(std::string_view level) {
    return std::string(challengeIn(level).type);
}

int Main::getRewardNumber(std::string_view level) {
    return challengeIn(level).number;
}

bool Main::hasReward(std::string_view level) {
    const Challenge& challenge = challengeIn(level);
    // Rewards count from 1 but the owned string from 0: "Bonus1-a" gives Hat 4, so index 3 is
    // looked up.
    const std::string* owned = localSettings.ownedItems(challenge.type);
    return owned && ownsItem(*owned, challenge.number - 1);
}

// A name that does not start with "Level" gives an empty list, even a challenge's own. The views
// point at the literals in ChallengeList, so they stay valid after the call.
std::vector<std::string_view> Main::challengesOf(std::string_view level) {
    std::vector<std::string_view> levels;
    if (!level.starts_with("Level")) return levels;
    for (const Challenge& challenge : ChallengeList) {
        if (inSameWorld(challenge.level, level)) levels.push_back(challenge.level);
    }
    return levels;
}

void Main::challengeAchievements() {
    if (!firstChallenge) Achievements::unlock("First_Challenge");
    firstChallenge = true;
    Achievements::SendScore("challengesTotal", 1);

    // For "Bonus2-c" only the row of "Level2" passes; its nine challenges are counted anew, and
    // the achievement needs all nine owned. "Bonus5-a" passes none and adds only to the total.
    for (const WorldReport& world : kWorldReports) {
        if (!inSameWorld(world.chapter, LevelLoaded)) continue;
        const auto levels = challengesOf(world.chapter);
        const auto owned = static_cast<unsigned>(std::ranges::count_if(levels, hasReward));
        Achievements::SendScore(world.stat, owned);
        if (owned == levels.size()) Achievements::unlock(world.achievement);
    }
}

}  // namespace inkstride
