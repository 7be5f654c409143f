/*
 * Checks the arcade's rules on real game objects, from single calls up to a whole race played by
 * keys. The race-node and hoop tests place objects in a bare level and call their methods
 * directly. The menu tests go through open, which sets the device, places a cabinet and holds up
 * until arcadeMachine::selected is set; they then tap or hold keys and read the choice from Main.
 * Much of the state is static (the node arrays, zonkyHoop::enabled, Main::pauseStatus), so a test
 * that goes through more than one round must expect or restore what the round before left. The
 * last test plays from the hub through a race and a restart.
 */
#include <gtest/gtest.h>

#include "enemies/snail_shell.h"
#include "hud/load_menu.h"
#include "objects/arcade/arcade_machine.h"
#include "objects/arcade/progress_node.h"
#include "objects/arcade/zonky_hoop.h"
#include "objects/door_gpu.h"
#include "objects/object_test.h"
#include "runtime/app/application.h"
#include "runtime/app/device.h"
#include "runtime/input/input.h"

namespace inkstride {
namespace {

// ---- Race nodes ----

class RaceNodes : public ObjectTest {
protected:
    void SetUp() override { begin(); }

    static void node(double x, double y) { place<progressNode>("progressNode", x, y); }
    // The nodes are told apart by x alone, so reading x in chain order shows which neighbour was
    // picked at each step.
    static std::vector<double> chainXs() {
        std::vector<double> xs;
        xs.reserve(progressNode::nodeArray.size());
        for (const progressNode* one : progressNode::nodeArray) xs.push_back(one->x);
        return xs;
    }
};

// The search goes on from the node just added, not from the door: 900 to 1200 to 1500, each step
// 300. Then -20 is taken although it is 1520 away, while 40000, another 40020 on, is refused.
TEST_F(RaceNodes, ChainByNearestNeighbourFromDoorZeroAndStopAtAGap) {
    // Door 0 stands at 440. 900 and -20 are both 460 away: the one made first comes first.
    for (const double x : {1500.0, 900.0, -20.0, 1200.0, 40000.0}) node(x, 0);
    ASSERT_TRUE(progressNode::arrangeNodes());
    EXPECT_EQ(chainXs(), (std::vector<double>{900, 1200, 1500, -20}));  // 40000 lies beyond a gap
    EXPECT_EQ(progressNode::maxNodes, 4U);
    // Labels count from zero, so the fourth node shows 3.
    EXPECT_EQ(progressNode::nodeArray[3]->part("num").text(), "3");
    // The refused node is dropped from the waiting list as well. Otherwise the second arrangement
    // below would still find something to chain.
    EXPECT_TRUE(progressNode::tempArray.empty());

    // A second arrangement without new nodes drops the old chain.
    EXPECT_FALSE(progressNode::arrangeNodes());
    EXPECT_TRUE(progressNode::nodeArray.empty());
}

TEST_F(RaceNodes, WithoutDoorZeroThereIsNoChain) {
    node(600, 0);
    // The chain starts at door 0, so one waiting node is not enough to build it.
    DoorGpu::DoorArray[0] = nullptr;
    EXPECT_FALSE(progressNode::arrangeNodes());
    EXPECT_TRUE(progressNode::nodeArray.empty());
}

// A good `last` limits the search to a few neighbours, and that limit can win over the true
// nearest node. At x 1100 node 6 is nearest, but from `last` 2 the window ends at 5, so 5 is
// found; with `last` -1 the whole chain is searched and 6 is found. At x 500 from `last` 10 the
// window starts at 7, so 7 is found instead of 0. At 9000 no node is near enough, which gives -1.
TEST_F(RaceNodes, SearchAroundTheLastNodeOrElseEverywhere) {
    for (int index = 0; index < 14; ++index) node(500 + 100 * index, 0);
    ASSERT_TRUE(progressNode::arrangeNodes());
    struct Case {
        double x;
        int last;
        int found;
    };
    // Node n stands at 500 + 100n. The window around `last` is last-3 .. last+2, from 0 .. 5 at the start.
    for (const Case& search :
         {Case{1000, 0, 5}, {1100, 2, 5}, {1700, 10, 12}, {1300, 10, 8}, {500, 10, 7}, {1100, -1, 6}, {9000, 3, -1}}) {
        EXPECT_EQ(progressNode::findClosest(search.x, 0, search.last), search.found)
            << search.x << " from " << search.last;
    }
    // Node 1 stands at 600, which is 80 from 520. The chain ends at index 13, so asking for node
    // 14 gives 0 instead of reading past the end.
    EXPECT_EQ(progressNode::findNextDist(520, 0, 1), 80);
    EXPECT_EQ(progressNode::findNextDist(520, 0, 14), 0);
}

// ---- Hoops ----

class Hoops : public ObjectTest {
protected:
    void SetUp() override {
        begin();
        ball = make<SnailShell>(record("SnailShell", 0, -400));
    }

    // The ball crosses the hoop's centre line, downwards or upwards.
    void cross(zonkyHoop& hoop, bool down) const {
        // The direction is told by lastY against the new y: 5 above the line before and 5 below it
        // after is a downward crossing.
        ball->lastY = hoop.y + (down ? -5 : 5);
        hoop.hitBaddie({hoop.x, hoop.y + (down ? 5 : -5), 0, 0}, *ball);
    }
    // A shot is worth what its distance makes it: the hoop compares its own x with hitAtX, and
    // inPlay must be set for the crossing to count.
    void strikeAt(double x) const {
        ball->inPlay = true;
        ball->hitAtX = static_cast<int>(x);
    }

    Ref<SnailShell> ball;
};

// The limit for three points is more than 700: 701 away gives 3, and exactly 700 gives 2, which
// makes 5.
TEST_F(Hoops, ALongShotScoresThreeAndABallFromBelowMustBeStruckAgain) {
    auto& right = place<zonkyHoop>("zonkyHoop", 800, -300);
    strikeAt(99);  // 701 away
    cross(right, true);
    EXPECT_EQ(right.score, 3U);
    strikeAt(100);  // 700 away
    cross(right, true);
    EXPECT_EQ(right.score, 5U);

    // Coming up through the hoop ends the play, so the downward crossing after it adds nothing
    // until the ball is struck again.
    cross(right, false);
    EXPECT_FALSE(ball->inPlay);
    ball->lastY = right.y - 5;
    cross(right, true);
    EXPECT_EQ(right.score, 5U);
}

// The two starts reach the win differently. From 8, a shot 100 away adds 2 and lands on 10
// exactly; from 9, a shot 800 away adds 3 and passes it at 12.
TEST_F(Hoops, TenWinsTheMatchAndTheNextMatchScoresAgain) {
    for (const unsigned start : {8U, 9U}) {
        auto& left = place<zonkyHoop>("zonkyHoop", -800, -300);
        // The flag is shared by all hoops and was cleared by the win of the first round, so on the
        // second pass this shows that scoring is open again for a new hoop.
        EXPECT_TRUE(zonkyHoop::enabled);
        left.score = start;
        strikeAt(start == 8 ? -700 : 0);
        cross(left, true);
        EXPECT_EQ(left.score, start == 8 ? 10U : 12U);
        EXPECT_EQ(Main::pauseStatus, "finishSport");
        EXPECT_FALSE(zonkyHoop::enabled);

        strikeAt(-800);
        cross(left, true);
        EXPECT_EQ(left.score, start == 8 ? 10U : 12U);  // no more points once it is won
        // Put back by hand, so that the next round's finishSport has to come from its own win.
        Main::pauseStatus = "nothing";
    }
}

// ---- The cabinet ----

class Cabinet : public ObjectTest {
protected:
    // Races1 is written first so that a race chosen in the menu has a level to load. beforeOpening
    // runs after begin but before the cabinet is placed, so that saved times are there when the
    // rows are drawn.
    void open(std::string_view device, Record props = {{"which", "arcadeSelect"}},
              const std::function<void()>& beforeOpening = {}) {
        options.app.device = findDeviceProfile(device);
        options.app.size = {800, 500};
        write("Arcade", "Races1");
        begin();
        if (beforeOpening) beforeOpening();
        hero().moveTo(1000, hero().y);  // away from the door, where up would take her through
        ticks(2);
        cabinet = &place<arcadeMachine>("arcadeMachine", 1000, hero().y - 15, std::move(props));
        pressUpInFront();
        ASSERT_TRUE(arcadeMachine::selected);
    }

    // Up is let go before the test goes on, or it would count as a held key in the menu.
    void pressUpInFront() {
        hero().fakeUpIsDown = true;
        ticks(8);
        hero().fakeUpIsDown = false;
        ticks(1);
    }

    // A touch or click on a point of the menu, in the cabinet's own units.
    void tapAt(double x, double y) const {
        // Menu points are turned into screen points here, so the tests need not know where the
        // cabinet stands or how large it is drawn.
        const Point at = cabinet->localToGlobal({x, y});
        if (Main::isTouchScreen) {
            input().sendTouch(PointerPhase::Begin, 1, at.x, at.y);
            input().sendTouch(PointerPhase::End, 1, at.x, at.y);
        } else {
            input().sendMouse(PointerPhase::Begin, at.x, at.y);
            input().sendMouse(PointerPhase::End, at.x, at.y);
        }
        frames(2);
    }

    // The key is passed as a pointer to a member of Char, so one helper serves them all. The ticks
    // after the release make the next hold a fresh press.
    static void hold(bool Char::*key, int tickCount) {
        hero().*key = true;
        ticks(tickCount);
        hero().*key = false;
        ticks(6);  // the steering eases out
    }

    // Set by open. A test that does not call open must not use it.
    arcadeMachine* cabinet = nullptr;
};

TEST_F(Cabinet, OnAPhoneATouchStartsARaceOrTurnsToTheExtraLevels) {
    open("Android");
    EXPECT_EQ(Main::pauseStatus, "arcadeSelect");
    EXPECT_EQ(cabinet->items, 5U);

    tapAt(0, -22);  // the first touches are the one that opened it
    EXPECT_EQ(Main::LoadIt, "Custom0");
    // After this wait the menu takes touches.
    ticks(16);

    tapAt(25, -22);
    EXPECT_EQ(cabinet->items, 4U);
    tapAt(-25, -22);
    EXPECT_EQ(cabinet->items, 5U);

    // This is y -25. Rows count from zero, so the second one loads Races1.
    tapAt(0, -22 - 6 + 3);  // the second of five rows
    ASSERT_TRUE(untilIn("Races1"));
    EXPECT_EQ(Main::DirIt, "Arcade");
    EXPECT_EQ(Main::numPlayers, 1);
    EXPECT_EQ(Main::pauseStatus, "nothing");
}

// Times are shown with two decimals, so 18.257 becomes 18.26. A stored 0 and a race with no entry,
// as in the fifth row, both leave the field empty.
TEST_F(Cabinet, RowsShowTheirBestTimes) {
    open("Android", {{"which", "arcadeSelect"}}, [] {
        Main::localScores.set("Races0_Time", 31.5);
        Main::localScores.set("Races1_Time", 20);
        Main::localScores.set("Races2_Time", 18.257);
        Main::localScores.set("Races3_Time", 0);
    });
    std::vector<std::string> names, times;
    for (const Clip* item : cabinet->children()) {
        // The cabinet has other children besides its rows; the rows are those with an itemText.
        if (!item->child("itemText")) continue;
        names.push_back(item->part("itemText").text());
        times.push_back(item->part("itemTextTime").text());
    }
    EXPECT_EQ(times, (std::vector<std::string>{"31.50", "20.00", "18.26", "", ""}));
    // The label counts from one while the level names count from zero, so this is the row of
    // Races0. The padding is part of the text.
    EXPECT_EQ(names.front(), "Race  1       ");
}

TEST_F(Cabinet, KeysMoveOneRowAPressWrapAroundAndAskForThePlayers) {
    open("PC");
    ticks(2);
    // Ten ticks move no further than three would: a held key counts once.
    hold(&Char::fakeDownIsDown, 10);
    EXPECT_EQ(cabinet->selectorN, 1);
    hold(&Char::fakeUpIsDown, 3);
    hold(&Char::fakeUpIsDown, 3);
    EXPECT_EQ(cabinet->selectorN, 9);  // golf, ten rows
    // Changing the category also sends the selector back to the top row.
    hold(&Char::fakeLeftIsDown, 3);
    EXPECT_EQ(cabinet->categoryN, 5U);
    EXPECT_EQ(cabinet->selectorN, 0);

    hold(&Char::fakeJumpIsDown, 10);  // opens the count, and the held press does not confirm it
    EXPECT_TRUE(cabinet->selectNum);
    // Attack steps back one stage at a time: from the player count to the rows, with the menu
    // still open.
    hold(&Char::fakeAttackIsDown, 3);
    EXPECT_FALSE(cabinet->selectNum);
    EXPECT_TRUE(arcadeMachine::selected);
    hold(&Char::fakeJumpIsDown, 3);
    EXPECT_TRUE(cabinet->selectNum);
    for (int press = 0; press < 5; ++press) hold(&Char::fakeRightIsDown, 3);
    // This is an index from zero. It ends at 3, and the confirmed choice reaches Main::numPlayers
    // as 4.
    EXPECT_EQ(arcadeMachine::numPlayers, 3U);
    hold(&Char::fakeJumpIsDown, 3);
    EXPECT_EQ(Main::LoadIt, "Custom0");
    EXPECT_EQ(Main::DirIt, "Custom");
    EXPECT_EQ(Main::numPlayers, 4);
}

TEST_F(Cabinet, StepsBackAndWaitsBeforeItOpensAgain) {
    open("PC");
    ticks(2);
    hero().fakeAttackIsDown = true;
    ticks(1);
    hero().fakeAttackIsDown = false;
    EXPECT_FALSE(arcadeMachine::selected);
    EXPECT_EQ(Main::pauseStatus, "nothing");
    EXPECT_FALSE(hero().superStill);
    EXPECT_GT(cabinet->downTime, 25U);  // 30, counted down by each contact since
    // Up stays held from here on. It does nothing while downTime runs, then opens the cabinet
    // without a fresh press.
    hero().fakeUpIsDown = true;
    ticks(3);
    EXPECT_FALSE(arcadeMachine::selected);
    EXPECT_GT(cabinet->downTime, 0U);
    EXPECT_TRUE(until([] { return arcadeMachine::selected; }, 120));
}

TEST_F(Cabinet, TheWarpCabinetOnAPhoneWarpsThirtyTicksAfterUp) {
    open("Android", {{"which", "arcadeRemix"}, {"warpLevel", "Level0"}, {"warpDir", "Extra"}});
    // Opening took 9 of the thirty ticks, so a little over 20 are left.
    ASSERT_GT(cabinet->delay, 20);
    // The delay runs down to zero here with the directory still unchanged; the warp comes on the
    // tick after.
    ticks(cabinet->delay);
    EXPECT_EQ(Main::DirIt, "Custom");
    ticks(1);
    EXPECT_EQ(Main::DirIt, "Extra");
    EXPECT_EQ(cabinet->delay, 100);
}

TEST_F(Cabinet, TheSaveSlotScreensFormFillsTheScreenAndStepsBackToIt) {
    begin();
    // Stepping back sends this menu to frame 2, so it has to exist before the form is closed.
    Main::myLoadMenu = make<LoadMenu>([] {});
    auto& full = *make<arcadeMachine>(record("arcadeMachine", 400, 500, {{"which", "arcade"}, {"justMenu", true}}));
    EXPECT_EQ(full.parent(), Main::stageRoot);
    EXPECT_EQ(full.scaleX, 12);
    EXPECT_TRUE(arcadeMachine::selected);
    EXPECT_NE(full.child("row0"), nullptr);
    // The listener lives as long as the open form and must go with it, as checked below, or mouse
    // moves would still reach a closed menu.
    EXPECT_TRUE(input().mouseMove.has("arcadeMenu"));

    arcadeMachine::touchItems(full.localToGlobal({0, -2}));
    EXPECT_FALSE(arcadeMachine::selected);
    EXPECT_EQ(Main::myLoadMenu->currentFrame(), 2);
    EXPECT_FALSE(input().mouseMove.has("arcadeMenu"));
    EXPECT_EQ(full.parent(), nullptr);
}

// ---- From the hub's cabinet to a race and back, by keys, across a restart ----

class CabinetRace : public GameTest {
protected:
    static void openTheHubsCabinet() {
        down("Left");
        ASSERT_TRUE(until([] { return hero().x < -1960; }));
        up("Left");
        // She must come to rest in front of the cabinet before up is pressed.
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
        down("Up");
        ASSERT_TRUE(until([] { return arcadeMachine::selected; }, 30));
        up("Up");
        frames(4);
        for (int category = 0; category < 2; ++category) press("Right", 4), frames(8);  // golf, retro, races
    }

    // Read this after openTheHubsCabinet, which leaves a cabinet selected.
    static arcadeMachine& cabinet() { return *arcadeMachine::selectedArcade; }
};

TEST_F(CabinetRace, ByKeysARaceIsCountedDownFinishedAndItsBestTimeShownAfterARestart) {
    // A failed ASSERT leaves just the function or lambda it stands in. The wrapper ends the test
    // as well, so that the restart is not checked against a race that was not finished.
    ASSERT_NO_FATAL_FAILURE(playAndQuit([this] {
        start("Villa0-b", 1);
        openTheHubsCabinet();
        press("S", 4);  // the row, then the count of one player
        frames(8);
        press("S", 4);
        ASSERT_TRUE(untilIn("Races0"));
        // The race clock starts below zero, and that stretch is the countdown.
        ASSERT_LT(Main::stageRoot->frameCounter, 0);
        down("Right");
        // These places belong to the layout of Races0 and to running with Right held throughout.
        // Each jump waits until she is past the mark and on the ground, since a press in the air
        // would be lost.
        for (const double jumpAt : {1510.0, 5360.0, 9160.0, 10760.0, 14060.0, 18380.0, 21560.0, 27110.0}) {
            ASSERT_TRUE(until([&] { return hero().x > jumpAt && hero().onGround; }, 900));
            press("S", 12);
        }
        ASSERT_TRUE(until([] { return Main::pauseStatus == "finishRace"; }, 900));
        up("Right");
        ASSERT_TRUE(untilIn("Villa0-b"));
    }));

    // No level is started here: the game comes back to the hub from its save, and the best time
    // has to come from there too.
    launch();
    ASSERT_TRUE(untilIn("Villa0-b"));
    const double best = Main::localScores.best("Races0_Time");
    EXPECT_GT(best, 5);
    openTheHubsCabinet();
    EXPECT_EQ(cabinet().category().name, "Race");
    EXPECT_EQ(cabinet().child("row0")->part("itemTextTime").text(), Main::formatSeconds(best));
}

}  // namespace
}  // namespace inkstride
