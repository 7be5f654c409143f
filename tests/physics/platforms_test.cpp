/*
 * Runs platforms in a stepped world and checks how they move, whom they carry or stop, which
 * picture they wear and what resets and teardowns leave behind. A test describes a platform as a
 * record, place builds it, and then either the world runs with a body nearby or PlatCollision is
 * asked directly about one position and speed. Every test runs at two step factors. Platforms, the
 * shared pressBlock and the background layers are static, so rows end with clear and the picture
 * tests release what they made.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gpu/gpu_backgrounds.h"
#include "player/char.h"
#include "runtime/sprites/image.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class Platforms : public testing::TestWithParam<double> {
protected:
    static aPlat* place(Record properties) { return PhysicsWorld::place<aPlat>(std::move(properties)); }

    // Removes bodies and platforms between rows of one test; the world itself stays.
    void clear() {
        world.removeBodies();
        aPlat::clearAllPlats();
    }

    PhysicsWorld world{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(StepFactors, Platforms, testing::Values(0.5, 1.0));

TEST_P(Platforms, EveryMotionCarriesItsRider) {
    const Record kinds[] = {
        {{"status", "Move"}, {"maxRL", 4}, {"fakeDist", 100}, {"moveRot", 30}},
        {{"status", "Straight"}, {"maxRL", 6}, {"spring", 10}, {"fakeDist", 900}, {"wait", true}},
        {{"status", "Jump"}, {"maxRL", 12}, {"spring", 900}, {"fakeDist", 30}, {"moveRot", -90}, {"wait", true}},
        {{"status", "OnRide"}, {"maxRL", 5}, {"fakeDist", 300}, {"moveRot", 90}},
        {{"status", "Circle"}, {"maxRL", 3}, {"fakeDist", 80}},
        {{"status", "Spin"}, {"maxRL", 1}},
        {{"status", "Fall"}, {"wait", true}},
        {{"status", "Mushy"}},
    };
    for (const Record& kind : kinds) {
        SCOPED_TRACE(kind.text("status"));
        aPlat* platform = place(kind);
        // The rider starts above the right half of the platform, so that a turning platform swings
        // it along. Ten ticks are enough to land, and the check after them stops the test if it
        // landed on nothing.
        collision* rider = world.addRunner(platform->x + 50, platform->y - 50);
        world.run(10);
        ASSERT_EQ(rider->aPlatOn, platform);

        const Point boarded{rider->x, rider->y};
        // Converts the rider's position into the platform's own frame with the transform of that
        // moment, so the result shows drift along or off the platform however it has moved.
        const auto onBoard = [&] { return platform->transform().inverted().apply(Point{rider->x, rider->y}); };
        const double along = onBoard().x;
        double furthest = 0;
        world.run(50, [&] {
            ASSERT_TRUE(rider->platGround);
            // The rider's centre must stay 25.5 above the platform's line at every check; the
            // tolerance of 0.01 leaves no room for lagging a step behind.
            ASSERT_NEAR(onBoard().y, -25.5, 0.01);
            furthest = std::max(furthest, (Point{rider->x, rider->y} - boarded).length());
        });
        EXPECT_GT(furthest, 5);
        // Along the platform the rider may drift by no more than its own fakeRL over 50 ticks,
        // plus 1 for rounding and landing.
        EXPECT_NEAR(onBoard().x, along, 50 * std::abs(rider->fakeRL) + 1);
        clear();
    }
}

TEST_P(Platforms, ARiderWhoLeavesKeepsThePlatformsSpeed) {
    place({{"status", "Rock"}, {"maxRL", 6}, {"fakeDist", 5000}});
    collision* rider = world.addRunner(0, -40);
    world.run(10);
    // The rider's own sideways speed is cleared and it is sent upwards, so whatever moveRL holds
    // after the step was taken over from the platform.
    rider->fakeRL = rider->moveRL = 0;
    rider->fakeUD = rider->moveUD = -20;
    world.step();
    EXPECT_FALSE(rider->aPlatOn);
    EXPECT_NEAR(rider->moveRL, 6, 1e-9);
    // No direction is pressed, so fakeRL gets 80 percent of the platform's 6, while moveRL above
    // gets all of it.
    EXPECT_NEAR(rider->fakeRL, 4.8, 1e-9);
}

TEST_P(Platforms, ItsRecordIsCorrectedWhereTheLevelKeepsIt) {
    for (const Record& given : {Record{{"status", "Move"}}, Record{{"status", "Move"}, {"fakeDist", -1}}}) {
        // The platform is built straight from a Placement and not through place, so the test keeps
        // the record and can see the corrections written back into it. A Move with a missing or
        // negative fakeDist becomes a Rock with distance 0.
        auto* record = make<Placement>(given);
        const aPlat* platform = make<aPlat>(*record);
        EXPECT_EQ(platform->Status, "Rock");
        EXPECT_EQ(record->text("status"), "Rock");
        EXPECT_EQ(record->number("fakeDist"), 0);
    }
}

// The placed x of a waiting platform is an offset from what starts it.
TEST_P(Platforms, AForcedStartPlacesItAndKeepsBodiesOffForTwentyTicks) {
    aPlat* platform = place({{"status", "Rock"}, {"maxRL", 2}, {"fakeDist", 50}, {"x", 40}, {"wait", true}});
    aPlat::forceAllWaits(300);
    // The placed 40 is added to the 300 passed in. Wait stays true after the forced start, so it
    // cannot be used to tell whether the platform has started.
    EXPECT_EQ(platform->x, 340);
    EXPECT_TRUE(platform->Wait);
    EXPECT_TRUE(platform->visible);

    collision* body = world.addRunner(0, 0);
    const auto lands = [&] {
        // The side is set before every probe, so the answer does not depend on what an earlier
        // probe or the run left there.
        body->platSide(platform->ID) = -100;
        return aPlat::PlatCollision(platform->x, platform->y - 20, 0, 5, body, false);
    };
    EXPECT_FALSE(lands());
    // After 19 ticks the platform still refuses the body and one more lets it land, which fixes
    // the delay at exactly 20 ticks for both step factors.
    world.run(19);
    EXPECT_FALSE(lands());
    world.run(1);
    EXPECT_TRUE(lands());
}

// The camera's landing prediction looks only at platforms near the view, on the hero's rail, that are not steep.
TEST_P(Platforms, TheLandingPredictionUsesOnlyNearbyShallowOnes) {
    const auto near = [&](Record record) {
        aPlat* platform = place(std::move(record));
        aPlat::checkRelevant(0, 0, 400, 250);
        // Counting to exactly 1 also fails if the platform is listed twice. Platforms from earlier
        // calls stay in place and do not matter, since only this pointer is counted.
        return std::ranges::count_if(aPlat::RelevantArray, [&](const aPlat* one) { return one == platform; }) == 1;
    };
    // The limit is the half view, plus the platform's half length of 100, plus 800: 1300 sideways
    // and 1150 up or down. The values lie 1 inside and 1 outside it.
    EXPECT_TRUE(near({{"x", 400 + 100 + 799}, {"y", 250 + 100 + 799}}));
    EXPECT_FALSE(near({{"x", 400 + 100 + 801}}));
    EXPECT_FALSE(near({{"y", -(250 + 100 + 801)}}));
    clear();

    Char* hero = make<Char>(0);
    // The first row is caught and each later row changes what should rule it out: rail, slope,
    // sideways distance or height. At x 120 the platform, 100 long to each side, begins at 20 and
    // misses the probe at 0.
    const std::pair<Record, bool> cases[] = {
        {{{"y", 40}}, true},
        {{{"y", 40}, {"onRail", 1}}, false},
        {{{"y", 40}, {"rotation", 86}}, false},
        {{{"y", 40}, {"x", 120}}, false},
        {{{"y", 60}}, false},
        {{{"y", -20}}, false},
    };
    for (const auto& [record, catches] : cases) {
        SCOPED_TRACE(toJson(record));
        // The 100 is a marker: it must reach the hero when the platform catches her, and her own 0
        // must stay otherwise.
        place(record)->predictOffsetY = 100;
        aPlat::fillRelevant();
        hero->predictOffsetY = 0;
        EXPECT_EQ(aPlat::quickCheckPlats(0, 50, 20, 17, 0, hero), catches);
        EXPECT_EQ(hero->predictOffsetY, catches ? 100 : 0);
        clear();
    }
}

// The art follows the property first, then the record, then the world and the level.
TEST_P(Platforms, ItsPictureComesFromTheFrameItsKindAndPlaceChoose) {
    GpuBackgrounds::addBackground(0);
    // Pictures are taken from one shared pressBlock, which has to exist before a platform is
    // placed. Its current frame afterwards tells which picture was chosen.
    aPlat::makePressBlock();
    // The order of choice shows where rows differ by one thing: doubleSided turns frame 4 into 9
    // in the same level, a Hang bar changes picture between scaleX 0.31 and 0.25, and smokeLabel
    // pirate0 gives 16 where Grind alone gives 8.
    const FrameCase cases[] = {
        {{{"property", "Grind"}}, "World 4", "Level1-a", 8},
        {{{"property", "Hang"}, {"scaleX", 0.31}}, "World 4", "Level1-a", 11},
        {{{"property", "Hang"}, {"scaleX", 0.25}}, "World 4", "Level1-a", 12},
        {{{"property", "Spikes"}}, "World 1", "Trans4", 10},
        {{{"property", "raceWall"}}, "World 4", "Level1-a", 14},
        {{{"doubleSided", true}}, "World 1", "Level4", 9},
        {{}, "World 1", "Level4", 4},
        {{}, "World 1", "Trans4", 7},
        {{}, "World 1", "Level1", 3},
        {{}, "World 4", "Level3", 2},
        {{}, "World 4", "Bonus2", 15},
        {{}, "World 4", "Level2-c", 16},
        {{}, "World 4", "Level1-a", 1},
        {{{"property", "Grind"}, {"smokeLabel", "pirate0"}}, "World 4", "Level1-a", 16},
    };
    for (const FrameCase& given : cases) {
        SCOPED_TRACE(toJson(given.record) + " " + given.level);
        given.enterLevel();
        const aPlat* platform = place(given.record);
        EXPECT_EQ(aPlat::pressBlock->currentFrame(), given.frame);
        // Frame 7 in Trans4 means no picture at all: the platform is invisible and has no child.
        // The Spikes row shares that level but keeps its picture.
        const bool hidden = std::string_view(given.level) == "Trans4" && given.frame == 7;
        EXPECT_EQ(platform->visible, !hidden);
        EXPECT_EQ(platform->numChildren(), hidden ? 0 : 1);
        EXPECT_EQ(platform->predictOffsetY, given.record.text("property") == "Hang" ? 100 : 0);
    }

    // A long platform on a small GPU is baked at a lower resolution and shown at its full length.
    GpuBackgrounds::constrained = true;
    Main::DirIt = "World 4";
    const aPlat* plank = place({{"scaleX", 25}});
    // The picture's unscaled width times the record's 25. The baked texture is only about 2000
    // wide, so the image's scaleX has to make up the difference.
    const double drawnWidth = aPlat::pressBlock->localBounds().width * 25;
    const auto& image = dynamic_cast<const gpu::Image&>(*plank->getChildAt(0));
    EXPECT_NEAR(image.texture.width(), 2000, 1);
    EXPECT_NEAR(image.texture.width() * image.scaleX, drawnWidth, 1);
    // The flag is static, so it is set back before other tests bake their pictures.
    GpuBackgrounds::constrained = false;
    aPlat::forgetPressBlock();
    clear();
    GpuBackgrounds::removeBackgrounds();
}

// A picture lies in front of its rail's art unless the record asks for it behind; spikes always lie in front, so
// that nothing drawn over them can hide what hurts.
TEST_P(Platforms, ItsPictureLiesInFrontOfItsRailsArtUnlessTheRecordSaysNot) {
    GpuBackgrounds::addBackground(0);
    aPlat::makePressBlock();
    const std::pair<Record, bool> cases[] = {
        {{}, true},
        {{{"front", false}}, false},
        {{{"property", "Spikes"}}, true},
        {{{"property", "Spikes"}, {"front", false}}, true},
        {{{"property", "Spikes"}, {"doubleSided", true}, {"front", false}}, true},
    };
    for (const auto& [record, inFront] : cases) {
        SCOPED_TRACE(toJson(record));
        const aPlat* platform = place(record);
        ASSERT_EQ(platform->numChildren(), 1);
        // Entry 0 of each list belongs to the rail on which these platforms stand. Only the first
        // non-spike row with front set to false is expected in the back list.
        const auto& layers = inFront ? GpuBackgrounds::BackgroundObjArray : GpuBackgrounds::BackContainerArray;
        EXPECT_EQ(platform->parent(), layers[0].get());
        clear();
    }
    aPlat::forgetPressBlock();
    GpuBackgrounds::removeBackgrounds();
}

TEST_P(Platforms, OnlyADoubleSidedOneStopsABodyFromBelow) {
    for (const bool doubleSided : {false, true}) {
        place({{"status", "Still"}, {"doubleSided", doubleSided}});
        collision* jumper = world.addRunner(0, 100);
        // The jumper starts 100 below and moves up at 30. It passes a one-sided platform and lands
        // on top of it, but under a double-sided one it stays below.
        jumper->moveUD = -30;
        world.run(40);
        EXPECT_EQ(jumper->onGround, !doubleSided);
        EXPECT_EQ(jumper->y > 0, doubleSided);
        clear();
    }
}

TEST_P(Platforms, RecordsChooseWhoIsHeld) {
    // The slopes 59 and 61 enclose the steepest angle that still holds a body. A platform turned
    // by 180 holds one only because this row is also double-sided.
    const std::pair<Record, bool> cases[] = {
        {{{"rotation", 59}}, true},
        {{{"rotation", 61}}, false},
        {{{"status", "Invisible"}}, true},
        {{{"onRail", 1}}, false},
        {{{"onlyChar", true}}, false},
        {{{"property", "Hang"}}, false},
        {{{"property", "LoopAssist"}}, false},
        {{{"rotation", 180}, {"doubleSided", true}}, true},
        {{{"property", "Spikes"}}, false},
        {{{"property", "Grind"}}, true},
    };
    for (const auto& [record, holds] : cases) {
        SCOPED_TRACE(toJson(record));
        place(record);
        collision* body = world.addRunner(0, -100);
        bool held = false;
        // One moment of standing is enough, so a platform that should not hold a body may not
        // catch it even briefly.
        world.run(20, [&] { held |= body->platGround; });
        EXPECT_EQ(held, holds);
        clear();
    }
}

TEST_P(Platforms, AnUprightOneIsAWallUntilTheRaceStarts) {
    aPlat* wall = place({{"rotation", -89.9}, {"scaleX", 5}, {"property", "raceWall"}});
    world.addBox("ground", {-1000, 0, 2000, 100});
    collision* runner = world.addRunner(-100, -30);
    // The speed is set again on every callback, since the wall or the ground's braking would
    // otherwise use it up.
    const auto runRight = [&] { world.run(30, [&] { runner->fakeRL = 10; }); };
    runRight();
    // The rotation is -89.9, so a platform counts as upright without being at exactly 90 degrees.
    EXPECT_TRUE(wall->isUpright());
    EXPECT_NEAR(runner->x, -16, 0.1);

    aPlat::removeRaceWall();
    runRight();
    EXPECT_GT(runner->x, 200);
}

TEST_P(Platforms, AnUprightOneThatBlocksUnlessStillLetsAStillBodyThroughForGood) {
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still);
        place({{"rotation", -90}, {"scaleX", 5}, {"property", "blockUnlessStill"}});
        world.addBox("ground", {-1000, 0, 2000, 100});
        collision* runner = world.addRunner(-100, -30);
        world.run(30, [&] {
            runner->fakeRL = 10;
            runner->Still = still;
        });
        // Thirty ticks at 10 take a still runner from -100 to about 200, with wide room for
        // braking. A moving one is stopped at -16, on the near side of the wall.
        EXPECT_NEAR(runner->x, still ? 200 : -16, still ? 100 : 0.1);

        // Free to move again, she is not put back at the face she passed.
        const double passed = runner->x;
        world.run(10, [&] { runner->Still = false; });
        EXPECT_GE(runner->x, passed);
        clear();
    }
}

TEST_P(Platforms, ABumperLaunchesAtNoMoreThanForty) {
    place({{"bumper", 60}});
    collision* ball = world.addBall(0, -50, 0.5);
    double fastest = 0;
    // Up is negative, so the smallest moveUD is the fastest launch. The bumper asks for 60 and the
    // result has to be exactly 40.
    world.run(10, [&] { fastest = std::min(fastest, ball->moveUD); });
    EXPECT_EQ(fastest, -40);
}

TEST_P(Platforms, ABallAtRestOnARoundedEndIsPushedOffIt) {
    place({{"doubleSided", true}, {"isTall", 20}});
    collision* ball = world.addBall(120, -10, 0.5);
    for (int i = 0; i < 2; ++i) aPlat::PlatCollision(ball->x, ball->y, 0, 0, ball, false);
    // The rounded end is centred at x 100. The ball begins about 22 from it and must end at least
    // 35 away, its radius of 15 plus the platform's 20.
    EXPECT_GE(std::hypot(ball->x - 100, ball->y), 35);
    // The push goes straight out from the centre of the end: the offset starts as (20, -10), and
    // its ratio of -2 must not change.
    EXPECT_NEAR((ball->x - 100) / ball->y, -2, 1e-9);
}

TEST_P(Platforms, ZeroSizesAndUnknownSidesStayFinite) {
    const aPlat* circle = place({{"status", "Circle"}, {"maxRL", 3}});
    const aPlat* spin = place({{"status", "Spin"}, {"maxRL", 3}, {"scaleX", 0}, {"x", 900}});
    collision* rider = world.addRunner(0, -40);
    world.run(10);
    // The circle has no radius and the spinner no length, both possible divisors. A NaN or
    // infinity in any term would keep the sum from being 0.
    EXPECT_EQ(circle->x + circle->y + circle->moveRL + spin->rotAngle, 0);

    // Forgetting the sides makes the rider unknown to the platform, and the next pass has to put
    // it on top all the same.
    rider->resetOnPlatSides();
    aPlat::PlatEnterFrames();
    EXPECT_EQ(rider->y, -26);
}

TEST_P(Platforms, AResetDuringTheRunAheadDoesNotStartItAgain) {
    const aPlat* platform =
        place({{"status", "Straight"}, {"maxRL", 10}, {"spring", 2}, {"fakeDist", 10}, {"ahead", 500}});
    // This is the place reached after running ahead, not the placed one. A respawn must return to
    // it; a second run ahead from here would end somewhere else.
    const double ahead = platform->x;
    world.run(7);
    aPlat::resetAllPlats(aPlat::Reset::Respawn);
    EXPECT_EQ(platform->x, ahead);
}

TEST_P(Platforms, AFallenOneDropsItsRiderAndWaitsAgainAfterAReset) {
    aPlat* platform = place({{"status", "Fall"}, {"wait", true}});
    collision* rider = world.addRunner(0, -40);
    world.run(200);
    // The fall goes well past the bottom of the level, and by then the rider must have let go of
    // the platform.
    EXPECT_GT(platform->y, PhysicsWorld::kBottom + 1000);
    EXPECT_FALSE(rider->aPlatOn);

    aPlat::resetAllPlats(aPlat::Reset::Respawn);
    world.run(10);
    // With nobody on it, the platform has to stay at its placed height and angle for ten ticks, so
    // the reset restored the waiting too.
    EXPECT_EQ(platform->y + platform->rotAngle, 0);
}

TEST_P(Platforms, ARiderOutlivesATeardown) {
    place({{"status", "Rock"}, {"maxRL", 3}});
    collision* rider = world.addRunner(0, -40);
    world.run(10);
    // The platform is removed under a standing rider. The rider's pointer has to be cleared with
    // it, or the ten ticks below would follow a platform that is gone.
    aPlat::clearAllPlats();
    EXPECT_FALSE(rider->aPlatOn);
    world.run(10);
    EXPECT_GT(rider->y, 0);
}

TEST_P(Platforms, SpikesTakeTheirSizeFromTheirRowsAndHurtTheHero) {
    Main::LevelStatus = "Normal";
    const aPlat* spikes = place({{"property", "Spikes"}, {"scaleX", 0.44}, {"doubleSided", true}});
    // Neither size is in the record, which gives only a scale of 0.44.
    EXPECT_EQ(spikes->isWide, 40);
    EXPECT_EQ(spikes->isTall, 40);

    Char* hero = make<Char>(0);
    const int health = hero->health;
    // The position is passed in, so the hero herself need not move. At 46 above the centre she is
    // unhurt and at 44 she loses 30, which puts the reach of the spikes between the two.
    aPlat::PlatCollision(0, -46, 0, 0, hero, false);
    EXPECT_EQ(hero->health, health);
    aPlat::PlatCollision(0, -44, 0, 0, hero, false);
    EXPECT_EQ(hero->health, health - 30);
}

TEST_P(Platforms, AShortBarCatchesTheHeroAtItsCentreUntilSheHoldsDown) {
    place({{"property", "Hang"}, {"scaleX", 0.3}});
    Char* hero = make<Char>(0);
    hero->moveTo(20, -60);
    const auto fall = [&] {
        // The speed is renewed on every call, so gravity or an earlier catch cannot change how
        // fast she falls.
        hero->moveUD = 10;
        return hero->CheckAllAir();
    };
    // The condition does all the work: it lets her fall until something catches her, and gives up
    // after 20 tries.
    for (int i = 0; i < 20 && !fall(); ++i) {
    }
    EXPECT_EQ(hero->canStatus, "Hang");
    // She began 20 to the side, and the short bar pulls her to its centre.
    EXPECT_EQ(hero->x, 0);

    // With down held, the bar that just caught her must let her pass. Twenty calls at speed 10 are
    // plenty to end more than 50 below it.
    hero->fakeDownIsDown = true;
    for (int i = 0; i < 20; ++i) fall();
    EXPECT_GT(hero->y, 50);
}

}  // namespace
}  // namespace inkstride
