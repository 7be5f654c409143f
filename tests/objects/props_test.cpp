/*
 * Checks a few props by feeding them single contacts or blows: a ball to bat, a token that bursts,
 * a sign that fades in and a pole to grab. hitChar() and currentGetAttacked() are called directly,
 * and the effect is read from the prop or from the hero's fields. Where time matters, gpuTicks()
 * moves the props on without the hero.
 */
#include <numbers>

#include "objects/object_test.h"
#include "player/char.h"

namespace inkstride {
namespace {

class Props : public ObjectTest {};

TEST_F(Props, ABattedBallFliesAtTheSpeedOfTheSwing) {
    begin();
    struct Case {
        std::string_view move;
        double charge;
        double heroRL;
        double expectedRL;
    };
    // 22 * 1.2 = 26.4, while 30 stays at 30 instead of 36. A charge of 10 gives 13.2 as she runs
    // at 4, and SwipeUp adds 5 to that. hitPause drops the fraction, so 22 * 0.2 = 4.4 becomes 4.
    for (const Case& swung : {Case{"Slash1", 22, 4, 26.4}, Case{"Slash1", 10, 4, 13.2}, Case{"SwipeUp", 10, 4, 18.2},
                              Case{"Slash1", 30, 4, 30}}) {
        SCOPED_TRACE(swung.charge);
        GpuInteract& ball = *GpuInteract::Spawn("Scratch", 3000, -300, 0, 1, 1, -8, 0, 0, 100);
        hero().moveRL = swung.heroRL;
        ASSERT_TRUE(ball.currentGetAttacked({0, 0, std::numbers::pi / 2, &hero(), swung.move, swung.charge, 1}));
        EXPECT_NEAR(ball.moveRL, swung.expectedRL, 1e-9);
        EXPECT_NEAR(ball.moveUD, 0, 1e-9);
        EXPECT_EQ(ball.downTime, 6);
        EXPECT_EQ(hero().hitPause, static_cast<int>(swung.charge * 0.2));
    }
}

TEST_F(Props, ABallGuardsAgainstTheNextHitUntilItsFreezeEnds) {
    begin();
    GpuInteract& ball = *GpuInteract::Spawn("Scratch", 3000, -300, 0, 1, 1, 0, 0, 0, 100);
    // Batted straight up it still spins.
    ball.currentGetAttacked({0, 0, 0, &hero(), "Slash1", 22, 1});
    const double turned = ball.rotation;
    // For three ticks the ball hangs still with downTime at 6; the fourth moves it and starts the
    // countdown.
    gpuTicks(3);
    EXPECT_EQ(ball.downTime, 6);
    EXPECT_EQ(ball.x, 3000);
    gpuTicks(1);
    EXPECT_EQ(ball.downTime, 5);
    EXPECT_LT(ball.y, -300);
    EXPECT_NE(ball.rotation, turned);
}

TEST_F(Props, ATokenBurstsOnceOnTheTenthTickAfterItIsTouched) {
    begin();
    GpuInteract& token = placeGpu("PirateToken", 3000, -300);
    token.hitChar({3000, -300}, hero());
    token.hitChar({3000, -300}, hero(0));
    gpuTicks(9);
    EXPECT_EQ(countGpu("PirateToken"), 1);
    // A late touch must not restart the ten ticks begun by the first.
    token.hitChar({3000, -300}, hero());
    gpuTicks(1);
    EXPECT_EQ(countGpu("PirateToken"), 0);
}

TEST_F(Props, AHelpSignShowsOnlyToAHeroWithThePen) {
    begin();
    GpuInteract& sign = placeGpu("fadeInHelp", 3000, -300);
    const auto stay = [&](int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            sign.hitChar({3000, -300}, hero());
            gpuTicks(1);
        }
    };
    Char::hasPen = false;
    stay(20);
    EXPECT_EQ(sign.alpha, 0);
    Char::hasPen = true;
    stay(1);
    // These values fit a gain of a tenth of what is missing: 0.1 first, then 0.1 + 0.9 * 0.1 =
    // 0.19.
    EXPECT_NEAR(sign.alpha, 0.1, 1e-9);
    stay(1);
    EXPECT_NEAR(sign.alpha, 0.19, 1e-9);
    stay(60);
    gpuTicks(4);
    EXPECT_GT(sign.alpha, 0);
    gpuTicks(1);
    EXPECT_EQ(sign.alpha, 0);
}

TEST_F(Props, AHeroGrabsAPoleOnlyByMovingTowardIt) {
    begin();
    GpuInteract& pole = placeGpu("slidePole", 3000, -300, {{"scaleY", 2}});
    EXPECT_EQ(pole.isTall, 200);
    struct Case {
        double moveRL;
        std::string_view status;
        bool grabs;
    };
    for (const Case& at :
         {Case{0, "Idle", false}, Case{-5, "Idle", false}, Case{5, "Hurt", false}, Case{5, "Idle", true}}) {
        SCOPED_TRACE(at.moveRL);
        hero().Status = at.status;
        // hitChar() writes its answer into these fields, so they are cleared before each case. She
        // stands at 2990, left of the pole, so a positive speed is toward it.
        hero().gotoBuffer = "";
        hero().canStatus = "";
        pole.hitChar({2990, -200, at.moveRL, 0}, hero());
        EXPECT_EQ(hero().gotoBuffer == "SlidePole", at.grabs);
        EXPECT_EQ(hero().onSlidePole.get() == &pole, at.grabs);
        hero().onSlidePole = nullptr;
    }
    hero().Status = "SlidePole";
    hero().canStatus = "";
    pole.hitChar({2990, -200, 0, 0}, hero());
    EXPECT_EQ(hero().canStatus, "slidePole");
}

}  // namespace
}  // namespace inkstride
