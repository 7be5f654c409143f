/*
 * Opens the world map through the same fade the game uses, then moves the selection and checks
 * which icons show, which one swells and what gets unlocked. The progress flags in
 * Main::world4Progress decide whether the volcano (icon 5) and the centre (icon 6) take part.
 * Choosing an icon hands its level and door to Main for loading.
 */
#include "hud/map_screen.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class WorldMap : public GameTest {
protected:
    void SetUp() override { start("Flat", 0, "Custom"); }

    // Waits for both the status and the clip, as the helpers below dereference Main::MapClip. A
    // failed ASSERT here leaves only this helper, not the calling test.
    static void open(int select) {
        Main::FadeItOut("MapScreen", select);
        ASSERT_TRUE(until([] { return Main::pauseStatus == "Map" && Main::MapClip; }));
    }
    static Clip& icon(int area) { return Main::MapClip->part(fmt::format("icon{}", area)); }
    // Frames count from 1 and icons from 0, so icon 4 shows overlay frame 5.
    static int overlayFrame() { return Main::MapClip->part("overlay").currentFrame(); }
};

TEST_F(WorldMap, WithoutVolcanoNorCentreFiveIconsLeadToEachOther) {
    open(4);
    EXPECT_FALSE(icon(5).visible);
    EXPECT_FALSE(icon(6).visible);
    frames(1);
    EXPECT_EQ(overlayFrame(), 5);
    EXPECT_DOUBLE_EQ(icon(4).scaleX, 1.4);

    press("Left");
    frames(60);
    EXPECT_EQ(overlayFrame(), 4) << "left from icon 4 goes to icon 3";
    EXPECT_NEAR(icon(3).scaleX, 1.4, 0.01);
    EXPECT_NEAR(icon(4).scaleX, 1, 0.01) << "only the selected icon swells";
    EXPECT_NEAR(Main::MapClip->part("overlay").alpha, 1, 1e-9);

    const std::string level = icon(3).props.text("level");
    press("S");  // jump
    EXPECT_EQ(Main::LoadIt, level);
    EXPECT_EQ(Main::DoorIt, icon(3).props.integer("door"));
    EXPECT_TRUE(until([] { return !Main::MapClip; }, 200)) << "the wipe closes and the level loads";
}

TEST_F(WorldMap, OpeningOnTheCentreUnlocksItWithSevenIcons) {
    open(6);
    EXPECT_TRUE(Main::world4Progress.centerUnlocked);
    EXPECT_TRUE(icon(5).visible);
    EXPECT_TRUE(icon(6).visible);
    frames(1);
    EXPECT_EQ(overlayFrame(), 7);
    press("Left");
    frames(60);
    EXPECT_EQ(overlayFrame(), 6) << "left from the centre goes to the volcano";
}

TEST_F(WorldMap, TheVolcanoRevealOpensItAndNamesIt) {
    // Opening the map uses up this request, so the reveal plays once.
    MapScreen::revealVolcano = true;
    open(0);
    EXPECT_FALSE(MapScreen::revealVolcano);
    EXPECT_TRUE(Main::world4Progress.canMapAround);
    EXPECT_FALSE(Main::world4Progress.volcanoUnlocked);
    EXPECT_EQ(icon(5).scaleX, 0);

    int steps = 0;
    // Counts frames up to the unlocking; the cap of 200 keeps a reveal that never unlocks from
    // hanging the test.
    while (!Main::world4Progress.volcanoUnlocked && steps < 200) {
        frames(1);
        ++steps;
    }
    EXPECT_GE(steps, 80);
    EXPECT_LE(steps, 89);
    EXPECT_EQ(Main::MapClip->part("volcanoOpening").currentFrame(), 2);
    frames(111);
    EXPECT_EQ(overlayFrame(), 6);
    EXPECT_TRUE(until([] { return Main::MapClip->part("overlay").alpha == 1; }, 100));
    EXPECT_GT(icon(5).scaleX, 1.2);
}

}  // namespace
}  // namespace inkstride
