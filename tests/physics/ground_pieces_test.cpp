/*
 * Runs moving pieces of ground in a stepped world and checks how they carry a rider, stop, reset,
 * look and block. A test describes a piece as a record, place builds it, the world runs with or
 * without a body on top, and the fields of piece, rider or stamp are compared. Every test runs at
 * two step factors, so motions have to reach the same results with half steps. Pieces and
 * background layers are held statically, so loops that place one piece per row call clear after
 * each.
 */
#include <gtest/gtest.h>

#include "gpu/gpu_backgrounds.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class GroundPieces : public testing::TestWithParam<double> {
protected:
    // Shape 0 is a slab 400 long whose top is 40 above its centre.
    static aGround* place(Record properties) { return PhysicsWorld::place<aGround>(std::move(properties)); }

    // Empties the scene between rows of one test while the world and its step factor stay.
    void clear() {
        world.removeBodies();
        aGround::clearAllGrounds();
    }

    PhysicsWorld world{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(StepFactors, GroundPieces, testing::Values(0.5, 1.0));

TEST_P(GroundPieces, EveryMotionCarriesItsRider) {
    const Record kinds[] = {
        {{"status", "Rotate"}, {"moveRot", 0.3}, {"wait", true}},
        {{"status", "Rock"}, {"moveRot", 0.5}},
        {{"status", "Stretch"}, {"springx", 100}, {"springy", -200}},
        {{"status", "Mushy"}},
        {{"status", "Wait"}, {"fall", true}},
        {{"status", "Wait"}, {"tip", true}},
        {{"status", "pillar4"}, {"wait", true}},
    };
    for (const Record& kind : kinds) {
        SCOPED_TRACE(toJson(kind));
        aGround* piece = place(kind);
        // The rider starts 40 above the slab's top and 100 to the side of its centre, where a turn
        // of the piece also lifts or lowers it. The ten ticks that follow let it land before
        // anything is measured.
        collision* rider = world.addRunner(100, -80);
        world.run(10);
        const Point boarded{rider->x, rider->y};
        double furthest = 0;
        world.run(35, [&] {
            // The rider's own run is stopped each time, so the distance measured below comes from
            // the piece.
            rider->fakeRL = 0;
            // An ASSERT inside the lambda ends only that call of the lambda; the run and the rest
            // of the test go on.
            ASSERT_EQ(piece->CharsOn.size(), 1u);
            // The feet are converted into the piece's own frame, where the top stays at -40
            // however far the piece has moved or turned.
            ASSERT_NEAR(piece->globalToLocal({rider->footX(), rider->footY()}).y, -40, 3);
            furthest = std::max(furthest, (Point{rider->x, rider->y} - boarded).length());
        });
        // Without this, a piece that never moved would pass the checks above.
        EXPECT_GT(furthest, 1);
        clear();
    }
}

TEST_P(GroundPieces, AFallenPieceRestsBelowTheLevelAndAResetArmsItAgain) {
    const aGround* piece = place({{"status", "Wait"}, {"fall", true}});
    // The second round repeats the first on the same piece after a reset, so the reset has to
    // restore both its place and its waiting. The runner is removed first, so nothing can set the
    // piece off during the 20 idle ticks.
    for (int round = 0; round < 2; ++round) {
        world.run(20);
        EXPECT_EQ(piece->y, 0);
        world.addRunner(0, -80);
        world.run(200);
        EXPECT_GT(piece->y, PhysicsWorld::kBottom);
        EXPECT_EQ(piece->moveUD, 0);
        world.removeBodies();
        aGround::resetAllGrounds();
    }
}

TEST_P(GroundPieces, PillarsStopWhereTheirScriptsSay) {
    const aGround* leaning = place({{"status", "pillar1"}});
    const aGround* dropping = place({{"status", "pillar2"}});
    aGround* erased = place({{"status", "pillar3"}});
    const aGround* sliding = place({{"status", "pillar5"}});
    // An unknown status has to leave the piece still, even with a moveRot to turn by.
    const aGround* unknown = place({{"status", "noSuchMotion"}, {"moveRot", 1}});
    world.run(200);
    // The comparisons are exact, so a motion must end on its stop and not a step beyond it, at
    // either step factor.
    EXPECT_EQ(leaning->rotation, 25);
    EXPECT_EQ(dropping->y, 400);
    EXPECT_EQ(sliding->rotation, -45);
    EXPECT_EQ(unknown->rotation, 0);
    for (const double depth : {20, 60, 140}) {
        // This piece sinks in stages, and raising step from outside releases the next one: 20,
        // then 60, then 140. The 30 ticks have to be enough for each stage.
        ++erased->step;
        world.run(30);
        EXPECT_EQ(erased->y, depth);
    }
}

TEST_P(GroundPieces, WearsTheStampOfItsLabelOrElseOfItsNumber) {
    GpuBackgrounds::groundTextures.clear();
    // The widths serve as name tags: each is the index plus 1, so ID 2 shows width 3 and lava1
    // shows index 10. The labels nothing and lava9 have no stamp and fall back to the ID.
    for (int width = 1; width <= 12; ++width) GpuBackgrounds::groundTextures.push_back(gpu::Texture::empty(width, 1));
    GpuBackgrounds::addBackground(0);
    const gpu::Sprite& behind = *GpuBackgrounds::BackContainerArray[0];
    for (const auto& [label, width] : {std::pair("lava1", 11), {"approach0", 5}, {"nothing", 3}, {"lava9", 3}}) {
        place({{"status", "Wait"}, {"ID", 2}, {"smokeLabel", label}});
        // The newest child is the stamp of the piece just placed. The cast to a reference throws
        // if that child is not an image.
        const auto& stamp = dynamic_cast<const gpu::Image&>(*behind.getChildAt(behind.numChildren() - 1));
        EXPECT_EQ(stamp.texture.width(), width) << label;
        clear();
    }
    GpuBackgrounds::removeBackgrounds();
}

// A frame can end in the millisecond in which it began.
TEST_P(GroundPieces, AStepOfNoLengthLeavesTheRidersSpeedsFinite) {
    place({{"status", "Rock"}, {"moveRot", 0.5}});
    collision* rider = world.addRunner(100, -80);
    world.run(20);
    // The rider has to be aboard first, or the step of no length would have no carried speed to
    // spoil.
    ASSERT_EQ(aGround::GroundArray.front()->CharsOn.size(), 1u);
    const double carried = rider->groundRL;
    Main::setFramin(0);
    world.step();
    EXPECT_EQ(rider->groundRL, carried);
    // One sum checks three values, since a NaN or infinity in any of them makes the whole sum not
    // finite.
    EXPECT_TRUE(std::isfinite(rider->groundUD + rider->x + rider->y));
}

// A level may draw a piece with art of its own; the piece keeps the shape that its number names.
TEST_P(GroundPieces, OwnArtChangesTheLookButNotTheShape) {
    library().join(Package::fromText(R"(<svg xmlns="http://www.w3.org/2000/svg">
      <symbol id="aGround0"><path d="M-500 -500H500V500H-500Z"/></symbol></svg>)"));
    const aGround* piece = place({{"status", "Wait"}, {"ID", 0}, {"fromTemp", true}});
    // Both points lie inside the drawn square, which reaches from -500 to 500, but only the first
    // lies inside the slab, whose top is at -40.
    EXPECT_TRUE(piece->hitTestPoint(0, -20));
    EXPECT_FALSE(piece->hitTestPoint(0, -300));
}

// The screws' drums are short columns of three heights, each with a picture of its own that stands as tall as its
// shape, turns with it and is never stretched.
TEST_P(GroundPieces, EachDrumIsAsTallAsItsPictureAndTurnsWithIt) {
    GpuBackgrounds::addBackground(0);
    const gpu::Sprite& behind = *GpuBackgrounds::BackContainerArray[0];
    for (const auto& [id, tall] : {std::pair{12, 102}, {13, 162}, {14, 222}}) {
        SCOPED_TRACE(id);
        Clip* picture = library().create("groundStampW4");
        // Frames count from 1 and IDs from 0, hence the added 1.
        picture->gotoFrame(id + 1);
        const Rect drawn = picture->localBounds();
        EXPECT_NEAR(drawn.width, 164, 4);
        EXPECT_NEAR(drawn.y, -tall - 2, 2);
        EXPECT_LT(drawn.y + drawn.height, 30);
        const aGround* drum = place({{"status", "pillar6"}, {"ID", id}, {"wait", true}});
        const auto& stamp = dynamic_cast<const gpu::Image&>(*behind.getChildAt(behind.numChildren() - 1));
        // Points 6 inside and 6 beyond the top pin down the height. The picture is about 164 wide,
        // yet a point 70 to the side at half height already misses the shape.
        EXPECT_TRUE(drum->hitTestPoint(0, 6 - tall));
        EXPECT_FALSE(drum->hitTestPoint(0, -6 - tall));
        EXPECT_FALSE(drum->hitTestPoint(70, -tall / 2));
        world.addRunner(0, -40 - tall);
        world.run(150);
        EXPECT_GT(drum->rotation.degrees(), 5);
        // The piece is read in radians here because the stamp keeps its rotation in them.
        EXPECT_DOUBLE_EQ(stamp.rotation, drum->rotation.radians());
        EXPECT_DOUBLE_EQ(stamp.scaleX, 1);
        EXPECT_DOUBLE_EQ(stamp.scaleY, 1);
        clear();
    }
    GpuBackgrounds::removeBackgrounds();
}

TEST_P(GroundPieces, APieceOnARailWithoutGroundIsSolidOnlyAsThatRailsGround) {
    place({{"status", "Wait"}, {"rail", 1}});
    // Rail 1 has only this piece. A body made on that rail finds it, while the static test for
    // rail 1 and the raw tests for rails 0 and 2 do not.
    EXPECT_TRUE(make<collision>(1)->groundHitTest(0, 0));
    EXPECT_FALSE(collision::staticGroundHitTest(0, 0, 1));
    EXPECT_FALSE(collision::hitTestAllRaw(0, 0, 0));
    EXPECT_FALSE(collision::hitTestAllRaw(0, 0, 2));
}

}  // namespace
}  // namespace inkstride
