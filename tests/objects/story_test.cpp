/*
 * Checks the scripted figures of the story levels, from the eraser and the pencils to the broken
 * tip. playIn() writes an almost empty level under a real level's name, because that name is what
 * brings in its figure as Main::Overlord or fills its arena. The tests then move the hero or jump
 * the figure to a label, tick, and read its frame labels and the level limits it sets.
 */
#include "enemies/baddies.h"
#include "levels/placement.h"
#include "objects/story/cutie_run.h"
#include "objects/story/overlords.h"
#include "objects/story/tip_fly.h"
#include "physics/a_ground.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class Story : public GameOnTestLevels {
protected:
    void playIn(std::string_view folder, std::string_view level, const std::string& placers) {
        write(folder, level,
              {.placers = TestLevel::door(0, 400) + placers, .markers = TestLevel::bounds(0, 9000, -1000, 300)});
        start(level, 0, folder);
        ticks(20);
        // She enters at 400 and is moved to 900, so the tests start with her away from the door.
        hero().x = 900;
        ticks(20);
    }
};

TEST_F(Story, TheRunningGirlGetsAwayWithoutGround) {
    playIn("Custom", "Custom0", "");
    // Nothing lies beneath her at -5000. She must keep that height instead of falling, and still
    // set the flag that marks her as gone.
    const Ref<cutieRun> girl = make<cutieRun>(600, -5000, 0);
    EXPECT_TRUE(until([] { return Main::world4Progress.cutieIsGone; }));
    EXPECT_EQ(girl->y, -5000);
}

TEST_F(Story, TheEraserGreetsWaitsAndRubsThePillarDown) {
    playIn("World 1", "Level3", "");
    EXPECT_EQ(staticInteractObjects::findByName("bigSpeechBubble")->currentFrame(), 15);
    // Casting to a reference throws if the level brought in a different figure, so a wrong one
    // fails the test here.
    auto& eraser = dynamic_cast<Level3Overlord&>(*Main::Overlord);
    ticks(100);
    EXPECT_EQ(eraser.currentFrameLabel(), "2");

    const Ref<aGround> pillar = make<aGround>(*make<Placement>(Record{{"x", 3000}, {"y", 0}}));
    // The pillar has to be handed over before the label is entered, since the erasing acts on
    // callBack. Its progress is read from `step`, which has reached 4 when the eraser arrives at
    // label "9".
    eraser.callBack = pillar;
    eraser.gotoLabel("eraseBig");
    ticks(300);
    EXPECT_EQ(pillar->step, 4U);
    EXPECT_EQ(Main::MinY, -1200);
    EXPECT_EQ(eraser.currentFrameLabel(), "9");

    // Away and back, in the same run of the program: the second greeting is the shorter page.
    write("World 1", "Level5", {.placers = TestLevel::door(0, 400)});
    Main::FadeItOut("Level5", 0);
    ASSERT_TRUE(until([] { return Main::LevelLoaded == "Level5"; }, 600));
    Main::FadeItOut("Level3", 0);
    ASSERT_TRUE(until([] { return Main::LevelLoaded == "Level3"; }, 600));
    ticks(20);
    EXPECT_EQ(staticInteractObjects::findByName("bigSpeechBubble")->currentFrame(), 16);
}

TEST_F(Story, ThePencilDrawsEachStageOnceAPlayerHasPassed) {
    playIn("World 1", "Level6", "");
    const Clip& pencil = *Main::Overlord;
    EXPECT_EQ(pencil.currentFrame(), 1);
    // Her position and vertical speed are set again before each tick, or gravity would pull her
    // down from -800 during the wait.
    const auto flyAt = [](double x, int count) {
        for (int i = 0; i < count; ++i) {
            hero().moveTo(x, -800);
            hero().moveUD = 0;
            ticks(1);
        }
    };
    // At 2800 she has not passed the stage, so 60 ticks leave the pencil on label "1". At 3600 she
    // has, and it draws through to its loop with the sparks off.
    flyAt(2800, 60);
    EXPECT_EQ(pencil.currentFrameLabel(), "1");
    flyAt(3600, 200);
    EXPECT_GE(pencil.currentFrame(), pencil.frameOfLabel("loop"));
    EXPECT_FALSE(pencil.part("pencilShell/sparks").visible);
}

TEST_F(Story, TheGreatPencilOpensTheLevelAndWaitsForThePlayer) {
    playIn("World 1", "Trans4", TestLevel::placer("SuperPencilT4", 0, 0));
    const Clip& pencil = *staticInteractObjects::findByName("SuperPencilT4");
    ticks(300);
    EXPECT_EQ(Main::MaxX, 18000);
    // It holds on frame 400 while she is still near the start, and only her move to 6800 lets it
    // run to its end.
    EXPECT_EQ(pencil.currentFrame(), 400);
    hero().x = 6800;
    EXPECT_TRUE(until([&] { return pencil.atLastFrame(); }));
}

TEST_F(Story, TheArenaKeepsFifteenBlobs) {
    playIn("World 4", "Arena10", "");
    EXPECT_EQ(Baddies::BaddieArray.size(), 15U);
}

// The broken tip flies up, falls back under gravity and is gone after 101 ticks.
TEST_F(Story, TheBrokenTipTumblesAwayForOneHundredAndOneTicks) {
    playIn("Custom", "Custom0", "");
    // The Ref keeps the tip readable after the level has let go of it.
    const Ref<tipFly> tip = make<tipFly>(1000, -300, 4, -20, 20);
    double highest = tip->y;
    for (int tick = 1; tick <= 100; ++tick) {
        ticks(1);
        highest = std::min(highest, tip->y);
    }
    EXPECT_TRUE(staticInteractObjects::findByName("tipFly"));
    EXPECT_LT(highest, -480) << "it rises about 210 before it falls";
    EXPECT_GT(tip->y, -300) << "and falls back past where it broke off";
    // At 20 degrees a tick, 100 ticks make 2000. Six full turns are 2160, so the rotation is kept
    // as -160.
    EXPECT_NEAR(tip->rotation, 2000.0 - 360 * std::round(2000.0 / 360), 1e-6);
    ticks(1);
    EXPECT_FALSE(staticInteractObjects::findByName("tipFly"));
}

}  // namespace
}  // namespace inkstride
