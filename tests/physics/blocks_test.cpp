/*
 * Checks the movable and breakable blocks in a bare physics world: how they carry riders, stop
 * bodies, get pushed, squash, break and are drawn. Each test runs at step factors 0.5 and 1.0, so
 * its expectations have to hold for both. place() adds a block and pairs the blocks anew, bodies
 * are added through the world, and run() steps everything while a callback checks each step.
 * Blocks live in static arrays shared by the tests, so cases that loop clear them before the next
 * round.
 */
#include <gtest/gtest.h>

#include "gpu/gpu_effect.h"
#include "objects/gpu_interact.h"
#include "player/char.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class Blocks : public testing::TestWithParam<double> {
protected:
    static aWall* place(Record properties) {
        aWall* block = PhysicsWorld::place<aWall>(std::move(properties));
        // Pairing looks at the blocks that exist at this moment, so it is repeated after every
        // placement to take in the new one.
        aWall::pairBlocks();
        return block;
    }

    PhysicsWorld world{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(StepFactors, Blocks, testing::Values(0.5, 1.0));

TEST_P(Blocks, ARockingBlockCarriesItsRiderAndRestsAtEachTurn) {
    const aWall* block =
        place({{"status", "Rock"}, {"max", 3}, {"cruise", 100}, {"moveRot", 30}, {"pause", 30}, {"scaleX", 2}});
    collision* rider = world.addRunner(10, -90);
    world.run(10);
    // The rider does not walk, so any change in her offset would come from the block failing to
    // carry her.
    rider->fakeRL = 0;
    const double offset = rider->x - block->x;

    int stillSteps = 0;
    double lastX = block->x;
    // An ASSERT inside the callback ends only that call, not the whole test; the run goes on with
    // the failure recorded.
    world.run(120, [&] {
        ASSERT_TRUE(rider->wallGround);
        ASSERT_NEAR(rider->x - block->x, offset, 0.01);
        ASSERT_NEAR(rider->y - block->y, -76, 0.01);
        // exchange() stores the new x and returns the one before, so this counts the steps in
        // which the block did not move. The pause of 30 shows up as 31 of them.
        stillSteps += std::exchange(lastX, block->x) == block->x;
    });
    EXPECT_EQ(stillSteps, 31);
    EXPECT_LT(block->moveRL, 0);
}

TEST_P(Blocks, EveryKindCarriesItsRiderOnItsTop) {
    const Record kinds[] = {
        {{"status", "Push"}, {"max", 0}},     {{"status", "Rock"}, {"max", 4}, {"moveRot", -60}, {"springY", 100}},
        {{"status", "Mushy"}, {"scaleX", 2}}, {{"status", "Breakable"}},
        {{"status", "Gate"}, {"scaleX", 3}},
    };
    for (const Record& kind : kinds) {
        SCOPED_TRACE(toJson(kind));
        aWall* block = place(kind);
        collision* rider = world.addRunner(10, -80);
        world.run(6);
        ASSERT_EQ(rider->aWallOn, block);
        // A push block does not move by itself, so it is given a speed here; the other kinds keep
        // the speed they have.
        block->fakeRL = block->Status == "Push" ? 3 : block->fakeRL;
        rider->fakeRL = 0;
        world.step();
        // A soft block widens as it squashes: the rider keeps her place on its unscaled top.
        const auto place = [&] { return (rider->x - block->x - rider->isWide) / block->scalex; };
        const double offset = place();
        world.run(40, [&] {
            rider->fakeRL = 0;
            ASSERT_TRUE(rider->wallGround);
            // Uses the block's present isTall, so the rider must follow the top of a soft block
            // down as it is squashed.
            ASSERT_NEAR(rider->y, block->y - block->isTall - 26, 0.01);
            ASSERT_NEAR(place(), offset, 0.01);
        });
        // Every kind is placed at the same spot, so the last block and its rider have to go before
        // the next arrive.
        aWall::clearAllWalls();
        world.removeBodies();
    }
}

// Each block is culled by its own half width across and its own half height up and down.
TEST_P(Blocks, TheQuickTestSeesOnlyBlocksNearTheView) {
    // A block counts up to 200 beyond the view. The first is 20 wide, so with a view of 400 it is
    // seen at 609 and no longer at 611. Its other side is made large on purpose: mixing up the two
    // half sizes would let the far one in.
    const std::pair<Record, bool> cases[] = {
        {{{"x", 400 + 10 + 199}, {"scaleX", 0.2}, {"scaleY", 10}}, true},
        {{{"x", 400 + 10 + 201}, {"scaleX", 0.2}, {"scaleY", 10}}, false},
        {{{"y", -(250 + 5 + 199)}, {"scaleX", 20}, {"scaleY", 0.1}}, true},
        {{{"y", -(250 + 5 + 201)}, {"scaleX", 20}, {"scaleY", 0.1}}, false},
    };
    for (const auto& [record, seen] : cases) {
        SCOPED_TRACE(toJson(record));
        Record gate = record;
        gate.set("status", "Gate");
        const aWall* block = place(gate);
        aWall::checkRelevant(0, 0, 400, 250);
        EXPECT_EQ(aWall::quickCheckWalls(block->x, block->y, 0, 0), seen);
        EXPECT_FALSE(aWall::quickCheckWalls(block->x, block->y, 0, 1));
        aWall::clearAllWalls();
    }
    place({{"status", "Gate"}, {"outline", true}});  // not solid, yet counted
    aWall::fillRelevant();
    // The third argument widens the query sideways. From -60, a reach of 11 gets to -49 and is
    // inside the block, while 10 only touches the edge at -50, which does not count. It does not
    // help vertically, so y 50 misses as well.
    EXPECT_TRUE(aWall::quickCheckWalls(-60, 49, 11, 0));
    EXPECT_FALSE(aWall::quickCheckWalls(-60, 49, 10, 0));
    EXPECT_FALSE(aWall::quickCheckWalls(0, 50, 10, 0));
}

TEST_P(Blocks, TheStampFrameFollowsArtLabelLookKindAndWorld) {
    // The rows show which property wins. ID 3 gives frame 4, one past the ID, for a breakable
    // block or a rock in World 1, but a gate or push block with the same ID keeps its own frame. A
    // known smokeLabel beats `hide`, and an unknown one falls back to the ordinary frame 18.
    const FrameCase cases[] = {
        {{{"status", "Rock"}, {"ID", 3}, {"fromTemp", true}, {"hide", true}}, "World 4", "Level1-a", 4},
        {{{"status", "Rock"}, {"smokeLabel", "lava1"}, {"hide", true}}, "World 4", "Level1-a", 22},
        {{{"status", "Rock"}, {"smokeLabel", "lava9"}}, "World 4", "Level1-a", 18},
        {{{"status", "Rock"}, {"hide", true}, {"outline", true}}, "World 4", "Level1-a", 18},
        {{{"status", "Breakable"}, {"outline", true}}, "World 4", "Level1-a", 9},
        {{{"status", "Breakable"}, {"ID", 3}}, "World 4", "Level1-a", 4},
        {{{"status", "Gate"}, {"ID", 3}}, "World 1", "Level1", 11},
        {{{"status", "Mushy"}}, "World 4", "Bonus2", 17},
        {{{"status", "Mushy"}}, "World 1", "Level1", 15},
        {{{"status", "Rock"}, {"ID", 3}}, "World 1", "Level1", 4},
        {{{"status", "Push"}, {"ID", 3}}, "World 4", "Level1-a", 15},
    };
    for (const FrameCase& given : cases) {
        SCOPED_TRACE(toJson(given.record));
        // The level is entered first because the same kind has different frames in different
        // worlds: a mushy block is 17 in World 4 and 15 in World 1.
        given.enterLevel();
        EXPECT_EQ(place(given.record)->stampFrame(), given.frame);
        aWall::clearAllWalls();
    }
}

TEST_P(Blocks, PushBlocksOfAGroupAreBuddiesAndTravelOnlyAsFarAsTheyMay) {
    aWall::clearAllWalls();
    // These use PhysicsWorld::place directly, so that pairing runs once with all three blocks
    // present.
    const aWall* first = PhysicsWorld::place<aWall>({{"status", "Push"}, {"pairID", 4}});
    const aWall* second = PhysicsWorld::place<aWall>({{"status", "Push"}, {"pairID", 4}, {"max", 0}, {"x", 500}});
    const aWall* alone = PhysicsWorld::place<aWall>({{"status", "Push"}, {"pairID", 5}, {"max", 200}, {"x", 1000}});
    aWall::pairBlocks();
    ASSERT_EQ(first->blockBuddies.size(), 1u);
    EXPECT_EQ(first->blockBuddies.front(), second);
    EXPECT_EQ(second->blockBuddies.front(), first);
    EXPECT_TRUE(alone->blockBuddies.empty());
    // A missing max and a max of 0 differ: without one the block may not travel at all, while an
    // explicit 0 becomes 10000. Other values are kept, like the 200.
    EXPECT_EQ(first->maxDist, 0);
    EXPECT_EQ(second->maxDist, 10000);
    EXPECT_EQ(alone->maxDist, 200);

    const aWall* still = PhysicsWorld::place<aWall>({{"status", "Rock"}, {"max", 0.9}, {"moveRot", 0}, {"x", -1000}});
    world.run(30);
    EXPECT_EQ(still->x, -1000);
    aWall::clearAllWalls();
}

TEST_P(Blocks, SidesAndUndersidesAreSolidAndTheHigherTopWins) {
    place({{"status", "Gate"}});
    // This top is 4 lower than its neighbour's, and the runner at x 50 comes down on the seam
    // between them. She must stand at -76, which is 50 for the higher block and 26 for herself.
    place({{"status", "Gate"}, {"x", 100}, {"y", 4}});
    collision* fromAbove = world.addRunner(50, -200);
    collision* fromBelow = world.addRunner(0, 150);
    collision* fromSide = world.addBall(-100, -20, 0.5);
    fromBelow->moveUD = -30;
    fromSide->moveRL = 20;

    double highest = fromBelow->y;
    world.run(20, [&] { highest = std::min(highest, fromBelow->y); });
    EXPECT_EQ(fromAbove->y, -76);
    EXPECT_NEAR(highest, 77, 1);
    // The ball was made with a bounce of 0.5, so a speed of 20 into the side comes back as -10.
    EXPECT_EQ(fromSide->moveRL, -10);
}

TEST_P(Blocks, APushedBlockTakesItsBuddyAlongAndStopsAtAWall) {
    world.addBox("ground", {-1000, 50, 2000, 100});
    world.addBox("walls", {300, -300, 50, 350});
    const aWall* block = PhysicsWorld::place<aWall>({{"status", "Push"}, {"max", 0}, {"pairID", 1}});
    const aWall* buddy = place({{"status", "Push"}, {"max", 0}, {"pairID", 1}, {"y", -100}});
    collision* pusher = world.addRunner(-100, 20);
    pusher->wantRL = 1;
    world.run(200, [&] {
        // The speed is set again at every step, because contact with the block would otherwise
        // wear it down.
        pusher->fakeRL = 6;
        ASSERT_LT(block->x + block->isWide, 300);
    });
    // The wall's face is at 300 and the block's half width is 50, so its centre can come no
    // further than 250.
    EXPECT_NEAR(block->x, 245, 5);
    EXPECT_NEAR(buddy->x, block->x, 3);
    EXPECT_NEAR(pusher->x, block->x - 64.5, 3);
}

TEST_P(Blocks, AMushyBlockSquashesUnderItsRiderAndSpringsBack) {
    const aWall* block = place({{"status", "Mushy"}});
    collision* rider = world.addRunner(0, -200);
    double flattest = block->isTall;
    world.run(200, [&] {
        flattest = std::min(flattest, block->isTall);
        // The block may give by at most 15 in either direction, which also limits the rebound.
        // That it gives at all is checked after the run.
        ASSERT_NEAR(block->isTall, 50, 15);
    });
    EXPECT_LT(flattest, 49);
    EXPECT_NEAR(rider->y, -block->isTall - 26, 0.01);

    world.removeBodies();
    world.run(200);
    EXPECT_NEAR(block->isTall, 50, 0.01);
}

TEST_P(Blocks, TheHeroCatchesALedgeUnlessSheHoldsDown) {
    const aWall* block = place({{"status", "Gate"}});
    for (const bool holdsDown : {true, false}) {
        Char* hero = make<Char>(0);
        hero->Status = "Jump";
        hero->fakeDownIsDown = holdsDown;
        hero->moveTo(-75, -20);
        // Together with y at -20 this describes a fall of 10 in the last step, the same as the
        // downward speed passed below.
        hero->lastY = -30;
        EXPECT_EQ(aWall::WallCollision(hero->x, hero->y, 0, 10, hero, false), !holdsDown);
        if (holdsDown) continue;
        EXPECT_EQ(hero->Status, "LedgeHang");
        EXPECT_EQ(hero->aWallOn, block);
        // She is drawn in from -75 to -65, 15 from the block's side at -50, and keeps her height.
        EXPECT_EQ((Point{hero->x, hero->y}), (Point{-65, -20}));
    }
}

TEST_P(Blocks, NeighboursBreakInOneStepAndDropTheirRider) {
    aWall* first = place({{"status", "Breakable"}});
    aWall* second = place({{"status", "Breakable"}, {"x", 100}});
    collision* rider = world.addRunner(0, -80);
    world.run(5);
    ASSERT_EQ(rider->aWallOn, first);

    Char* hero = make<Char>(0);
    for (aWall* block : {first, second}) block->currentGetAttacked({.attacker = hero, .move = "Swipe", .charge = 30});
    EXPECT_EQ(hero->hitPause, 4u);
    // The hits make effects of their own, which are cleared so that the later count holds only
    // what the breaking adds.
    GpuEffect::clearAllEffects();
    // Both blocks outlast three more units of time and then go in the same step, so neither is
    // left standing for a moment without the other.
    world.run(3);
    EXPECT_EQ(aWall::WallArray.size(), 2u);
    world.step();
    EXPECT_TRUE(aWall::WallArray.empty());
    EXPECT_TRUE(aWall::breakableArray.empty());
    // The pieces are spread over two arrays, so only their sum for both blocks is checked.
    EXPECT_EQ(GpuEffect::effectsArray.size() + GpuInteract::interactsArray.size(), 18u);

    world.run(10);
    EXPECT_FALSE(rider->aWallOn);
    EXPECT_GT(rider->y, 0);
}

TEST_P(Blocks, OnlyAFastDangerousBodyBreaksABlock) {
    // Both conditions are needed: 12 breaks the block and 8 is too slow, while a harmless body
    // does not break it even at 25.
    for (const auto& [speed, dangerous, breaks] : {std::tuple{12, true, true}, {8, true, false}, {25, false, false}}) {
        place({{"status", "Breakable"}});
        collision* ball = world.addBall(-70, -20, 0.5);
        ball->moveRL = speed;
        ball->canAggressor = dangerous;
        world.run(4);
        EXPECT_EQ(aWall::WallArray.empty(), breaks) << speed;
        aWall::clearAllWalls();
        world.removeBodies();
    }
}

TEST_P(Blocks, TwoShotsFillAnOutlineAndARemovedOneIsForgotten) {
    const aWall* block = place({{"status", "Rock"}, {"outline", true}, {"x", 300}, {"y", 30}});
    place({{"status", "noSuchMotion"}, {"outline", true}, {"x", -300}, {"removeID", 0}});
    // Angles run from straight down, so -90 degrees aims right. The block at (300, 30) lies at
    // about -84, far nearer to the aim than the one on the left, and its 30 of height makes the
    // answer differ from the aim itself.
    EXPECT_DOUBLE_EQ(aWall::findClosestCast(0, 0, -kPi / 2, 0), -std::atan2(300, 30));
    world.step();

    // Only the block that was given removeID 0 goes. The other has none, which must not be read as
    // 0.
    aWall::clearByID(0);
    EXPECT_FALSE(aWall::checkOutlines(-300, 0, 5, 5, 0));
    EXPECT_TRUE(aWall::checkOutlines(300, 0, 5, 5, 0));
    // The first shot leaves one more to go. The second brings downTime to 0, which takes the block
    // off the list of outlines and sets the progress flag.
    EXPECT_EQ(block->downTime, 1);
    EXPECT_TRUE(aWall::checkOutlines(300, 0, 5, 5, 0));
    EXPECT_EQ(block->downTime, 0);
    EXPECT_TRUE(aWall::outlineArray.empty());
    EXPECT_TRUE(Main::world4Progress.flag("messageOutline"));
}

}  // namespace
}  // namespace inkstride
