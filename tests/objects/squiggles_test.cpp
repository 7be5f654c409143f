/*
 * Checks how squiggles and other items are released and collected: bubbles, grass, a cannon, the
 * pen and the reward pickups. Objects are placed alone in a test room, and many contacts are made
 * by calling hitChar() or hitBaddie() with a chosen position and speed, without waiting for the
 * game to bring the two together. Counting the loose squiggles before and after shows whether a
 * container gave up its contents.
 */
#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "objects/object_test.h"

namespace inkstride {
namespace {

using Squiggles = ObjectTest;

TEST_F(Squiggles, ABubbleBouncesAnApproachingHeroAndHoldsSquigglesOnlyOnce) {
    begin();
    GpuInteract& pop = placeGpu("SquigglePop", 2000, -300, {{"ID", 0}});
    hero().Status = "Roll";
    // She is above the bubble and moving up at 3, so she is already leaving it and the contact is
    // refused.
    EXPECT_FALSE(pop.hitChar({pop.x, pop.y - 40, 0, -3}, hero()));

    // Falling onto it at 10 sets her on its rim, halves her sideways speed from 8 to 4 and sends
    // her up at 15.
    EXPECT_TRUE(pop.hitChar({pop.x, pop.y - 40, 8, 10}, hero()));
    EXPECT_EQ(hero().y, pop.y - hero().isTall - 25);
    EXPECT_EQ(hero().moveRL, 4);
    EXPECT_EQ(hero().moveUD, -15);
    EXPECT_EQ(hero().FloatUp, 6);
    EXPECT_EQ(countGpu("looseSquiggle"), 3);

    // From below she is turned downward at 2. The count stays at 3, because the bubble gave up its
    // squiggles on the first bounce.
    EXPECT_TRUE(pop.hitChar({pop.x, pop.y + 40, 0, -10}, hero()));
    EXPECT_EQ(hero().moveUD, 2);
    EXPECT_EQ(countGpu("looseSquiggle"), 3);
}

TEST_F(Squiggles, AnEnemyWalkingIntoABubbleIsThrownBackAndPopsIt) {
    begin();
    GpuInteract& pop = placeGpu("SquigglePop", 2000, -300, {{"ID", 0}});
    const Ref<Baddies> blob = dynamic_cast<Baddies*>(createCreature(record("Baddie1", 1950, -300)));
    ASSERT_NE(blob, nullptr);
    EXPECT_TRUE(pop.hitBaddie({pop.x - 30, pop.y, 5, 0}, *blob));
    // The rim distance uses the creature's isTall even though it came from the side, so the bubble
    // treats it as round.
    EXPECT_DOUBLE_EQ(blob->x, pop.x - blob->isTall - 25);
    EXPECT_DOUBLE_EQ(blob->moveRL, -10);
    EXPECT_NEAR(blob->moveUD, 0, 1e-9);
    EXPECT_EQ(blob->spring, -10);
    EXPECT_EQ(countGpu("looseSquiggle"), 3);
}

TEST_F(Squiggles, GrassYieldsToASlideAndItsSquiggleCanBeTakenAfterFiveTicks) {
    begin();
    GpuInteract& tuft = placeGpu("grassPop", 2000, 0, {{"ID", 0}});
    // The same contact is refused while she is merely standing there; only the change of Status
    // makes the tuft give way.
    EXPECT_FALSE(tuft.hitChar({2000, -12}, hero()));
    hero().Status = "DownSlide";
    EXPECT_TRUE(tuft.hitChar({2000, -12}, hero()));

    GpuInteract& loose = *GpuInteract::findByName("looseSquiggle");
    // Four ticks are still too early and the fifth is enough, which fixes the delay exactly.
    gpuTicks(4);
    EXPECT_FALSE(loose.hitChar({}, hero()));
    gpuTicks(1);
    EXPECT_TRUE(loose.hitChar({}, hero()));
}

TEST_F(Squiggles, ARoomNumbersItsSquigglesApartFromItsLevel) {
    begin();
    placeGpu("Squiggle", 0, 0, {{"ID", 3}, {"onRail", 2}}).hitChar({}, hero());
    // The onRail value 2 is appended to the level's name as "Custom0_2", so number 3 in that room
    // and number 3 in the level proper are separate entries.
    EXPECT_TRUE(isCollected(GpuInteract::dontCheat, "Custom0_2", 3));
    EXPECT_FALSE(isCollected(GpuInteract::dontCheat, "Custom0", 3));
}

TEST_F(Squiggles, ACannonStopsWhenTheLevelIsFullAndItsSquigglesComeToRest) {
    begin();
    // The limit applies to the whole array of such objects, not to the cannon's own shots. Adding
    // 4 to the present length leaves room for four more, whatever the room already holds.
    place("SquiggleCannon", 2000, -30, {{"speed", 15}, {"interval", 2}, {"max", GpuInteract::arrayLength() + 4}});
    ticks(150);
    EXPECT_EQ(countGpu("looseSquiggle"), 4);
    EXPECT_NEAR(GpuInteract::findByName("looseSquiggle")->y, -10, 5);
}

TEST_F(Squiggles, ThePenIsPulledFromTheGround) {
    begin();
    // She must be without a pen first, or waiting for hasPen would prove nothing.
    Char::takePens();
    place("PenPickup", hero().x + 20, -30);
    ASSERT_TRUE(until([] { return Char::hasPen; }));
    ticks(2);
    EXPECT_EQ(staticInteractObjects::findByName("PenPickup"), nullptr);
}

TEST_F(Squiggles, APickupShowsItsItemAndWhetherItIsOwned) {
    begin();
    // One letter stands for each item in order, so "ny" means the second is owned: number 2 shows
    // its check mark and number 1 does not.
    Main::localSettings.hasHatsString = "ny";
    Main::localSettings.hasPantsString = "ny";
    struct Case {
        const char* type;
        int num;
        int frame;
        const char* child;
        int childFrame;
        bool owned;
    };
    // The child's frame follows the item's number for hats and patterns, but pants show the orb on
    // frame 1 although their number is 2.
    for (const Case& item : {Case{"Hat", 2, 3, "hats", 2, true}, Case{"Pattern", 1, 5, "patterns", 1, false},
                             Case{"Pants", 2, 4, "orb", 1, true}, Case{"nothing", 1, 1, nullptr, 0, false}}) {
        SCOPED_TRACE(item.type);
        auto& pickup = place("Pickup", 2000, 0, {{"pickup", item.type}, {"num", item.num}});
        EXPECT_EQ(pickup.currentFrame(), item.frame);
        if (item.child) {
            EXPECT_EQ(pickup.part(item.child).currentFrame(), item.childFrame);
        }
        EXPECT_EQ(pickup.part("check").visible, item.owned);
    }
}

TEST_F(Squiggles, RewardPantsAreWornAfterTheFreeColoursAndLetTheHeroGoOn) {
    begin();
    Main::localSettings.hasPantsString = "";
    auto& pickup = place("Pickup", hero().x, hero().y, {{"pickup", "Pants"}, {"num", 2}});
    ticks(2);
    EXPECT_FALSE(pickup.visible);
    // Reward pants come after the free colours in the hero's numbering, so pants 2 become 5, an
    // offset of three.
    EXPECT_EQ(hero().pantsN, 5);
    EXPECT_EQ(Main::localSettings.hasPantsString, "ny");
    down("Right");
    EXPECT_TRUE(until([&] { return hero().x > pickup.x + 200; }));
}

}  // namespace
}  // namespace inkstride
