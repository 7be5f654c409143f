#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "physics/a_plat.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

// She rides platforms that move sideways at a steady speed, on the grind and on the board.
class RidingPlatforms : public GameOnTestLevels {
protected:
    // A platform of half length 100 × `scale` centred at (x, y) that drifts sideways at `speed` for as far as a test
    // needs.
    static std::string drifting(double x, double y, double scale, double speed, std::string_view more = "") {
        return fmt::format(
            R"svg(<g data-name="aPlats"><g transform="translate({} {}) scale({} 1)" data-props='{{"ItIs":"aPlat","onRail":0,"status":"Rock","maxRL":{},"fakeDist":50000{}}}'/></g>)svg",
            x, y, scale, speed, more);
    }
};

// Grinding a rail that moves with her or against her, her speed on it stays within the grind's own top speed.
TEST_F(RidingPlatforms, AMovingGrindRailDoesNotFlingHer) {
    const double railSpeeds[] = {-6, 6};
    for (int level = 0; level < 2; ++level) {
        TestLevel rail;
        rail.placers = TestLevel::placer("Door", 3000, -400, R"("ID":0,"warpLevel":"Elsewhere","warpDoor":0)");
        rail.markers = TestLevel::bounds(0, 20000, -2000, 300);
        rail.layers = drifting(3000, -150, 20, railSpeeds[level], R"(,"property":"Grind")");
        write("Custom", fmt::format("Custom{}", level), rail);
    }
    start("Custom0", 0, "Custom");
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(railSpeeds[level]);
        if (level > 0) goTo("Custom", "Custom1");
        ASSERT_TRUE(until([] { return hero().Status == "GrindSlide"; }));
        double fastest = 0;
        for (int tick = 0; tick < 60 && hero().Status == "GrindSlide"; ++tick) {
            ticks(1);
            if (hero().aPlatOn) fastest = std::max(fastest, std::abs(hero().fakeRL));
        }
        EXPECT_EQ(hero().Status, "GrindSlide");
        EXPECT_LE(fastest, 31);
    }
}

// Coasting on the board over a platform that carries her sideways, she rides it at the speed she had, tick after
// tick, and an ollie still takes her off it with its speed.
TEST_F(RidingPlatforms, TheBoardKeepsItsSpeedOnAPlatformThatMovesSideways) {
    constexpr double kPlatformSpeed = 5;
    TestLevel level;
    level.placers = TestLevel::placer("Door", 1500, -400, R"("ID":0,"warpLevel":"Elsewhere","warpDoor":0)");
    level.markers = TestLevel::bounds(0, 20000, -2000, 300);
    level.layers = drifting(2000, -200, 10, kPlatformSpeed);
    play(level);
    ASSERT_TRUE(until([] { return hero().Status == "Idle" && hero().aPlatOn; }));
    // As a board's trigger box puts her on it.
    Char& her = hero();
    her.Status = "Skateboard";
    her.changeFrame("Skateboard");
    her.SkateboardSetupFrame();
    her.CharEnterFrame = &Char::SkateboardEnterFrame;
    down("Right");
    ticks(30);
    up("Right");
    ticks(1);

    const double speed = her.fakeRL;
    ASSERT_GT(speed, 5);
    for (int tick = 0; tick < 20; ++tick) {
        const double from = her.x;
        ticks(1);
        ASSERT_EQ(her.aPlatOn, aPlat::PlatArray.front()) << tick;
        EXPECT_NEAR(her.fakeRL, speed, 0.01) << tick;
        EXPECT_NEAR(her.x - from, speed + kPlatformSpeed, 0.5) << tick;
    }

    press("S");
    ASSERT_TRUE(until([&] { return !her.aPlatOn; }, 10));
    EXPECT_LT(her.moveUD, 0);
    EXPECT_NEAR(her.moveRL, speed + kPlatformSpeed, 0.5);
}

}  // namespace
}  // namespace inkstride
