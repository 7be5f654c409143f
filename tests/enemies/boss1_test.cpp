// The cave giant, its hands and the pillar that ends the fight, in the giant's own cistern.
#include "enemies/boss1.h"
#include "enemies/arena.h"
#include "enemies/boss1_hand.h"
#include "enemies/factory.h"
#include "enemies/interact_objects.h"
#include "levels/placement.h"
#include "objects/factory.h"
#include "objects/static_interact_objects.h"
#include "physics/a_plat.h"
#include "profile/achievements.h"
#include "runtime/services/publisher_services.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

// Returns a reference and so has no way to report a missing pillar except by throwing. The cast
// throws too if the object found cannot be attacked.
Attackable& pillar() {
    for (const auto& object : staticInteractObjects::InteractArray) {
        if (object->ItIs == "fallOnBoss1") return dynamic_cast<Attackable&>(*object);
    }
    throw std::runtime_error("the level has no pillar");
}

class FirstBoss : public GameTest {
protected:
    static bool strike(boss1Hand& hand, double charge) {
        return hand.currentGetAttacked({hand.x - 100, hand.y, 1.2, &hero(), "Swipe1", charge});
    }

    // Looked up afresh on each call and dereferenced unchecked, so it may be used only while the
    // giant is in play.
    Boss1& boss() const { return dynamic_cast<Boss1&>(*Baddies::findByItIs("Boss1")); }

    // She drops into the arena and waits for the giant to rise.
    void enterTheArena() {
        start("Villa0-f");
        hero().x = -600;
        hero().y = 100;
        ASSERT_TRUE(until([&] { return boss().hasHands(); }, 1200));
    }

    // The hands exist only after hasHands() turns true, so enterTheArena or the same wait has to
    // come first.
    boss1Hand& left() const { return *boss().handL; }
    boss1Hand& right() const { return *boss().handR; }
};

TEST_F(FirstBoss, ItWakesOnlyOnceTheHeroIsBelowItAndThePillarWaitsForItsHands) {
    start("Villa0-f");
    ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
    // The charge of 100 is far above the 10 that is accepted at the end, so it is the missing
    // hands that refuse this blow and not its strength.
    EXPECT_FALSE(pillar().currentGetAttacked({0, -400, 0, &hero(), "Swipe1", 100})) << "nothing to fall on yet";
    ticks(2);
    // y grows downwards and the comparison is strict: at her exact height the giant waits through
    // 20 ticks, and one unit higher it wakes in the next.
    boss().y = Baddies::CharY;
    ticks(20);
    EXPECT_EQ(boss().Status, "Wait");
    boss().y = Baddies::CharY - 1;
    ticks(1);
    EXPECT_EQ(boss().Status, "Emerge");
    boss().y = 0;

    hero().x = -600;
    hero().y = 100;
    ASSERT_TRUE(until([&] { return boss().hasHands(); }, 1200));
    EXPECT_EQ(boss().Status, "Idle");
    EXPECT_TRUE(pillar().currentGetAttacked({0, -400, 0, &hero(), "Swipe1", 10}));
}

TEST_F(FirstBoss, TheSideOfTheHeroPicksTheHandForEachAttack) {
    enterTheArena();
    // The two values straddle the dividing line, with 0 itself counting as the right side.
    for (const double heroX : {-1.0, 0.0}) {
        hero().x = heroX;
        boss().resetHands();
        ticks(130);
        ASSERT_EQ(boss().Status, "Idle") << "it waits 131 ticks once the pillar is broken";
        // Set again because she may have drifted during the wait, and the side is chosen in the
        // next tick.
        hero().x = heroX;
        ticks(1);
        const bool onLeft = heroX < 0;
        // A pound comes from the hand on her own side, a swipe from the one opposite. At -1 the
        // left hand pounds or the right hand swipes.
        boss1Hand& pounds = onLeft ? left() : right();
        boss1Hand& swipes = onLeft ? right() : left();
        // The test does not control which attack comes, so it accepts either and checks the hand
        // that goes with it.
        if (boss().Status == "Pound") {
            EXPECT_EQ(pounds.status, "pound") << heroX;
        } else {
            EXPECT_EQ(swipes.status, "swipe") << heroX;
        }
    }
}

TEST_F(FirstBoss, ABlowFreezesHeroHandAndGiantByItsStrength) {
    struct Case {
        double charge;
        unsigned heroPause, handPause, handDownTime;
        double recoil;
    };
    enterTheArena();
    // Charges of 20 and 21 lie on either side of a step in the recoil, from 2 to 15. The pauses
    // are the same for both.
    for (const Case& blow : {Case{20, 5, 10, 12, -2}, Case{21, 5, 10, 12, -15}}) {
        // Each blow starts from fresh hands, without the damage and down time of the one before.
        boss().resetHands();
        ticks(40);
        // She faces right, so the negative recoil pushes her backwards.
        hero().scaleX = 1;
        ASSERT_TRUE(strike(left(), blow.charge)) << blow.charge;
        EXPECT_EQ(hero().hitPause, blow.heroPause) << blow.charge;
        EXPECT_EQ(left().hitPause, blow.handPause) << blow.charge;
        EXPECT_EQ(boss().hitPause, blow.handPause) << blow.charge;
        EXPECT_EQ(left().downTime, blow.handDownTime) << blow.charge;
        EXPECT_EQ(hero().moveRL, blow.recoil) << blow.charge;
        EXPECT_FALSE(strike(left(), blow.charge)) << "not again before its down time is over";
    }
}

TEST_F(FirstBoss, ABeatenHandSlamsTheSlabsUpWhileTheGiantFlinches) {
    enterTheArena();
    // The right hand is wounded first so that its return to 100 is visible when the left one is
    // beaten.
    ASSERT_TRUE(strike(right(), 30));
    EXPECT_EQ(right().health, 70);
    ticks(20);
    ASSERT_TRUE(strike(left(), 100));
    EXPECT_EQ(boss().Status, "Hurt");
    EXPECT_EQ(left().status, "shake");
    EXPECT_EQ(right().health, 100) << "a beating heals both hands";
    // With the down time cleared, only the "shake" state is left to refuse the blow.
    left().downTime = 0;
    EXPECT_FALSE(strike(left(), 10)) << "a hand thrown that fast cannot be hit";

    const aPlat& slab = *aPlat::PlatArray.front();
    // Rising means a falling y, so this waits for the slab to come up past 250.
    ASSERT_TRUE(until([&] { return slab.y < 250; }, 600));
    EXPECT_NEAR(slab.x, -350, 10) << "the slabs rise where the hand slammed";
    EXPECT_TRUE(until([&] { return right().status == "lower"; }, 100));
    ASSERT_TRUE(until([&] { return boss().Status == "Idle"; }, 600));
    EXPECT_EQ(left().status, "idle");
    EXPECT_EQ(right().status, "idle");
}

TEST_F(FirstBoss, TheFallenPillarShrinksItAwayAndOpensTheVein) {
    enterTheArena();
    // Gives the fight a length to record, which is read back below as the stat's "last".
    ticks(75);
    boss().ChangeFrame("Smashed");
    EXPECT_EQ(left().status, "dead");
    ticks(200);
    // The giant must last through 200 ticks and be gone after the next. From there on boss() has
    // nothing to return, so the lookup is made directly.
    ASSERT_TRUE(contains(Baddies::BaddieArray, &boss()));
    ticks(1);
    EXPECT_FALSE(Baddies::findByItIs("Boss1"));

    const staticInteractObjects* vein = staticInteractObjects::findByName("inkVein");
    ASSERT_TRUE(vein);
    EXPECT_GT(vein->currentFrame(), 1) << "started";
    const auto boxes = std::ranges::count_if(staticInteractObjects::InteractArray,
                                             [](const auto& object) { return object->ItIs == "TriggerBox"; });
    EXPECT_EQ(boxes, 1) << "only the camera's box over the vein";
    EXPECT_TRUE(std::ranges::any_of(aPlat::PlatArray, [](const auto& plat) { return plat->y == 165; }));
    const Record* stat = Achievements::services()->stats().get("defeatBoss1").record();
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->get("last"), Value(2)) << "whole seconds of fighting";

    // The shrunken hands lie by the vein, where she goes to stab it; they no longer stop a swing.
    press("A", 2);
    // Waits until the swing is well under way, past frame 6, because an object that can stop a
    // swing matters only during one.
    ASSERT_TRUE(until([] { return hero().Status == "Pencil" && hero().charClip->currentFrame() > 6; }, 30));
    const boss1Hand& hand = dynamic_cast<const boss1Hand&>(*InteractObjects::InteractArray.front());
    // A marker value that no real offset would match. If it survives a check made at the hand's
    // own position, the hand was passed over and wrote no contact.
    hero().ax = 12345;
    InteractObjects::charCheckObjects(hand.x, hand.y, hero().isWide, hero().isTall, 0, &hero());
    EXPECT_EQ(hero().ax, 12345);
}

class FirstBossOnTestLevels : public GameOnTestLevels {};

// A hand that pounds into ground with no top in reach stays where it struck, and the fight goes on.
TEST_F(FirstBossOnTestLevels, AHandInGroundWithNoTopInReachStaysWhereItStruck) {
    // The ground reaches from y 500 up to -9000000, so the giant and its hands are deep inside it.
    // A hand moved to the top of that ground would land far above the -1000 checked at the end.
    TestLevel level;
    level.layers = R"(<g data-name="ground1"><path d="M-9000 -9000000H19000V500H-9000Z"/></g>)";
    play(level);
    auto& boss = dynamic_cast<Boss1&>(*spawnEnemy({{"ItIs", "Boss1"}, {"x", 400}, {"y", -100}, {"onRail", 1}}));
    // The limit is generous because swipes may come before the first pound.
    ASSERT_TRUE(until([&] { return boss.Status == "Pound"; }, 6000));
    EXPECT_TRUE(until([&] { return boss.Status == "Idle"; }, 200));
    for (const boss1Hand* hand : boss.hands()) EXPECT_GT(hand->y, -1000);
}

}  // namespace
}  // namespace inkstride
