/*
 * Checks that the hero comes through losing the level while a platform, a wall block or a ground
 * piece carries her. One level holds three such pieces, each 250 below a door of its own. Each
 * round waits until she is carried, goes to the second level and expects her to come to rest there
 * with nothing left of the ride.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class RidingThroughATeardown : public GameOnTestLevels {};

// The empty test comes first because front() on an empty array is undefined.
bool ridesAGroundPiece(const Char& hero) {
    return !aGround::GroundArray.empty() && aGround::GroundArray.front()->CharsOn.size() == 1 &&
           aGround::GroundArray.front()->CharsOn.front() == &hero;
}

// The level goes from under her feet while she rides each kind of moving geometry; the next one takes her in.
TEST_F(RidingThroughATeardown, TheHeroStandsInTheNextLevel) {
    const auto doorAbove = [](int number, double x) {
        return TestLevel::placer("Door", x, -400,
                                 fmt::format(R"("ID":{},"warpLevel":"Elsewhere","warpDoor":0)", number));
    };
    TestLevel rides;
    rides.placers = doorAbove(0, 400) + doorAbove(1, 1400) + doorAbove(2, 2400);
    rides.layers = R"(<g data-name="aPlats">)" +
                   TestLevel::placer("aPlat", 400, -150, R"("status":"Rock","maxRL":3,"fakeDist":100)") +
                   TestLevel::placer("aWall", 1400, -150, R"("rail":0,"status":"Rock","max":3,"cruise":100)") +
                   TestLevel::placer("aGround", 2400, -150, R"("rail":0,"ID":0,"status":"Rock","moveRot":0.5)") +
                   "</g>";
    write("Custom", "Custom1");
    play(rides);

    // In the order of the doors: riding[1] belongs to door 1 at x 1400, above the wall block.
    const std::function<bool()> riding[] = {
        [] { return hero().aPlatOn != nullptr; },
        [] { return hero().aWallOn != nullptr; },
        [] { return ridesAGroundPiece(hero()); },
    };
    for (int door = 0; door < 3; ++door) {
        SCOPED_TRACE(door);
        // Later rounds have to come back, since each one ends in Custom1.
        if (door > 0) goTo("Custom", "Custom0", door);
        ASSERT_TRUE(until(riding[door], 200));
        // Asked again after 20 frames, so that a passing touch does not count as a ride.
        frames(20);
        ASSERT_TRUE(riding[door]());

        goTo("Custom", "Custom1");
        EXPECT_FALSE(hero().aPlatOn);
        EXPECT_FALSE(hero().aWallOn);
        ASSERT_TRUE(until([] { return hero().onGround && hero().Status == "Idle"; }, 200));
        EXPECT_NEAR(hero().y, -25, 1);
        // One infinite or NaN term makes the whole sum fail the test.
        EXPECT_TRUE(std::isfinite(hero().moveRL + hero().moveUD + hero().fakeRL));
    }
}

}  // namespace
}  // namespace inkstride
