/*
 * Checks devices that act on something else: buttons and spinners that lift a platform, valves and
 * sinks that let out blobs, a pillar that falls on a boss. Button, spinner and platform are tied
 * by pairID, so a test makes both sides and then watches the partner. A device is set off by the
 * hero's weight, by real shots or by a direct currentGetAttacked(), and ticks() gives the effect
 * time to arrive. A save with the pen has to be written before begin() starts the level.
 */
#include <algorithm>

#include "enemies/baddies.h"
#include "enemies/boss1.h"
#include "enemies/factory.h"
#include "objects/ink_vein.h"
#include "objects/object_test.h"
#include "objects/story/captive.h"
#include "physics/a_plat.h"

namespace inkstride {
namespace {

class Mechanisms : public ObjectTest {
protected:
    // moveRot -90 sends the platform straight up from its rest at y = -100, and pairID 1 ties it
    // to a device with the same number.
    static aPlat& remotePlatform() {
        return *make<aPlat>(record("aPlat", 1500, -100, {{"status", "Remote"}, {"pairID", 1}, {"moveRot", -90}}));
    }
};

struct Pirate : Captive {
    Pirate() : Captive({.ItIs = "PirateStuck1"}) {}
    void finish() override { ++timesFreed; }
    int timesFreed = 0;
};

TEST_F(Mechanisms, AButtonHoldsItsPlatformUpWhileItIsStoodOn) {
    begin();
    auto& button = place("PushButton", hero().x, 0, {{"pairID", 1}, {"maxLift", 120}});
    const aPlat& platform = remotePlatform();
    ticks(40);
    EXPECT_NEAR(platform.y, -220, 1);
    // Moving the button from under her stands in for stepping off. Held up, the platform was at
    // -100 - 120 = -220; without her weight it returns to -100.
    button.x += 500;
    ticks(40);
    EXPECT_NEAR(platform.y, -100, 1);
}

TEST_F(Mechanisms, ShotsWindASpinnersPlatformUpAndItSinksBack) {
    writeSave(R"({"settings": {"hasPen": true, "hasShoot": true}})");
    begin();
    place("Spinner", 700, -30, {{"pairID", 1}, {"maxLift", 150}});
    const aPlat& platform = remotePlatform();
    // The loop stops once the platform has gained 50 of its possible 150, with 12 shots as the
    // limit.
    for (int shot = 0; shot < 12 && platform.y > -150; ++shot) {
        press("D");
        ticks(4);
    }
    EXPECT_LE(platform.y, -150);
    EXPECT_TRUE(until([&] { return std::abs(platform.y + 100) < 1; }));
}

TEST_F(Mechanisms, AShotFromRightInFrontOfASpinnerTurnsIt) {
    writeSave(R"({"settings": {"hasPen": true, "hasShoot": true}})");
    begin();
    place("Spinner", hero().x + 50, -30, {{"pairID", 1}, {"maxLift", 150}, {"lock", true}});
    const aPlat& platform = remotePlatform();
    press("D");
    ticks(20);
    EXPECT_LT(platform.y, -105) << "the pen is almost over the wheel, and still the shot turns it";
}

TEST_F(Mechanisms, ThoseWithoutAPartnerCarryOn) {
    begin();
    place("PushButton", hero().x, 0, {{"maxLift", 120}});
    GpuInteract& upward = *GpuInteract::Spawn("inkShot", 2000, 0, 0, 1, 1, 0, -60, 0, 12);
    EXPECT_TRUE(place("Spinner", 2000, 0, {{"maxLift", 120}}).hitInk(upward));
    EXPECT_EQ(upward.moveUD, -60);
    EXPECT_FALSE(place("justAttack", 2000, 0).currentGetAttacked(swing(10)));
    EXPECT_TRUE(place("inkValve", 2000, 0, {{"ID", 2}}).currentGetAttacked(swing(10)));
    ticks(5);
    EXPECT_TRUE(Main::world4Progress.bentPipe2);
}

TEST_F(Mechanisms, ALinkedTargetTakesABlowAndThenRestsForItsPause) {
    begin();
    auto& target = place("justAttack", 2000, 0, {{"warpDoor", 2}, {"scaleX", 2}, {"scaleY", 1}});
    EXPECT_EQ(target.scaleY, 2);
    EXPECT_EQ(target.isTall, 50);
    aPlat& owner = remotePlatform();
    staticInteractObjects::moveAllAttackablesY(-300, &owner);
    EXPECT_EQ(target.y, -300);
    EXPECT_TRUE(target.currentGetAttacked(swing(25)));
    EXPECT_EQ(hero().hitPause, 3U);
    EXPECT_EQ(hero().moveRL, -2 * hero().scaleX);
    // The target's own tick is called directly to count the pause: 1 and 11 more make 12, still
    // refused, and after the 13th it takes a blow again.
    target.InteractEnterFrame();
    EXPECT_FALSE(target.currentGetAttacked(swing(25)));
    for (int tick = 0; tick < 11; ++tick) target.InteractEnterFrame();
    EXPECT_FALSE(target.currentGetAttacked(swing(25)));
    target.InteractEnterFrame();
    EXPECT_TRUE(target.currentGetAttacked(swing(25)));
}

TEST_F(Mechanisms, ABentValveFreesItsPirateWhenItsLastBlobIsGone) {
    begin();
    const Pirate& pirate = *make<Pirate>();
    auto& valve = place("inkValve", 1200, -50, {{"ID", 1}, {"rotation", -90}, {"interval", 3}, {"total", 2}});
    ticks(20);
    ASSERT_EQ(Baddies::BaddieArray.size(), 2U);

    EXPECT_TRUE(valve.currentGetAttacked(swing(10)));
    // A bent valve refuses blows while its blobs are out. timesFreed is 0 before each removal and
    // 1 at the end, so the pirate is freed neither early nor twice.
    EXPECT_FALSE(valve.currentGetAttacked(swing(10)));
    for (int blob = 0; blob < 2; ++blob) {
        EXPECT_EQ(pirate.timesFreed, 0);
        Baddies::BaddieArray.front()->remove();
        ticks(10);
    }
    EXPECT_TRUE(Baddies::BaddieArray.empty());
    EXPECT_TRUE(valve.currentGetAttacked(swing(10)));
    EXPECT_EQ(pirate.timesFreed, 1);
    EXPECT_EQ(place("inkValve", 0, 0, {{"ID", 1}}).currentFrame(), 2);
}

TEST_F(Mechanisms, ASinkKeepsItsBlobsOutOnePerTickUntilItsTotalIsSpent) {
    begin();
    // An endless sink on the left, one with three blobs in all on the right, each keeping two out.
    place("baddieSink", 1200, 0, {{"total", -1}, {"amount", 2}});
    place("baddieSink", 4200, 0, {{"total", 3}, {"amount", 2}});
    // 2700 is halfway between the sinks at 1200 and 4200, so a blob's x tells which one it came
    // from.
    const auto out = [](bool endless) {
        return std::ranges::count_if(Baddies::BaddieArray,
                                     [&](const Baddies* blob) { return (blob->x < 2700) == endless; });
    };
    const auto lose = [](bool endless) {
        for (Baddies* blob : Baddies::BaddieArray) {
            if ((blob->x < 2700) == endless) return blob->remove();
        }
    };
    ticks(1);
    EXPECT_EQ(out(true), 1);
    ticks(5);
    ASSERT_EQ(out(true), 2);
    ASSERT_EQ(out(false), 2);
    // The left sink makes up both losses. The right one had let out two of its three, so it
    // replaces the first loss with its last blob and can't replace the second, which leaves one.
    for (int lost = 0; lost < 2; ++lost) {
        lose(true);
        lose(false);
        ticks(5);
    }
    EXPECT_EQ(out(true), 2);
    EXPECT_EQ(out(false), 1);
}

TEST_F(Mechanisms, ThePillarFallsAtFiftyDamageAndGivesTheControlsBack) {
    begin();
    const auto* boss = dynamic_cast<Boss1*>(spawnEnemy({{"ItIs", "Boss1"}, {"x", 900}, {"y", -200}, {"onRail", 1}}));
    ASSERT_TRUE(until([&] { return boss->hasHands(); }, 1200));
    auto& pillar = place("fallOnBoss1", 900, -900);
    // Damage adds up over the blows: 49 leaves the pillar on frame 1, and 1 more makes 50 and
    // starts the fall, which also takes her controls away.
    EXPECT_TRUE(pillar.currentGetAttacked(swing(49)));
    ticks(20);
    EXPECT_EQ(pillar.currentFrame(), 1);
    EXPECT_TRUE(pillar.currentGetAttacked(swing(1)));
    EXPECT_EQ(hero().keyScheme, Char::KeyScheme::None);
    ticks(520);
    EXPECT_EQ(pillar.y, -200);
    EXPECT_NE(hero().keyScheme, Char::KeyScheme::None);
    EXPECT_FALSE(pillar.currentGetAttacked(swing(10)));
}

TEST_F(Mechanisms, TheVeinThrobsUntilTheHeroBurstsIt) {
    begin();
    auto& vein = place<inkVein>("inkVein", 1500, -20);
    vein.start();
    ticks(100);
    // Left alone, the vein stays between the frames labelled d and a. It plays on to its last
    // frame after it is brought nearer to her.
    EXPECT_GE(vein.currentFrame(), vein.frameOfLabel("d"));
    EXPECT_LT(vein.currentFrame(), vein.frameOfLabel("a"));
    vein.x = 700;
    EXPECT_TRUE(until([&] { return vein.atLastFrame(); }, 1200));
}

}  // namespace
}  // namespace inkstride
