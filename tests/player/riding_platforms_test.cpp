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

}  // namespace
}  // namespace inkstride
