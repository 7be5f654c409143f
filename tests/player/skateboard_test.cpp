#include "runtime/core/log.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class Skateboard : public GameOnTestLevels {
protected:
    static std::string board(double x, double y) {
        return TestLevel::placer("TriggerBox", x, y, R"("warpLevel":"Skateboard")");
    }

    [[nodiscard]] static bool untilStatus(std::string_view status, int within = 600) {
        return until([&] { return hero().Status == status; }, within);
    }
};

// A board waiting where she comes out of a door takes her once she has stepped out, whether it waits a little above
// her middle or right at it, as a board drawn on the floor does.
TEST_F(Skateboard, ABoardByADoorTakesHerOnceSheHasSteppedOut) {
    TestLevel level;
    level.placers += board(440, -30) + TestLevel::door(1, 2000) + board(2040, -25);
    play(level);
    const std::size_t errorsBefore = loggedErrors().size();
    for (const int door : {0, 1}) {
        SCOPED_TRACE(door);
        if (door > 0) hero().charOutDoor(door);
        ASSERT_EQ(hero().Status, "DoorOut");
        ASSERT_TRUE(untilStatus("Skateboard"));
        EXPECT_EQ(hero().alpha, 1);
        EXPECT_EQ(hero().CharEnterFrame, &Char::SkateboardEnterFrame);
        ASSERT_TRUE(until([] { return hero().onGround; }));
    }
    EXPECT_EQ(loggedErrors().size(), errorsBefore) << loggedErrors().back();
}

// The prize at the end of a skateboard course ends the challenge as it does for a hero on foot.
TEST_F(Skateboard, APrizeTakenOnTheBoardEndsTheChallenge) {
    TestLevel level;
    level.placers += TestLevel::door(20, 900, "bonus");
    write("World 4", "Level1-b", level);
    TestLevel room;
    room.placers += board(700, -30) + TestLevel::placer("Pickup", 1500, -40, R"("pickup":"test")");
    write("World 4", "Bonus1-b", room);
    start("Bonus1-b");

    down("Right");
    ASSERT_TRUE(untilStatus("Skateboard"));
    ASSERT_TRUE(until([] { return Main::localSettings.hasPantsString == "nny"; }));
    up("Right");
    ASSERT_TRUE(untilStatus("Celebrate", 120));
    EXPECT_NEAR(hero().x, 1500, 60);
    ASSERT_TRUE(untilIn("Level1-b"));
    EXPECT_NEAR(hero().x, 900, 60);
}

}  // namespace
}  // namespace inkstride
