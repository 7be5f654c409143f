/*
 * Checks how a released pencil charge turns into a move with a power, how hits chain moves
 * together, and how far the blade reaches. The fixture waits until she stands idle; release then
 * puts her into a charging state by hand and runs one step of it, so the tests need no key
 * presses. For reach, a fake target records the launch angles that CheckAttack hands it.
 */
#include "player/char.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

struct Dummy final : Attackable {
    AttackTarget body = {.isWide = 20, .isTall = 10, .health = 100};
    // Launch angles in degrees, one for each hit that reached the body, so a miss leaves no entry.
    std::vector<double> angles;

    AttackTarget target() const override { return body; }
    bool currentGetAttacked(const Attack& attack) override {
        angles.push_back(attack.angle / kRadiansPerDegree);
        return true;
    }
};

class AttackTest : public GameTest {
protected:
    void SetUp() override {
        start("Stunt3", 0, "Custom");
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
    }

    // Starts a charge in this state and lets it go on that frame of its clip.
    static void release(std::string_view state, int frame, double moveUD = 0) {
        hero().moveTo(1000, -800);
        hero().attackN = 0;
        hero().gotoBuffer = state;
        hero().coreSwitchAnim();
        hero().charClip->gotoFrame(frame - 1);
        // Set after the state change, which could otherwise replace the vertical speed the case
        // asks for.
        hero().moveUD = moveUD;
        hero().PencilEnterFrame();
    }
};

TEST_F(AttackTest, AReleaseChoosesTheMoveAndItsPower) {
    // On the ground, powers fit one point a frame from 8 to 39 (28 + 31 = 59), and frame 40 jumps
    // to 70. Aiming down changes nothing on the ground or before the move is learned.
    const struct {
        const char* state;
        int frame;
        double moveUD;
        int aim;
        bool learned;
        const char* move;
        int power;
    } cases[] = {
        {"Pencil", 7, 0, 0, false, "Swipe1", 15},      {"Pencil", 8, 0, 0, false, "Heavy1", 28},
        {"Pencil", 39, 0, 0, false, "Heavy1", 59},     {"Pencil", 40, 0, 0, false, "Heavy1", 70},
        {"Pencil", 3, 0, -1, false, "SwipeUp", 15},    {"Pencil", 10, 0, -1, false, "HeavyUp", 30},
        {"Pencil", 3, 0, 1, true, "Swipe1", 15},       {"PencilAir", 3, 0, 1, false, "Swipe1", 15},
        {"PencilAir", 3, 0, 1, true, "PokeDown", 40},  {"PencilAir", 10, 0, 1, true, "HeavyDown", 30},
        {"PencilAir", 3, -13, 0, true, "Rising", 30},  {"PencilAir", 3, -13, 0, false, "Swipe1", 15},
        {"PencilAir", 3, 16, 0, false, "Medium1", 30}, {"PencilAir", 10, 0, 0, false, "Medium1", 30},
        {"PencilAir", 10, 0, 0, true, "Heavy1", 30},
    };
    for (const auto& each : cases) {
        hero().canBuzzSaw = hero().canPokeDown = hero().canRising = each.learned;
        hero().attackUD = each.aim;
        release(each.state, each.frame, each.moveUD);
        EXPECT_EQ(hero().subStatus, each.move) << each.state << " at frame " << each.frame;
        EXPECT_EQ(hero().chargePower, each.power) << each.move;
    }
}

TEST_F(AttackTest, HitsTurnTheChainIntoAlternatingMediums) {
    release("Pencil", 3);
    for (const char* next : {"Swipe2", "Medium1", "Medium2", "Medium1"}) {
        // A hit is faked with these flags before each step, because no target stands here to set
        // them.
        hero().justAttackHit = hero().quickAttack = true;
        hero().charClip->gotoFrame(10);
        hero().PencilEnterFrame();
        EXPECT_EQ(hero().subStatus, next);
    }
}

TEST_F(AttackTest, TheSpinLastsUntilSheLands) {
    hero().canBuzzSaw = true;
    release("PencilAir", 10);
    ASSERT_TRUE(until([] { return hero().subStatus == "BuzzSaw"; }, 40));
    ASSERT_TRUE(until([] { return hero().Status != "PencilAir"; }));
    EXPECT_TRUE(hero().onGround);
    EXPECT_FALSE(hero().isAttacking);
}

TEST_F(AttackTest, TheBladeReachesSoFarAndLaunchesByTheMove) {
    hero().pencilX = hero().pencilY = 0;
    hero().pencilRot = 90;
    hero().Pencil->scaleY = 1;
    hero().subStatus = "Swipe1";
    hero().chargePower = 30;
    Dummy dummy;
    const auto hits = [&](double ahead, double below) {
        dummy.body.x = hero().x + ahead;
        dummy.body.y = hero().y + below;
        return hero().CheckAttack(dummy);
    };
    // The misses sit one unit outside the reach and the hits one inside: 90 ahead, 40 behind, 40
    // below, measured to the body's x and y.
    EXPECT_FALSE(hits(91, 0) || hits(-41, 0) || hits(50, 41));
    EXPECT_TRUE(hits(89, 39) && hits(-39, 0));
    // The swing's power of 30 far exceeds 9 health, which makes this the overkill.
    dummy.body.health = 9;
    EXPECT_TRUE(hits(50, 0));
    ASSERT_EQ(dummy.angles.size(), 3U);
    EXPECT_NEAR(dummy.angles[0], 10, 0.5);
    EXPECT_NEAR(dummy.angles[1], -10, 0.5);
    EXPECT_NEAR(dummy.angles[2], 40, 0.5) << "an overkill flies flatter";
}

}  // namespace
}  // namespace inkstride
