/*
 * Follows damage from the knock to its end: the cap on a hit, the protection while she recovers,
 * lost lives, pits, and play with a partner or under Smash rules. Tests call hurtChar, damageChar
 * or fallInPit directly, then let the game run until the player reaches an awaited state, since a
 * hit puts the next state in gotoBuffer and the change comes in a later step. LevelStatus, the
 * player count and the squiggles are static and shared by the players.
 */
#include "hud/root_hud.h"
#include "player/char.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class DamageTest : public GameTest {
protected:
    void SetUp() override {
        start("Stunt3", 0, "Custom");
        ASSERT_TRUE(reaches(0, "Idle"));
    }

    // Steps the game until this player is in the state, or gives false once the limit runs out, so
    // a call can stand inside an ASSERT.
    [[nodiscard]] static bool reaches(int player, std::string_view state, int within = 600) {
        return until([&] { return hero(player).Status == state; }, within);
    }

    // The second player stands this far to the right of the first.
    static void addPartner(double distance) {
        Main::addChar();
        Main::numPlayers = 2;
        hero(1).x = hero().x + distance;
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(reaches(1, "Idle"));
    }
};

TEST_F(DamageTest, AHitIsCappedAndProtectsHerUntilSheHasFadedIn) {
    EXPECT_TRUE(hero().hurtChar(60, 0, 0, 5, 10));
    EXPECT_EQ(hero().health, 60);
    ASSERT_TRUE(reaches(0, "GetUp"));
    EXPECT_FALSE(hero().hurtChar(10));
    EXPECT_TRUE(hero().hurtChar(0, 0, 0, 5, 10)) << "a harmless knock always counts";
    ASSERT_TRUE(until([] { return hero().alpha == 1; }));
    // 60 - 37.5 leaves 22.5, and the health kept is the whole 22.
    EXPECT_TRUE(hero().hurtChar(37.5));
    EXPECT_EQ(hero().health, 22);
}

TEST_F(DamageTest, AHarmlessKnockRollsAwayOneWhoDucksAndLevelsWithoutHealthOnlyKnock) {
    down("Down");
    ASSERT_TRUE(reaches(0, "Duck", 60));
    EXPECT_TRUE(hero().hurtChar(0, 0, 0, 10, 10));
    EXPECT_EQ(hero().gotoBuffer, "Roll");
    EXPECT_EQ(hero().moveRL, 10) << "she leaves at the full knock";
    EXPECT_EQ(hero().fakeRL, 8);
    EXPECT_EQ(hero().alpha, 1);
    up("Down");
    ASSERT_TRUE(reaches(0, "Idle"));

    Main::LevelStatus = "Race";
    hero().healthMax = 120;
    EXPECT_TRUE(hero().hurtChar(60, 0, 0, 5, 10));
    EXPECT_EQ(hero().health, 100);
    EXPECT_EQ(hero().gotoBuffer, "Hurt");
    ASSERT_TRUE(reaches(0, "GetUp"));
    ASSERT_TRUE(until([] { return hero().alpha == 1; }));
    Main::LevelStatus = "Normal";
    // 40 % of a bar of 120 is 48, so 100 becomes 52; the Race hit before it took nothing.
    EXPECT_TRUE(hero().hurtChar(60));
    EXPECT_EQ(hero().health, 52) << "no hit takes more than 40 % of the bar";
}

TEST_F(DamageTest, SquigglesHealAndOnlyAnExactHundredGivesALife) {
    hero().health = 75;
    Char::Squiggles = 98;
    // The count goes from 98 to 101 and skips past 100, so no life is given. Spending 2 then
    // leaves 99, and the next squiggle lands exactly on 100.
    hero().squiggleGet(3);
    EXPECT_EQ(hero().health, 100);
    EXPECT_EQ(hero().lives, 3);
    EXPECT_FALSE(Char::spendSquiggles(102));
    EXPECT_TRUE(Char::spendSquiggles(2));
    hero().squiggleGet();
    EXPECT_EQ(Main::localSettings.lives, 4);
    EXPECT_EQ(Main::localSettings.squiggles, 100);
}

TEST_F(DamageTest, TheLastLifeEndsTheGameAndKeepsTheSquiggles) {
    Char::Squiggles = 7;
    hero().lives = 0;
    hero().health = 10;
    hero().hurtChar(20, 0, 0, 0, 10);
    ASSERT_TRUE(reaches(0, "Die"));
    // While she is dying even a harmless knock is refused, unlike one during recovery.
    EXPECT_FALSE(hero().hurtChar(0));
    ticks(130);
    EXPECT_EQ(hero().lives, -1);
    ticks(1);
    EXPECT_EQ(hero().lives, 3);
    EXPECT_EQ(hero().health, 100);
    EXPECT_EQ(Char::Squiggles, 7);
}

TEST_F(DamageTest, AloneSheIsPutBackAboveTheDoorSheCameInBy) {
    ASSERT_EQ(Main::DoorLoaded, 0);
    hero().fallInPit();
    EXPECT_EQ(hero().Status, "Disabled");
    ASSERT_TRUE(until([] { return !hero().superHurt; }, 4));
    EXPECT_EQ(hero().health, 70);
    EXPECT_EQ(hero().x, 400) << "a drop door puts her right over it";
    EXPECT_NEAR(hero().y, -75, 10) << "50 above it, and already rising";
    EXPECT_EQ(hero().moveUD, -20);
    EXPECT_EQ(hero().Status, "Hurt");
    ASSERT_TRUE(reaches(0, "GetUp"));
}

TEST_F(DamageTest, AFallenPlayerWaitsForHerPartnerToLand) {
    addPartner(300);
    // The partner is lifted into the air to hold back the return, which puts the fallen player 50
    // behind the way the partner faces.
    hero(1).y -= 400;
    ASSERT_TRUE(reaches(1, "Jump"));
    hero().fallInPit();
    ticks(3);
    EXPECT_EQ(hero().Status, "Disabled");
    EXPECT_EQ(Char::InactiveCharArray.size(), 1U);
    ASSERT_TRUE(reaches(0, "Hurt"));
    EXPECT_NEAR(hero().x, hero(1).x - 50 * hero(1).scaleX, 1);
    EXPECT_EQ(Char::ActiveCharArray.size(), 2U);
}

TEST_F(DamageTest, ADeadPlayerRejoinsByJumping) {
    addPartner(300);
    hero().health = 10;
    hero().hurtChar(20, 0, 0, 0, 10);
    ASSERT_TRUE(reaches(0, "Dead"));
    ticks(200);
    // No fade has begun after 200 ticks, because a partner is still playing; the dead player waits
    // for the jump key.
    EXPECT_FALSE(Main::FadeClip);
    down("S");
    ASSERT_TRUE(reaches(0, "Jump", 4));
    EXPECT_EQ(hero().health, 100);
    EXPECT_EQ(hero().lives, 2);
    EXPECT_NEAR(hero().x, hero(1).x, 1);
}

TEST_F(DamageTest, PlayersHitTackleAndStompEachOtherWithoutHarm) {
    addPartner(60);
    press("A");
    ASSERT_TRUE(reaches(1, "Hurt", 30));
    ASSERT_TRUE(reaches(1, "Idle") && reaches(0, "Idle"));

    hero().x = hero(1).x - 60;
    hero().fakeRL = 12;
    down("Down");
    ASSERT_TRUE(reaches(1, "Hurt", 30));
    EXPECT_EQ(hero().Status, "Jump") << "a slow tackle bounces back";
    up("Down");
    ASSERT_TRUE(reaches(1, "Idle") && reaches(0, "Idle"));

    hero().moveTo(hero(1).x, hero(1).y - 200);
    // A falling player has a positive moveUD, so a speed below -10 shows that she bounced off the
    // partner.
    ASSERT_TRUE(until([] { return hero().moveUD < -10; }, 100));
    EXPECT_EQ(hero(1).Status, "Idle");
    EXPECT_EQ(hero(1).health, 100);
}

TEST_F(DamageTest, SmashCountsPercentAndFalls) {
    addPartner(300);
    Main::LevelStatus = "Smash";
    rootHUD::HUD->gotoLabel("Smash2");
    hero().isSmash = true;
    EXPECT_EQ(hero().smashKnockback(30), 19);
    hero().damageChar(35);
    hero().damageChar(35);
    EXPECT_EQ(hero().smashDamage, 22);

    // Knocked out, the counter shows 0% and first shrinks through nothing, by the 22% she lost.
    Clip& counter = rootHUD::HUD->part("counterSmash0");
    hero().fallInPit();
    EXPECT_EQ(counter.part("smoke").text(), "0%");
    rootHUD::allElements();
    // Here 1 - 1.1 gives -0.1, so the counter is already past nothing and mirrored.
    EXPECT_DOUBLE_EQ(counter.scaleY, 1 - 22 * 5 * 0.01);
    ASSERT_TRUE(reaches(0, "GetUp"));
    // The fall above already cost the first life; these two leave 1 and 0, and the one after them
    // ends the match.
    for (const int left : {1, 0}) {
        hero().fallInPit();
        ASSERT_TRUE(reaches(0, "GetUp"));
        EXPECT_EQ(hero().smashLives, left);
    }
    EXPECT_EQ(hero().smashDamage, 0);
    hero().fallInPit();
    ASSERT_TRUE(reaches(0, "Die"));
    EXPECT_EQ(Main::pauseStatus, "finishSmash");
}

// In a level with a spawn hook she is put back on the floor at door 0 (x = 600 here); from door 1, 2000 away, she
// waits there unseen for the camera.
class BackAtDoorZero : public GameTest {
protected:
    void SetUp() override {
        start("Level1", 1, "Custom");
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
        hero().fallInPit();
        // A rampN above 0 marks that she has been placed and is waiting, so the tests start inside
        // the wait.
        ASSERT_TRUE(until([] { return hero().rampN > 0; }, 4));
        ASSERT_FALSE(hero().container->visible);
        EXPECT_NEAR(hero().x, 600, 0.01);
    }

    static void playsOnInSight() {
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
        EXPECT_TRUE(hero().container->visible);
        // The pit costs 30 of 100; the harmless knock in the last test adds nothing to that.
        EXPECT_EQ(hero().health, 70);
    }
};

TEST_F(BackAtDoorZero, SheStaysUnseenOnTheFloorUntilTheCameraHasComeAndThenPopsUp) {
    ASSERT_TRUE(until([] { return hero().container->visible; }, 40));
    EXPECT_EQ(hero().Status, "Hurt");
    EXPECT_LT(hero().moveUD, 0);
    playsOnInSight();
}

TEST_F(BackAtDoorZero, AKnockWhileSheWaitsShowsHer) {
    ticks(2);
    ASSERT_TRUE(hero().hurtChar(0, 0, 0, 5, 10));
    ASSERT_TRUE(until([] { return hero().container->visible; }, 4));
    playsOnInSight();
}

}  // namespace
}  // namespace inkstride
