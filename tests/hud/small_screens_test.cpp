/*
 * Drives the HUD's small overlays through a started game: the tutorial card, the victory banner,
 * the message cards and the loading bar. A test opens its overlay through the game's own entry
 * point or makes it directly, then moves it on by frames, by ticks or by calling its step method
 * by hand. The card and the loading bar are reached through static pointers in Main, so a test
 * that opens the card again first closes it with unTutorialGame.
 */
#include <gtest/gtest.h>

#include "hud/load_hud.h"
#include "hud/popup_message.h"
#include "hud/root_hud.h"
#include "hud/tutorial_popup.h"
#include "levels/level_setup.h"
#include "runtime/package/texts.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class SmallScreens : public GameTest {
protected:
    void SetUp() override { start("Flat", 0, "Custom"); }

    // Reads the pointer afresh at each call, so it follows a card that was closed and opened
    // again. Call it only while a card is open.
    static tutorialPopup& card() { return *Main::myTutorialPopup; }
    static bool arrowShown(const char* arrow) { return card().part(arrow).visible; }
};

TEST_F(SmallScreens, TheCardsArrowsTurnItsPagesAndAnyOtherPressClosesIt) {
    Main::TutorialGame(false, 1);
    const int last = card().totalFrames();
    ASSERT_GE(last, 3);
    // The pages can only be counted on an open card, so it is opened once for that and closed
    // before it opens again on the last page.
    Main::stageRoot->unTutorialGame();

    Main::TutorialGame(false, last);
    EXPECT_FALSE(arrowShown("arrowR"));
    EXPECT_TRUE(arrowShown("arrowL"));
    // The result tells whether the press closes the card: false for an arrow, even one with no
    // page left to turn to, and true for a press on nothing or on something else.
    EXPECT_FALSE(card().clickTutorial(&card().part("arrowL")));
    EXPECT_EQ(card().currentFrame(), last - 1);
    EXPECT_TRUE(arrowShown("arrowR"));
    EXPECT_FALSE(card().clickTutorial(&card().part("arrowR")));
    EXPECT_EQ(card().currentFrame(), last);
    EXPECT_FALSE(card().clickTutorial(&card().part("arrowR"))) << "the last page stays";
    EXPECT_EQ(card().currentFrame(), last);
    EXPECT_TRUE(card().clickTutorial(nullptr));
    EXPECT_TRUE(card().clickTutorial(rootHUD::HUD));
}

TEST_F(SmallScreens, AStickHeldAsTheCardOpensTurnsNothingUntilPushedAgain) {
    down("Right");
    frames(2);
    Main::TutorialGame(false, 1);
    // Two whole repeat intervals of 20 frames, so a held stick that counted would have turned a
    // page by now.
    frames(40);
    EXPECT_EQ(card().currentFrame(), 1);
    EXPECT_FALSE(arrowShown("arrowL"));
    EXPECT_NEAR(card().alpha, 1, 1e-9);

    up("Right");
    frames(2);
    down("Right");
    EXPECT_TRUE(until([] { return card().currentFrame() == 2; }, 3));
    EXPECT_TRUE(arrowShown("arrowL"));
    // Half of the 20 frames between turns, so page 2 must still show; the 12 frames allowed after
    // it reach the next turn.
    frames(10);
    EXPECT_EQ(card().currentFrame(), 2);
    EXPECT_TRUE(until([] { return card().currentFrame() == 3; }, 12)) << "one more turn every 20 frames";
    up("Right");
}

// The words a clip shows, from all its text fields.
std::string shownWords(const Clip& clip) {
    // A hidden child is left out with all that lies under it.
    std::string words = clip.textField() ? clip.text() : "";
    for (const Ref<Clip>& child : clip.children()) {
        if (child->visible) words += shownWords(*child);
    }
    return words;
}

// One-handed keys have no up: the door is held down into and the pen can only strike down, so those pages say so.
TEST_F(SmallScreens, TheDoorAndPenPagesSayWhatTheKeysInUseDo) {
    constexpr int kDoorPage = 5;
    const struct {
        bool oneHanded;
        const char* door;
        const char* pen;
    } cases[] = {{false, "card.door.text", "card.attack.text"}, {true, "card.door.oneHanded", "card.attack.oneHanded"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneHanded ? "one-handed" : "two-handed");
        Main::localSettings.oneHanded = c.oneHanded;
        Main::TutorialGame(false, kDoorPage);
        EXPECT_EQ(shownWords(card().part("words")), texts::get(c.door));
        // The pen page comes right after the door page, so one turn reaches it.
        card().clickTutorial(&card().part("arrowR"));
        EXPECT_EQ(shownWords(card().part("words")), texts::get(c.pen));
        // Two empty strings would pass the comparison above, so the text itself must be there.
        EXPECT_NE(texts::get(c.pen), "") << "every page has its words";
        Main::stageRoot->unTutorialGame();
    }
}

TEST_F(SmallScreens, TheVictoryBannerLoopsWithoutEverShowingItsEndLabel) {
    rootHUD::HUD->finishChallenge();
    const Clip* banner = nullptr;
    for (const Ref<Clip>& child : rootHUD::HUD->children()) {
        if (child->className() == "victoryScreen") banner = child.get();
    }
    ASSERT_TRUE(banner);
    const int end = banner->frameOfLabel("a"), loop = banner->frameOfLabel("loopa");
    ASSERT_GT(end, loop);
    ASSERT_GT(loop, 0);
    bool looped = false;
    for (int tick = 0; tick < 3 * end; ++tick) {
        ticks(1);
        ASSERT_NE(banner->currentFrame(), end);
        // The first pass also crosses the loop frame, so only a visit after more than "end" ticks
        // counts as having come back to it.
        looped = looped || (tick > end && banner->currentFrame() == loop);
    }
    EXPECT_TRUE(looped);
}

TEST_F(SmallScreens, MessageCardsRiseStackAndSlideAway) {
    auto* first = make<popupMessage>("one");
    EXPECT_EQ(first->x, 690);
    EXPECT_EQ(first->y, 570);
    for (int step = 0; step < 30; ++step) first->popupEnterFrame();
    EXPECT_NEAR(first->y, 450, 0.5);

    // The newer card takes the place at 450 and the first one's resting place moves up by 90 to
    // 360, which it reaches only through its own steps.
    auto* second = make<popupMessage>("two");
    for (int step = 0; step < 3; ++step) second->popupEnterFrame();
    EXPECT_EQ(second->y, 540) << "it rises 10 a step at first";
    for (int step = 0; step < 20; ++step) first->popupEnterFrame();
    EXPECT_NEAR(first->y, 360, 0.5) << "the older card made room";

    for (int step = 0; step < 200 && !popupMessage::popupsArray.empty(); ++step) {
        // The test holds plain pointers while popupsArray holds the cards, so the first is stepped
        // only as long as it is still at the front.
        if (popupMessage::popupsArray.front().get() == first) first->popupEnterFrame();
        second->popupEnterFrame();
    }
    EXPECT_TRUE(popupMessage::popupsArray.size() <= 1);
}

TEST_F(SmallScreens, TheLoadingBarNeverPassesHalfItsWidth) {
    Main::myLoadHUD = make<loadHUD>();
    Main::myLoadHUD->gotoFrame(2);  // downloading
    // The scale is half the fraction, once that is held between 0 and 1: 0.5 gives 0.25, 1.7
    // counts as 1 and gives 0.5, and -0.2 counts as 0.
    for (const auto& [fraction, scale] : {std::pair{0.5, 0.25}, {1.0, 0.5}, {1.7, 0.5}, {-0.2, 0.0}}) {
        showLoadProgress(fraction);
        EXPECT_EQ(Main::myLoadHUD->part("bar").scaleX, scale) << fraction;
    }
    // The pointer is static and would outlive the test.
    Main::myLoadHUD = nullptr;
}

}  // namespace
}  // namespace inkstride
