/*
 * These tests step the in-game counters and the health bar and measure them, mostly in the HUD's
 * own coordinates. One group runs on several screen shapes and player counts, and checks at each
 * animation step that the squiggle counter stays in view and that the shaking bar passes behind
 * the lives counter. The other looks at one screen: the paper must reach past the digits, and a
 * half-full bar must be readable in each cloth. Everything goes through the static HUD, so a game
 * has to be started first.
 */
#include <array>
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "hud/hud_pieces.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "runtime/app/device.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

Clip& piece(std::string_view name) {
    return rootHUD::HUD->part(name);
}

// Bounds taken in the HUD's space include the piece's current scale, which is what the springs
// change.
Rect inHud(std::string_view name) {
    return piece(name).boundsIn(*rootHUD::HUD);
}

struct Screen {
    const char* device;
    int width, height;
    int players;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.device << " " << screen.width << "x" << screen.height << ", " << screen.players << " players";
}

class CounterPops : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    // Device and size go into the options before start, which takes them from there. A second
    // player joins by a key press, and the assertion stops the test if the number of players is
    // not the one asked for.
    void SetUp() override {
        options.app.device = findDeviceProfile(GetParam().device);
        options.app.size = {GetParam().width, GetParam().height};
        start("Flat", 0, "Custom");
        if (GetParam().players > 1) press("P");
        ticks(30);
        ASSERT_EQ(Char::CharN, GetParam().players);
    }

    // Every tick of the animation, the whole counter is in the view.
    static void expectInView(std::string_view name, int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            // Stepping the HUD directly advances its animations without running game ticks in
            // between.
            rootHUD::allElements();
            const Rect counter = inHud(name);
            ASSERT_GE(counter.x, 0) << name << " at tick " << tick << ", scale " << piece(name).scaleX;
            ASSERT_GE(counter.y, 0) << name << " at tick " << tick << ", scale " << piece(name).scaleX;
            ASSERT_LE(counter.right(), Main::relativeStageX * 2) << name << " at tick " << tick;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Shapes, CounterPops,
                         testing::Values(Screen{"PC", 800, 500, 1}, Screen{"PC", 1280, 800, 2},
                                         Screen{"iPad", 2048, 1536, 1}, Screen{"iPhone", 2532, 1170, 1}),
                         [](const auto& shape) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined by "x", as in PC800x500x1.
                             const Screen& screen = shape.param;
                             return fmt::format("{}{}x{}x{}", screen.device, screen.width, screen.height,
                                                screen.players);
                         });

TEST_P(CounterPops, TheSquiggleCounterSpringsInsideTheView) {
    rootHUD::updateSquiggles(8);
    expectInView("counterSquiggles", 30);
    // Going from one digit to four makes the counter wider while it springs, which tests the edges
    // harder than the first update.
    rootHUD::updateSquiggles(1288);
    expectInView("counterSquiggles", 30);

    // The largest spring: leaving the shop while squiggles still pour out of the counter.
    Char::Squiggles = 1000;
    rootHUD::paySquiggles(400);
    expectInView("counterSquiggles", 3);
    rootHUD::clearPaySquiggles();
    expectInView("counterSquiggles", 60);
}

// The bar's shake grows it to the right; it passes behind the lives counter, whose paper keeps the trousers icon
// apart from the bar of the same cloth.
TEST_P(CounterPops, TheHealthBarShakesBehindTheLivesCountersPaper) {
    Clip& lives = piece("counterLives0");
    // A higher child index is drawn later, so the lives counter lies in front of the bar.
    ASSERT_GT(rootHUD::HUD->childIndex(&lives), rootHUD::HUD->childIndex(&piece("HealthBar0")));
    const Rect tag = lives.part("tag").boundsIn(*rootHUD::HUD);
    EXPECT_LE(tag.x, lives.x - 10) << "the paper lies under all of the icon";
    rootHUD::updateHealth(0, 40);
    // One contact in nine ticks is enough. Without this check the drawing order above could pass
    // although the two never meet.
    bool reached = false;
    for (int tick = 0; tick < 9; ++tick) {
        rootHUD::allElements();
        const Rect bar = inHud("HealthBar0/outline");
        reached = reached || (bar.right() > tag.x && bar.bottom() > tag.y && bar.x < tag.right());
    }
    EXPECT_TRUE(reached) << "the shake reaches the lives counter";
}

class CounterTags : public GameTest {};

TEST_F(CounterTags, ReachPastTheLastDigitAndNeverShrinkBelowTheirDrawnSize) {
    startOn("PC");
    Clip& counter = piece("counterSquiggles");
    Clip& tag = counter.part("tag");
    double lastRight = 0;
    for (const int count : {0, 7, 42, 999, 12345, 3}) {
        showCount(&counter, count);
        const Rect digits = counter.part("smoke").bounds();
        const Rect paper = tag.bounds();
        EXPECT_GT(paper.right(), digits.right() + 3) << count;
        EXPECT_GE(tag.scaleX, 1) << count;
        // 42, 999 and 12345 each have more digits than the count before, so the paper must grow. 7
        // and the closing 3 are left out: one is as short as its predecessor, the other follows
        // the longest number and tests the way back down.
        if (count > 10) {
            EXPECT_GT(paper.right(), lastRight) << count;
        }
        lastRight = paper.right();
    }
}

// The bar is a strip of her trousers' cloth over a trough of our own: a half-full bar of any cloth, white and black
// included, shows where its cloth ends.
TEST_F(CounterTags, AHalfFullHealthBarShowsWhereItsClothEndsInEveryCloth) {
    options.app.output = Output::Screenshots;
    start("Flat", 0, "Custom");
    ticks(2);
    struct Cloth {
        int pants, pattern;
    };
    std::vector<Cloth> cloths;
    // Fourteen trousers without a pattern and five patterns on the default pair make 19 cloths.
    for (int pants = -1; pants <= 12; ++pants) cloths.push_back({pants, 0});
    for (const int pattern : {1, 3, 5, 13, 15}) cloths.push_back({-1, pattern});
    constexpr double kZoom = 4;
    constexpr int kLeft = 10, kTop = 12;
    for (const auto& [pants, pattern] : cloths) {
        hero().doChangePants(pants, false);
        if (pattern > 0) hero().doChangePattern(pattern, false);
        rootHUD::updateHealth(0, 50);
        Clip& bar = piece("HealthBar0");
        Bitmap drawn(static_cast<int>(120 * kZoom), static_cast<int>(2 * kTop * kZoom));
        // Shifting before scaling puts the bar's origin at pixel (10 * 4, 12 * 4) = (40, 48), the
        // middle row of a bitmap 96 high.
        drawn.draw(bar, Matrix::translation(kLeft, kTop).then(Matrix::scaling(kZoom, kZoom)));
        // The mean colour of a stretch of the bar's middle row, from x to x + 40 units.
        const auto mean = [&](int from) {
            std::array<double, 3> sum{};
            const int row = static_cast<int>(kTop * kZoom) * drawn.width();
            const int first = static_cast<int>((kLeft + from) * kZoom), last = first + static_cast<int>(40 * kZoom);
            for (int x = first; x < last; ++x) {
                for (int channel = 0; channel < 3; ++channel)
                    sum[channel] += drawn.pixels()[row + x] >> (8 * channel) & 0xff;
            }
            for (double& channel : sum) channel /= last - first;
            return sum;
        };
        // Health 50 ends the cloth at about 50 units, so the stretches 5 to 45 and 55 to 95 lie on
        // either side and leave 10 units for the edge. Each mean covers 40 * 4 = 160 pixels.
        const auto full = mean(5), empty = mean(55);
        const double apart = std::hypot(full[0] - empty[0], full[1] - empty[1], full[2] - empty[2]);
        // The distance is measured in RGB space, where black and white are about 442 apart.
        EXPECT_GT(apart, 60) << "pants " << pants << ", pattern " << pattern;
    }
}

}  // namespace
}  // namespace inkstride
