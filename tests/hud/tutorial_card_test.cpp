#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "hud/tutorial_popup.h"
#include "player/char.h"
#include "runtime/display/text.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class TutorialCard : public GameTest {
protected:
    void SetUp() override { start("Flat", 0, "Custom"); }
};

void eachNamed(Clip& clip, std::string_view name, const std::function<void(Clip&)>& visit) {
    for (Clip* child : clip.children()) {
        if (child->name == name) visit(*child);
        eachNamed(*child, name, visit);
    }
}

// On every page, all the way through its demonstration, the girl wears what the hero wears.
TEST_F(TutorialCard, ShowsTheHeroInHerOwnClothes) {
    const struct { int pants, pattern, hat; } outfits[] = {{0, 0, 0}, {2, 0, 3}, {-1, 3, 2}};
    for (const auto& outfit : outfits) {
        SCOPED_TRACE(testing::Message() << "pants " << outfit.pants << ", pattern " << outfit.pattern << ", hat "
                                        << outfit.hat);
        Char& her = hero();
        her.doChangePattern(outfit.pattern, false);
        if (outfit.pattern == 0) her.doChangePants(outfit.pants, false);
        her.doChangeHat(outfit.hat, false);
        ASSERT_EQ(her.pantsN, outfit.pants);

        Main::TutorialGame(false, 1);
        tutorialPopup& card = *Main::myTutorialPopup;
        for (int page = 1; page <= card.totalFrames(); ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            if (page > 1) card.clickTutorial(&card.part("arrowR"));
            for (int frame = 0; frame < 90; ++frame) card.menuKeys(0);
            Clip& demo = card.part("demo");
            int trousers = 0;
            eachNamed(demo, "pants", [&](Clip& pants) {
                ++trousers;
                EXPECT_EQ(pants.colorTransform, Main::getColorTransform(outfit.pants));
            });
            EXPECT_GT(trousers, 0) << "the page shows her";
            eachNamed(demo, "pattern", [&](Clip& pattern) {
                EXPECT_EQ(pattern.visible, outfit.pattern > 0);
                if (outfit.pattern > 0) {
                    EXPECT_EQ(pattern.currentFrame(), outfit.pattern);
                }
            });
            eachNamed(demo, "hat", [&](Clip& hat) {
                EXPECT_EQ(hat.visible, outfit.hat > 0);
                if (outfit.hat > 0) {
                    EXPECT_EQ(hat.currentFrame(), outfit.hat);
                }
            });
        }
        Main::stageRoot->unTutorialGame();
    }
}

// Calls visit with each shown text under the clip and the size it is drawn at in the card.
void eachShownText(const Clip& clip, double scale, const std::function<void(const Clip&, double)>& visit) {
    for (const Clip* child : clip.children()) {
        if (!child->visible) continue;
        const double shownScale = scale * std::abs(child->scaleY);
        if (const TextField* field = child->textField(); field != nullptr && !field->text.empty()) {
            visit(*child, field->size * shownScale);
        }
        eachShownText(*child, shownScale, visit);
    }
}

// On a phone the card is small in the hand, so the little words beside the touch pictures ("hold", "drag", "flick")
// stand nearly as large as the card's own sentences.
class TutorialCardOnAPhone : public GameTest {
protected:
    void SetUp() override { startOn("iPhone"); }
};

TEST_F(TutorialCardOnAPhone, ItsSmallestWordsStandNearlyAsLargeAsItsSentences) {
    constexpr double kSentenceSize = 23;
    Main::TutorialGame(false, 1);
    tutorialPopup& card = *Main::myTutorialPopup;
    int wordsMeasured = 0;
    for (int page = 1; page <= card.totalFrames(); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        if (page > 1) card.clickTutorial(&card.part("arrowR"));
        for (int frame = 0; frame < 30; ++frame) card.menuKeys(0);
        const Clip* controls = card.child("controls");
        if (controls == nullptr) continue;
        eachShownText(*controls, 1, [&](const Clip& text, double size) {
            EXPECT_GE(size, 0.9 * kSentenceSize) << '"' << text.text() << '"';
            ++wordsMeasured;
        });
    }
    // The pen, the shot, the zip and surfing each show at least one such word.
    EXPECT_GE(wordsMeasured, 4);
    Main::stageRoot->unTutorialGame();
}
}  // namespace
}  // namespace inkstride
