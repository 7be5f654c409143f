/*
 * Tests the display tree through small SVG scenes: moving along a timeline, how the timeline
 * shares children with code, hit tests, picking and text layout. The clip tests jump between
 * frames or set properties and read the result back. One hit test is checked against cairo's own
 * answers, on random shapes from a fixed seed.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "runtime/core/random.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "support/scenes.h"

namespace inkstride {
namespace {

// The label 3 sits on frame 5, so it can't be taken for a frame number. Eye moves 10 across and 1
// down each frame, spark is there in frames 2, 3 and from 7 on, and synced enters at frame 3
// showing the second of blink's 4 frames.
const char* const kTimeline = R"(
    <symbol id='blink' data-frames='4'/>
    <g data-name='clip' data-frames='9' data-labels='3:5 end:9'>
      <use data-name='eye' href='#blink' data-keys='1 x=0 y=0; 9 x=80 y=8'/>
      <use data-name='spark' href='#blink' data-span='2-3 7-'/>
      <use data-name='synced' href='#blink' data-sync='2' data-span='3-'/>
    </g>)";

TEST(Clip, GoesToFramesAndLabels) {
    Clip& clip = sceneOf(kTimeline).part("clip");
    clip.gotoFrame(99);
    EXPECT_EQ(clip.currentFrameLabel(), "end");
    EXPECT_EQ(clip.part("eye").x, 80);
    clip.gotoLabel("3");
    EXPECT_EQ(clip.currentFrame(), 5);
    // Two frames after entering on 2 it shows 4; one frame later it wraps to 1.
    EXPECT_EQ(clip.part("synced").currentFrame(), 4);
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrameLabel(), "");
    EXPECT_EQ(clip.part("synced").currentFrame(), 1);
    EXPECT_FALSE(clip.gotoLabel("nowhere"));
    clip.gotoFrame(-1);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(clip.child("spark"), nullptr);
    EXPECT_EQ(clip.part("eye").className(), "blink");
    EXPECT_FALSE(clip.hasClass());
}

TEST(Clip, ChildrenKeepWhatCodeDidUntilTheyLeave) {
    Clip& clip = sceneOf(kTimeline).part("clip");
    Clip* added = clip.addChild(make<Clip>());
    clip.gotoFrame(2);
    Clip& eye = clip.part("eye");
    Clip& spark = clip.part("spark");
    // Setting x takes it out of the timeline's hands, while y goes on being moved, to 8 at frame
    // 9.
    eye.x = -5;
    eye.gotoFrame(3);
    spark.visible = false;
    clip.gotoFrame(3);
    EXPECT_EQ(clip.child("spark"), &spark);

    clip.gotoFrame(9);
    EXPECT_EQ(clip.child("eye"), &eye);
    EXPECT_EQ(eye.x, -5);
    EXPECT_EQ(eye.y, 8);
    EXPECT_EQ(eye.currentFrame(), 3);
    // The first spark left after frame 3, so what comes back at frame 7 has none of the changes
    // made to it.
    EXPECT_TRUE(clip.part("spark").visible);
    EXPECT_EQ(clip.childIndex(clip.child("spark")), 1);
    EXPECT_EQ(clip.childIndex(added), 3);
    // Adding a child again moves it to the end: the other three shift down and eye takes index 3.
    clip.addChild(&eye);
    EXPECT_EQ(clip.childIndex(&eye), 3);
}

TEST(Clip, HitTestsFollowHiddenChildrenAtOnce) {
    Clip& layer = sceneOf(R"(<g data-name='layer' display='none' stroke='#000' stroke-width='20'>
        <g data-name='piece' data-flip='1'><rect width='100' height='10'/><rect width='10' height='10'/></g></g>)")
                      .part("layer");
    // Being hidden does not stop a hit, and the 20 wide stroke does not count: (50, 10) lies
    // within it but off the fill.
    EXPECT_TRUE(layer.hitTestPoint(0, 0));
    EXPECT_FALSE(layer.hitTestPoint(100, 5));
    EXPECT_FALSE(layer.hitTestPoint(50, 10));
    EXPECT_FALSE(layer.hitTestPoint(kNaN, 5));

    Clip& piece = layer.part("piece");
    piece.moveTo(200, 0);
    piece.rotation = 90;
    piece.scaleX = 2;
    // A local point (x, y) now lands on (200 - y, 2x), so this is local (95, 5), inside the 100 by
    // 10 rectangle but outside the second frame's 10 by 10.
    EXPECT_TRUE(layer.hitTestPoint(195, 190));
    // Bounds do count the stroke: 2 * (100 + 10) = 220.
    EXPECT_NEAR(piece.bounds().bottom(), 220, 1e-9);
    piece.nextFrame();
    EXPECT_FALSE(layer.hitTestPoint(195, 190));
    EXPECT_TRUE(layer.hitTestPoint(195, 15));
    piece.removeFromParent();
    EXPECT_FALSE(layer.hitTestPoint(195, 15));
}

TEST(Clip, HitTestsAgreeWithCairoAwayFromEdges) {
    // cairo_in_fill takes no account of the surface's size, so one pixel is enough.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_tolerance(cairo, 0.01);
    cairo_set_line_width(cairo, 0.5);
    RandomStream dice(5);
    const auto anywhere = [&] { return Point{dice.between(0, 500), dice.between(0, 500)}; };
    int compared = 0;
    for (const bool evenOdd : {false, true}) {
        Path path;
        cairo_new_path(cairo);
        cairo_set_fill_rule(cairo, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 12; ++i) {
            const Point p[] = {anywhere(), anywhere(), anywhere()};
            path.curveTo(p[0], p[1], p[2]);
            cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        }
        cairo_close_path(cairo);
        Drawing drawing;
        drawing.add(Mark{.path = std::make_shared<Path>(path), .evenOdd = evenOdd});
        for (int i = 0; i < 1000; ++i) {
            const Point point = anywhere();
            // Points within 0.25 of the outline are skipped, since rounding may settle the answer
            // there; the count at the end makes sure that few of the 2000 were.
            if (cairo_in_stroke(cairo, point.x, point.y)) continue;
            ASSERT_EQ(drawing.contains(point), cairo_in_fill(cairo, point.x, point.y)) << point.x << ' ' << point.y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1800);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

TEST(Clip, PickingFindsTheFrontMostNamedTarget) {
    Clip& scene = sceneOf(R"(<g data-name='menu'>
        <g data-name='back'><rect width='100' height='100'/></g>
        <g data-name='button' transform='scale(2)'><rect width='20' height='20'/><g data-name='icon'><rect width='5' height='5'/></g></g>
      </g>)");
    // The button is drawn at scale 2, so its square reaches 40 and the icon 10; (30, 30) is past
    // the icon.
    EXPECT_EQ(scene.pick({5, 5})->name, "icon");
    EXPECT_EQ(scene.pick({30, 30})->name, "button");
    EXPECT_EQ(scene.pick({30, 30})->parent()->name, "menu");
    EXPECT_EQ(scene.pick({300, 30}), nullptr);
    Clip& button = scene.part("menu/button");
    button.mouseChildren = false;
    EXPECT_EQ(scene.pick({5, 5}), &button);
    button.mouseEnabled = false;
    EXPECT_EQ(scene.pick({5, 5})->name, "back");
}

TEST(Text, WrapsAndShrinksIntoItsBoxInEveryScript) {
    const Rect box{10, 20, 120, 50};
    for (const char* words : {"Hi", "Größenänderungsübersicht für alle Fälle", "Нажмите кнопку, чтобы прыгнуть выше"}) {
        const TextLayout layout = layOutText({.text = words, .size = 24, .align = TextAlign::Centre, .box = box});
        const Rect inked = layout.drawing->bounds();
        // The union equals the grown box only if the ink lies within it.
        EXPECT_EQ(box.grown(3).united(inked), box.grown(3)) << words;
        EXPECT_NEAR(inked.x + inked.width / 2, 70, 4) << words;
        EXPECT_EQ(layout.shrink == 1, std::string(words) == "Hi");
    }
}

TEST(Text, AlignsInItsBoxAndAtItsOrigin) {
    const Rect box{10, 20, 300, 50};
    const Point origin{100, 100};
    // Where the ink's left edge is, given its width.
    const std::tuple<TextAlign, double, double> cases[] = {
        {TextAlign::Left, 10, 100}, {TextAlign::Centre, 160, 100}, {TextAlign::Right, 310, 100}};
    for (const auto& [align, boxAnchor, originAnchor] : cases) {
        const Rect inBox =
            layOutText({.text = "Jump higher", .size = 24, .align = align, .box = box}).drawing->bounds();
        const Rect atOrigin =
            layOutText({.text = "Jump higher", .size = 24, .align = align, .origin = origin}).drawing->bounds();
        // The part of the ink's width left of its anchor: centred in the box, x + 0.5 * width
        // should be 10 + 150 = 160.
        const double share = align == TextAlign::Left ? 0 : align == TextAlign::Centre ? 0.5 : 1;
        EXPECT_NEAR(inBox.x + share * inBox.width, boxAnchor, 2) << static_cast<int>(align);
        EXPECT_NEAR(atOrigin.x + share * atOrigin.width, originAnchor, 2) << static_cast<int>(align);
        EXPECT_NEAR(atOrigin.bottom(), origin.y, 6);  // the baseline, with a descender below it
    }
}

}  // namespace
}  // namespace inkstride
