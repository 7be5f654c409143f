#include "enemies/baddies.h"
#include "levels/placement.h"
#include "objects/story/big_speech_bubble.h"
#include "objects/story/cutie_run.h"
#include "objects/story/overlords.h"
#include "objects/story/text_bubbles.h"
#include "physics/a_ground.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class Story : public GameOnTestLevels {
protected:
    static std::string bubble(int number, std::string_view props) {
        return TestLevel::placer("textBubbles", 400, -200,
                                 fmt::format(R"("ID":{},"start":1,"b":10,{})", number, props));
    }

    // A box that opens that bubble where she is put at the start.
    static std::string talkZone(int number) {
        return TestLevel::placer("TriggerBox", 900, -30,
                                 fmt::format(R"("warpLevel":"triggerText","propX":{})", number));
    }

    static textBubbles& bubbleOf(int number) { return *staticInteractObjects::textBubbleArray.at(number); }

    void playIn(std::string_view folder, std::string_view level, const std::string& placers) {
        write(folder, level,
              {.placers = TestLevel::door(0, 400) + placers, .markers = TestLevel::bounds(0, 9000, -1000, 300)});
        start(level, 0, folder);
        ticks(20);
        hero().x = 900;
        ticks(20);
    }
};

TEST_F(Story, PagesTurnOnFreshPressesAndTheLastRunsItsAction) {
    playIn("Custom", "Custom0",
           bubble(0, R"("end":2,"after":"heyLady","backAndForth":90)") + bubble(1, R"("end":1)") + talkZone(0));
    ASSERT_EQ(textBubbles::outID, 0);
    EXPECT_FALSE(bubbleOf(1).popupText(true));
    EXPECT_FALSE(bubbleOf(1).out);

    down("Up");
    ticks(60);
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);  // a held button turns one page only
    EXPECT_EQ(bubbleOf(0).x, 490);
    up("Up");

    hero().x = 1500;
    ASSERT_TRUE(until([] { return textBubbles::outID == -1; }));
    hero().x = 900;
    ticks(40);
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);
    EXPECT_FALSE(Main::world4Progress.cutieHasHeyLady);

    press("Up");
    EXPECT_TRUE(Main::world4Progress.cutieHasHeyLady);
    ticks(60);
    EXPECT_EQ(textBubbles::outID, -1);
}

TEST_F(Story, AutomaticPagesFinishByThemselvesAndResettingOnesStartOver) {
    playIn("Custom", "Custom0",
           bubble(0, R"("end":2,"reset":true)") + bubble(1, R"("end":2,"auto":true,"after":"tellDesk")") + talkZone(0));
    for (int i = 0; i < 3; ++i) {
        press("Up");
        ticks(40);
    }
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);
    EXPECT_TRUE(bubbleOf(0).out);
    hero().x = 1500;
    ASSERT_TRUE(until([] { return textBubbles::outID == -1; }));
    EXPECT_EQ(bubbleOf(0).thisFrame, 1);

    bubbleOf(1).popupText(false);
    EXPECT_TRUE(until([] { return Main::world4Progress.talkToIceCream && textBubbles::outID == -1; }));
}

TEST_F(Story, ABubbleRemovedWithItsRailFreesTheDialogue) {
    playIn("Custom", "Custom0", bubble(0, R"("end":2)") + talkZone(0));
    ASSERT_EQ(textBubbles::outID, 0);
    staticInteractObjects::clearAllInteractsOnRail(0);
    EXPECT_EQ(textBubbles::outID, -1);
}

TEST_F(Story, TheRunningGirlGetsAwayWithoutGround) {
    playIn("Custom", "Custom0", "");
    const Ref<cutieRun> girl = make<cutieRun>(600, -5000, 0);
    EXPECT_TRUE(until([] { return Main::world4Progress.cutieIsGone; }));
    EXPECT_EQ(girl->y, -5000);
}

TEST_F(Story, ABigBubbleShowsItsPagesThenCallsBack) {
    playIn("Custom", "Custom0", "");
    int calls = 0;
    const Ref<bigSpeechBubble> note = make<bigSpeechBubble>(15, 16, [&] { ++calls; });
    ASSERT_TRUE(until([&] { return note->currentFrame() == 16; }));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(until([&] { return !note->parent(); }));
    ticks(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(Story, TheEraserGreetsWaitsAndRubsThePillarDown) {
    playIn("World 1", "Level3", "");
    EXPECT_EQ(staticInteractObjects::findByName("bigSpeechBubble")->currentFrame(), 15);
    auto& eraser = dynamic_cast<Level3Overlord&>(*Main::Overlord);
    ticks(100);
    EXPECT_EQ(eraser.currentFrameLabel(), "2");

    const Ref<aGround> pillar = make<aGround>(*make<Placement>(Record{{"x", 3000}, {"y", 0}}));
    eraser.callBack = pillar;
    eraser.gotoLabel("eraseBig");
    ticks(300);
    EXPECT_EQ(pillar->step, 4U);
    EXPECT_EQ(Main::MinY, -1200);
    EXPECT_EQ(eraser.currentFrameLabel(), "9");
}

TEST_F(Story, ThePencilDrawsEachStageOnceAPlayerHasPassed) {
    playIn("World 1", "Level6", "");
    const Clip& pencil = *Main::Overlord;
    EXPECT_EQ(pencil.currentFrame(), 1);
    const auto flyAt = [](double x, int count) {
        for (int i = 0; i < count; ++i) {
            hero().moveTo(x, -800);
            hero().moveUD = 0;
            ticks(1);
        }
    };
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
    EXPECT_EQ(pencil.currentFrame(), 400);
    hero().x = 6800;
    EXPECT_TRUE(until([&] { return pencil.atLastFrame(); }));
}

TEST_F(Story, TheArenaKeepsFifteenBlobs) {
    playIn("World 4", "Arena10", "");
    EXPECT_EQ(Baddies::BaddieArray.size(), 15U);
}

}  // namespace
}  // namespace inkstride
