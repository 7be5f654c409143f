#include <gtest/gtest.h>

#include <fmt/core.h>

#include <map>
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

constexpr int kPlainsIcon = 1;  // the map's icon for the plains
constexpr int kHouseIcon = 0;
constexpr int kFreePants = 4;  // pants colours below this are everybody's

// What the challenge rooms of the plains give, by kind and number, as the game's own reward table says.
std::multimap<std::string, int> plainsRewards() {
    std::multimap<std::string, int> rewards;
    for (const std::string_view room : Main::challengesOf("Level1-a")) {
        rewards.emplace(Main::getRewardType(room), Main::getRewardNumber(room));
    }
    return rewards;
}

// A save that owns every reward of the plains and nothing else.
class PlainsRewards : public GameTest {
protected:
    void SetUp() override {
        std::map<std::string, std::string> owned = {{"Hat", ""}, {"Pants", ""}, {"Pattern", ""}};
        for (const auto& [kind, number] : plainsRewards()) markItemOwned(owned.at(kind), number - 1);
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

TEST(PlainsRewardTable, GivesNineRewardsOfTheirOwn) {
    const auto rewards = plainsRewards();
    EXPECT_EQ(rewards.size(), 9U);
    EXPECT_EQ(std::set(rewards.begin(), rewards.end()).size(), rewards.size()) << "no two rooms give the same thing";
}

TEST_F(PlainsRewards, TheMapsPlainsPanelCountsThemAllAndTheHousesNone) {
    Main::FadeItOut("MapScreen", kPlainsIcon);
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Map" && Main::MapClip; }));
    frames(1);
    const std::size_t rewards = plainsRewards().size();
    EXPECT_EQ(panel(), items(rewards, rewards));

    press("Left");
    ASSERT_TRUE(until([] { return Main::MapClip->part("overlay").currentFrame() == kHouseIcon + 1; }, 60));
    EXPECT_EQ(panel(), items(0, Main::challengesOf("Level0-a").size()));
}

TEST_F(PlainsRewards, TheWardrobeShowsEachAndPutsEachOn) {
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

    const auto rewards = plainsRewards();
    const std::set<std::pair<std::string, int>> expected(rewards.begin(), rewards.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(worn, expected);
}

}  // namespace
}  // namespace inkstride
