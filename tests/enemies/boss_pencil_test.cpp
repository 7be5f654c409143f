// The giant pencil: how it is stuck, wounded and beaten, and what it leaves alone once it is.
#include "enemies/boss_pencil.h"
#include "audio/sounds.h"
#include "enemies/arena.h"

namespace inkstride {
namespace {

constexpr std::string_view kArmed = R"({"settings": {"hasPen": true, "hasShoot": true, "hasZip": true}})";

class PencilFight : public GameTest {
protected:
    // The arena has the pencil in it; the flat level has a floor that ends where the roll does not.
    void enter(std::string_view level = "Sharpeners") {
        // Written before start so that the level opens with the hero already armed.
        writeSave(kArmed);
        start(level, 0, "Custom");
        if (level != "Sharpeners") put("BossPencil", 900, -400);
        // It is spawned as "BossPencil" but goes by "Pencil" once it exists, so the lookup uses
        // the second name.
        boss = Baddies::findByItIs("Pencil");
        ASSERT_TRUE(boss);
        spare();
    }

    // A very long down time keeps her from being hurt while a test watches the pencil. A test
    // about harm to her sets it back to 0 first.
    static void spare() { hero().downTime = 100000; }

    static Ref<Baddies> put(std::string_view kind, double x, double y, Record properties = {}) {
        properties.set("ItIs", kind);
        properties.set("x", x);
        properties.set("y", y);
        properties.set("onRail", 0);
        return spawnEnemy(std::move(properties));
    }

    static bool exists(const Baddies* enemy) { return contains(Baddies::BaddieArray, enemy); }

    bool spinning() const { return std::abs(boss->rotter) > 18; }

    [[nodiscard]] bool untilRolling() {
        // The roll speed grows with the wounds: 10 at Level 1, 20 at Level 2. Asking for the exact
        // value leaves out moments when it spins at some other speed.
        return until([&] { return spinning() && std::abs(boss->moveRL) == 10 * BossPencil::Level; }, 3000);
    }

    // Stands her beside it, running at this speed, and lets it answer the touch.
    void runInto(double speed) {
        Char& her = hero();
        her.moveTo(boss->x - 20, boss->y);
        her.moveRL = speed;
        // The contact is called directly, with no tick between, so the speed given is the one it
        // sees.
        boss->baddieHitChar(&her);
    }

    // A pencil blow whose tip lands this far left of the pencil's middle.
    bool strikeOff(double offset) {
        Char& her = hero();
        // Her tip reaches pencilTipX beyond the position passed in, so subtracting it cancels out:
        // an offset of 29 puts the tip 29 left of the middle.
        return boss->currentGetAttacked({boss->x - offset - her.pencilTipX, boss->y, 0, &her, "Swipe1", 10});
    }

    void stickInGround() {
        // Being stuck is a stunN above 0. The down time has to be cleared as well, or it could
        // refuse the wound.
        boss->stunN = 100;
        boss->downTime = 0;
    }

    Ref<Baddies> boss;
};

TEST_F(PencilFight, OnlyARunningKickOrABlowAtItsMiddleWoundsItWhileItIsStuck) {
    enter();
    struct Case {
        const char* what;
        bool stuck;
        double kickSpeed;  // 0 for a pencil blow
        double offset;
        bool wounds;
    };
    // The pairs close in on both limits: a speed of 10 does nothing and 10.5 wounds, a tip 29 from
    // the middle wounds and one at 30 does not.
    const Case cases[] = {
        {"a walk into it", true, 10, 0, false},    {"a run into it", true, 10.5, 0, true},
        {"a run, not stuck", false, 20, 0, false}, {"a blow at its middle", true, 0, 29, true},
        {"a blow beside it", true, 0, 30, false},  {"a blow, not stuck", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level is shared and rises with each wound, so it goes back to 1 before each case.
        BossPencil::Level = 1;
        boss->stunN = 0;
        boss->downTime = 0;
        if (c.stuck) stickInGround();
        hero().gotoBuffer = "nothing";
        const double healthBefore = hero().health;

        bool counted = false;
        if (c.kickSpeed > 0) {
            runInto(c.kickSpeed);
        } else {
            counted = strikeOff(c.offset);
        }
        EXPECT_EQ(BossPencil::Level, c.wounds ? 2 : 1);
        // The two attacks report success differently: a kick through the hero's gotoBuffer, a blow
        // through its return value.
        EXPECT_EQ(c.kickSpeed > 0 ? hero().gotoBuffer == "Kick" : counted, c.wounds);
        EXPECT_EQ(boss->downTime, c.wounds ? 60 : 0);
        EXPECT_EQ(hero().health, healthBefore);
        // Clears the freeze that a wound leaves on both, so that the next case starts unpaused.
        boss->hitPause = hero().hitPause = 0;
    }
}

TEST_F(PencilFight, ARollIntoTwoBallsStrikesBothAndSticksThePencilInTheFloor) {
    enter();
    ASSERT_TRUE(untilRolling());
    // Kept now because the balls are about to change it.
    const double rollSpeed = boss->moveRL;
    const Ref<Baddies> first = put("InkBall", boss->x, boss->y);
    const Ref<Baddies> second = put("InkBall", boss->x + 5, boss->y);
    ASSERT_TRUE(until([&] { return first->health == 0; }, 4));
    EXPECT_EQ(second->health, 0);
    EXPECT_EQ(first->Status, "Hit");
    // Each ball sends it back at a fifth of its speed, so two turn it round twice: 10 becomes -2
    // and then 0.4.
    EXPECT_NEAR(boss->moveRL, 0.04 * rollSpeed, 1e-9) << "a fifth back for each";
    EXPECT_LT(boss->moveUD, -35);

    ASSERT_TRUE(until([&] { return boss->stunN > 0; }, 600));
    EXPECT_GE(boss->x, -600);
    EXPECT_LE(boss->x, 1400);
    EXPECT_EQ(std::tuple(static_cast<double>(boss->rotation), boss->rotter, boss->moveRL, boss->moveUD),
              std::tuple(0, 0, 0, 0));
    // Long enough for the stun to run out completely.
    ticks(121);
    EXPECT_EQ(boss->stunN, 0);
    EXPECT_TRUE(until([&] { return boss->moveUD < -5; }, 10)) << "back to pounding";
}

TEST_F(PencilFight, TheBeatenPencilIsOutOfTheFightAndItsSpidersStayDead) {
    enter();
    const Ref<Baddies> walking = put("Spider", 700, -15);
    // Far from the fight, to show that beating the pencil also kills spiders that have not joined
    // in.
    const Ref<Baddies> asleep = put("Spider", 2100, -15);
    ticks(2);
    // One wound short of the end: the blow below raises it from 3 to 4.
    BossPencil::Level = 3;
    boss->baddie().gotoFrame(3);
    stickInGround();
    ASSERT_TRUE(strikeOff(0));
    EXPECT_EQ(std::tuple(boss->Status, BossPencil::Level, Sounds::musicPlaying), std::tuple("deadJump", 4, "nothing"));
    EXPECT_EQ(std::tuple(walking->Status, walking->health, asleep->Status, asleep->health),
              std::tuple("deadJump", 0, "deadJump", 0));

    // Tumbling, it strikes no ball and hurts no one, and nothing wounds it or sends it back into the fight.
    ASSERT_TRUE(until([&] { return spinning() && boss->downTime == 0; }, 200));
    const Ref<Baddies> ball = put("InkBall", boss->x, boss->y);
    // Lifts the protection, so that her full health afterwards shows the pencil does no harm.
    hero().downTime = 0;
    hero().moveTo(boss->x + 25, boss->y);  // in its sweep, but too far aside to pick it up
    // Above the limit of 10, so this run would wound a pencil that was stuck and still fighting.
    hero().moveRL = 20;
    boss->baddieHitChar(&hero());
    ticks(1);
    EXPECT_EQ(ball->health, ball->healthMax);
    EXPECT_EQ(hero().health, hero().healthMax);
    EXPECT_FALSE(strikeOff(0));
    EXPECT_EQ(BossPencil::Level, 4);
    ball->remove();
    spare();

    ASSERT_TRUE(until([&] { return boss->rotter == 0 && boss->rotation == 0; }, 600)) << "it comes to rest";
    EXPECT_EQ(boss->downTime, 0);
    // Time enough for it to start pounding again if it were going to.
    ticks(200);
    EXPECT_EQ(boss->Status, "deadJump");
    EXPECT_FALSE(exists(walking));
    EXPECT_FALSE(exists(asleep));

    hero().moveTo(boss->x - 200, -30);
    down(boss->x > hero().x ? "Right" : "Left");
    EXPECT_TRUE(until([] { return hero().Status == "PencilGet"; }, 300));
    // It goes as she picks it up, within a few ticks of "PencilGet".
    EXPECT_TRUE(until([&] { return !exists(boss); }, 4));
}

TEST_F(PencilFight, ARollPastTheEndOfTheFloorKeepsItsHeightAndEnds) {
    enter("Flat");
    ASSERT_TRUE(untilRolling());
    // Direction and height are taken while it rolls, since the speed no longer tells the direction
    // once the roll has ended.
    const bool rollsLeft = boss->moveRL < 0;
    const double height = boss->y;
    ASSERT_TRUE(until([&] { return !spinning(); }, 1200));
    // A roll to the left has to finish beyond -1000, and one to the right must not.
    EXPECT_EQ(boss->x < -1000, rollsLeft);
    EXPECT_NEAR(boss->y, height, 2) << "it rode on where the floor stops";
}

}  // namespace
}  // namespace inkstride
