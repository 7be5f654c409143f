/*
 * Moves players between levels, doors, rooms and races, and checks what each change rebuilds,
 * keeps or lets go. A fade only asks for a level; the change itself comes some frames later, so
 * the tests wait for it before they look. A handle to Main::AllEverything tells the two kinds of
 * change apart: the same object afterwards means that the level was not rebuilt. A room inside a
 * box is one more background layer on top of the level's two, and leaving it has to restore the
 * layer, the counts and the game mode.
 */
#include <algorithm>
#include <cmath>

#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "objects/portal.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class LevelChange : public GameTest {
protected:
    void SetUp() override { start("Yard", 0, "Custom"); }

    static int squigglesInLevel() {
        return static_cast<int>(std::ranges::count_if(GpuInteract::interactsArray,
                                                      [](const auto& object) { return object->ItIs == "Squiggle"; }));
    }
    static void enterNewestBox() {
        // A room holds a box of the same name, so calling this again from inside goes one room
        // deeper. The 80 ticks let the way in play to its end.
        Main::enterVase(&hero(), dynamic_cast<Portal*>(GpuInteract::findByName("PortalBox")));
        ticks(80);
    }
    static int imagesWithPixels() {
        return static_cast<int>(
            std::ranges::count_if(GpuBackgrounds::allImages, [](const auto& image) { return bool(image->texture); }));
    }
    static void leaveRoom() {
        Main::exitVase(&hero());
        // What follows "outVase" depends on where the box stood: "level" for an outer room, "vase"
        // for a room within a room.
        ASSERT_TRUE(until([] { return Main::gameMode != "outVase"; }));
    }
};

TEST_F(LevelChange, DigitKeysMoveOnlyToDoorsThatExist) {
    press("1");
    EXPECT_EQ(Main::DoorLoaded, 0);
    // Yard has no door 1, so the key must leave no request behind: DoorIt stays at -1.
    EXPECT_EQ(Main::DoorIt, -1);
    press("2");
    EXPECT_EQ(Main::DoorLoaded, 2);
    EXPECT_NEAR(hero().x, 2400, 50);
}

TEST_F(LevelChange, ABonusRoomLeadsBackToItsDoor) {
    Main::DirIt = "World 4";
    Main::FadeItOut("Level9-a");
    ASSERT_TRUE(untilIn("Level9-a"));
    Main::FadeItOut("bonus", 7);
    ASSERT_TRUE(untilIn("Bonus9-a"));
    Main::FadeItOut("return", -1);
    ASSERT_TRUE(untilIn("Level9-a"));
    // Neither the 7 that led in nor the -1 that led out names door 3, so the way back has to find
    // it by itself.
    EXPECT_EQ(Main::DoorLoaded, 3);
}

TEST_F(LevelChange, TheMapHandsOverToTheChosenLevelWithOnePlayer) {
    press("P");
    Main::FadeItOut("MapScreen");
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Map"; }));
    for (const char* key : {"P", "R", "Space", "2"}) press(key);  // there is no level for these to act on
    EXPECT_EQ(Main::pauseStatus, "Map");

    Main::FadeItBlack("Level9-a", 3);
    Main::stageRoot->loadAfterMap();
    ASSERT_TRUE(untilIn("Level9-a"));
    EXPECT_EQ(Main::DoorLoaded, 3);
    // P had brought in a second player before the map, but the chosen level starts with one.
    EXPECT_EQ(Char::CharN, 1);
    EXPECT_TRUE(rootHUD::HUD->visible);
}

TEST_F(LevelChange, ARespawnOnTheResumeLevelKeepsThePackage) {
    Main::localSettings.loadit = "Yard";
    const Handle<Clip> root = Main::AllEverything;
    press("2");
    Main::FadeItOut("Respawn");
    ASSERT_TRUE(until([] { return Main::DoorLoaded == 0; }));
    ASSERT_TRUE(untilIn("Yard"));
    EXPECT_EQ(Main::AllEverything.get(), root.get());
    EXPECT_NEAR(hero().x, 400, 50);
}

// A quick reset of the level, not of its objects alone, brings the players back to door 0, which is far from door 2.
TEST_F(LevelChange, ResetRequestsWaitTheirTurnAndAFallenHeroCannotReset) {
    const auto atDoor2 = [] { return std::abs(hero().x - 2400) < 50; };
    press("2");
    ASSERT_TRUE(atDoor2());

    Main::quickResetObjects = Main::quickResetLevel = true;
    ticks(1);
    // Both requests are set, but one tick serves only one of them: the objects first, with the
    // hero left at door 2, and the level on the next tick.
    EXPECT_FALSE(Main::quickResetObjects);
    EXPECT_TRUE(Main::quickResetLevel);
    EXPECT_TRUE(atDoor2());
    ticks(1);
    EXPECT_FALSE(Main::quickResetLevel);
    EXPECT_FALSE(atDoor2());

    press("2");
    hero().health = 0;
    Main::quickResetLevel = true;
    ticks(1);
    // The request is dropped and not kept, or it would go off as soon as she is back on her feet.
    EXPECT_FALSE(Main::quickResetLevel);
    EXPECT_EQ(Main::DoorLoaded, 2);  // any reset would have made it 0
}

TEST_F(LevelChange, AFadeToTheLevelThatRunsOnlyMovesThePlayers) {
    const Handle<Clip> root = Main::AllEverything;
    Main::FadeItOut("Yard", 2);
    ASSERT_TRUE(until([] { return Main::DoorLoaded == 2; }));
    EXPECT_EQ(Main::AllEverything.get(), root.get());
    EXPECT_NEAR(hero().x, 2400, 50);
}

TEST_F(GameTest, APartialTeardownKeepsThePlatformsAndAFullOneLetsTheLevelGo) {
    start("MovingGeometry", 0, "Custom");
    const int rails = Main::backgroundsN;
    const std::size_t platforms = aPlat::PlatArray.size();
    ASSERT_GT(platforms, 0U);
    // The partial teardown must leave the platforms and the background count as they are and keep
    // the players. The full one below clears all three.
    Main::stageRoot->EndLevel(false, false);
    EXPECT_EQ(aPlat::PlatArray.size(), platforms);
    EXPECT_EQ(Main::backgroundsN, rails);
    EXPECT_TRUE(Main::preservePlayers);

    Main::stageRoot->EndLevel(true, true);
    EXPECT_TRUE(aPlat::PlatArray.empty());
    EXPECT_FALSE(Main::AllEverything);
    EXPECT_EQ(Main::backgroundsN, 0);
    EXPECT_FALSE(Main::preservePlayers);
    EXPECT_EQ(Char::CharN, 1);
}

TEST_F(LevelChange, AQuickResetKeepsARunningFade) {
    Main::quickResetLevel = true;
    ticks(1);
    Main::FadeItOut("Flat");
    // The fade to Flat is already under way, and the reset must not cancel it.
    Main::stageRoot->levelQuickReset();
    EXPECT_TRUE(untilIn("Flat"));
}

TEST_F(LevelChange, OnlyARefreshBringsCollectedSquigglesBack) {
    ticks(60);
    // At 700 she collects the squiggle. Resetting the objects does not bring it back, while the
    // refresh below does and also leaves her where she stood.
    hero().x = 700;
    ticks(30);
    const double restingX = hero().x;

    Main::quickResetObjects = true;
    ticks(2);
    EXPECT_EQ(squigglesInLevel(), 0);

    press("I");
    ASSERT_TRUE(untilIn("Yard"));
    EXPECT_EQ(squigglesInLevel(), 1);
    EXPECT_NEAR(hero().x, restingX, 1);
}

TEST_F(LevelChange, TheEndingWarpsBackToTheOpeningWithTheStoryReset) {
    Main::world4Progress.catIsDown = Main::world4Progress.canMapAround = true;
    std::string target;
    // The listener notes LoadIt on each frame, so the test sees where the ending leads at the
    // moment the game counts as beaten.
    app().enterFrame.add("target", [&] { target = Main::LoadIt; });
    Main::FadeItBlack("TurtleWarp", 0);
    ASSERT_TRUE(until([] { return Main::world4Progress.beatGame; }, 2000));
    EXPECT_FALSE(Main::world4Progress.catIsDown);
    EXPECT_FALSE(Main::world4Progress.defeatBoss1);
    EXPECT_TRUE(Main::world4Progress.canMapAround);
    EXPECT_EQ(target, "Menus0-a");
    EXPECT_TRUE(Main::controlsStarted);
}

TEST_F(LevelChange, ARoomLeavesNothingBehind) {
    const int levelImages = imagesWithPixels();
    // The second visit would show what the first one left behind, such as an extra layer, squiggle
    // or texture.
    for (int visit = 0; visit < 2; ++visit) {
        enterNewestBox();
        EXPECT_EQ(hero().onRail, 2);
        EXPECT_TRUE(hero().onGround);
        // One squiggle is the level's own and one belongs to the room.
        EXPECT_EQ(squigglesInLevel(), 2);

        leaveRoom();
        EXPECT_EQ(Main::gameMode, "level");
        EXPECT_EQ(hero().onRail, 0);
        EXPECT_NEAR(hero().x, 1500, 50);
        EXPECT_EQ(squigglesInLevel(), 1);
        EXPECT_EQ(imagesWithPixels(), levelImages);
    }
}

// A room is centred 60 pixels above the middle of the screen, at three quarters of the view's scale.
TEST_F(LevelChange, AResizeInsideARoomCentresItAgain) {
    enterNewestBox();
    ASSERT_EQ(Main::gameMode, "vase");
    app().resize({1200, 500});
    frames(1);

    const Clip& room = *Backgrounds::layerOf(Main::backgroundsN);
    EXPECT_EQ(room.x, 600);
    // Half of 500 is 250, and 60 less is 190. stageYs below keeps the plain 250.
    EXPECT_EQ(room.y, 190);
    EXPECT_DOUBLE_EQ(room.scaleX, 0.75);
    EXPECT_EQ(hero().container->x, 600);
    EXPECT_EQ(hero().container->y, 190);
    EXPECT_DOUBLE_EQ(hero().container->scaleX, 0.75);
    EXPECT_EQ(Main::stageXs[Main::backgroundsN], 600);
    EXPECT_EQ(Main::stageYs[Main::backgroundsN], 250);
}

TEST_F(LevelChange, TwoPlayersShareARoomAndComeOutOfTheSameBox) {
    Main::numPlayers = 2;
    Main::addChar();
    ticks(10);
    enterNewestBox();
    EXPECT_EQ(hero(1).onRail, hero().onRail);
    EXPECT_NEAR(hero().x - hero(1).x, 60, 5);

    leaveRoom();
    for (const Char* player : {&hero(), &hero(1)}) {
        EXPECT_EQ(player->onRail, 0);
        EXPECT_NEAR(player->x, 1500, 50);
    }
}

TEST_F(LevelChange, RoomsNestAndAResetLeadsOutOfThemAll) {
    enterNewestBox();
    enterNewestBox();
    EXPECT_EQ(hero().onRail, 3);
    leaveRoom();
    // Only the inner room is left, so the mode goes back to "vase" and not to "level".
    EXPECT_EQ(Main::gameMode, "vase");
    EXPECT_EQ(hero().onRail, 2);
    ticks(40);
    EXPECT_NE(hero().Status, "enterBox");
    EXPECT_TRUE(hero().container->visible) << "out of the inner box, she is seen in the outer room";

    enterNewestBox();
    app().resize({1000, 500});
    frames(1);
    EXPECT_EQ(Backgrounds::layerOf(3)->x, 500);

    press("R");
    EXPECT_EQ(Main::gameMode, "level");
    EXPECT_EQ(hero().onRail, 0);
    // The reset from two rooms deep must remove both layers, which leaves the level's own two.
    EXPECT_EQ(Backgrounds::backgroundsArray.size(), 2U);
    EXPECT_EQ(Main::AllEverything->child("ground2"), nullptr);
}

TEST_F(GameTest, ARaceCountsDownKeepsTheBestTimeAndCannotBeResetOnceFinished) {
    start("Races9", 0, "Custom");
    Main& shell = *Main::stageRoot;
    // Below zero the counter is the countdown. The sign of isWide tells whether the wall stands:
    // positive before the start, negative once the race is on.
    ASSERT_LT(shell.frameCounter, 0);
    EXPECT_GT(aPlat::PlatArray.front()->isWide, 0);
    ASSERT_TRUE(until([&] { return shell.frameCounter >= 45; }));
    EXPECT_LT(aPlat::PlatArray.front()->isWide, 0);

    shell.finishRace();
    // The race runs at 30 frames a second, so 45 frames make 1.5 seconds.
    EXPECT_NEAR(Main::localScores.best("Races9_Time"), 1.5, 0.02);
    press("R");
    press("Space");
    EXPECT_EQ(Main::pauseStatus, "finishRace");
    // The finish lasts 400 frames, and the two presses above have used 8 of them. After these 392
    // the target is still the race, and one more frame changes it.
    frames(400 - 8);
    EXPECT_EQ(Main::LoadIt, "Races9");
    frames(1);
    EXPECT_EQ(Main::LoadIt, "Villa0-b");
}

TEST_F(GameTest, AResetDuringARaceRestartsTheCountdownBehindTheWall) {
    start("Races9", 0, "Custom");
    Main& shell = *Main::stageRoot;
    ASSERT_TRUE(until([&] { return shell.frameCounter >= 45; }));
    Main::quickResetObjects = true;
    ticks(1);
    EXPECT_LT(shell.frameCounter, -80);
    EXPECT_GT(aPlat::PlatArray.front()->isWide, 0);
    EXPECT_EQ(rootHUD::HUD->part("centerText").text(), "0.00");
}

TEST_F(LevelChange, ARefreshInsideARoomDoesNothing) {
    enterNewestBox();
    const Handle<Clip> root = Main::AllEverything;
    Main::refreshLevelNow = true;
    ticks(2);
    // The request is used up without effect. If it were kept, it would rebuild the level as soon
    // as she left the room.
    EXPECT_FALSE(Main::refreshLevelNow);
    EXPECT_EQ(Main::gameMode, "vase");
    EXPECT_EQ(Main::AllEverything.get(), root.get());
}

TEST(RaceClock, ShowsHundredths) {
    // -89.5 / 30 is -2.983 and shows as -2.98, -0.001 loses its minus sign along with its digits,
    // and 0.125, exactly halfway, is rounded up to 0.13.
    for (const auto& [seconds, shown] :
         {std::pair{12.5, "12.50"}, {7, "7.00"}, {-89.5 / 30, "-2.98"}, {-0.001, "0.00"}, {0.125, "0.13"}}) {
        EXPECT_EQ(Main::formatSeconds(seconds), shown);
    }
}

}  // namespace
}  // namespace inkstride
