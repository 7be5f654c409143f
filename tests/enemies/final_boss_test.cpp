// The last boss, in its arena.
#include <tuple>

#include "enemies/factory.h"
#include "enemies/final_boss.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

// The fight runs in its real level with a save that owns all three weapons. Tests skip the entry
// with morphNow, and the ending starts from beat.
class FinalBoss : public GameTest {
protected:
    void SetUp() override {
        // Written before the level starts, so that the game comes up with these items.
        writeSave(R"({"settings": {"hasPen": true, "hasShoot": true, "hasZip": true}})");
        start("Summit", 0, "Custom");
    }

    // Looks the boss up anew at each call and relies on it being the first enemy of the level.
    // With no enemy there, or one of another type, it throws instead of going on with a bad
    // pointer.
    static FinalBossW4& boss() { return dynamic_cast<FinalBossW4&>(*Baddies::BaddieArray.at(0)); }

    // Skips the walk in: it morphs where it stands and starts to fight.
    static void morphNow() {
        boss().ChangeFrame("Morph");
        ASSERT_TRUE(until([] { return boss().Status == "Walk"; }, 600));
    }

    // A pencil blow from her side, the left.
    static bool strike(double charge) {
        return boss().currentGetAttacked({boss().x - 10, boss().y, 0.6, &hero(), "Swipe1", charge});
    }

    // However much the blow exceeds the health, it leaves exactly -1. The boss is still in the air
    // then, and the ending follows after it lands.
    static void beat() {
        ASSERT_TRUE(strike(1000));
        ASSERT_EQ(std::tuple(boss().Status, boss().health), std::tuple("stunJump", -1));
    }
};

TEST_F(FinalBoss, ComesOutOfHidingAfterFourSeconds) {
    Record record{{"ItIs", "FinalBossW4"}, {"x", 300}, {"y", -25}};
    const Ref<Baddies> late = spawnEnemy(std::move(record));
    // Four seconds are 120 ticks at 30 a second. It is still hidden after 119 and enters on the
    // next, and only then does it join the active enemies.
    ticks(119);
    EXPECT_EQ(late->Status, "Wait");
    EXPECT_FALSE(contains(Baddies::activeBaddieArray, late.get()));
    ticks(1);
    EXPECT_EQ(late->Status, "Enter");
    EXPECT_TRUE(contains(Baddies::activeBaddieArray, late.get()));
}

TEST_F(FinalBoss, TakesNoBlowOrShotBeforeItHasMorphed) {
    ASSERT_TRUE(until([] { return boss().Status == "Enter"; }));
    EXPECT_FALSE(strike(30));
    EXPECT_FALSE(boss().Projectile(boss().x - 40, boss().y, 30));
    EXPECT_EQ(boss().health, FinalBossW4::totalHealth);
}

TEST_F(FinalBoss, OnlyAStrongBlowOnTheGroundKnocksItBack) {
    struct Case {
        double charge;
        std::string_view during, after;
        double speed;
    };
    // The limit lies between 20 and 21. Above it the boss is thrown at the speed of the charge,
    // while at 20 it keeps its walking speed of 8. In the air even 30 changes neither state nor
    // speed. All three blows cost their full charge in health.
    for (const Case& blow :
         {Case{21, "Walk", "Knockback", 21}, Case{20, "Walk", "Walk", 8}, Case{30, "Jump", "Jump", 12}}) {
        morphNow();
        boss().ChangeFrame(blow.during);
        const int before = boss().health;
        ASSERT_TRUE(strike(blow.charge));
        EXPECT_EQ(std::tuple(boss().Status, boss().fakeRL, before - boss().health),
                  std::tuple(blow.after, blow.speed, static_cast<int>(blow.charge)))
            << blow.charge << " during " << blow.during;
    }
}

TEST_F(FinalBoss, AShotAlreadyInsideItFliesOn) {
    morphNow();
    // A shot 5 past the middle is let through and costs nothing. From 25 before it the same shot
    // lands, and its 30 takes off 5 health.
    EXPECT_FALSE(boss().Projectile(boss().x + 5, boss().y, 30));
    EXPECT_TRUE(boss().Projectile(boss().x - 25, boss().y, 30));
    EXPECT_EQ(boss().health, FinalBossW4::totalHealth - 5);
}

TEST_F(FinalBoss, ItsPunchReachesOnlyAhead) {
    for (const double side : {-1.0, 1.0}) {
        morphNow();
        // Reset along with her health so that the second punch meets her as the first did.
        hero().downTime = 0;
        hero().health = 100;
        boss().ChangeFrame("Punch");
        // Multiplying by facing makes side 1 the front whichever way the boss looks. The punch
        // costs 40 there and nothing at the same distance behind.
        hero().moveTo(boss().x + side * 150 * boss().facing, hero().y);
        ticks(40);
        EXPECT_EQ(hero().health, side > 0 ? 60 : 100) << (side > 0 ? "in front" : "behind");
    }
}

// Follows the ending in its order: landing, "Die", "Chase", "Grabbed", then "Fly" for her. Each
// wait starts from the state before, so a step that is left out or stuck fails at its own line.
TEST_F(FinalBoss, BeatenItLandsCollapsesAndThrowsHerOut) {
    morphNow();
    beat();
    ASSERT_TRUE(until([] { return boss().Status != "stunJump"; }, 300));
    EXPECT_EQ(boss().Status, "Die") << "the beaten landing goes straight on";
    EXPECT_EQ(boss().currentFrameLabel(), "Die");
    EXPECT_NEAR(boss().y, -25, 2) << "standing on the floor";
    EXPECT_FALSE(strike(30));
    ASSERT_TRUE(until([] { return boss().Status == "Chase"; }, 300));
    ASSERT_TRUE(until([] { return hero().Status == "Grabbed"; }, 600));
    ASSERT_TRUE(until([] { return hero().Status == "Fly"; }, 300));
    EXPECT_TRUE(until([] { return hero().y > 700 && hero().onGround; }, 600)) << "thrown clean out of the arena";
    EXPECT_EQ(boss().health, -1);
}

TEST_F(FinalBoss, ATumbleOffTheArenaDropsBackInForTheEnding) {
    morphNow();
    beat();
    // The pause from the blow has to run out first, so that the boss moves again on the tick after
    // it is put below the arena.
    ASSERT_TRUE(until([] { return boss().hitPause == 0; }, 60));
    boss().moveTo(820, 520);
    ticks(1);
    // It comes back above x 600 with its sideways speed gone, so it drops straight down. The
    // tolerance of 30 around -500 leaves room for the fall in that tick.
    EXPECT_EQ(std::tuple(boss().x, boss().moveRL), std::tuple(600.0, 0.0));
    EXPECT_NEAR(boss().y, -500, 30);
    EXPECT_TRUE(until([] { return hero().Status == "Grabbed"; }, 1500));
}

TEST_F(FinalBoss, ThrowsThePlayerItGrabbed) {
    // Brings in the second player, whom the boss must be able to pick.
    press("P");
    ASSERT_TRUE(until([] { return Char::CharArray.size() == 2; }, 60));
    morphNow();
    // The first player is put far off and the second 200 from the boss. The first one's unchanged
    // x at the end shows that the throw did not touch them.
    hero(0).moveTo(-800, hero(0).y);
    hero(1).moveTo(boss().x - 200, hero(0).y);
    beat();
    ASSERT_TRUE(until([] { return hero(1).Status == "Grabbed"; }, 900));
    EXPECT_TRUE(until([] { return hero(1).Status == "Fly"; }, 300));
    EXPECT_NE(hero(0).Status, "Fly");
    EXPECT_EQ(hero(0).x, -800);
}

}  // namespace
}  // namespace inkstride
