// The rules that follow from a level's name and folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "enemies/factory.h"
#include "gpu/gpu_decals.h"
#include "levels/depth_table.h"
#include "levels/level_modes.h"
#include "levels/level_names.h"
#include "levels/level_setup.h"
#include "levels/resume_point.h"
#include "objects/factory.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using testing::ElementsAre;

// Menus, Bonus and Dared levels share the folder of the Level with the same number, so Bonus3-b
// lies in Level3. Villa levels have a folder of their own, and arenas and golf holes lie directly
// in theirs. The result is empty for a name with a separator, a colon or "..", and for an empty
// name, and the same holds for the folder argument.
TEST(LevelNames, FindTheirPackagesAndNeverLeaveTheLevelsFolder) {
    EXPECT_EQ(levelPackagePath("Menus0-a", "World 4"), "World 4/Level0/Menus0-a.svg");
    EXPECT_EQ(levelPackagePath("Bonus3-b", "World 4"), "World 4/Level3/Bonus3-b.svg");
    EXPECT_EQ(levelPackagePath("Dared2", "World 4"), "World 4/Level2/Dared2.svg");
    EXPECT_EQ(levelPackagePath("Villa0-b", "World 4"), "World 4/Villa0/Villa0-b.svg");
    EXPECT_EQ(levelPackagePath("Arena10", "World 4"), "World 4/Arena10.svg");
    EXPECT_EQ(levelPackagePath("Level1", "Golf"), "Golf/Level1.svg");
    for (const char* unsafe : {"../Level1", "a/b", "a\\b", "..", "C:x", ""}) {
        EXPECT_FALSE(levelPackagePath(unsafe, "Custom")) << unsafe;
        EXPECT_FALSE(levelPackagePath("Level1", unsafe)) << unsafe;
    }
}

// Both the name and the folder count. Bonus levels are left out in World 4 and World 1 alike, and
// so are Menus0-a, Arena10 and Lockd4, while Trans1 and the Arcade's Races3 do count.
TEST(LevelNames, OnlyStoryLevelsAreRememberedAsTheLastFullLevel) {
    const struct {
        const char* level;
        const char* folder;
        bool full;
    } cases[] = {{"Level2-c", "World 4", true},  {"Villa0-b", "World 4", true}, {"Bonus2-c", "World 4", false},
                 {"Menus0-a", "World 4", false}, {"Arena10", "World 4", false}, {"Lockd4", "World 1", false},
                 {"Bonus3", "World 1", false},   {"Trans1", "World 1", true},   {"Races3", "Arcade", true}};
    for (const auto& [level, folder, full] : cases) EXPECT_EQ(isFullLevel(level, folder), full) << level;
}

// Villa0-b has a title of its own, Villa0-c takes its chapter's, and a name that matches neither
// comes back unchanged.
TEST(LevelNames, ASingleLevelsTitleComesBeforeItsChapters) {
    EXPECT_EQ(levelTitle("Villa0-b"), "Bathtub Tower");
    EXPECT_EQ(levelTitle("Villa0-c"), "Bathtub Village");
    EXPECT_EQ(levelTitle("Races3"), "Races3");
}

TEST(ResumePoint, StaysOnTheFurthestStoryLevel) {
    const std::string story = "World 4";
    // The hub is saved with door 1, whichever door was used to enter it, as the entry by door 3
    // shows.
    const LevelEntry hub = {"Villa0-b", 1, story};
    // Each case gives the level left, the entry made and what is then saved; no value means that
    // nothing is saved. Going back from Level2-d to Level2-c keeps Level2-d, so the result can be
    // the level left and not the one entered. Story levels are mostly saved with door 0. A trip to
    // or from a bonus level saves door 20 of the main level, and an entry from the MapScreen keeps
    // the door it used.
    const struct {
        const char* left;
        LevelEntry entered;
        std::optional<LevelEntry> saved;
    } cases[] = {
        {"Level2-c", {"Level2-d", 3, story}, {{"Level2-d", 0, story}}},
        {"Level2-d", {"Level2-c", 1, story}, {{"Level2-d", 0, story}}},
        {"Level1-k", {"Villa0-a", 0, story}, {{"Villa0-a", 0, story}}},
        {"Level2-a", {"Villa0-e", 1, story}, {{"Level2-a", 0, story}}},
        {"Level5-a", {"Level4-h", 1, story}, {{"Level5-a", 0, story}}},
        {"Level3-d", {"Bonus3-d", 0, story}, {{"Level3-d", 20, story}}},
        {"Bonus3-d", {"Level3-d", 20, story}, {{"Level3-d", 20, story}}},
        {"Menus0-a", {"Level0-a", 0, story}, {{"Menus0-a", 0, story}}},
        {"MapScreen", {"Level1-c", 2, story}, {{"Level1-c", 2, story}}},
        {"Level4-a", {"Villa0-b", 3, story}, hub},
        {"Villa0-b", {"Races3", 0, "Arcade"}, hub},
        {"nothing", {"Menus0-a", 1, story}, {{"Menus0-a", 0, story}}},
        {"nothing", {"Level2-c", 0, story}, std::nullopt},
        {"Respawn", {"Level3-b", 2, story}, std::nullopt},
        {"Level1-a", {"Arena10", 0, story}, std::nullopt},
    };
    for (const auto& [left, entered, saved] : cases) {
        EXPECT_EQ(resumePointAfter(left, entered), saved) << left << " to " << entered.level;
    }
}

// The folder carries over into the result, so a golf game over names the hub in the Golf folder. A
// level in World 1 comes out at door 3 of the hub, one in the Villa at door 0.
TEST(ResumePoint, AGameOverGoesBackToTheStartOfTheWorld) {
    EXPECT_EQ(gameOverEntry("Level3-f", "World 4"), (LevelEntry{"Level3-b", 2, "World 4"}));
    EXPECT_EQ(gameOverEntry("Level5-a", "World 4"), (LevelEntry{"Level4-g", 2, "World 4"}));
    EXPECT_EQ(gameOverEntry("Villa0-f", "World 4"), (LevelEntry{"Villa0-b", 0, "World 4"}));
    EXPECT_EQ(gameOverEntry("Level7", "Golf"), (LevelEntry{"Villa0-b", 0, "Golf"}));
    EXPECT_EQ(gameOverEntry("Level2", "World 1"), (LevelEntry{"Villa0-b", 3, "World 1"}));
}

// The same name can have different depths in different folders: Level4 has four rails in World 4
// and two in Golf. The letter matters too, as Level4 and Level4-g show.
TEST(DepthTable, WorldRulesComeBeforeNames) {
    const auto depths = [](const char* level) { return getBackgroundZs(level, "World 4", {}).depths; };
    EXPECT_THAT(depths("Level1-b"), ElementsAre(0, 10, 50, 300, 600));
    EXPECT_THAT(depths("Level3-d"), ElementsAre(-40, 0, 100, 300, 600));
    EXPECT_THAT(depths("Bonus3-b"), ElementsAre(0, 100, 200, 400));
    EXPECT_THAT(depths("Bonus3-h"), ElementsAre(0, 125));
    EXPECT_THAT(depths("Tests3"), ElementsAre(0, 100, 300, 600));
    EXPECT_THAT(depths("Level4"), ElementsAre(0, 70, 140, 250));
    EXPECT_THAT(depths("Level4-g"), ElementsAre(0, 30, 80, 200));
    EXPECT_THAT(depths("Arena10"), ElementsAre(0, 125));
    EXPECT_THAT(getBackgroundZs("Level1", "World 1", {}).depths, ElementsAre(0, 100));
    // A golf hole without a row of its own gets two rails, whichever hole it is.
    for (const char* hole : {"Level4", "Level5", "Level6", "Level9"}) {
        EXPECT_THAT(getBackgroundZs(hole, "Golf", {}).depths, ElementsAre(0, 100)) << hole;
    }
}

// Looks at single rows of the table. Depths need not start at 0: Dared2 begins at 20, and Villa0-a
// has a rail at -40, in front of the main one.
TEST(DepthTable, SingleLevelsBringTheirOwnLayersAndSettings) {
    const auto table = [](const char* level) { return getBackgroundZs(level, "World 4", {"Android"}); };
    EXPECT_THAT(table("Level0-b").depths, ElementsAre(0, 5, 15, 30, 50, 80, 110, 140, 170));
    EXPECT_TRUE(table("Level0-b").canBackground);
    EXPECT_EQ(table("Level0-d").depths.size(), 7U);
    EXPECT_THAT(table("Level5-a").depths, ElementsAre(0));
    EXPECT_THAT(table("Dared2").depths, ElementsAre(20, 50, 150, 300));

    const DepthTable camp = table("Villa0-a");
    EXPECT_THAT(camp.depths, ElementsAre(-40, 0, 50, 150, 250, 400));
    // This is the ratio 100 / (100 + depth) of the rail at depth 50.
    EXPECT_DOUBLE_EQ(camp.blurOffset, 100.0 / 150);
    EXPECT_EQ(camp.blurStrength, 3);
    EXPECT_EQ(camp.uberSpacing, 25);
    // The row's own resolution is multiplied by a factor, not replaced by it; the same goes for
    // backRes below.
    EXPECT_DOUBLE_EQ(camp.foreRes, 0.5 * 0.7);

    const DepthTable house = getBackgroundZs("Level0-a", "World 4", {"iPad", true});
    EXPECT_EQ(house.uberSpacing, 550);
    EXPECT_DOUBLE_EQ(house.backRes, 0.3 * 0.5);
    EXPECT_TRUE(house.forceBitmap);
    EXPECT_EQ(house.volcanoY, 5000);
    EXPECT_EQ(house.volcanoDist, 1);

    // These two menus hold their offset on every device listed, unlike Level1-b, which has -20 on
    // an iPad and -10 on an iPhone.
    for (const char* device : {"iPad", "iPhone", "Android", "PC"}) {
        EXPECT_EQ(getBackgroundZs("Menus0-a", "World 4", {device}).zOffset, -10) << device;
        EXPECT_EQ(getBackgroundZs("Menus1-a", "World 4", {device}).zOffset, -500) << device;
    }
    EXPECT_EQ(getBackgroundZs("Level1-b", "World 4", {"iPad"}).zOffset, -20);
    EXPECT_EQ(getBackgroundZs("Level3-j", "World 4", {"PC"}).zOffset, 0);
    EXPECT_EQ(getBackgroundZs("Bonus4", "World 1", {"PC"}).zOffset, -20);
    EXPECT_EQ(getBackgroundZs("Level7", "World 1", {"PC"}).zOffset, -10);
    EXPECT_EQ(getBackgroundZs("Level1", "World 1", {"PC"}).zOffset, 0);
}

TEST(DepthTable, TheDeviceAndThePlayersChangeTheView) {
    EXPECT_EQ(getBackgroundZs("Level1-b", "World 4", {"iPhone"}).zOffset, -10);
    EXPECT_EQ(getBackgroundZs("Bonus1-b", "World 4", {"Android"}).zOffset, -40);
    EXPECT_EQ(getBackgroundZs("Level3-k", "World 4", {"Android"}).zOffset, -100);
    // A second player moves the offset from -60 to -20.
    EXPECT_EQ(getBackgroundZs("Races2", "Arcade", {.players = 1}).zOffset, -60);
    EXPECT_EQ(getBackgroundZs("Races2", "Arcade", {.players = 2}).zOffset, -20);

    const DepthTable phone = getBackgroundZs("Menus0-a", "World 4", {"Android"});
    EXPECT_DOUBLE_EQ(phone.foreRes, 1.4);
    EXPECT_DOUBLE_EQ(phone.backRes, 0.48);
    // On the same device, the second setting lowers backRes from 0.48 to 0.3.
    EXPECT_DOUBLE_EQ(getBackgroundZs("Menus0-a", "World 4", {"Android", true}).backRes, 0.3);

    EXPECT_EQ(getBackgroundZs("Level3-b", "World 4", {"PC"}).liveBlur, true);
    EXPECT_EQ(getBackgroundZs("Level3-b", "World 4", {"Android"}).liveBlur, false);
    // No value is different from zero: the level leaves this setting open.
    EXPECT_FALSE(getBackgroundZs("Arena0", "Arcade", {}).bakedBlur.has_value());
    EXPECT_EQ(getBackgroundZs("Level4-b", "World 4", {}).volcanoDist, 2.5);
}

// The arguments are the level, its folder, the level before it and the mode that its props ask
// for. That last one counts in the Custom folder, where it wins over the name, so Arena3 becomes
// Lava; in Golf the same request is ignored. A custom level that asks for an unknown mode is
// Normal. Arena9 in the Arcade gets no mode at all, which is not the same as Normal.
TEST(LevelModes, FollowTheNameBeforeTheFolder) {
    EXPECT_EQ(levelModeFor("Arena3", "Arcade", "Villa0-b", ""), "Smash");
    EXPECT_EQ(levelModeFor("Arena7", "Arcade", "Villa0-b", ""), "Sport");
    EXPECT_EQ(levelModeFor("Arena10", "World 4", "Villa0-b", ""), "Normal");
    EXPECT_EQ(levelModeFor("Arena9", "Arcade", "Villa0-b", ""), std::nullopt);
    EXPECT_EQ(levelModeFor("Level1", "World 1", "Menus3", ""), "Race");
    EXPECT_EQ(levelModeFor("Races2", "Golf", "Villa0-b", ""), "Race");
    EXPECT_EQ(levelModeFor("Level2", "Golf", "Villa0-b", "Lava"), "Golf");
    EXPECT_EQ(levelModeFor("Arena3", "Custom", "Villa0-b", "Lava"), "Lava");
    EXPECT_EQ(levelModeFor("Custom0", "Custom", "Villa0-b", "Nonsense"), "Normal");
}

// A kind that one side knows and the other does not is dropped from play, or never allowed into it.
TEST(LevelModes, AllowEveryKindThatAFactoryMakesAndNoOther) {
    const AllowedKinds normal = allowedKindsIn("Normal");
    const auto allowed = [&](std::string_view kind) {
        return contains(normal.baddies, kind) || contains(normal.interacts, kind);
    };
    // Gathers the kinds from creatures, level objects, decals and population into one list.
    std::vector<std::string_view> made = creatureKinds();
    for (const auto& more : {levelObjectKinds(), GpuDecals::kinds(), kindsMadeByPopulation()})
        made.insert(made.end(), more.begin(), more.end());
    constexpr std::string_view kGeometry[] = {"aPlat", "aWall", "aGround"};
    constexpr std::string_view kSiteOnly[] = {"highScoresButton"};
    for (const std::string_view kind : made) {
        EXPECT_TRUE(allowed(kind) || contains(kGeometry, kind) || contains(kSiteOnly, kind)) << kind;
    }
    // Levels may place these two, and nothing is made of them.
    constexpr std::string_view kNamesOnly[] = {"catFall", "KingLoop"};
    for (const auto& list : {normal.baddies, normal.interacts}) {
        for (const std::string_view kind : list)
            EXPECT_TRUE(contains(made, kind) || contains(kNamesOnly, kind)) << kind;
    }
    // Whatever stands in the baddies list must be something the creature factory knows, or it
    // would be allowed under the wrong heading.
    for (const std::string_view kind : normal.baddies) EXPECT_TRUE(isCreatureKind(kind)) << kind;
    // These modes may only narrow the Normal lists. As long as they do, the checks made above for
    // Normal cover their kinds too.
    for (const std::string_view mode : {"Collect", "Lava", "Birds"}) {
        const AllowedKinds some = allowedKindsIn(mode);
        for (const auto& list : {some.baddies, some.interacts}) {
            for (const std::string_view kind : list) EXPECT_TRUE(allowed(kind)) << mode << " " << kind;
        }
    }
}

// A layer's number does not matter, so boxBaddies3 holds what baddies holds. The aPlats layer
// takes geometry and creatures alike, while boxInteract3 refuses a wall. An empty kind belongs to
// no layer. The highScoresButton is accepted here although no mode has to allow it.
TEST(LevelModes, NameTheKindsThatEachLayerHolds) {
    const struct {
        std::string_view layer;
        std::string_view kind;
        bool holds;
    } cases[] = {
        {"baddies", "Spider", true},    {"baddies", "Spyder", false},
        {"baddies", "Door", false},     {"interact", "Door", true},
        {"interact", "Spider", false},  {"interact", "highScoresButton", true},
        {"boxBaddies3", "Ninja", true}, {"boxInteract3", "aWall", false},
        {"aPlats", "aWall", true},      {"aPlats", "Spider", true},
        {"aPlats", "", false},
    };
    for (const auto& [layer, kind, holds] : cases) EXPECT_EQ(isKindOfLayer(layer, kind), holds) << layer << " " << kind;
}

// The character at index n says whether item n is owned. Marking item 5 in "yn" first fills
// indexes 2 to 4 with n and then adds the y. Marking an owned item again, at the end or at the
// start, changes nothing.
TEST(OwnedItems, MarkingOneFillsTheGapsAndNeverTakesOneAway) {
    Main::localSettings.hasHatsString = "yn";
    Main::quickEditSaveString("Hats", 5);
    EXPECT_EQ(Main::localSettings.hasHatsString, "ynnnny");
    Main::quickEditSaveString("Hats", 5);
    Main::quickEditSaveString("Hats", 0);
    EXPECT_EQ(Main::localSettings.hasHatsString, "ynnnny");
}

// The hex colour is white plus the offsets: 255 - 128 = 127 or 7F, 255 - 178 = 77 or 4D, and blue
// stays FF. An index of -1 stands for no colour, which gives the neutral transform and plain
// white.
TEST(Palette, RoundsHalvesUpward) {
    EXPECT_EQ(Main::getColorTransform(4), (ColorTransform{.redOffset = -128, .greenOffset = -178}));
    EXPECT_EQ(Main::getColorTransform(-1), ColorTransform{});
    EXPECT_EQ(Main::pantsToHex(4), 0x7F4DFFU);
    EXPECT_EQ(Main::pantsToHex(-1), 0xFFFFFFU);
}

}  // namespace
}  // namespace inkstride
