// The judge of texts on screen: a check that passed a bubble under the HUD would let every such fault back in.

#include "textcheck/readable.h"

#include <gmock/gmock.h>

namespace inkstride::textcheck {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// An 800 x 500 view with a health bar and a squiggle counter in its top left corner.
Shown frameWith(std::vector<Area> texts) {
    return {.width = 800,
            .height = 500,
            .texts = std::move(texts),
            .hud = {{"hud", "HealthBar0", {6, 12, 100, 10}}, {"hud", "counterSquiggles", {8, 26, 60, 21}}}};
}

std::vector<std::string> described(const Area& text, const Shown& frame) {
    std::vector<std::string> words;
    for (const Fault& fault : faultsOf(text, frame)) words.push_back(fault.describe());
    return words;
}

TEST(Readable, NamesEachEdgeAndPieceOfTheHUDThatATextMeets) {
    const struct {
        Rect bubble;
        std::vector<std::string> faults;
    } cases[] = {
        {{300, 100, 200, 100}, {}},
        {{300, -13, 200, 100}, {"runs off the top edge by 13"}},
        {{2, 100, 200, 100}, {"touches the left edge"}},
        {{650, 300, 200, 250}, {"runs off the right edge by 50", "runs off the bottom edge by 50"}},
        {{75, 52, 200, 100}, {"crowds the HUD's counterSquiggles"}},
        {{50, 5, 200, 100}, {"lies under the HUD's HealthBar0 by 10", "lies under the HUD's counterSquiggles by 18"}},
    };
    for (const auto& expected : cases) {
        const Area bubble{"bubble", "0 page 1", expected.bubble};
        EXPECT_EQ(described(bubble, frameWith({bubble})), expected.faults) << expected.bubble.x;
    }
}

TEST(Readable, ATextUnderALaterOneIsNamedButACardOnlyNeedsTheView) {
    const Area bubble{"bubble", "0 page 54", {240, 40, 460, 200}};
    const Area banner{"banner", "Villa0-b", {291, 25, 419, 73}};
    const Area card{"card", "page 2", {0, 42, 800, 420}};
    const Shown frame = frameWith({bubble, banner, card});

    EXPECT_EQ(described(bubble, frame), std::vector<std::string>{"lies under the banner Villa0-b by 58"});
    EXPECT_THAT(described(banner, frame), IsEmpty());
    EXPECT_THAT(described(card, frame), IsEmpty());  // over the HUD, and touching the sides, as a page of its own
    EXPECT_THAT(described({"card", "page 2", {-1, 42, 800, 420}}, frame),
                testing::ElementsAre("runs off the left edge by 1"));
}

// One trace line: the camera, and a bubble over the view's top edge or well inside it.
Record lineAt(long frame, double cameraX, std::optional<double> bubbleTop) {
    Record line{
        {"frame", static_cast<double>(frame)}, {"level", "Level0-a"}, {"camera", Record{{"x", cameraX}, {"y", 0.0}}}};
    if (!bubbleTop) return line;
    const Record bubble{{"kind", "bubble"}, {"name", "0 page 2"}, {"x", 300.0},
                        {"y", *bubbleTop},  {"width", 200.0},     {"height", 100.0}};
    line.set("shown", Record{{"view", Record{{"width", 800.0}, {"height", 500.0}}},
                             {"texts", ValueList{bubble}},
                             {"hud", ValueList{}}});
    return line;
}

// A bubble's top at each frame; nothing once it has closed.
Report reportOf(const std::vector<std::optional<double>>& tops, double panPerFrame = 0) {
    Report report;
    long frame = 0;
    for (const std::optional<double>& top : tops) {
        report.addLine(lineAt(frame, frame * panPerFrame, top));
        ++frame;
    }
    report.finish();
    return report;
}

TEST(Readable, AFaultCountsWhenItLastsOrWhenTheTextClosesWithIt) {
    using Tops = std::vector<std::optional<double>>;
    const Tops passing(kSteadyFrames - 1, -10.0);
    Tops settling = passing;
    settling.insert(settling.end(), 20, 50.0);
    EXPECT_TRUE(reportOf(settling).clean());

    Tops lasting(kSteadyFrames + 1, -10.0);  // the first frame has no camera to go by
    lasting.insert(lasting.end(), 20, 50.0);
    EXPECT_FALSE(reportOf(lasting).clean());

    Tops closingOff = {50.0, 50.0, -3.0, std::nullopt, 50.0};
    const Report closed = reportOf(closingOff);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_THAT(closed.text(), HasSubstr("Level0-a bubble 0 page 2: runs off the top edge by 3 (from frame 2, for 1"));
}

TEST(Readable, AFaultLastSeenBeforeTheCameraMovedOnIsForgottenWhenTheBubbleCloses) {
    const auto closeAfter = [](double panning) {
        Report report;
        const double tops[] = {50, -10, -10, -10, -10};
        for (long frame = 0; frame < 5; ++frame)
            report.addLine(lineAt(frame, frame < 3 ? 0 : frame * panning, tops[frame]));
        report.addLine(lineAt(5, 5 * panning, std::nullopt));
        return report;
    };
    EXPECT_TRUE(closeAfter(10).clean());
    EXPECT_FALSE(closeAfter(0).clean());
}

TEST(Readable, ABubbleIsNotJudgedWhileTheCameraPansPastIt) {
    std::vector<std::optional<double>> tops(3 * kSteadyFrames, -40.0);
    tops.front() = std::nullopt;  // the camera is already on the move when the bubble opens
    EXPECT_TRUE(reportOf(tops, kPanningCamera + 1).clean());
    EXPECT_FALSE(reportOf(tops, kPanningCamera - 1).clean());
}

}  // namespace
}  // namespace inkstride::textcheck
