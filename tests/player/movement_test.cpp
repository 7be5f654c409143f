/*
 * Drives the player through the fixture level "Gym" and checks jumps, ledges, walls, slopes,
 * landings and the camera's ground line. A test picks a station, which is a door number, and
 * standAt waits until she is idle there. From then on it either presses keys and lets the game
 * run, or sets fields such as moveUD and Status by hand and calls a single method for an exact
 * figure. Upward is negative throughout, so a rising player has a moveUD below zero.
 */
#include <cmath>

#include "player/char.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

// The doors of the fixture level "Gym".
enum Station { Flat, LedgeFoot, LedgeTop, Shaft, ThinShelf = 9 };

class Movement : public GameTest {
protected:
    void standAt(Station station) {
        start("Gym", station, "Custom");
        ASSERT_TRUE(untilState("Idle"));
    }
    static bool untilState(std::string_view state) {
        return until([&] { return hero().Status == state; });
    }
    static bool untilPose(std::string_view pose) {
        return until([&] { return hero().charClip->currentFrameLabel() == pose; });
    }

    // Jumps, and gives how far and how high she went.
    static Point jump(int heldFrames) {
        const Point from{hero().x, hero().y};
        double highest = from.y;
        down("S");
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(untilState("Jump"));
        for (int frame = 0; frame < 300 && hero().Status == "Jump"; ++frame) {
            // With 0 the key goes up at the first frame of the jump; kHeld lies beyond the 300
            // frames of the loop, so it stays down for the whole flight.
            if (frame == heldFrames) up("S");
            frames(1);
            highest = std::min(highest, hero().y);
        }
        up("S");
        return {hero().x - from.x, from.y - highest};
    }
    static constexpr int kHeld = 1000;
};

// Levels are built to these figures.
TEST_F(Movement, JumpsAsHighAndAsFarAsLevelsExpect) {
    standAt(Flat);
    EXPECT_NEAR(jump(kHeld).y, 173, 10);
    ASSERT_TRUE(untilState("Idle"));
    EXPECT_NEAR(jump(0).y, 60, 10);
    ASSERT_TRUE(untilState("Idle"));
    down("Right");
    EXPECT_NEAR(jump(kHeld).x, 346, 20);
    // Right is still held, so she lands running; the longer jump is measured at the full speed of
    // 20, where the one before set off from standing.
    ASSERT_TRUE(untilState("Run"));
    EXPECT_NEAR(hero().fakeRL, 20, 0.1);
    EXPECT_NEAR(jump(kHeld).x, 580, 25);
}

TEST_F(Movement, AJumpPressedJustAfterTheEdgeStillCounts) {
    standAt(LedgeTop);
    // Two ticks past the edge a press still launches her, four ticks past it does not; the status
    // is Jump in both cases, so the upward speed has to tell them apart.
    for (const auto& [ticksLate, jumps] : {std::pair{2, true}, {4, false}}) {
        hero().moveTo(4500, -250);
        ticks(30);
        down("Right");
        ASSERT_TRUE(untilState("Jump"));
        ticks(ticksLate);
        press("S");
        EXPECT_EQ(hero().moveUD < -10, jumps) << ticksLate;
        up("Right");
        ASSERT_TRUE(untilState("Idle"));
    }
}

// Without health she tumbles off the edge to her death, and a press just after it cannot take her back up.
TEST_F(Movement, OneWithoutHealthCannotJumpJustAfterTheEdge) {
    standAt(LedgeTop);
    hero().moveTo(4500, -250);
    ticks(30);
    hero().health = 0;
    down("Right");
    ASSERT_TRUE(untilState("Hurt"));
    ticks(1);
    press("S");
    EXPECT_NE(hero().Status, "Jump");
    EXPECT_GT(hero().moveUD, -10);
}

TEST_F(Movement, AJumpPressedJustBeforeLandingStillCounts) {
    standAt(Flat);
    for (const auto& [ticksEarly, jumps] : {std::pair{9, false}, {3, true}}) {
        press("S", 24);
        // A moveUD above 0 limits the wait to the way down, as the ground can be close at take-off
        // too.
        ASSERT_TRUE(until([ticks = ticksEarly] { return hero().moveUD > 0 && hero().hitGround <= ticks; }));
        down("S");
        ASSERT_TRUE(untilState("Land"));
        ticks(2);
        EXPECT_EQ(hero().Status == "Jump", jumps) << ticksEarly;
        up("S");
        ASSERT_TRUE(untilState("Idle"));
    }
}

TEST_F(Movement, ALedgeCaughtFromADistanceIsFaced) {
    standAt(LedgeFoot);
    hero().moveTo(3972, hero().y);
    hero().face(-1);
    down("S");
    ASSERT_TRUE(untilState("LedgeHang"));
    ticks(5);
    EXPECT_EQ(hero().Status, "LedgeHang");
    EXPECT_EQ(hero().scaleX, 1);
    // She is caught from 13 units away, 3972 to 3985, with her back to the ledge, and gets both
    // the position and the turn.
    EXPECT_NEAR(hero().x, 3985, 2);
    EXPECT_NEAR(hero().y, -190, 1.5);
}

TEST_F(Movement, AShelfTooThinToHangFromIsLetGo) {
    standAt(ThinShelf);
    Char& girl = hero();
    girl.Status = "Jump";
    girl.moveUD = 5;
    girl.moveTo(13275, -114);
    // Puts her 6 units higher one step ago, so the check sees a fall; the call must still leave
    // her state and place alone.
    girl.lastY = -120;
    girl.checkLedgeHang();
    EXPECT_EQ(girl.Status, "Jump");
    EXPECT_EQ(girl.x, 13275);
    EXPECT_EQ(girl.y, -114);
}

TEST_F(Movement, AGroundAttackNeverCarriesHerOverALedge) {
    standAt(LedgeTop);
    hero().moveTo(4540, hero().y);
    down("A");
    ticks(20);
    up("A");
    ASSERT_TRUE(until([] { return hero().subStatus == "Heavy1"; }));
    ASSERT_TRUE(until([] {
        // Checked on each step of the attack, so a brief slip over the edge would be caught even
        // if she came back.
        EXPECT_TRUE(hero().onGround) << hero().x;
        return hero().Status != "Pencil";
    }));
    EXPECT_EQ(hero().Status, "Idle");
    EXPECT_LT(hero().x, 4600);
}

TEST_F(Movement, ASingleWallCannotBeClimbed) {
    standAt(Shaft);
    down("Left");
    down("S");
    ASSERT_TRUE(untilPose("wallOn"));
    const double firstGrip = hero().y;
    up("S");
    ticks(1);
    down("S");
    ASSERT_TRUE(untilPose("wallJump"));
    ASSERT_TRUE(until([] { return hero().onWall == -1 || hero().onGround; }));
    // A larger y is lower down: coming back to the same wall costs height, so repeated wall jumps
    // cannot gain any.
    EXPECT_GT(hero().y, firstGrip);
}

TEST_F(Movement, AWallIsForgottenOnceSheHasLanded) {
    standAt(Shaft);
    down("Left");
    press("S", 10);
    ASSERT_TRUE(until([] { return hero().wasOnWall != 0; }));
    ASSERT_TRUE(until([] { return hero().onGround; }));
    up("Left");
    ASSERT_TRUE(untilState("Idle"));
    hero().moveTo(5140, hero().y);
    press("S", 2);
    frames(2);
    press("S", 2);
    EXPECT_EQ(hero().charClip->currentFrameLabel(), "normal");
}

TEST_F(Movement, LandingsFromATumbleUseOneFlagAtATime) {
    standAt(Flat);
    // Both flags are raised at once: the first landing uses up landQuick, the second landSlow, and
    // with neither left the third ends in GetUp.
    hero().landQuick = hero().landSlow = true;
    for (const char* recovery : {"LandQuick", "LandSlow", "GetUp"}) {
        hero().hurtChar(0, 0, 0, 0, 12);
        ASSERT_TRUE(untilState("Hurt"));
        ASSERT_TRUE(until([] { return hero().Status != "Hurt"; }));
        EXPECT_EQ(hero().Status, recovery);
        ASSERT_TRUE(untilState("Idle"));
    }
}

// Half rising between presses, without getting up, counts as a pump.
TEST_F(Movement, TheFifthPumpOfACrouchStartsTheDance) {
    standAt(Flat);
    const unsigned dancesBefore = Main::rockonsSession;
    down("Down");
    ASSERT_TRUE(untilState("Duck"));
    for (unsigned pump = 1; pump <= 6; ++pump) {
        ASSERT_TRUE(until([] { return hero().charClip->currentFrame() == 4; }));
        up("Down");
        ASSERT_TRUE(until([] { return hero().charClip->currentFrame() > 5; }));
        down("Down");
        ticks(1);
        // Pump 5 adds 1 and pump 6 adds 2. The test on pump > 4 also keeps the unsigned
        // subtraction from wrapping below zero.
        EXPECT_EQ(Main::rockonsSession, dancesBefore + (pump > 4 ? pump - 4 : 0)) << pump;
    }
    EXPECT_GT(hero().rockingOut, 10);
    EXPECT_EQ(hero().Status, "Duck");
}

TEST_F(Movement, StompsAndGrabsSurviveTheLossOfTheOtherBody) {
    standAt(Flat);
    const double startX = hero().x;
    hero().gotoBuffer = "Stomp";
    hero().coreSwitchAnim();
    EXPECT_EQ(hero().Status, "Jump");
    EXPECT_EQ(hero().charClip->className(), "CharJump");
    for (const char* state : {"Stomp", "Grabbed"}) {
        hero().Status = state;
        hero().myCollisions();
        EXPECT_NEAR(hero().x, startX, 1);
    }
}

TEST_F(Movement, SheFallsWhenWhatHeldHerIsGone) {
    standAt(Flat);
    const double floorY = hero().y;
    for (const char* state : {"Stomp", "Grabbed"}) {
        hero().moveTo(hero().x, floorY - 100);
        hero().Status = state;
        ticks(1);
        EXPECT_EQ(hero().Status, "Jump") << state;
        ASSERT_TRUE(untilState("Idle")) << state;
        EXPECT_NEAR(hero().y, floorY, 1) << state;
    }
}

TEST_F(Movement, OnATouchScreenHoldingDownKeepsAJumpPressUsed) {
    standAt(Flat);
    Char& girl = hero();
    struct Case {
        bool touch, down;
        double jumpHeld;
        bool used;
    };
    // Starting from a jumpHeld of 2 and the key marked down, three cases end at 5 with the key
    // released; with touch and down together both stay as they were.
    for (const auto& [touch, down, jumpHeld, used] :
         {Case{false, false, 5, false}, {false, true, 5, false}, {true, false, 5, false}, {true, true, 2, true}}) {
        Char::isTouchScreen = touch;
        girl.fakeJumpIsDown = false;
        girl.fakeDownIsDown = down;
        girl.jumpHeld = 2;
        girl.SisDown = true;
        girl.zonkyGravity();
        EXPECT_EQ(girl.jumpHeld, jumpHeld) << touch << down;
        EXPECT_EQ(girl.SisDown, used) << touch << down;
    }
    // isTouchScreen is static and would otherwise outlast this player.
    Char::isTouchScreen = false;
    girl.fakeDownIsDown = false;
}

TEST_F(Movement, OnALongDropTheGroundLineHoldsItsSpeedAtTheTopOfTheArc) {
    standAt(Flat);
    Char& girl = hero();
    // While she still rises at 1 the line's speed is halved, 3 to 1.5; at the top, with moveUD 0,
    // it stays 3.
    for (const auto& [rise, speed] : {std::pair{-1.0, 1.5}, {0.0, 3.0}}) {
        girl.moveTo(girl.x, -800);
        girl.moveRL = 0;
        girl.moveUD = rise;
        girl.FloatUp = 0;
        girl.groundY = girl.cameraY = -900;
        girl.groundYUD = 3;
        girl.predictGround();
        EXPECT_EQ(girl.groundYUD, speed) << rise;
    }
}

// Back on her feet far from where the camera's line was left (after a long fall, say), the line comes home
// without swinging past the floor.
TEST_F(Movement, AFarGroundLineSettlesOnTheFloorWithoutOvershooting) {
    standAt(Flat);
    Char& girl = hero();
    for (const double gap : {-3000.0, 1200.0, 3000.0}) {
        girl.groundY = girl.wallY + gap;
        girl.finishCamera();
        for (int tick = 0; tick < 30; ++tick) {
            ticks(1);
            ASSERT_TRUE(std::isfinite(girl.groundY)) << gap << " at tick " << tick;
            // Dividing by the gap makes 1 the start and 0 the floor from either side, and a
            // negative value means the line swung past. The -1e-3 forgives 3 units at a gap of
            // 3000.
            EXPECT_GE((girl.groundY - girl.wallY) / gap, -1e-3) << gap << " at tick " << tick;
        }
        EXPECT_NEAR(girl.groundY, girl.wallY, 1) << gap;
    }
}

TEST_F(Movement, OnlyTheNamedMovesLetHerActAgain) {
    standAt(Flat);
    struct Case {
        const char* move;
        int frame;
        bool free;
    };
    for (const auto& [move, frame, free] : {Case{"Medium1", 21, true},
                                            {"Medium2", 20, false},
                                            {"Medium3", 99, false},
                                            {"PokeDown", 17, true},
                                            {"Charge1", 99, false},
                                            {"Rising", 1, true}}) {
        EXPECT_EQ(hero().canMoveAgain(move, frame), free) << move;
    }
}

TEST_F(Movement, ASlopeCarriesHerToFortyAndNoFurther) {
    standAt(Flat);
    Char& girl = hero();
    girl.Status = "Run";
    girl.wantRL = 0;
    girl.wallRot = 60;  // a pull of 1.3 a tick
    // 38 + 1.3 is 39.3; 39.5 + 1.3 would be 40.8 and is cut to 40; -39.5 + 1.3 is -38.2, since the
    // pull works against her there.
    for (const auto& [before, after] : {std::pair{38.0, 39.3}, {39.5, 40.0}, {-39.5, -38.2}}) {
        girl.fakeRL = before;
        girl.slopeStuff(true);
        EXPECT_NEAR(girl.fakeRL, after, 0.01) << before;
    }
}

TEST_F(Movement, LeavingTheGroundFastAndRisingFloatsLonger) {
    standAt(Flat);
    Char& girl = hero();
    struct Case {
        double rise, speed, slope;
        unsigned floatTicks;
    };
    // Four is the figure without a rise or with little speed. Rising at speed 20 or 30 gives 6 on
    // this slope, and at 30 on the level 8.
    for (const auto& [rise, speed, slope, floatTicks] :
         {Case{0, 30, -30, 4}, {-5, 8, -30, 4}, {-5, 30, -30, 6}, {-5, 20, -30, 6}, {-5, 30, 0, 8}}) {
        girl.moveUD = rise;
        girl.fakeRL = speed;
        girl.wallRot = slope;
        girl.getRunningFloatUp();
        EXPECT_EQ(girl.FloatUp, floatTicks) << rise << " " << speed << " " << slope;
    }
}

TEST_F(Movement, TheMovementLoopWaitsForAStateToGiveItALevel) {
    standAt(Flat);
    Char& girl = hero();
    // Without a level in moveSound the fade starts nothing; a level of 0 is enough to start the
    // loop.
    girl.fadeInMoveSound("JumpWind", 0.05);
    EXPECT_FALSE(girl.currentSound);
    girl.moveSound = 0;
    girl.fadeInMoveSound("JumpWind", 0.05);
    EXPECT_TRUE(girl.currentSound);
    girl.stopMoveSound();
}

TEST_F(Movement, TheOpeningSceneWaitsForThePlayer) {
    standAt(Flat);
    hero().gotoBuffer = "SitIntro";
    ticks(100);
    // 100 ticks pass without the clip leaving its first frame; the key press is what sets it
    // going.
    EXPECT_EQ(hero().charClip->currentFrame(), 1);
    press("Right");
    EXPECT_TRUE(untilState("Idle"));
}

}  // namespace
}  // namespace inkstride
