#include <gtest/gtest.h>

#include <fmt/core.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "hud/map_screen.h"
#include "hud/pause_icon_cache.h"
#include "hud/pause_menu.h"
#include "player/char.h"
#include "profile/records.h"
#include "runtime/package/texts.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

constexpr int kFreePants = 4;  // pants colours below this are everybody's

// A world whose challenge rooms give rewards, and the map's icon beside it, whose rooms give it none of them.
struct World {
    const char* name;
    const char* level;  // any level of the world: it names the world's rooms
    int icon;
    const char* towardNeighbour;
    const char* neighbourLevel;
    int neighbourIcon;
    std::size_t rooms;  // how many challenge rooms give the world its rewards
    bool volcanoOpen;   // the story has opened the volcano's place on the map
};

constexpr World kWorlds[] = {
    {"Plains", "Level1-a", 1, "Left", "Level0-a", 0, 9, false},
    {"Valley", "Level2-a", 3, "Right", "Level3-a", 4, 9, false},
    {"Spire", "Level3-a", 4, "Left", "Level2-a", 3, 7, false},
    {"Volcano", "Level4-a", 5, "Right", "Level3-a", 4, 7, true},
};

// What the challenge rooms of a world give, by kind and number, as the game's own reward table says.
std::multimap<std::string, int> rewardsOf(const World& world) {
    std::multimap<std::string, int> rewards;
    for (const std::string_view room : Main::challengesOf(world.level)) {
        rewards.emplace(Main::getRewardType(room), Main::getRewardNumber(room));
    }
    return rewards;
}

std::string worldName(const testing::TestParamInfo<World>& world) {
    return world.param.name;
}

void PrintTo(const World& world, std::ostream* out) {
    *out << world.name;
}

class WorldRewardTable : public testing::TestWithParam<World> {};

TEST_P(WorldRewardTable, GivesARewardOfItsOwnForEveryRoom) {
    const auto rewards = rewardsOf(GetParam());
    EXPECT_EQ(rewards.size(), GetParam().rooms);
    EXPECT_EQ(std::set(rewards.begin(), rewards.end()).size(), rewards.size()) << "no two rooms give the same thing";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldRewardTable, testing::ValuesIn(kWorlds), worldName);

// A save that owns every reward of one world and nothing else.
class WorldRewards : public GameTest, public testing::WithParamInterface<World> {
protected:
    void SetUp() override {
        std::map<std::string, std::string> owned = {{"Hat", ""}, {"Pants", ""}, {"Pattern", ""}};
        for (const auto& [kind, number] : rewardsOf(GetParam())) markItemOwned(owned.at(kind), number - 1);
        writeSave(fmt::format(
            R"({{"settings": {{"hasHatsString": "{}", "hasPantsString": "{}", "hasPatternsString": "{}"}}}})",
            owned["Hat"], owned["Pants"], owned["Pattern"]));
        startOn("PC");
    }

    static std::string panel() { return Main::MapClip->part("overlay/rewardText").text(); }
    static std::string items(std::size_t owned, std::size_t of) {
        return fmt::format("{} / {} {}", owned, of, texts::get("map.items"));
    }

    // Walks the focused wardrobe row to the right, once round, and notes everything she had on after each step.
    static std::set<std::pair<std::string, int>> walkRow(int steps) {
        std::set<std::pair<std::string, int>> worn;
        for (int step = 0; step < steps; ++step) {
            press("Right");
            frames(2);
            if (hero().hatN > 0) worn.emplace("Hat", hero().hatN);
            if (hero().pantsN >= kFreePants) worn.emplace("Pants", hero().pantsN - kFreePants + 1);
            if (hero().patternN > 0) worn.emplace("Pattern", hero().patternN);
        }
        return worn;
    }
};

TEST_P(WorldRewards, TheMapsPanelCountsThemAllAndTheNeighboursNone) {
    const World& world = GetParam();
    Main::world4Progress.volcanoUnlocked = world.volcanoOpen;
    Main::FadeItOut("MapScreen", world.icon);
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Map" && Main::MapClip; }));
    frames(1);
    const std::size_t rewards = rewardsOf(world).size();
    EXPECT_EQ(panel(), items(rewards, rewards));

    press(world.towardNeighbour);
    ASSERT_TRUE(
        until([&world] { return Main::MapClip->part("overlay").currentFrame() == world.neighbourIcon + 1; }, 60));
    EXPECT_EQ(panel(), items(0, Main::challengesOf(world.neighbourLevel).size()));
}

TEST_P(WorldRewards, TheWardrobeShowsEachAndPutsEachOn) {
    press("Escape", 240);
    std::set<std::pair<std::string, int>> shown;
    for (const Clip* child : PauseMenu::pausemenu->children()) {
        const auto* icon = dynamic_cast<const PauseIconCache*>(child);
        if (!icon || !icon->visible || !icon->unlocked) continue;
        if (icon->type == Garment::Hat) shown.emplace("Hat", icon->ID);
        if (icon->type == Garment::Pants && icon->ID >= kFreePants) shown.emplace("Pants", icon->ID - kFreePants + 1);
        if (icon->type == Garment::Pattern) shown.emplace("Pattern", icon->ID);
    }
    shown.erase({"Hat", 0});

    // Along the hats, then down to the pants and on into the patterns; a locked item is passed over.
    auto worn = walkRow(8);
    press("Down");
    frames(2);
    worn.merge(walkRow(16));

    const auto rewards = rewardsOf(GetParam());
    const std::set<std::pair<std::string, int>> expected(rewards.begin(), rewards.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(worn, expected);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldRewards, testing::ValuesIn(kWorlds), worldName);

}  // namespace
}  // namespace inkstride
