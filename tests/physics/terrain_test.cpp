#include <gtest/gtest.h>

#include "runtime/core/random.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class Terrain : public testing::TestWithParam<double> {
protected:
    void addFloor(std::string_view layer = "ground") { world.addBox(layer, {-2000, 0, 4000, 200}); }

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
        EXPECT_NEAR(runner->x, left + 400, 1);
        EXPECT_NEAR(runner->y, -25, 1.1);

        bool sawLedge = false;
        world.run(40, [&] { sawLedge |= runner->onGround && runner->onLedge == 1; });
        EXPECT_TRUE(sawLedge);
        EXPECT_GT(runner->y, 100);
        world.removeBodies();
        left += 5000;
    }
}

// The air movement takes an angle of exactly 0 to mean that nothing was landed on.
TEST_P(Terrain, FlatGroundMeasuresASmallAngle) {
    addFloor();
    collision* runner = world.addRunner(0, -26);
    runner->moveUD = 4;
    EXPECT_TRUE(runner->CheckAllAir());
    EXPECT_NEAR(runner->wallRot, 0.0456, 0.0001);
    EXPECT_EQ(runner->lastGround, "ground");
}

TEST_P(Terrain, RunnersFollowSlopesUpAndDown) {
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
    EXPECT_GT(runner->x, 1300);
    EXPECT_NEAR(runner->y, -25, 1.1);
}

TEST_P(Terrain, AFastRunnerGoesRoundALoopForAsLongAsSheLikesAndASlowOneDropsOff) {
    constexpr double kRadius = 200;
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
            turned += collision::rotCompare(runner->wallRot, std::exchange(last, runner->wallRot));
        });
        EXPECT_GT(-turned * sign(speed), 25 * 360);
    }

    runner->fakeRL = 8;
    for (int i = 0; i < 400 && runner->onGround; ++i) world.step();
    EXPECT_FALSE(runner->onGround);
    EXPECT_GT(std::abs(runner->wallRot), 120);
}

TEST_P(Terrain, ALandingSticksBelowTheThresholdAndBouncesAboveIt) {
    addFloor();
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
    EXPECT_NEAR(runner->x, 300 - 15 - 3, 3);
    EXPECT_DOUBLE_EQ(ball->moveRL, -20);
}

TEST_P(Terrain, AJumpStopsAtACeilingButPassesUpThroughAPlatform) {
    addFloor();
    world.addBox("walls", {-100, -150, 200, 30});
    world.addBox("platforms", {400, -150, 200, 30});
    collision* underWall = standingRunner(0);
    collision* underPlatform = standingRunner(500);
    for (collision* jumper : {underWall, underPlatform}) jumper->fakeUD = jumper->moveUD = -30;

    double highest = 0;
    world.run(60, [&] { highest = std::min(highest, underWall->y); });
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
    EXPECT_DOUBLE_EQ(zipper->x, 60 * GetParam());
    EXPECT_EQ(zipper->Status, "ZipAir");

    EXPECT_TRUE(zipper->JustMove(0, 500));
    EXPECT_NEAR(zipper->y, -25, 1.1);
    EXPECT_EQ(zipper->nowSpeed(), 0);
}

// Cracks, spikes, slivers and solid masses in all three layers.
void addRoughTerrain(RandomStream& random) {
    std::vector<Point> ridge{{1500, 900}, {-1500, 900}};
    for (double x = -1500; x < 1500; x += random.between(1, 60)) ridge.push_back({x, random.between(0, 250)});
    PhysicsWorld::addPolygon("ground", ridge);
    for (int i = 0; i < 90; ++i) {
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
        const Point start{random.between(-1400, 1400), random.between(-700, 700)};
        collision* body = i % 2 ? world.addRunner(start.x, start.y) : world.addBall(start.x, start.y, 0.8);
        if (i % 4 == 0) body->Status = "Roll";
        if (i % 7 == 0) body->lastGround = "ground";
        body->moveRL = body->fakeRL = i % 9 == 0 ? 0 : random.between(-60, 60);
        body->moveUD = random.between(-60, 60);
        world.run(15);
        ASSERT_TRUE(std::isfinite(body->x + body->y + body->moveRL + body->moveUD + body->fakeRL + body->wallRot)) << i;
        world.removeBodies();
    }
}

TEST_P(Terrain, ABodyShutInByOtherLayersFindsNoSurface) {
    addFloor();
    world.addBox("platforms", {-500, -500, 1000, 520});
    collision* runner = world.addRunner(0, -25);
    EXPECT_FALSE(runner->getGroundRot(false, true));
    EXPECT_FALSE(runner->almostGround);
    EXPECT_FALSE(runner->findPlatPoint(900, -900));

    world.addBox("walls", {3000, -500, 500, 500});
    runner->moveTo(3250, -250);
    runner->moveRL = 30;
    EXPECT_FALSE(runner->CheckWalls(0, 0));
}

}  // namespace
}  // namespace inkstride
