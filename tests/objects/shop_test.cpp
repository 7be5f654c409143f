/*
 * Checks the boxes that sell upgrades for squiggles: price, payment, dimming, solidity, the
 * bounce, the card and what survives a restart. Most tests call hitChar() on a box directly with a
 * made-up position and speed, so a contact happens exactly when the test wants it, and use ticks
 * only for the motion and fading that follow. The money in Char::Squiggles has to be set before a
 * box is placed, because the box settles then whether it is dimmed.
 */
#include "enemies/ice_cream_pickup.h"
#include "objects/object_test.h"
#include "player/char.h"

namespace inkstride {
namespace {

class Shop : public ObjectTest {
protected:
    static constexpr double kBoxX = 3000;
    static constexpr double kBoxY = -300;

    static staticInteractObjects& shopBox(int track) { return place("IceCreamBox", kBoxX, kBoxY, {{"ID", track}}); }

    // A head that rises into the underside of the box from just below it, that far to the right of its centre.
    static void knock(staticInteractObjects& box, double offset = 0) {
        // The box reaches 50 below its centre, so this puts the top of her head one unit inside
        // the underside. The speed of -20 is upward, which is what makes it a knock.
        const double touching = box.y + 50 + hero().isTall - 1;
        box.hitChar({box.x + offset, touching, 3, -20}, hero());
    }

    static int pickups() {
        return static_cast<int>(std::ranges::count_if(InteractObjects::InteractArray, [](const auto& object) {
            return dynamic_cast<iceCreamPickup*>(object.get()) != nullptr;
        }));
    }

    static std::string priceOf(const staticInteractObjects& box) { return box.part("priceText").text(); }
};

TEST_F(Shop, EachTrackSellsItsNextLevelForExactlyItsPrice) {
    begin();
    struct Case {
        int track;
        std::string_view key;
        int bought;
        int price;
        std::string_view nextPrice;
    };
    // Each row gives the level already bought, the price of the next one and the label after the
    // sale. Track 0 appears twice to cover both ends: level 0 costs 20 and then shows 40, while
    // level 9 costs 200 and leaves nothing more to buy.
    for (const Case& sale : {Case{0, "healthLevel", 0, 20, "40"}, Case{0, "healthLevel", 9, 200, " ---"},
                             Case{1, "powerLevel", 2, 150, "200"}, Case{2, "threeLevel", 0, 400, " ---"},
                             Case{3, "fourLevel", 0, 600, " ---"}, Case{4, "fiveLevel", 0, 800, " ---"}}) {
        SCOPED_TRACE(sale.track);
        // Written before either box is placed, and it also replaces the level that an earlier row
        // for the same track left behind.
        Main::saveProgress(sale.key, sale.bought);
        // One squiggle short must change neither the money nor the level, which pins the price
        // from below.
        Char::Squiggles = sale.price - 1;
        staticInteractObjects& tooDear = shopBox(sale.track);
        EXPECT_EQ(tooDear.alpha, 0.5);
        knock(tooDear);
        EXPECT_EQ(Char::Squiggles, sale.price - 1);
        EXPECT_EQ(Main::world4Progress.level(sale.key), sale.bought);

        Char::Squiggles = sale.price;
        // A new box is needed here, as the one placed with too little money stays dimmed.
        staticInteractObjects& box = shopBox(sale.track);
        ASSERT_EQ(box.alpha, 1);
        EXPECT_EQ(priceOf(box), std::to_string(sale.price));
        const int before = pickups();
        knock(box);
        // Paying with the exact price leaves nothing. The box is therefore dimmed afterwards even
        // where it shows a further price.
        EXPECT_EQ(Char::Squiggles, 0);
        EXPECT_EQ(Main::localSettings.squiggles, 0);
        EXPECT_EQ(Main::world4Progress.level(sale.key), sale.bought + 1);
        EXPECT_EQ(pickups(), before + 1);
        EXPECT_EQ(priceOf(box), sale.nextPrice);
        EXPECT_EQ(box.alpha, 0.5);
        EXPECT_EQ(hero().moveUD, 0);
    }
}

TEST_F(Shop, ATrackNotForSaleIsDimmedWhateverSheHas) {
    begin();
    Char::Squiggles = 5000;
    for (int track : {5, 6, -1}) {
        SCOPED_TRACE(track);
        staticInteractObjects& box = shopBox(track);
        EXPECT_EQ(box.alpha, 0.5);
        EXPECT_EQ(priceOf(box), " ---");
        knock(box);
        EXPECT_EQ(Char::Squiggles, 5000);
    }
}

// One purchase dims every box that the rest no longer pays for, and none brightens again while the shop stands.
TEST_F(Shop, APurchaseDimsWhatSheCanNoLongerAfford) {
    begin();
    Char::Squiggles = 450;
    staticInteractObjects& health = place("IceCreamBox", 2800, kBoxY, {{"ID", 0}});
    staticInteractObjects& power = place("IceCreamBox", 3000, kBoxY, {{"ID", 1}});
    staticInteractObjects& spin = place("IceCreamBox", 3200, kBoxY, {{"ID", 2}});
    // This costs 400 and leaves 50, which still pays for health at 20 and exactly for power at 50,
    // so both stay bright. Buying power then leaves 0 and dims health.
    knock(spin);
    EXPECT_EQ(Char::Squiggles, 50);
    EXPECT_EQ(health.alpha, 1);
    EXPECT_EQ(power.alpha, 1);
    knock(power);
    EXPECT_EQ(health.alpha, 0.5);
    // Having money again does not revive the dimmed box: the knock takes nothing from the 1000.
    Char::Squiggles = 1000;
    knock(health);
    EXPECT_EQ(Char::Squiggles, 1000);
}

TEST_F(Shop, OnlyAHeadFromBelowBuysAndASideIsSolid) {
    begin();
    Char::Squiggles = 1000;
    staticInteractObjects& box = shopBox(0);
    const double hit = box.y + 50 + hero().isTall - 1;
    box.hitChar({kBoxX, box.y - 50 - hero().isTall + 1, 0, 20}, hero());  // landing on its top
    box.hitChar({kBoxX, hit, 0, 0}, hero());                              // standing up inside it
    EXPECT_EQ(Char::Squiggles, 1000);

    // The two half widths added give the distance at which she just touches the side. She is
    // placed 5 units inside that, and must be set back to it with her sideways speed gone.
    const double edge = box.isWide + hero().isWide;
    hero().moveRL = 12;
    box.hitChar({kBoxX - edge + 5, box.y, 12, 0}, hero());
    EXPECT_EQ(hero().x, kBoxX - edge);
    EXPECT_EQ(hero().moveRL, 0);
    EXPECT_EQ(Char::Squiggles, 1000);
}

TEST_F(Shop, AKnockThrowsTheBoxUpTiltedAwayFromTheHeadAndItSettles) {
    begin();
    Char::Squiggles = 1000;
    staticInteractObjects& left = place("IceCreamBox", kBoxX, kBoxY, {{"ID", 0}});
    staticInteractObjects& right = place("IceCreamBox", kBoxX + 400, kBoxY, {{"ID", 1}});
    // Struck left of its centre, a box turns by a positive angle; struck equally far to the right,
    // it turns by the same angle the other way.
    knock(left, -40);
    knock(right, 40);
    ticks(2);
    EXPECT_LT(left.y, kBoxY);
    EXPECT_GT(left.rotation, 0);
    EXPECT_DOUBLE_EQ(right.rotation, -left.rotation);
    // The height must return to exactly kBoxY rather than near it, or repeated knocks would let a
    // box drift.
    ASSERT_TRUE(until([&] { return left.y == kBoxY && right.y == kBoxY; }, 60));
    ticks(2);
    EXPECT_EQ(left.rotation, 0);
}

TEST_F(Shop, TheCardShowsOnlyOverAHeroBelowABoxAtRest) {
    begin();
    Char::Squiggles = 1000;
    staticInteractObjects& box = shopBox(0);
    const Clip& card = box.part("popup");
    EXPECT_EQ(card.currentFrame(), 1);
    // The contact is renewed before each tick, since the card reacts to a hero who is reported
    // below the box at that moment.
    const auto stayBelow = [&](int count, double offset) {
        for (int tick = 0; tick < count; ++tick) {
            box.hitChar({kBoxX + offset, box.y + 200, 0, 0}, hero());
            ticks(1);
        }
    };
    // 60 to the side is too far for the card to appear, while at 30 it is fully shown within five
    // ticks.
    stayBelow(6, 60);
    EXPECT_EQ(card.alpha, 0);
    stayBelow(5, 30);
    EXPECT_NEAR(card.alpha, 1, 1e-9);
    // A knock hides the card at once instead of fading it.
    knock(box);
    EXPECT_EQ(card.alpha, 0);
    stayBelow(3, 0);
    EXPECT_EQ(card.alpha, 0);  // still in the air
}

TEST_F(Shop, WhatSheBoughtIsKeptAfterARestart) {
    // ASSERT_EXIT runs this in a child process, so its purchases never touch the memory of the
    // test itself. std::_Exit skips destructors and exit handlers, so whatever the second begin()
    // finds must have been saved at the time of each purchase.
    const auto firstRun = [this] {
        begin();
        Char::Squiggles = 3000;
        for (int track = 0; track < 5; ++track) knock(place("IceCreamBox", 2000 + 300 * track, kBoxY, {{"ID", track}}));
        std::_Exit(0);
    };
    ASSERT_EXIT(firstRun(), testing::ExitedWithCode(0), "");

    begin();
    // The first level of each of the five tracks costs 1870 together, so 1130 remain.
    EXPECT_EQ(Char::Squiggles, 3000 - 20 - 50 - 400 - 600 - 800);
    EXPECT_EQ(hero().healthMax, 120);
    EXPECT_EQ(hero().power, 1.5);
    EXPECT_TRUE(hero().canBuzzSaw && hero().canPokeDown && hero().canRising);
    EXPECT_EQ(priceOf(shopBox(0)), "40");
    EXPECT_EQ(priceOf(shopBox(4)), " ---");
}

}  // namespace
}  // namespace inkstride
