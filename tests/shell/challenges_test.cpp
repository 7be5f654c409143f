/*
 * Runs a race level that has no wall and checks when its clock starts and which time is kept at
 * the finish.
 */
#include <gtest/gtest.h>

#include "hud/root_hud.h"
#include "objects/story/big_speech_bubble.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class RaceWithoutAWall : public GameOnTestLevels {
protected:
    void SetUp() override {
        play({.props = R"({"backgroundZs":[0,100],"LevelStatus":"Race"})"});
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
    }

    static std::string clock() { return rootHUD::HUD->part("centerText").text(); }
};

TEST_F(RaceWithoutAWall, TheClockWaitsForTheFirstMoveAndASlowerTimeKeepsTheBest) {
    ticks(30);
    EXPECT_EQ(clock(), "0.00");
    down("Right");
    ASSERT_TRUE(until([] { return Main::stageRoot->levelTimer == &Main::raceTimer; }, 30));
    ticks(30);
    EXPECT_NE(clock(), "0.00");

    // About 30 ticks have run on the clock, roughly a second, so the stored 0.5 is the better
    // time. Finishing must leave it in place, and the bubble shows it as 0.50.
    Main::localScores.set("Custom0_Time", 0.5);
    Main::stageRoot->finishRace();
    EXPECT_EQ(Main::localScores.best("Custom0_Time"), 0.5);
    auto* result = staticInteractObjects::findByName<bigSpeechBubble>("bigSpeechBubble");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->part("best").text(), "0.50");
    EXPECT_EQ(Main::stageRoot->b, 400);
}

}  // namespace
}  // namespace inkstride
