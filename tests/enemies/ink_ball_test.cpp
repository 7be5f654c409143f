// Ink balls lie in wait until they are seen, and those that are put back come home rolling.
#include "enemies/arena.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using InkBalls = Arena;

TEST_F(InkBalls, ABallOutOfSightStaysPutUntilItIsSeen) {
    const Ref<Baddies> ball = put("InkBall", 3600, -21);
    ticks(60);
    EXPECT_EQ(std::tuple(ball->Status, ball->x), std::tuple("Wait", 3600));

    // The ball has stayed at 3600 for 60 ticks, so it is the hero's new place, 300 short of it,
    // that wakes it.
    hero().x = 3300;
    ASSERT_TRUE(until([&] { return ball->Status == "Roll"; }));
    EXPECT_EQ(ball->healthMax, 40);
    EXPECT_TRUE(contains(Baddies::AggressorArray, ball.get()));
}

TEST_F(InkBalls, OneThatIsPutBackComesHomeRollingAfterItBursts) {
    const Ref<Baddies> ball = put("InkBall", 700, -21, {{"resetOnFall", true}});
    ASSERT_TRUE(until([&] { return ball->Status == "Roll"; }));
    // Unlike the ball of the first test, one with resetOnFall rolls without being listed in
    // AggressorArray.
    EXPECT_FALSE(contains(Baddies::AggressorArray, ball.get()));
    ball->moveRL = 4;
    ticks(20);
    // A blow of 100 is more than its 40 health, so one strike is enough to burst it.
    ASSERT_TRUE(strike(*ball, 100));
    ASSERT_TRUE(until([&] { return ball->Status == "deadJump"; }));
    ASSERT_TRUE(until([&] { return ball->Status == "Roll"; }, 200));
    // It is still the same object: it stays in BaddieArray and goes back to 700, -21 with full
    // health.
    EXPECT_TRUE(contains(Baddies::BaddieArray, ball.get()));
    EXPECT_EQ(std::tuple(ball->x, ball->y, ball->health), std::tuple(700, -21, 40));
}

}  // namespace
}  // namespace inkstride
