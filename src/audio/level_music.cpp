/*
 * Chooses the music track for a level. getMusic picks a table by Main::DirIt and walks it from the
 * top, taking the first row whose level name, condition and previous level all fit. Special rows
 * must therefore stand above the general row that would also match. The conditions read the game's
 * state at the time of the call, so the same level can give another track later.
 */
#include <span>

#include "audio/sounds.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The first row that fits wins. A level ending in "*" stands for every name that begins so.
struct MusicRule {
    std::string_view level;
    std::string_view track;
    // Null means the row has no further condition.
    bool (*holds)(int door) = nullptr;
    // Compared with Main::LevelLoaded, so such a row fits only while that still names the level
    // being left. Empty accepts any.
    std::string_view comingFrom = {};
};

constexpr std::string_view kRandomChallenge = "Challenge0";  // followed by 1, 2 or 3
constexpr int kChallengeTracks = 3;

// The door is a template argument so that each test is a plain function, whose pointer a constexpr
// row can hold.
template <int kDoor>
bool throughDoor(int door) {
    return door == kDoor;
}
bool withPen(int /*door*/) {
    return Char::hasPen;
}
bool volcanoIsOpen(int /*door*/) {
    return Main::world4Progress.volcanoUnlocked;
}
// Keeps the fast track going from one Level4 level to the next without starting it. Level4-h
// changes the track, so the levels after it fall back to the slow one.
bool volcanoIsRacing(int /*door*/) {
    return Sounds::musicPlaying == "Volcano_Fast";
}
// Its row comes first in kRetroMusic, so a race overrides even the boss levels there.
bool inARace(int /*door*/) {
    return Main::StatusName != "nothing";
}

// Level0-h shows the order at work: with the pen it gets Cave_Moving, without it the later
// Wind_Cave row, and it never reaches "Level0*". Names are case-sensitive, hence both "bonus" and
// "Bonus*".
constexpr MusicRule kStoryMusic[] = {
    {"Menus0*", "Wind_Cave"},

    {.level = "Level0-a", .track = "Wind_High", .comingFrom = "Level0-b"},
    {"Level0-a", "Wind_Cave"},
    {"Level0-h", "Cave_Moving", withPen},
    {"Level0-i", "Cave_Moving", withPen},
    {"Level0-j", "Cave_Moving", withPen},
    {"Level0-h", "Wind_Cave"},
    {"Level0-i", "Wind_Cave"},
    {"Level0-j", "Wind_Cave"},
    {"Level0*", "Cave_Mystery"},

    {"Level1-a", "Wind_Cave", throughDoor<0>},
    {"Level1-h", "Erupt_Intro"},
    {"Level1-i", "Village_Intro"},
    {"Level1-j", "Village_2"},
    {"Level1-k", "Village_2"},
    {"Level1*", "PlainsMusic"},

    {"Villa0-a", "Lounge_Inside", throughDoor<1>},
    {"Villa0-b", "Lounge_Inside", throughDoor<1>},
    {"Villa0-a", "Village_Intro"},
    {"Villa0-b", "Village_Intro"},
    {"Villa0-c", "Village_2"},
    {"Villa0-d", "Village_2"},
    {"Villa0-e", "Village_2"},
    {"Villa0-f", "Village_Quillo"},

    {.level = "Level2-e", .track = "Wind_Cave", .comingFrom = "Level2-f"},
    {.level = "Level2-f", .track = "Wind_Cave", .comingFrom = "Level2-g"},
    {.level = "Level2-g", .track = "Wind_Cave", .comingFrom = "Level2-h"},
    {.level = "Level2-h", .track = "Wind_Cave", .comingFrom = "Level2-i"},
    {"Level2-i", "Village_Intro"},
    {"Level2-j", "Village_Intro"},
    {"Level2*", "Pirate_Music"},

    {"Level3-a", "Wind_High"},
    {"Level3-j", "Wind_Cave", volcanoIsOpen},
    {"Level3-k", "Wind_Cave", volcanoIsOpen},
    {"Level3-j", "Village_Quillo"},
    {"Level3-k", "BossMusic"},
    {"Level3*", "SpireMusic"},

    {"Level4-h", "Village_Quillo"},
    {"Level4*", "Volcano_Fast", volcanoIsRacing},
    {"Level4*", "Volcano_Slow"},

    {"Level5*", "FinalBoss_Intro"},
    {"bonus", kRandomChallenge},
    {"Bonus*", kRandomChallenge},
    {"Arena1", "Volcano_Fast"},
};

// The bare "*" fits every level, so it has to stay last.
constexpr MusicRule kArcadeMusic[] = {
    {"Arena0", "AngryMusic"},
    {"*", kRandomChallenge},
};

constexpr MusicRule kExtraMusic[] = {
    {"Level0", "Cave_Moving"},
    {"Level2", "ChallengeMusicW1R"},
    {"Level3", "Village_2"},
    {"*", "PlainsMusic"},
};

// clang-format off
constexpr MusicRule kRetroMusic[] = {
    {"*", "ChallengeMusicW1R", inARace},
    {"Level1", "LevelMusicW1R"},     {"Level2", "LevelMusicW1R"},      {"Level5", "LevelMusicW1R"},
    {"Lockd4", "LevelMusicW1R"},
    {"Bonus4", "ChallengeMusicW1R"}, {"Bonus5", "ChallengeMusicW1R"},  {"Bonus10", "ChallengeMusicW1R"},
    {"Level3", "ChallengeMusicW1R"}, {"Lockd1", "ChallengeMusicW1R"},  {"Lockd2", "ChallengeMusicW1R"},
    {"Races1", "ChallengeMusicW1R"},
    {"Trans4", "MysteryMusicW1R"},   {"Level4", "MysteryMusicW1R"},    {"Lockd3", "MysteryMusicW1R"},
    {"Level6", "BossMusicW1R"},      {"Level7", "BossMusicW1R"},
    {"*", "CaveMusicW1R"},
};
// clang-format on

std::span<const MusicRule> rulesOf(std::string_view folder) {
    // Any other folder gets the retro table. The spans stay valid because the tables have static
    // storage.
    if (folder == "World 4") return kStoryMusic;
    if (folder == "Arcade") return kArcadeMusic;
    if (folder == "Extra") return kExtraMusic;
    return kRetroMusic;
}

bool fits(const MusicRule& rule, std::string_view level, int door) {
    // The star is cut off and the rest compared as a prefix: "Level1*" fits "Level1-b", and "*"
    // leaves an empty prefix that fits everything.
    const bool named = rule.level.ends_with('*') ? level.starts_with(rule.level.substr(0, rule.level.size() - 1))
                                                 : level == rule.level;
    return named && (!rule.holds || rule.holds(door)) &&
           (rule.comingFrom.empty() || rule.comingFrom == Main::LevelLoaded);
}

}  // namespace

std::string Sounds::getMusic(std::string_view level, int door) {
    // "return" stands for the level to go back to and must be resolved before the rows are
    // compared.
    const std::string target = level == "return" ? Main::getReturnLevel() : std::string(level);
    for (const MusicRule& rule : rulesOf(Main::DirIt)) {
        if (!fits(rule, target, door)) continue;
        if (rule.track != kRandomChallenge) return std::string(rule.track);
        // kRandomChallenge is only the stem of a name: a draw of 0 gives "Challenge01", a draw of
        // one third "Challenge02". Each call draws anew, so asking twice for one level may give
        // two tracks.
        return fmt::format("{}{}", kRandomChallenge, toInt(randomUnit() * kChallengeTracks) + 1);
    }
    // The word the music player takes for silence. Only the story table can get here, as the
    // others end in a row that fits everything.
    return "nothing";
}

}  // namespace inkstride
