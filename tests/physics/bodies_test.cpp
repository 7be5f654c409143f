#include <gtest/gtest.h>

#include "player/char.h"
#include "support/physics_world.h"

namespace inkstride {
namespace {

class Bodies : public testing::Test {
protected:
    PhysicsWorld world{1};
};

TEST_F(Bodies, BallsTradeSpeedByMassAndPartOnlyOnOneRail) {
    collision* heavy = world.addBall(0, 0, 0);
    collision* light = world.addBall(24, 0, 0);
    heavy->mass = 40;
    light->mass = 5;
    heavy->moveRL = 9;
    heavy->moveUD = 2;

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
    const Case cases[] = {
        {"Swipe", 10, 50, "Walk", 10, 0},    {"Swipe", 15, 50, "Walk", 4, -9},  {"Swipe", 15, 0, "Walk", 4, -15},
        {"Swipe", 22, 50, "Walk", 0, -26.4}, {"Swipe", 30, 50, "Walk", 0, -30}, {"SwipeUp", 20, 50, "Walk", 0, -36},
        {"SwipeUp", 20, 50, "Jump", 0, -24},
    };
    collision* attacker = world.addRunner(-40, 0);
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
    const auto running = [](Char& hero, double speed) { hero.moveRL = hero.fakeRL = speed; };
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
        const auto touch = [&] { return ball.standardBeABall(hero.x, hero.y, hero.moveRL, hero.moveUD, &hero); };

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
    body.spring = -6;
    body.moveSpringBounce();
    EXPECT_DOUBLE_EQ(body.scaleY, 0.8);
    EXPECT_DOUBLE_EQ(body.scaleX, 1.2);

    double swing = 0;
    for (int tick = 0; tick < 200; ++tick) {
        body.springBounce();
        body.moveSpringBounce();
        if (tick > 100) swing = std::max(swing, std::abs(body.springTall - 30));
    }
    EXPECT_NEAR(swing, 1.1, 0.15);

    for (const auto& [from, limited] : {std::pair{60, 45}, {3, 12}}) {
        body.spring = 0;
        body.springTall = from;
        body.moveSpringBounce();
        EXPECT_EQ(body.springTall, limited);
    }
}

}  // namespace
}  // namespace inkstride
