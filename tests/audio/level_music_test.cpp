/*
 * Checks which music track Sounds::getMusic picks for a level. The choice depends on static state
 * in Main, Char and Sounds as well as on the arguments, so the first test writes that state from a
 * table row before each call and compares the answer with the row's track. The second test repeats
 * the random choices often enough to see every possible track.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/sounds.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// One situation and the track expected in it. The defaults describe a plain entry through door 0
// with nothing playing, so a row spells out only what matters to it.
struct Case {
    const char* folder;
    // Passed to getMusic as it stands, which is why words such as "bonus" and "return" appear
    // among the level names.
    const char* level;
    const char* track;
    // Level1-a shows its effect: door 0 gives Wind_Cave and door 3 gives PlainsMusic.
    int door = 0;
    // The level being left. Level0-a gives Wind_High when entered from Level0-b, but Wind_Cave
    // from Level0-c.
    const char* from = "nothing";
    bool lateInStory = false;  // she has the pen and the volcano is open
    // Matters where a level carries on with the current track: Level4-b keeps Volcano_Fast if that
    // is playing, but answers Volcano_Slow when SpireMusic is.
    const char* playing = "nothing";
    // A race outweighs the level's own row: Menus0 in Golf then gives ChallengeMusicW1R.
    bool race = false;
};

// One case or more for every row of the tables, in their order. A track ending in "*" is one of several.
constexpr Case kCases[] = {
    {"World 4", "Menus0-a", "Wind_Cave"},
    {"World 4", "Level0-a", "Wind_High", 0, "Level0-b"},
    {"World 4", "Level0-a", "Wind_Cave", 0, "Level0-c"},
    {.folder = "World 4", .level = "Level0-h", .track = "Cave_Moving", .lateInStory = true},
    {.folder = "World 4", .level = "Level0-j", .track = "Cave_Moving", .lateInStory = true},
    {"World 4", "Level0-i", "Wind_Cave"},
    {"World 4", "Level0-j", "Wind_Cave"},
    {"World 4", "Level0-c", "Cave_Mystery"},
    {"World 4", "Level1-a", "Wind_Cave"},
    {"World 4", "Level1-a", "PlainsMusic", 3},
    {"World 4", "Level1-h", "Erupt_Intro"},
    {"World 4", "Level1-i", "Village_Intro"},
    {"World 4", "Level1-j", "Village_2"},
    {"World 4", "Level1-k", "Village_2"},
    {"World 4", "Level1-c", "PlainsMusic"},
    {"World 4", "Villa0-a", "Lounge_Inside", 1},
    {"World 4", "Villa0-b", "Lounge_Inside", 1},
    {"World 4", "Villa0-a", "Village_Intro"},
    {"World 4", "Villa0-b", "Village_Intro", 2},
    {"World 4", "Villa0-c", "Village_2"},
    {"World 4", "Villa0-e", "Village_2"},
    {"World 4", "Villa0-f", "Village_Quillo"},
    {"World 4", "Villa0-g", "nothing"},
    {"World 4", "Level2-e", "Wind_Cave", 0, "Level2-f"},
    {"World 4", "Level2-e", "Pirate_Music", 0, "Level2-d"},
    {"World 4", "Level2-f", "Wind_Cave", 0, "Level2-g"},
    {"World 4", "Level2-g", "Wind_Cave", 0, "Level2-h"},
    {"World 4", "Level2-g", "Pirate_Music", 0, "Level2-i"},
    {"World 4", "Level2-h", "Wind_Cave", 0, "Level2-i"},
    {"World 4", "Level2-h", "Pirate_Music", 0, "Level2-g"},
    {"World 4", "Level2-i", "Village_Intro", 0, "Level2-j"},
    {"World 4", "Level2-j", "Village_Intro", 0, "Level2-i"},
    {"World 4", "Level2-a", "Pirate_Music"},
    {"World 4", "Level3-a", "Wind_High"},
    {.folder = "World 4", .level = "Level3-j", .track = "Wind_Cave", .lateInStory = true},
    {"World 4", "Level3-j", "Village_Quillo"},
    {.folder = "World 4", .level = "Level3-k", .track = "Wind_Cave", .lateInStory = true},
    {"World 4", "Level3-k", "BossMusic"},
    {"World 4", "Level3-c", "SpireMusic"},
    {"World 4", "return", "SpireMusic", 0, "Bonus3-b"},
    {.folder = "World 4", .level = "Level4-h", .track = "Village_Quillo", .playing = "Volcano_Fast"},
    {.folder = "World 4", .level = "Level4-b", .track = "Volcano_Fast", .playing = "Volcano_Fast"},
    {.folder = "World 4", .level = "Level4-b", .track = "Volcano_Slow", .playing = "Volcano_Slow"},
    {.folder = "World 4", .level = "Level4-b", .track = "Volcano_Slow", .playing = "SpireMusic"},
    {"World 4", "Level5-a", "FinalBoss_Intro"},
    {"World 4", "bonus", "Challenge0*"},
    {"World 4", "Bonus1-c", "Challenge0*"},
    {"World 4", "Arena1", "Volcano_Fast"},
    {"World 4", "Arena10", "nothing"},
    {"World 4", "Races3", "nothing"},
    {"World 4", "Lockd2", "nothing"},
    {"Arcade", "Arena0", "AngryMusic"},
    {"Arcade", "Races2", "Challenge0*"},
    {"Extra", "Level0", "Cave_Moving"},
    {"Extra", "Level1", "PlainsMusic"},
    {"Extra", "Level2", "ChallengeMusicW1R"},
    {"Extra", "Level3", "Village_2"},
    {"Extra", "Level9", "PlainsMusic"},
    {.folder = "World 1", .level = "Level7", .track = "ChallengeMusicW1R", .race = true},
    {.folder = "Golf", .level = "Menus0", .track = "ChallengeMusicW1R", .race = true},
    {"World 1", "Menus0", "CaveMusicW1R"},
    {"World 1", "Level1", "LevelMusicW1R"},
    {"Golf", "Level2", "LevelMusicW1R"},
    {"Retro", "Level5", "LevelMusicW1R"},
    {"World 1", "Lockd4", "LevelMusicW1R"},
    {"World 1", "Bonus4", "ChallengeMusicW1R"},
    {"World 1", "Bonus5", "ChallengeMusicW1R"},
    {"Custom", "Level3", "ChallengeMusicW1R"},
    {"World 1", "Lockd1", "ChallengeMusicW1R"},
    {"World 1", "Lockd2", "ChallengeMusicW1R"},
    {"Retro", "Bonus10", "ChallengeMusicW1R"},
    {"World 1", "Races1", "ChallengeMusicW1R"},
    {"World 1", "Trans4", "MysteryMusicW1R"},
    {"Golf", "Level4", "MysteryMusicW1R"},
    {"World 1", "Lockd3", "MysteryMusicW1R"},
    {"World 1", "Level6", "BossMusicW1R"},
    {"Custom", "Level7", "BossMusicW1R"},
    {"Retro", "Bonus1", "CaveMusicW1R"},
    {"World 1", "Level8", "CaveMusicW1R"},
};

// Each row sets all six statics, including those it leaves at their defaults, so no row inherits
// state from the one before and the rows can be reordered or added to freely.
TEST(LevelMusic, FollowsTheTable) {
    for (const Case& each : kCases) {
        Main::DirIt = each.folder;
        // LevelLoaded still names the old level at this point, while the new one is passed as an
        // argument.
        Main::LevelLoaded = each.from;
        Main::StatusName = each.race ? "Time" : "nothing";
        // One flag drives both conditions, so the table covers them only together, never one
        // without the other.
        Char::hasPen = Main::world4Progress.volcanoUnlocked = each.lateInStory;
        Sounds::musicPlaying = each.playing;
        const std::string_view track = each.track;
        const std::string music = Sounds::getMusic(each.level, each.door);
        if (track.ends_with('*')) {
            // Dropping the star from "Challenge0*" leaves the prefix "Challenge0", which
            // Challenge01, Challenge02 and Challenge03 all satisfy. Which of them can come up is
            // left to the next test.
            EXPECT_TRUE(music.starts_with(track.substr(0, track.size() - 1))) << each.folder << "/" << each.level;
        } else {
            EXPECT_EQ(music, track) << each.folder << "/" << each.level << " door " << each.door << " from "
                                    << each.from;
        }
    }
}

TEST(LevelMusic, ChallengesDrawOneOfThreeTracks) {
    for (const auto& [folder, level] : {std::pair{"World 4", "bonus"}, {"World 4", "Bonus1-c"}, {"Arcade", "Races2"}}) {
        Main::DirIt = folder;
        std::set<std::string> drawn;
        // If the three tracks are equally likely, the chance that 100 draws miss one of them is
        // about 3 * (2/3)^100, far below one in a billion, so the test does not fail by bad luck.
        for (int i = 0; i < 100; ++i) drawn.insert(Sounds::getMusic(level));
        // Comparing whole sets catches a missing track as well as an unexpected fourth one.
        EXPECT_EQ(drawn, (std::set<std::string>{"Challenge01", "Challenge02", "Challenge03"})) << level;
    }
}

}  // namespace
}  // namespace inkstride
