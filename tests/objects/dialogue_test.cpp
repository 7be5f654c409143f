/*
 * Checks how speech bubbles, notes, tutorial cards and hint signs open, advance and close, in
 * small levels written for each test. playIn builds the level from placer strings, starts it and
 * moves the player to x 900, where a talk zone can open a bubble. The tests then press keys, move
 * her or call popupText, and read textBubbles::outID, the number of the open bubble or -1, and
 * thisFrame, its current page. As outID is shared, one bubble has to close before the next can
 * open. Other tests measure text in each language and the timing of notes that close by
 * themselves.
 */
#include "objects/story/big_speech_bubble.h"
#include "objects/story/fade_in_spurt.h"
#include "objects/story/text_bubbles.h"
#include "runtime/app/device.h"
#include "runtime/display/text.h"
#include "runtime/input/input.h"
#include "runtime/package/texts.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

class Dialogue : public GameOnTestLevels {
protected:
    // props follows a comma in the record, so it must hold at least one field, written as JSON
    // without braces.
    static std::string bubble(int number, std::string_view props) {
        return TestLevel::placer("textBubbles", 400, -200,
                                 fmt::format(R"("ID":{},"start":1,"b":10,{})", number, props));
    }

    // A box that opens that bubble where she is put at the start.
    static std::string talkZone(int number) {
        // The zone stands at x 900, where playIn puts her. propX carries the number of the bubble
        // to open.
        return TestLevel::placer("TriggerBox", 900, -30,
                                 fmt::format(R"("warpLevel":"triggerText","propX":{})", number));
    }

    static textBubbles& bubbleOf(int number) { return *staticInteractObjects::textBubbleArray.at(number); }
    static Clip& promptOf(int number) { return *bubbleOf(number).childAt(0); }

    // She first spends 20 ticks at the door, then 20 at x 900, so a bubble with a talk zone is
    // open when this returns. With an empty string it is just a running level.
    void playIn(const std::string& placers) {
        write("Custom", "Custom0",
              {.placers = TestLevel::door(0, 400) + placers, .markers = TestLevel::bounds(0, 9000, -1000, 300)});
        start("Custom0", 0, "Custom");
        ticks(20);
        hero().x = 900;
        ticks(20);
    }

    // 1500 is outside the talk zone. Closing takes some ticks, so tests wait for outID before they
    // go on.
    static void walkOffAndWaitForTheBubbleToClose() {
        hero().x = 1500;
        ASSERT_TRUE(until([] { return textBubbles::outID == -1; }));
    }
};

TEST_F(Dialogue, PagesTurnOnFreshPressesAndTheLastRunsItsAction) {
    playIn(bubble(0, R"("end":2,"after":"heyLady","backAndForth":90)") + bubble(1, R"("end":1)") + talkZone(0));
    ASSERT_EQ(textBubbles::outID, 0);
    // Bubble 0 is open, so bubble 1 is refused and stays shut.
    EXPECT_FALSE(bubbleOf(1).popupText(true));
    EXPECT_FALSE(bubbleOf(1).out);

    down("Up");
    ticks(60);
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);  // a held button turns one page only
    // backAndForth moves the second page over to the other speaker: 400 + 90.
    EXPECT_EQ(bubbleOf(0).x, 490);
    up("Up");

    walkOffAndWaitForTheBubbleToClose();
    hero().x = 900;
    ticks(40);
    // Leaving in the middle keeps the page, and the action has not run, because the last page was
    // not yet dismissed.
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);
    EXPECT_FALSE(Main::world4Progress.cutieHasHeyLady);

    press("Up");
    EXPECT_TRUE(Main::world4Progress.cutieHasHeyLady);
    ticks(60);
    EXPECT_EQ(textBubbles::outID, -1);
    EXPECT_FALSE(bubbleOf(0).popupText(true));  // finished for good
    EXPECT_EQ(textBubbles::outID, -1);
}

TEST_F(Dialogue, AutomaticPagesFinishByThemselvesAndResettingOnesStartOver) {
    playIn(bubble(0, R"("end":2,"reset":true)") + bubble(1, R"("end":2,"auto":true,"after":"tellDesk")") + talkZone(0));
    for (int i = 0; i < 3; ++i) {
        press("Up");
        ticks(40);
    }
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);
    EXPECT_TRUE(bubbleOf(0).out);
    walkOffAndWaitForTheBubbleToClose();
    // With reset the page goes back to 1 on leaving; without it, as in the test before, page 2 was
    // kept.
    EXPECT_EQ(bubbleOf(0).thisFrame, 1);

    // No key is pressed from here on: the pages must turn, run the action and close on their own.
    bubbleOf(1).popupText(false);
    EXPECT_TRUE(until([] { return Main::world4Progress.talkToIceCream && textBubbles::outID == -1; }));
}

// A persisting page runs its action by being shown, not by being dismissed, and a return finds the
// same page open again.
TEST_F(Dialogue, APersistingLastPageStaysOpenRunsItsActionAndComesBack) {
    playIn(bubble(0, R"("end":2,"persist":true,"after":"tellDesk")") + talkZone(0));
    ticks(20);
    press("Up");
    ticks(60);
    EXPECT_TRUE(Main::world4Progress.talkToIceCream);  // no press needed on the held page
    press("Up");
    ticks(60);
    EXPECT_TRUE(bubbleOf(0).out);  // nor does one dismiss it
    walkOffAndWaitForTheBubbleToClose();
    hero().x = 900;
    ticks(5);
    EXPECT_EQ(textBubbles::outID, 0);
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);
}

// The bubble is removed while open, so its removal has to set outID back to -1. Otherwise the
// number of a bubble that is gone would keep bubble 1 from opening.
TEST_F(Dialogue, ABubbleRemovedWithItsRoomFreesTheDialogue) {
    playIn(TestLevel::placer("textBubbles", 400, -200, R"("ID":0,"onRail":1,"start":1,"end":2,"b":10)") + talkZone(0) +
           bubble(1, R"("end":1)"));
    ASSERT_EQ(textBubbles::outID, 0);
    staticInteractObjects::clearAllInteractsOnRail(1);
    EXPECT_EQ(textBubbles::outID, -1);
    staticInteractObjects::popupText(1, false);
    EXPECT_EQ(textBubbles::outID, 1);
}

TEST_F(Dialogue, TheOneHandedKeysTurnPagesWithDownAndThePromptPointsDown) {
    playIn(bubble(0, R"("end":3)") + talkZone(0));
    // The arrow is looked up anew on each call, since turning a page may change what the prompt
    // holds.
    const auto arrow = [] { return promptOf(0).part("key/advance").rotation.degrees(); };
    ticks(20);
    EXPECT_EQ(arrow(), 0);
    hero().changeControls("onehanded");
    Main::localSettings.oneHanded = true;
    ticks(2);
    // Half a turn may be reported as 180 or -180, so the sign is dropped.
    EXPECT_EQ(std::abs(arrow()), 180) << "the layout was changed while the page waited";
    press("Down");
    ticks(40);
    EXPECT_EQ(bubbleOf(0).thisFrame, 2);
    EXPECT_EQ(std::abs(arrow()), 180) << "on the next page too";
    press("Down");
    ticks(40);
    EXPECT_EQ(bubbleOf(0).thisFrame, 3);
}

// Here start is 126 and end is 3, so end counts pages and is not a frame number: the pages are
// 126, 127 and 128. On a touch screen the prompt for 127 is swapped for frame 135, while thisFrame
// stays 127, so the next turn still leads to 128.
TEST_F(Dialogue, TheShootingPageShowsTheTouchButtonOnlyWhenTurnedToOnATouchScreen) {
    options.app.device = findDeviceProfile("Android");
    playIn(TestLevel::placer("textBubbles", 400, -200, R"("ID":0,"start":126,"end":3,"b":10)") + talkZone(0));
    EXPECT_EQ(promptOf(0).currentFrame(), 126);
    // This call stands in for a press. The wait of 40 ticks further down lets the new page settle
    // before the next one.
    ASSERT_TRUE(bubbleOf(0).popupText(true));
    ASSERT_TRUE(until([] { return bubbleOf(0).thisFrame == 127; }));
    EXPECT_EQ(promptOf(0).currentFrame(), 135);
    ticks(40);
    ASSERT_TRUE(bubbleOf(0).popupText(true));
    ASSERT_TRUE(until([] { return bubbleOf(0).thisFrame == 128; }));
    EXPECT_EQ(promptOf(0).currentFrame(), 128);
}

TEST_F(Dialogue, ChangingTheLanguageRedrawsOnlyTheOpenPage) {
    playIn(bubble(0, R"("end":2)") + bubble(1, R"("end":1)") + talkZone(0));
    Main::localSettings.language = "German";
    staticInteractObjects::swapTextBubbles();
    EXPECT_EQ(promptOf(0).className(), "textDecalNoText");
    EXPECT_EQ(promptOf(0).currentFrame(), 1);
    // Bubble 1 is closed, so it keeps its English drawing.
    EXPECT_EQ(promptOf(1).className(), "textDecalEnglish");
}

// Text shrinks to fit its bubble; below this it is too small to read on a phone.
constexpr double kSmallestReadableShrink = 0.8;

// Gives the first text field among the page's direct children, or null. The field belongs to the
// page, so ask again after each gotoFrame.
const TextField* textOf(const Clip& page) {
    for (const Ref<Clip>& child : page.children()) {
        if (child->textField()) return child->textField();
    }
    return nullptr;
}

TEST_F(Dialogue, EveryPageIsWrittenInEveryLanguageAndFitsItsBubble) {
    playIn("");
    for (const std::string& language : texts::languages()) {
        const Ref<Clip> pages = make<Clip>("textBubbles" + language);
        for (int page = 1; page <= pages->totalFrames(); ++page) {
            const std::string key = fmt::format("page.{}", page);
            // English decides which pages have words at all. A page without an English text is
            // skipped in the other languages too.
            if (!texts::has(key, "English")) continue;
            EXPECT_TRUE(texts::has(key, language)) << language << " lacks " << key;
            pages->gotoFrame(page);
            const TextField* words = textOf(*pages);
            // This one has to stop the test, because the field is read on the next line. The other
            // checks go on, so that one run lists all texts that are missing or too long.
            ASSERT_TRUE(words) << key;
            const double shrink = layOutText(*words).shrink;
            EXPECT_GE(shrink, kSmallestReadableShrink) << language << " " << key << ": " << words->text;
        }
    }
}

// ---- Notes that open and close by themselves ----

TEST_F(Dialogue, ABigBubbleShowsItsPagesThenCallsBack) {
    playIn("");
    int calls = 0;
    // The test's own Ref keeps the note alive after it has left the stage, so that parent() can
    // still be read.
    const Ref<bigSpeechBubble> note = make<bigSpeechBubble>(15, 16, [&] { ++calls; });
    ASSERT_TRUE(until([&] { return note->currentFrame() == 16; }));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(until([&] { return !note->parent(); }));
    // The extra ticks would show a second call.
    ticks(20);
    EXPECT_EQ(calls, 1);
}

// The two kinds differ by their page: 3 belongs to the scene and follows the camera at 100 above
// it, while 15 belongs to the screen and stays at y 150 however far she moves.
TEST_F(Dialogue, AForegroundNoteKeepsAboveTheCameraWhileAHudNoteStaysPut) {
    playIn("");
    const Ref<bigSpeechBubble> scene = make<bigSpeechBubble>(3, 3);
    const Ref<bigSpeechBubble> greeting = make<bigSpeechBubble>(15, 15);
    hero().x = 2500;
    ticks(40);
    EXPECT_NEAR(scene->y, Main::cameraY - 100, 1);
    EXPECT_EQ(greeting->y, 150);
}

TEST_F(Dialogue, HoldingJumpClosesTheRaceResultOnceAThirdOfItsLifeHasGone) {
    playIn("");
    const auto ticksUntilGone = [] {
        const Ref<bigSpeechBubble> result = make<bigSpeechBubble>(17, 17);
        const int opened = Main::stageRoot->ticksPlayed;
        EXPECT_TRUE(until([&] { return !result->parent(); }));
        return Main::stageRoot->ticksPlayed - opened;
    };
    const int whole = ticksUntilGone();
    // The key is already down when the second note is made.
    down("S");
    const int cut = ticksUntilGone();
    up("S");
    // Left alone, the result lives 160 ticks; with jump held it goes after 48, so 112 are saved.
    // Comparing two runs cancels out the ticks they both spend.
    EXPECT_NEAR(whole - cut, 160 - 48, 2);
}

// The jump she holds as she reaches the icon, on keys or on a pad, is not taken for the Space that closes the card.
TEST_F(Dialogue, AJumpHeldOnAPadAsATutorialCardOpensKeepsTheFirstSpaceFromClosingIt) {
    playIn(TestLevel::placer("tutorialIcon", 1200, -25, R"("frame":3)"));
    Controller& pad = input().connectStandardPad();
    ticks(5);
    ASSERT_TRUE(hero().hasGamepad);
    // The button is taken from her own bindings, so the test does not depend on a fixed pad
    // layout.
    const int jump = hero().gamepadButtons.padJump;
    pad.setValue(jump, 1);
    hero().x = 1200;
    ASSERT_TRUE(until([] { return Main::pauseStatus == "tutorial"; }));
    // The jump held on the pad is noted as Space being down when the card opens. The first Space
    // is therefore taken as the old press, and it needs a release and a new press to close the
    // card.
    EXPECT_TRUE(Main::stageRoot->SpaceIsDown);

    pad.setValue(jump, 0);
    down("Space");
    EXPECT_EQ(Main::pauseStatus, "tutorial");
    up("Space");
    press("Space");
    EXPECT_EQ(Main::pauseStatus, "nothing");
}

TEST_F(Dialogue, ATutorialIconOpensItsCardAndReArmsOnceLeft) {
    playIn(TestLevel::placer("tutorialIcon", 1200, -25, R"("frame":3)"));
    hero().x = 1200;
    ASSERT_TRUE(until([] { return Main::pauseStatus == "tutorial"; }));
    Main::stageRoot->unTutorialGame();
    ticks(60);
    EXPECT_EQ(Main::pauseStatus, "nothing");  // standing on it keeps it dim

    hero().x = 1500;
    // 15 ticks away are too few for the icon to grow bright again, and touching it early dims it
    // anew. The 25 ticks further down are enough, counted from that new dimming.
    ticks(15);
    hero().x = 1200;
    ticks(3);
    EXPECT_EQ(Main::pauseStatus, "nothing");  // not yet bright again, and dimmed anew
    hero().x = 1500;
    ticks(25);
    hero().x = 1200;
    EXPECT_TRUE(until([] { return Main::pauseStatus == "tutorial"; }, 20));
}

TEST_F(Dialogue, AHintSignStaysHiddenUntilTheShotIsGivenThenEasesInNearThePlayer) {
    playIn(TestLevel::placer("fadeInSpurt", 900, -100));
    auto& sign = *staticInteractObjects::findByName<fadeInSpurt>("fadeInSpurt");
    EXPECT_EQ(sign.alpha, 0);  // faded within the first ticks, though she stands at it
    sign.disabled = false;
    ticks(2);
    // Each tick covers a tenth of the way still to go: 0.1 after the first, then 0.1 + 0.09 =
    // 0.19.
    EXPECT_NEAR(sign.alpha, 0.19, 1e-9);
    // A thousand units off, the sign has to be fully hidden again within five ticks.
    hero().x = 1900;
    ticks(5);
    EXPECT_EQ(sign.alpha, 0);
}

}  // namespace
}  // namespace inkstride
