/*
 * Drops, throws and runs bodies against boxes, polygons and seeded random terrain, and checks
 * where they stop, which layer they record and what speed is left. Each test runs at step factors
 * 0.5 and 1, so a distance expected of a single move is scaled by GetParam(), while one covered
 * over many ticks is not. y grows downwards, and a runner's centre rests about 25 above her floor.
 * Some tests let the world step the bodies; others set the speeds and call one collision method,
 * to see a single result. The two random tests ask only that all values stay finite.
 */
#include <gtest/gtest.h>

#include "runtime/core/random.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class Terrain : public testing::TestWithParam<double> {
protected:
    void addFloor(std::string_view layer = "ground") { world.addBox(layer, {-2000, 0, 4000, 200}); }

    // Starts her centre 30 above the floor, about 5 higher than it rests, and gives her ten ticks
    // to settle. The check is an EXPECT because an ASSERT returns without a value, which a
    // function with a result cannot do.
    collision* standingRunner(double x, double floorY = 0) {
        collision* runner = world.addRunner(x, floorY - 30);
        world.run(10);
        EXPECT_TRUE(runner->onGround);
        return runner;
    }

    PhysicsWorld world{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(StepFactors, Terrain, testing::Values(0.5, 1.0));

TEST_P(Terrain, BodiesLandOnEachLayerRunAlongItAndFallOffItsEnd) {
    double left = 0;
    for (const char* layer : {"ground", "walls", "platforms"}) {
        SCOPED_TRACE(layer);
        world.addBox(layer, {left, 0, 600, 30});
        collision* runner = world.addRunner(left + 100, -200);
        world.run(30);
        runner->fakeRL = 10;
        world.run(30);
        EXPECT_EQ(runner->lastGround, layer);
        // She landed at left + 100 and ran 30 ticks at 10, which is 300 further.
        EXPECT_NEAR(runner->x, left + 400, 1);
        EXPECT_NEAR(runner->y, -25, 1.1);

        bool sawLedge = false;
        // The edge is 200 ahead, about 20 ticks away, so the rest of the 40 are spent falling. The
        // ledge shows only for a while on the way, hence the |= over the whole run.
        world.run(40, [&] { sawLedge |= runner->onGround && runner->onLedge == 1; });
        EXPECT_TRUE(sawLedge);
        EXPECT_GT(runner->y, 100);
        world.removeBodies();
        // Puts the next box far from the last, so a body falling off one cannot meet another.
        left += 5000;
    }
}

// The air movement takes an angle of exactly 0 to mean that nothing was landed on.
TEST_P(Terrain, FlatGroundMeasuresASmallAngle) {
    addFloor();
    // Her feet start 1 above the floor, so even the half step, which moves her down by 2, crosses
    // it.
    collision* runner = world.addRunner(0, -26);
    runner->moveUD = 4;
    EXPECT_TRUE(runner->CheckAllAir());
    EXPECT_NEAR(runner->wallRot, 0.0456, 0.0001);
    EXPECT_EQ(runner->lastGround, "ground");
}

TEST_P(Terrain, RunnersFollowSlopesUpAndDown) {
    // Both slopes rise 300 over 520, which is 30 degrees; going up counts as negative. The angle
    // is checked only 100 or more away from the corners, where her samples could take in two
    // slopes.
    world.addPolygon("ground",
                     {{-500, 0}, {0, 0}, {520, -300}, {720, -300}, {1240, 0}, {2000, 0}, {2000, 99}, {-500, 99}});
    collision* runner = standingRunner(-200);
    runner->fakeRL = 8;
    world.run(220, [&] {
        ASSERT_TRUE(runner->onGround) << runner->x;
        if (runner->x > 100 && runner->x < 400) {
            EXPECT_NEAR(runner->wallRot, -30, 6);
        }
        if (runner->x > 900 && runner->x < 1100) {
            EXPECT_NEAR(runner->wallRot, 30, 6);
        }
    });
    // 220 ticks at 8 make 1760 along the surface. Each slope is 600 long but only 520 wide, so she
    // gets 1600 to the right, from -200 to about 1400.
    EXPECT_GT(runner->x, 1300);
    EXPECT_NEAR(runner->y, -25, 1.1);
}

TEST_P(Terrain, AFastRunnerGoesRoundALoopForAsLongAsSheLikesAndASlowOneDropsOff) {
    constexpr double kRadius = 200;
    // The outline goes round a square and then round a circle inside it, so the ground is what
    // lies between them and she runs on the inner side. Steps of 3 degrees make edges about 10
    // long that stray less than 0.1 from the true circle.
    std::vector<Point> ring{{0, 400}, {400, 400}, {400, -400}, {-400, -400}, {-400, 400}, {0, 400}};
    for (int degrees = 0; degrees <= 360; degrees += 3) {
        ring.push_back({collision::rotX(kRadius, 180 + degrees), collision::rotY(kRadius, 180 + degrees)});
    }
    world.addPolygon("ground", ring);
    collision* runner = standingRunner(0, kRadius);

    for (const double speed : {25, -25}) {
        runner->fakeRL = speed;
        double turned = 0;
        double last = runner->wallRot;
        world.run(1200, [&] {
            ASSERT_TRUE(runner->onGround);
            ASSERT_NEAR(std::hypot(runner->x, runner->y), kRadius - 25, 3);
            // exchange hands over the previous angle and stores the new one. Summing the small
            // differences counts full turns, which the angle alone cannot show.
            turned += collision::rotCompare(runner->wallRot, std::exchange(last, runner->wallRot));
        });
        // Her centre runs a circle of radius 175, about 1100 round. 1200 ticks at 25 make 30000,
        // or some 27 laps, so 25 leaves a margin. Running right lowers the angle, hence the minus
        // sign.
        EXPECT_GT(-turned * sign(speed), 25 * 360);
    }

    runner->fakeRL = 8;
    // 400 steps are only a limit in case she never drops; the check after the loop tells the two
    // endings apart.
    for (int i = 0; i < 400 && runner->onGround; ++i) world.step();
    EXPECT_FALSE(runner->onGround);
    // 180 is upside down, so she has to let go on the upper part of the ring and not on its side.
    EXPECT_GT(std::abs(runner->wallRot), 120);
}

TEST_P(Terrain, ALandingSticksBelowTheThresholdAndBouncesAboveIt) {
    addFloor();
    // The ball's bounce is 0.5: an impact of 8 is swallowed whole, while 12 comes back as -6.
    // CheckAllAir answers true only for the one that stays down.
    for (const auto& [impact, rebound] : {std::pair{8.0, 0.0}, {12.0, -6.0}}) {
        collision* ball = world.addBall(0, -16, 0.5);
        ball->moveUD = impact;
        EXPECT_EQ(ball->CheckAllAir(), rebound == 0);
        EXPECT_NEAR(ball->landSpeed, impact, 0.01);
        EXPECT_NEAR(ball->moveUD, rebound, 0.02);
    }
}

TEST_P(Terrain, OnlyAShallowLandingKeepsItsWholeSpeed) {
    addFloor();
    // At 30 degrees all 12 goes into the run; at 40 only the level part is kept, 12 * cos 40,
    // about 9.2. The limit lies somewhere between the two.
    for (const auto& [degrees, kept] : {std::pair{30.0, 12.0}, {40.0, 12 * std::cos(40 * quickRadian)}}) {
        collision* runner = world.addRunner(0, -26);
        runner->moveRL = 12 * std::cos(degrees * quickRadian);
        runner->moveUD = 12 * std::sin(degrees * quickRadian);
        EXPECT_TRUE(runner->CheckAllAir());
        EXPECT_NEAR(runner->fakeRL, kept, 0.02);
    }
}

TEST_P(Terrain, WallsStopRunnersAndTurnBalls) {
    addFloor();
    world.addBox("walls", {300, -500, 30, 500});
    collision* runner = standingRunner(0);
    runner->fakeRL = 40;
    collision* ball = world.addBall(200, -400, 0.5);
    ball->moveRL = 40;
    world.run(12);
    EXPECT_EQ(runner->onWall, 1);
    EXPECT_EQ(runner->fakeRL, 0);
    // The wall's face is at 300 and her side is 15 from her centre; the rest allows for a gap of
    // up to 6.
    EXPECT_NEAR(runner->x, 300 - 15 - 3, 3);
    // The ball turns round with half its speed, 40 * -0.5.
    EXPECT_DOUBLE_EQ(ball->moveRL, -20);
}

TEST_P(Terrain, AJumpStopsAtACeilingButPassesUpThroughAPlatform) {
    addFloor();
    world.addBox("walls", {-100, -150, 200, 30});
    world.addBox("platforms", {400, -150, 200, 30});
    collision* underWall = standingRunner(0);
    collision* underPlatform = standingRunner(500);
    // The speed is set for the ground movement and for the air movement, since she starts the jump
    // standing.
    for (collision* jumper : {underWall, underPlatform}) jumper->fakeUD = jumper->moveUD = -30;

    double highest = 0;
    // The peak has to be caught during the run, because by its end she is back on the floor.
    world.run(60, [&] { highest = std::min(highest, underWall->y); });
    // The ceiling's underside is at -150 + 30 = -120, and her head is 25 above her centre. The
    // platform has its top at -150, so she ends on it at -175.
    EXPECT_NEAR(highest, -120 + 25, 1.1);
    EXPECT_EQ(underWall->FloatUp, 1u);
    EXPECT_EQ(underWall->lastGround, "ground");
    EXPECT_NEAR(underPlatform->y, -175, 1.1);
    EXPECT_EQ(underPlatform->lastGround, "platforms");
}

TEST_P(Terrain, AZipCoversSixTimesItsSpeedAndJustMoveStopsAtTheFloor) {
    addFloor();
    collision* zipper = world.addRunner(0, -300);
    zipper->Status = "Zip";
    zipper->moveRL = 10;
    EXPECT_FALSE(zipper->CheckAllZip());
    // 6 * 10 is 60 at the full step and 30 at the half step. Having met nothing, the zip goes over
    // to ZipAir.
    EXPECT_DOUBLE_EQ(zipper->x, 60 * GetParam());
    EXPECT_EQ(zipper->Status, "ZipAir");

    // 500 down from -300 would end at 200; the floor stops her at -25 and takes all her speed.
    EXPECT_TRUE(zipper->JustMove(0, 500));
    EXPECT_NEAR(zipper->y, -25, 1.1);
    EXPECT_EQ(zipper->nowSpeed(), 0);
}

// Placing a body keeps what it knew: one already on the ground is moved through everything.
TEST_P(Terrain, JustMoveTestsNothingForABodyAlreadyOnTheGround) {
    addFloor();
    collision* body = world.addRunner(0, -300);
    body->onGround = true;
    EXPECT_TRUE(body->JustMove(30, 500));
    EXPECT_NEAR(body->x, 30, 1e-9);
    EXPECT_NEAR(body->y, 200, 1e-9);
}

// Cracks, spikes, slivers and solid masses in all three layers.
void addRoughTerrain(RandomStream& random) {
    // Two deep corners close the ridge from below. The teeth then run from left to right, 1 to 60
    // apart and up to 250 high.
    std::vector<Point> ridge{{1500, 900}, {-1500, 900}};
    for (double x = -1500; x < 1500; x += random.between(1, 60)) ridge.push_back({x, random.between(0, 250)});
    PhysicsWorld::addPolygon("ground", ridge);
    for (int i = 0; i < 90; ++i) {
        // The choices repeat every 3, 2 and 5 shapes, which share no factor, so 90 shapes hold
        // each mix of layer, thickness and level or turned side. Odd ones are slivers down to 0.2
        // thick, even ones masses of 20 to 300.
        const char* layer = std::array{"ground", "walls", "platforms"}[i % 3];
        const Point corner{random.between(-1400, 1400), random.between(-700, 300)};
        const double length = random.between(5, 400);
        const double thickness = i % 2 ? random.between(0.2, 4) : random.between(20, 300);
        const Point along = Matrix::turning(i % 5 < 2 ? 0 : random.between(0, kPi)).apply(Point{1, 0});
        const Point across = Point{-along.y, along.x} * thickness;
        PhysicsWorld::addPolygon(layer,
                                 {corner, corner + along * length, corner + along * length + across, corner + across});
    }
}

TEST_P(Terrain, ThrowsIntoRoughTerrainEndWithFiniteValues) {
    RandomStream random(7);
    addRoughTerrain(random);
    for (int i = 0; i < 2000; ++i) {
        // Values in braces are evaluated from left to right, so the fixed seed gives the same
        // throws at each run, and the index printed on failure is enough to find one again.
        const Point start{random.between(-1400, 1400), random.between(-700, 700)};
        collision* body = i % 2 ? world.addRunner(start.x, start.y) : world.addBall(start.x, start.y, 0.8);
        // A multiple of 4 is even, so only balls get to roll. The other strides mix in bodies that
        // claim to come from the ground, and bodies without sideways speed.
        if (i % 4 == 0) body->Status = "Roll";
        if (i % 7 == 0) body->lastGround = "ground";
        body->moveRL = body->fakeRL = i % 9 == 0 ? 0 : random.between(-60, 60);
        body->moveUD = random.between(-60, 60);
        world.run(15);
        ASSERT_TRUE(std::isfinite(body->x + body->y + body->moveRL + body->moveUD + body->fakeRL + body->wallRot)) << i;
        world.removeBodies();
    }
}

// Counts the sub-steps of a move by where each one ended.
class CountedBody : public collision {
public:
    CountedBody() : collision(0) {}
    // Called at the end of each sub-step; answering false lets the move go on to the next one.
    bool checkAfterMove() override {
        ends.push_back(x);
        return false;
    }
    std::vector<double> ends;
};

TEST_P(Terrain, EachSubStepCoversLessThanFifteenPixels) {
    CountedBody& body = *make<CountedBody>();
    body.moveTo(0, -500);
    body.moveRL = 31;
    body.CheckAllAir();
    // 31 needs three parts of 10.33, since two would be 15.5 each. At the half step the move is
    // 15.5, so two parts of 7.75 do.
    const std::size_t subSteps = GetParam() == 1 ? 3 : 2;
    ASSERT_EQ(body.ends.size(), subSteps);
    EXPECT_NEAR(body.ends[0], 31 * GetParam() / subSteps, 1e-9);

    body.ends.clear();
    body.moveRL = 0;
    body.CheckAllAir();
    // A body at rest still gets one sub-step, so its surroundings are tested even when it does not
    // move.
    EXPECT_EQ(body.ends.size(), 1u);
}

TEST_P(Terrain, ARunnerClimbingFastIntoAWallIsLiftedAndLetGo) {
    world.addBox("walls", {18, -400, 100, 400});
    for (const auto& [degrees, climbing] : {std::pair{-45.0, true}, {-20.0, false}}) {
        SCOPED_TRACE(degrees);
        collision* runner = world.addRunner(0, -200);
        // No ground is there to measure, so the slope is given by hand, in degrees and in radians
        // alike.
        runner->wallRot = degrees;
        runner->wallAngle = degrees * quickRadian;
        runner->fakeRL = 10;
        // Where the move alone would take her. Taken before the call, so that the push out of the
        // wall can be read as the difference.
        const double movedX = runner->RLx(10) * GetParam();
        const double movedY = -200 + runner->RLy(10) * GetParam();
        EXPECT_FALSE(runner->CheckAllGrounds());
        EXPECT_EQ(runner->onWall, 1);
        const double pushedOut = movedX - runner->x;
        EXPECT_EQ(pushedOut, runner->tempRL);
        if (climbing) {
            EXPECT_GT(pushedOut, 0);
            // On the steep slope she is lifted by as much as she was pushed sideways and keeps her
            // speed; at 20 degrees the wall simply stops her.
            EXPECT_DOUBLE_EQ(runner->y, movedY - pushedOut);
            EXPECT_EQ(runner->fakeRL, 10);
        } else {
            EXPECT_EQ(runner->fakeRL, 0);
            EXPECT_EQ(runner->moveRL, 0);
        }
    }
}

// A block top is flat, so the air movement cannot tell it from nothing.
TEST_P(Terrain, ALandingOnABlockTopLeavesNoGroundKind) {
    world.addBox("walls", {-200, 0, 400, 100});
    collision* runner = world.addRunner(0, -27);
    runner->moveUD = 4;
    EXPECT_TRUE(runner->CheckAllAir());
    EXPECT_EQ(runner->lastGround, "nothing");
    EXPECT_NEAR(runner->y, -25, 1);
}

TEST_P(Terrain, AZipLandsOnlyOnGroundNearItsOwnAngle) {
    addFloor();
    for (const auto& [turned, lands] : {std::pair{50.0, false}, {40.0, true}}) {
        collision* zipper = world.addRunner(0, -27);
        zipper->Status = "ZipAir";
        zipper->rotation = turned;
        zipper->moveUD = 4;
        // The floor's angle is close to 0, so being turned by 40 is near enough and 50 is not. A
        // refused landing still sets onGround, but leaves the status and the rotation as they
        // were.
        EXPECT_EQ(zipper->CheckAllZip(), lands) << turned;
        EXPECT_TRUE(zipper->onGround);
        EXPECT_EQ(zipper->Status, lands ? "Zip" : "ZipAir");
        EXPECT_DOUBLE_EQ(zipper->rotation, lands ? zipper->wallRot : turned);
    }
}

TEST_P(Terrain, SideWallsCountOnlyWhenMetSidewaysAndWedgedBodiesStay) {
    world.addBox("walls", {100.5, -500, 30, 400});
    collision* body = world.addRunner(90, -200);
    // Her side, at 105, is 4.5 inside the wall to her right while she moves away from it. At 12
    // the wall is ignored; at 9 it still counts and pushes her 6 back, to 84.
    for (const auto& [speed, wall] : {std::pair{-12.0, 0}, {-9.0, 1}}) {
        body->moveTo(90, -200);
        body->onWall = 0;
        body->moveRL = speed;
        EXPECT_EQ(body->CheckWalls(speed, 0), wall == 1);
        EXPECT_EQ(body->onWall, wall);
    }
    EXPECT_EQ(body->x, 84);
    EXPECT_EQ(body->tempRL, 6);

    // The lowest probe, 10 above the feet, has sunk 2 into the wall's top by moving down.
    body->moveTo(90, -500 - 15 + 2);
    body->onWall = 0;
    body->moveRL = 5;
    // Having moved down by 3 explains being 2 deep, so the wall was met from above and does not
    // count. A move of 1 does not explain it, so the body came in from the side.
    EXPECT_FALSE(body->CheckWalls(5, 3));
    EXPECT_TRUE(body->CheckWalls(5, 1));

    world.addBox("walls", {1000, -500, 30, 400});
    world.addBox("walls", {1058, -500, 30, 400});
    // The gap is 28 wide, from 1030 to 1058, and the body 30, so both sides touch at once and
    // neither is reported. At 20 it stays where it is; at 21 it is set back by three tenths of its
    // speed, 6.3.
    for (const auto& [speed, movedTo] : {std::pair{20.0, 1044.0}, {21.0, 1044 - 3 * 2.1}}) {
        body->moveTo(1044, -200);
        body->onWall = 0;
        body->moveRL = speed;
        EXPECT_FALSE(body->CheckWalls(speed, 0));
        EXPECT_EQ(body->onWall, 0);
        EXPECT_NEAR(body->x, movedTo, 1e-5);
    }
}

TEST_P(Terrain, HeadsMeetCeilingsFromBelowAndFeelLowPassages) {
    constexpr double kUnderside = -100.5;
    world.addBox("walls", {-100, kUnderside - 200, 200, 200});
    collision* body = world.addRunner(0, 0);
    // The height is chosen so that her head is this far above the underside. 12 deep is not taken
    // for a ceiling met from below; 2 deep is, which sets her back under it and ends the rise.
    for (const auto& [into, hits] : {std::pair{12.0, false}, {2.0, true}}) {
        body->moveTo(0, kUnderside - into + 25);
        body->moveUD = -4;
        body->FloatUp = 9;
        EXPECT_EQ(body->CheckHeadWalls(), hits) << into;
    }
    EXPECT_NEAR(body->y, kUnderside + 25, 1);
    EXPECT_EQ(body->moveUD, 0);
    EXPECT_EQ(body->FloatUp, 1u);

    // Passages centred on y 0: 88 high, from -44 to 44, feels low, and 92 does not. Scaling x by
    // the height keeps the two 8000 apart.
    for (const auto& [height, low] : {std::pair{88.0, true}, {92.0, false}}) {
        const double at = 2000 * height;
        world.addBox("ground", {at - 100, -500, 200, 500 - height / 2});
        world.addBox("ground", {at - 100, height / 2, 200, 500});
        body->moveTo(at, 0);
        EXPECT_EQ(body->CheckHead(), low) << height;
    }
}

TEST_P(Terrain, APausedBodyTurnsAtAWallWithoutMoving) {
    world.addBox("walls", {18, -500, 30, 400});
    collision* ball = world.addBall(0, -200, 0.5);
    ball->moveRL = 10;
    ball->hitPause = 3;
    ball->CheckAllPaused();
    EXPECT_EQ(ball->x, 0);
    EXPECT_EQ(ball->onWall, 1);
    // The pause keeps the speed it came with in fakeRL, while moveRL already holds the rebound, 10
    // * -0.5.
    EXPECT_EQ(ball->fakeRL, 10);
    EXPECT_EQ(ball->moveRL, -5);
}

// A falling body takes the one-way layer only if its feet crossed the top within about two ticks of its speed.
TEST_P(Terrain, OneWayPlatformsHoldOnlyWhatCameDownOntoThem) {
    world.addBox("platforms", {-200, 0, 400, 40});
    collision* runner = world.addRunner(0, 0);
    // Depth is how far her feet are below the top. At speed 10 the reach is about 20, so 19 lands
    // and 25 does not; feet still above the top, or a body going up, do not land either.
    for (const auto& [speed, depth, lands] : {std::tuple{10.0, -3.0, false},
                                              {10.0, 3.0, true},
                                              {10.0, 19.0, true},
                                              {10.0, 25.0, false},
                                              {-1.0, 3.0, false}}) {
        SCOPED_TRACE(testing::Message() << speed << " at " << depth);
        runner->moveTo(0, depth - 25);
        runner->moveRL = 0;
        runner->moveUD = speed;
        // The same body serves all cases, so what the last one left behind is cleared before each
        // try.
        runner->lastGround = "nothing";
        runner->groundCompY = collision::kNoGroundYet;
        EXPECT_EQ(runner->CheckGroundPlatforms(false), lands);
        if (lands) {
            EXPECT_NEAR(runner->y, -25, 1);
            EXPECT_EQ(runner->lastGround, "platforms");
        }
    }
}

// Every kind of platform, block and ground piece, scattered over the rough terrain and through each other.
void addMovingGeometry(RandomStream& random) {
    const auto anywhere = [&] { return Record{{"x", random.between(-1400, 1400)}, {"y", random.between(-600, 300)}}; };
    // The place is taken by value, so the kind's fields are added to a copy. No kind names x or y,
    // so the random spot survives.
    const auto with = [](Record place, const Record& kind) {
        for (const auto& [key, value] : kind.entries()) place.set(key, value);
        return place;
    };
    const Record platforms[] = {
        {{"status", "Rock"}, {"maxRL", 6}, {"fakeDist", 200}, {"moveRot", 40}},
        {{"status", "Straight"}, {"maxRL", 9}, {"fakeDist", 300}, {"spring", 5}},
        {{"status", "Jump"}, {"maxRL", 15}, {"fakeDist", 10}, {"moveRot", -90}, {"wait", true}},
        {{"status", "OnRide"}, {"maxRL", 7}, {"fakeDist", 400}, {"moveRot", 180}},
        {{"status", "Circle"}, {"maxRL", 5}, {"fakeDist", 120}, {"sqY", 0.5}},
        {{"status", "Spin"}, {"maxRL", 4}, {"doubleSided", true}, {"isTall", 10}},
        {{"status", "Fall"}, {"wait", true}},
        {{"status", "Mushy"}, {"rotation", 20}},
        {{"status", "Still"}, {"rotation", 90}, {"doubleSided", true}},
        {{"status", "Still"}, {"property", "Spikes"}, {"scaleY", 0.7}},
        {{"status", "Still"}, {"property", "Hang"}, {"scaleX", 0.2}},
        {{"status", "Still"}, {"property", "LoopAssist"}, {"rotation", 70}},
        {{"status", "Still"}, {"bumper", 30}, {"dampen", 0.5}},
        {{"status", "Invisible"}, {"rotation", -130}, {"doubleSided", true}},
    };
    // The two Push kinds share pairID 1, so with three copies six blocks carry it.
    const Record blocks[] = {
        {{"status", "Push"}, {"max", 0}, {"pairID", 1}},
        {{"status", "Push"}, {"max", 300}, {"pairID", 1}, {"scaleY", 0.5}},
        {{"status", "Rock"}, {"max", 5}, {"cruise", 50}, {"moveRot", 60}, {"pause", 10}},
        {{"status", "Mushy"}, {"scaleX", 2}},
        {{"status", "Breakable"}, {"ID", 2}},
        {{"status", "Gate"}, {"outline", true}},
        {{"status", "Rock"}, {"max", 3}, {"hurt", true}},
    };
    const Record grounds[] = {
        {{"status", "Rotate"}, {"moveRot", 2}},
        {{"status", "Rock"}, {"moveRot", 3}},
        {{"status", "Stretch"}, {"springx", 30}, {"springy", -50}},
        {{"status", "Mushy"}},
        {{"status", "Wait"}, {"fall", true}},
        {{"status", "Wait"}, {"tip", true}},
        {{"status", "pillar1"}},
        {{"status", "pillar5"}},
        {{"status", "pillar7"}},
    };
    for (int copy = 0; copy < 3; ++copy) {
        for (const Record& kind : platforms) PhysicsWorld::place<aPlat>(with(anywhere(), kind));
        for (const Record& kind : blocks) PhysicsWorld::place<aWall>(with(anywhere(), kind));
        for (const Record& kind : grounds) PhysicsWorld::place<aGround>(with(anywhere(), kind));
    }
    // Both calls work on the blocks already placed, so they come after the loop.
    aWall::pairBlocks();
    aWall::fillRelevant();
}

TEST_P(Terrain, ThrowsAmongMovingGeometryEndWithFiniteValues) {
    RandomStream random(11);
    addRoughTerrain(random);
    addMovingGeometry(random);
    for (int i = 0; i < 1500; ++i) {
        const Point start{random.between(-1400, 1400), random.between(-700, 700)};
        collision* body = i % 2 ? world.addRunner(start.x, start.y) : world.addBall(start.x, start.y, 0.8);
        if (i % 4 == 0) body->Status = "Roll";
        if (i % 5 == 0) body->canAggressor = true;
        body->moveRL = body->fakeRL = i % 9 == 0 ? 0 : random.between(-60, 60);
        body->moveUD = random.between(-60, 60);
        // A body appears in the midst of the pieces, so the platforms are given its starting point
        // before the first tick.
        aPlat::resetplatSides(body->x, body->y, body);
        world.run(15);
        ASSERT_TRUE(std::isfinite(body->x + body->y + body->moveRL + body->moveUD + body->fakeRL + body->wallRot)) << i;
        world.removeBodies();
    }
    // The pieces keep moving through all the throws, so a bad value could also build up in them;
    // the stretched sizes are checked along with the positions.
    for (const aPlat* platform : aPlat::PlatArray) ASSERT_TRUE(std::isfinite(platform->x + platform->y));
    for (const aWall* block : aWall::WallArray) ASSERT_TRUE(std::isfinite(block->x + block->y + block->isTall));
    for (const aGround* piece : aGround::GroundArray) ASSERT_TRUE(std::isfinite(piece->x + piece->y + piece->scaleY));
}

TEST_P(Terrain, ABodyShutInByOtherLayersFindsNoSurface) {
    addFloor();
    // This box reaches from -500 to 20, so it covers the floor's top edge and her whole body.
    world.addBox("platforms", {-500, -500, 1000, 520});
    collision* runner = world.addRunner(0, -25);
    EXPECT_FALSE(runner->getGroundRot(false, true));
    EXPECT_FALSE(runner->almostGround);
    EXPECT_FALSE(runner->findPlatPoint(900, -900));

    world.addBox("walls", {3000, -500, 500, 500});
    // The middle of a 500 wide block is 250 from each side, so no edge is near enough to be pushed
    // out to.
    runner->moveTo(3250, -250);
    runner->moveRL = 30;
    EXPECT_FALSE(runner->CheckWalls(0, 0));

    // Buried far deeper than the finder backs off or lifts out: whether it was running or falling, it gives up.
    world.addBox("ground", {10000, -20000, 2000, 30000});
    // The recorded layer tells a body that was running from one that was falling. Both ways have
    // to end without a surface, and with a finite position.
    for (const char* before : {"ground", "nothing"}) {
        runner->moveTo(11000, 0);
        runner->lastGround = before;
        EXPECT_FALSE(runner->getGroundRot(true, true)) << before;
        EXPECT_TRUE(std::isfinite(runner->x + runner->y));
    }
}

}  // namespace
}  // namespace inkstride
