/*
 * Checks how loose bodies hit, bounce, brake and squash by calling the collision routines
 * directly, mostly without stepping the world. Each test puts bodies into a PhysicsWorld, sets
 * their public fields by hand, calls the routine and compares the fields it leaves behind.
 * Positive moveRL is to the right and positive moveUD is down, so launches are expected as
 * negative numbers. Several case tables build new bodies for each row, so that no row inherits
 * speed or flags from the one before.
 */
#include <gtest/gtest.h>

#include "player/char.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class Bodies : public testing::Test {
protected:
    // googletest builds a new fixture for every test, so each one starts with its own world. The 1
    // is the argument that the ground piece and platform tests vary as their step factor.
    PhysicsWorld world{1};
};

TEST_F(Bodies, BallsTradeSpeedByMassAndPartOnlyOnOneRail) {
    collision* heavy = world.addBall(0, 0, 0);
    collision* light = world.addBall(24, 0, 0);
    // An elastic hit: the heavy ball keeps (40 - 5) / 45 of its speed, so 9 becomes 7, and the
    // light one receives 2 * 40 / 45 of it, 16. The centres lie level, so moveUD must stay 2.
    heavy->mass = 40;
    light->mass = 5;
    heavy->moveRL = 9;
    heavy->moveUD = 2;

    // The pair already overlaps, so the rail alone can refuse this first call. The speeds checked
    // below come from the second call.
    light->onRail = 1;
    EXPECT_FALSE(collision::solveBalls(heavy, light));
    light->onRail = 0;
    EXPECT_TRUE(collision::solveBalls(heavy, light));
    EXPECT_NEAR(heavy->moveRL, 7, 1e-9);
    EXPECT_NEAR(heavy->moveUD, 2, 1e-9);
    EXPECT_NEAR(light->moveRL, 16, 1e-9);
    EXPECT_NEAR(light->x - heavy->x, 30, 1e-9);
}

TEST_F(Bodies, AThrownBodyReboundsAndTossesTheOneItReaches) {
    collision* thrown = world.addBall(0, 0, 0);
    collision* reached = world.addBall(20, 0, 0);
    thrown->moveRL = 12;
    EXPECT_TRUE(collision::solveUneven(thrown, reached));
    // If the reached body keeps its place at 20, this puts the centres 30 apart, the spacing that
    // the ball test expects too. The thrown body arrives at 12 and leaves at 25, so this is a
    // fixed kind of rebound and not an exchange by mass.
    EXPECT_NEAR(thrown->x, -10, 1e-9);
    EXPECT_NEAR(thrown->moveRL, -25, 1e-9);
    EXPECT_NEAR(reached->moveRL, 10, 1e-9);
    EXPECT_EQ(reached->moveUD, -20);
    EXPECT_EQ(reached->downTime, 5u);
}

TEST_F(Bodies, AttacksPushOrLaunchByPowerAndMove) {
    struct Case {
        const char* move;
        double power;
        int health;
        const char* status;
        double moveRL, moveUD;
    };
    // With launchThresh 12, power 10 only pushes while 15 already lifts. The lift is a multiple of
    // the power that varies by row: 15 gives -9 (0.6) with health left and -15 (1.0) without, 22
    // gives -26.4 (1.2), and SwipeUp at 20 gives -36 (1.8) from Walk but -24 (1.2) from Jump.
    // Power 30 gives -30, less than 1.2 times would.
    const Case cases[] = {
        {"Swipe", 10, 50, "Walk", 10, 0},    {"Swipe", 15, 50, "Walk", 4, -9},  {"Swipe", 15, 0, "Walk", 4, -15},
        {"Swipe", 22, 50, "Walk", 0, -26.4}, {"Swipe", 30, 50, "Walk", 0, -30}, {"SwipeUp", 20, 50, "Walk", 0, -36},
        {"SwipeUp", 20, 50, "Jump", 0, -24},
    };
    collision* attacker = world.addRunner(-40, 0);
    // The attacker stands to the left of the target and moves right, so a push away from it is
    // positive.
    attacker->moveRL = 5;
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.move << ' ' << each.power);
        collision* target = world.addBall(0, 0, 0);
        target->launchThresh = 12;
        target->onGround = true;
        target->health = each.health;
        target->Status = each.status;
        target->getAttackedShared(attacker->x, attacker->y, 0, attacker, each.move, each.power);
        EXPECT_NEAR(target->moveRL, each.moveRL, 1e-9);
        EXPECT_NEAR(target->moveUD, each.moveUD, 1e-9);
        if (each.health == 0) {
            EXPECT_EQ(target->rotter, 80);
        }
    }
}

TEST_F(Bodies, AHeroStrikesABallByHowSheMeetsItAndOnlyOncePerTouch) {
    struct Case {
        const char* name;
        std::function<void(Char&, collision&)> arrange;
        std::string_view answer;
        double moveRL, moveUD, damage;
    };
    // Both speeds are set together because touch passes moveRL as an argument and the hero herself
    // beside it; the two readings of her speed have to agree.
    const auto running = [](Char& hero, double speed) { hero.moveRL = hero.fakeRL = speed; };
    // Each row changes a few fields of a hero at the origin and a ball at (20, 10). Running at 4
    // only pushes the ball to 7.5 without damage, while running at 10 with wantRL set kicks it to
    // 20 and up at 23.
    const Case cases[] = {
        {"out of reach", [](Char&, collision& ball) { ball.y = -41; }, "nothing", 0, 0, 0},
        {"standing jump", [](Char& hero, collision&) { hero.Jumper = 16; }, "Hit", 6, -24, 40},
        {"header",
         [](Char& hero, collision& ball) {
             hero.Status = "Jump";
             hero.moveUD = -8;
             ball.moveUD = 10;
         },
         "Hit", 2, -16.6, 40},
        {"slide",
         [&](Char& hero, collision&) {
             hero.isTall = 12;
             running(hero, 10);
         },
         "Hit", 0, -25, 20},
        {"running kick",
         [&](Char& hero, collision&) {
             hero.wantRL = 1;
             running(hero, 10);
         },
         "Hit", 20, -23, 30},
        {"push", [&](Char& hero, collision&) { running(hero, 4); }, "nothing", 7.5, 0, 0},
        {"on her head",
         [](Char&, collision& ball) {
             ball.moveTo(0, -35);
             ball.moveUD = 20;
         },
         "Hit", 0, -16, 20},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Char& hero = *make<Char>(0);
        hero.moveTo(0, 0);
        collision& ball = *world.addBall(20, 10, 0.5);
        each.arrange(hero, ball);
        // The lambda holds references, so each call reads the hero as arrange left her.
        const auto touch = [&] { return ball.standardBeABall(hero.x, hero.y, hero.moveRL, hero.moveUD, &hero); };

        // The entry at the hero's ID marks a touch that has already counted. The barred call runs
        // first and must not answer Hit; once the flag is lowered, the same touch counts.
        ball.justHitChars.at(hero.ID) = true;
        EXPECT_NE(touch(), "Hit");
        ball.justHitChars.at(hero.ID) = false;
        EXPECT_EQ(touch(), each.answer);
        EXPECT_NEAR(ball.moveRL, each.moveRL, 1e-9);
        EXPECT_NEAR(ball.moveUD, each.moveUD, 1e-9);
        EXPECT_EQ(ball.hurtPower, each.damage);
    }
}

TEST_F(Bodies, ASquashedBodyWidensThenSettlesIntoASmallWobble) {
    collision& body = *world.addBall(0, 0, 0);
    body.springTall = body.originalSpringTall = 30;
    body.springy = 5;
    body.springBounce = &collision::standardSpringBounce;
    body.moveSpringBounce = &collision::standardMoveSpringBounce;
    // The move adds spring to springTall: 30 - 6 = 24, and 24 / 30 gives the scaleY of 0.8. The
    // width gains what the height loses, 1.2.
    body.spring = -6;
    body.moveSpringBounce();
    EXPECT_DOUBLE_EQ(body.scaleY, 0.8);
    EXPECT_DOUBLE_EQ(body.scaleX, 1.2);

    double swing = 0;
    for (int tick = 0; tick < 200; ++tick) {
        body.springBounce();
        body.moveSpringBounce();
        // Only ticks after the first hundred count, when the large early swings have died down.
        // The expected 1.1 is above zero because the spring keeps wobbling instead of stopping.
        if (tick > 100) swing = std::max(swing, std::abs(body.springTall - 30));
    }
    EXPECT_NEAR(swing, 1.1, 0.15);

    for (const auto& [from, limited] : {std::pair{60, 45}, {3, 12}}) {
        // With spring at 0 only the limits can change the height: 60 is cut to 45, which is 1.5
        // times the resting 30, and 3 is raised to 12, which is 0.4 times it.
        body.spring = 0;
        body.springTall = from;
        body.moveSpringBounce();
        EXPECT_EQ(body.springTall, limited);
    }
}

// Flat ground must read as very slightly tilted: the code tells an untouched angle from a landing by it.
TEST_F(Bodies, DirectionsUseTheRoughQuarterAndHalfTurns) {
    collision& body = *world.addBall(0, 0, 0);
    // The quarter turn is taken as 1.57 and the half turn as 3.14. The expected values are what
    // cos(1.57) and sin(3.14) leave over; exact turns would give practically zero.
    EXPECT_DOUBLE_EQ(body.RLy(1), -0.0007963267107332633);
    EXPECT_DOUBLE_EQ(body.UDx(1), 0.0015926529164868282);
    EXPECT_DOUBLE_EQ(body.footY(), 15 * -std::cos(3.14));

    // The first angle minus the second, taken the short way round: 170 - (-170) is 340, which
    // becomes -20. angleCompare does the same in radians, where 6 loses one full turn.
    EXPECT_DOUBLE_EQ(collision::rotCompare(170, -170), -20);
    EXPECT_DOUBLE_EQ(collision::rotCompare(-170, 170), 20);
    EXPECT_DOUBLE_EQ(collision::rotCompare(10, 20), -10);
    EXPECT_DOUBLE_EQ(collision::angleCompare(3, -3), 6 - 6.283185307179586);
    EXPECT_EQ(collision::makeOne(-0.2), -1);
    // NaN is neither above nor below zero, so it has to give 0 and not a sign.
    EXPECT_EQ(collision::makeOne(kNaN), 0);
}

TEST_F(Bodies, SurfacesBrakeBySlopeAndSlidesKeepAFraction) {
    collision& body = *world.addBall(0, 0, 0);
    body.RotToAccel(90);
    EXPECT_DOUBLE_EQ(body.rotAccel, 1);
    // On a vertical surface the friction is tiny but not zero, about the rounding left in a double
    // cosine of 90 degrees, so it is bounded and not compared.
    EXPECT_GT(body.friction, 0);
    EXPECT_LT(body.friction, 1e-16);

    struct Case {
        double friction, speed, slide, after;  // slide 0 is a run
    };
    // A run at friction 1 loses 0.5 per call and stops at 0 instead of crossing it: 3 becomes 2.5
    // and 0.4 becomes 0. A slide at friction 0 still keeps only 0.985 of its speed, 9.85 of 10; at
    // friction 0.5 the result equals 9.25 * 0.985.
    for (const Case& each : {Case{1, 0.4, 0, 0},
                             {1, 3, 0, 2.5},
                             {1, -3, 0, -2.5},
                             {0.5, 10, 2, 9.11125},
                             {0, 10, 2, 9.85},
                             {1, 0.5, 1, 0}}) {
        body.friction = each.friction;
        body.fakeRL = each.speed;
        each.slide == 0 ? body.normalSlow() : body.slideSlow(each.slide);
        EXPECT_DOUBLE_EQ(body.fakeRL, each.after) << each.speed << " at " << each.friction;
    }
}

// A piece moving right at 6 and down at 5 is left behind in the first sub-step of the move.
TEST_F(Bodies, LeavingAMovingPieceHandsOverItsSpeedUnlessRollingOrPaused) {
    struct Case {
        const char* status;
        double wantRL;
        unsigned hitPause;
        double fakeRL, moveUD, jumper;
    };
    // Pressing the way the piece moves keeps its whole 6 in fakeRL; pressing against it or not at
    // all keeps 80 percent, 4.8. Jumper becomes -0.8 times the downward 5.
    for (const Case& each : {Case{"Idle", 1, 0, 6, 5, -4},
                             {"Idle", -1, 0, 4.8, 5, -4},
                             {"Idle", 0, 0, 4.8, 5, -4},
                             {"Roll", 1, 0, 0, 0, 0},
                             {"Idle", 1, 2, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << each.status << ' ' << each.wantRL << ' ' << each.hitPause);
        collision& body = *world.addRunner(0, -500);
        body.Status = each.status;
        body.wantRL = each.wantRL;
        body.hitPause = each.hitPause;
        // Walls and platforms must hand over alike, so the pointers run through both pairs of
        // speeds. Zeroing the body's own speeds keeps the first pass out of the second.
        for (auto [rl, ud] : {std::pair{&body.wallRL, &body.wallUD}, {&body.platRL, &body.platUD}}) {
            body.fakeRL = body.moveRL = body.moveUD = body.Jumper = 0;
            *rl = 6;
            *ud = 5;
            EXPECT_FALSE(body.CheckAllAutos(false));
            EXPECT_DOUBLE_EQ(body.fakeRL, each.fakeRL);
            EXPECT_DOUBLE_EQ(body.moveRL, each.fakeRL == 0 ? 0 : 6);
            EXPECT_DOUBLE_EQ(body.moveUD, each.moveUD);
            EXPECT_DOUBLE_EQ(body.Jumper, each.jumper);
            // The piece's speeds are cleared even in the rows that hand nothing over, so they
            // cannot be applied late.
            EXPECT_EQ(*rl, 0);
            EXPECT_EQ(*ud, 0);
        }
    }
}

TEST_F(Bodies, LooseBodiesLeaveTheirRegistryByFillingTheGapFromTheEnd) {
    auto& loose = collision::InteractObjectsArray;
    collision* first = world.addBall(0, 0, 0);
    collision* second = world.addBall(100, 0, 0);
    collision* third = world.addBall(200, 0, 0);
    // The registry is static and outlives this test, so the test sets its whole content and takes
    // out everything again by the end.
    loose = {first, second, third};

    collision::interactRemoveFromArray(world.addBall(300, 0, 0));
    EXPECT_EQ(loose.size(), 3u);
    collision::interactRemoveFromArray(first);
    ASSERT_EQ(loose.size(), 2u);
    // The last entry moves into the freed slot, so removal changes the order. A loop that removes
    // while walking by index has to look at the same slot again.
    EXPECT_EQ(loose[0], third);
    EXPECT_EQ(loose[1], second);
    collision::interactRemoveFromArray(second);
    collision::interactRemoveFromArray(third);
    EXPECT_TRUE(loose.empty());
}

TEST_F(Bodies, StompedAndWholeSpringsShowTheirOwnShapes) {
    collision& body = *world.addBall(0, 0, 0);
    Clip& figure = *body.addChild(make<Clip>());
    figure.name = "baddie";
    body.originalSpringTall = 30;
    body.facing = -1;

    body.moveSpringBounce = &collision::stompedMoveSpringBounce;
    // Below the resting 30 the width gains three times the lost share, so 20 gives 1 + 3 / 3 = 2;
    // above it the width loses 0.8 of the gained share. The expected y keeps the lower edge at 15:
    // 5 + 10 for height 20, -5 + 20 for height 40.
    for (const auto& [height, spread] : {std::pair{20.0, 2.0}, {40.0, 1 - 0.8 / 3}}) {
        body.springTall = height;
        body.moveSpringBounce();
        EXPECT_DOUBLE_EQ(figure.scaleY, height / 30);
        EXPECT_DOUBLE_EQ(figure.scaleX, spread);
        EXPECT_DOUBLE_EQ(figure.y, 15 - height / 2);
        EXPECT_EQ(body.scaleX, -1);
    }

    // Past its stretch limit the whole body takes back this step's growth.
    body.moveSpringBounce = &collision::wholeMoveSpringBounce;
    // The step would reach 60, twice the resting height. Its 10 is taken back and spring is
    // cleared, so the height stays at 50. Here the width grows with the height, and facing
    // supplies the sign.
    body.springTall = 50;
    body.spring = 10;
    body.moveSpringBounce();
    EXPECT_EQ(body.springTall, 50);
    EXPECT_EQ(body.spring, 0);
    EXPECT_DOUBLE_EQ(body.scaleY, 50.0 / 30);
    EXPECT_DOUBLE_EQ(body.scaleX, -50.0 / 30);
}

}  // namespace
}  // namespace inkstride
