/*
 * Checks the bookkeeping shared by the two families of level objects, the vector ones and the GPU
 * ones: which static lists they stand on, how they are removed, and what a pooled object keeps.
 * Removal of a vector object goes in two steps, queueRemoval and then checkKillInteracts, while
 * the teardowns clear a rail, a name or a whole level at once. GPU objects go back to a pool and
 * are handed out again, so their settings have to be reset. The remaining tests cover contact,
 * aiming, and vector objects that act like GPU kinds.
 */
#include "enemies/interact_objects.h"
#include "objects/object_test.h"
#include "objects/portal_gpu.h"
#include "objects/vector_kinds.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

using Vector = staticInteractObjects;
using Families = ObjectTest;

TEST_F(Families, ClosingARoomTakesItsObjectsOffEveryList) {
    begin();
    place("Spinner", 0, 0, {{"onRail", 2}});
    place("justAttack", 0, 0, {{"onRail", 2}});
    place("TriggerBox", 0, 0, {{"onRail", 2}, {"warpLevel", "justForCamera"}});
    // Placed without a rail, so it is the one object that has to survive the clearing of rail 2.
    const Vector& outside = place("Spinner", 0, 0);

    Vector::clearAllInteractsOnRail(2);

    for (const auto* list :
         {&Vector::InteractEnterFrameArray, &Vector::HalfInteractEnterFrameArray, &Vector::inkCollideArray}) {
        // The size is asserted first because front() on an empty list is undefined.
        ASSERT_EQ(list->size(), 1U);
        EXPECT_EQ(list->front().get(), &outside);
    }
    EXPECT_TRUE(Vector::canAttackArray.empty());
    EXPECT_TRUE(Vector::cameraCollideArray.empty());
}

TEST_F(Families, TeardownsSweepTheListsOfObjectsThatLeftTheRegistryEarlier) {
    begin();
    const auto leaveEarly = [](Vector& object) {
        // Leaves an object that is out of the registry but back on the tick lists. A teardown that
        // went only by the registry would miss it and leave it ticking.
        object.queueRemoval();
        Vector::checkKillInteracts();
        object.joinTicks();
        object.joinHalfSteps();
        // The reference keeps the removed object alive, so that the lists can still be searched
        // for it.
        return Ref<Vector>(&object);
    };
    const Ref<Vector> inRoom = leaveEarly(place("Spinner", 0, 0, {{"onRail", 2}}));
    Vector::clearAllInteractsOnRail(2);
    EXPECT_FALSE(contains(Vector::InteractEnterFrameArray, inRoom));
    EXPECT_FALSE(contains(Vector::HalfInteractEnterFrameArray, inRoom));

    place("TriggerBox", 0, 0, {{"warpLevel", "justForCamera"}});
    // Two in a row, so that a sweep which skips the neighbour of an erased entry would be noticed.
    place("TriggerBox", 0, 0, {{"warpLevel", "justForCamera"}});
    Vector::clearByName("TriggerBox");
    EXPECT_TRUE(Vector::cameraCollideArray.empty());

    const Ref<Vector> inLevel = leaveEarly(place("Spinner", 0, 0));
    Vector::clearAllInteracts(false);
    EXPECT_TRUE(Vector::InteractEnterFrameArray.empty());
    EXPECT_TRUE(Vector::HalfInteractEnterFrameArray.empty());
}

TEST_F(Families, AnObjectQueuedTwiceIsRemovedOnce) {
    begin();
    // Queued here directly and then a second time by clearByID, as its removeID is 4. The
    // neighbour shows that the second entry takes nothing else with it.
    place("SwitchBox", 0, 0, {{"uniqueID", 1}, {"removeID", 4}}).queueRemoval();
    place("SwitchBox", 0, 0, {{"uniqueID", 2}});
    Vector::clearByID(4);
    Vector::checkKillInteracts();
    EXPECT_EQ(Vector::findByUnique(1), nullptr);
    EXPECT_NE(Vector::findByUnique(2), nullptr);
}

TEST_F(Families, ContactReachesNineUnitsBeyondTheBoxesButNotTen) {
    begin();
    placeGpu("Squiggle", 1000, -500);
    GpuInteract::fillRelevant();
    // Two half widths of 15 and a gap of 10 put her at 960, just out of reach. With a gap of 9 she
    // is at 961 and touches.
    GpuInteract::charCheckObjects(1000 - 15 - 15 - 10, -500, 15, 25, 0, &hero());
    // Right on top of it, but with 1 instead of 0 as the fifth argument, which must not reach an
    // object placed without a rail.
    GpuInteract::charCheckObjects(1000, -500, 15, 25, 1, &hero());
    EXPECT_EQ(countGpu("Squiggle"), 1);
    // Both touches come before any tick, and the squiggle may be counted only once.
    for (int touch = 0; touch < 2; ++touch) GpuInteract::charCheckObjects(1000 - 15 - 15 - 9, -500, 15, 25, 0, &hero());
    EXPECT_EQ(countGpu("Squiggle"), 0);
    EXPECT_EQ(hero().squiggleBuffer, 1);
}

TEST_F(Families, PooledObjectsForgetWhatTheirLastLevelGaveThem) {
    begin();
    auto& box =
        placeGpu<PortalGpu>("PortalBox", 0, 0, {{"status", "door"}, {"stringVar", "nothing"}, {"ID", 3}, {"waitN", 9}});
    ASSERT_TRUE(box.disabled);
    // With total 0 and another type, this thrower would spoil the one below if its settings stayed
    // in the pool.
    placeGpu("inkThrower", 0, 0, {{"total", 0}, {"type", "Baddie1"}});
    GpuInteract::clearAllInteracts();
    EXPECT_TRUE(DoorGpu::DoorArray.empty());

    // Getting the same address back proves that the box was reused, so the checks that follow
    // really test its reset.
    EXPECT_EQ(&placeGpu<PortalGpu>("PortalBox", 0, 0, {{"status", "vase"}}), &box);
    EXPECT_FALSE(box.disabled);
    EXPECT_EQ(box.waitN, -1);
    placeGpu("inkThrower", 3000, 0, {{"power", 20}, {"dropN", 100}, {"offsetX", 3000}});
    gpuTicks(20);
    EXPECT_EQ(countGpu("inkDrop"), 1);
}

TEST_F(Families, ATeardownPutsEveryObjectBackInItsPoolOffEveryLayer) {
    begin();
    // Empties the level first, so that the pool's order depends only on the objects placed below.
    GpuInteract::clearAllInteracts();
    GpuInteract& fresh = placeGpu("Squiggle", 0, 0);
    GpuInteract& far = placeGpu("Squiggle", 0, 0, {{"onRail", 1}});
    placeGpu("SquigglePop", 0, 0);
    EXPECT_NE(far.parent(), nullptr);

    GpuInteract::clearAllInteracts();
    for (const auto* list : {&GpuInteract::interactsArray, &GpuInteract::halfArray, &GpuInteract::cameraCollideArray,
                             &GpuInteract::canAttackArray, &GpuInteract::meshArray}) {
        EXPECT_TRUE(list->empty());
    }
    EXPECT_EQ(far.parent(), nullptr);
    EXPECT_EQ(&placeGpu("Squiggle", 0, 0), &fresh);  // the last one put back
    EXPECT_EQ(fresh.currentFrame(), 1);
}

TEST_F(Families, UnknownKindsAreRefused) {
    begin();
    EXPECT_FALSE(createLevelObject(record("Teapot", 0, 0)));
    // An inkDrop does exist as a GPU object, but a level may not place one itself.
    EXPECT_FALSE(createLevelObject(record("inkDrop", 0, 0)));
    EXPECT_EQ(GpuInteract::Spawn("Teapot", 0, 0, 0, 1, 1, 0, 0, 0), nullptr);
    EXPECT_TRUE(contains(loggedErrors(), "There is no GPU object of the kind \"Teapot\""));
}

TEST_F(Families, AimAssistTakesTheNearestTargetInItsCone) {
    begin();
    // Angles here are -atan2(x, y), which makes straight right -90 degrees.
    constexpr double kRight = -kPi / 2;
    place("Spinner", 500, 50);
    place("Spinner", 300, -30);
    // The nearest of the three, but about 42 degrees off the aim and so outside the cone. The
    // other two are both about 6 degrees off, and the one at 300 is nearer.
    place("Spinner", 100, -90);
    EXPECT_DOUBLE_EQ(Vector::findClosestCast(0, 0, kRight, 0), -std::atan2(300, -30));
    // From -600 the target at 300 lies only 2 degrees off but 900 away, which is too far. Without
    // a target the angle comes back unchanged.
    EXPECT_EQ(Vector::findClosestCast(-600, 0, kRight, 0), kRight);
    EXPECT_EQ(Vector::findClosestCast(0, 0, kRight, 1), kRight);
}

TEST_F(Families, TheVectorTwinsActLikeTheirGpuKinds) {
    begin();
    Char::dontSquiggle = false;
    makeSquiggle(record("Squiggle", hero().x, hero().y, {{"ID", 0}}));
    makeShadowSquiggle(record("shadowSquiggle", hero().x, hero().y, {{"ID", 1}}));
    makeGrassPop(record("grassPop", hero().x, hero().y, {{"ID", 2}}));
    makeInkPipe(record("inkPipe", 3000, -900, {{"interval", 50}, {"lifetime", 30}}));
    EXPECT_TRUE(makeSquigglePop(record("SquigglePop", 3000, -500, {{"ID", 3}}))->currentGetAttacked(swing(10)));
    ticks(3);

    EXPECT_EQ(Char::Squiggles, 2);
    // IDs 0 and 3 are marked as collected. The shadow squiggle, ID 1, is booked in the GPU
    // family's list instead, and the grass, ID 2, in neither.
    EXPECT_EQ(Vector::dontCheat["Custom0"], (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(isCollected(GpuInteract::dontCheat, "Custom0", 1));
    EXPECT_NE(Vector::findByName("grassPop"), nullptr);
    EXPECT_EQ(Vector::findByName("SquigglePop"), nullptr);
    EXPECT_EQ(countGpu("inkShotBad"), 1);
}

TEST_F(Families, AVectorTuftSpinsItsSquiggleAgainstTheSlideOrAtRandomWhenThereIsNone) {
    begin();
    hero().Status = "DownSlide";
    for (const double moveRL : {3.0, 0.0}) {
        SCOPED_TRACE(moveRL);
        staticInteractObjects* tuft = makeGrassPop(record("grassPop", 2000, 0));
        tuft->hitChar({2000, -12, moveRL, 0}, hero());
        // The squiggle thrown out is the newest object in the registry, hence the last entry.
        const double spin = InteractObjects::InteractArray.back()->rotter;
        if (moveRL != 0) {
            // A slide of 3 gives a spin of -30.
            EXPECT_EQ(spin, -10 * moveRL);
        } else {
            EXPECT_NE(spin, 0);
            EXPECT_GE(spin, -20);
            EXPECT_LT(spin, 20);
        }
    }
}

}  // namespace
}  // namespace inkstride
