#include "runtime/raster/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/display/drawing.h"
#include "support/scenes.h"

namespace inkstride {
namespace {

TEST(Bitmap, DrawsAHiddenClipButNotItsHiddenChildren) {
    Clip& clip = sceneOf(R"(<g data-name='clip' display='none' transform='translate(500 0)'>
        <rect width='10' height='10' fill='#fff'/><rect data-name='off' x='20' width='9' height='9' display='none'/></g>)")
                     .part("clip");
    Bitmap bitmap(80, 40);
    bitmap.draw(clip, {2, 0, 0, 2, 4, 6}, {.redMultiplier = 0, .greenMultiplier = 0.2, .redOffset = 16});
    EXPECT_EQ(bitmap.coloredBounds(), (PixelRect{4, 6, 20, 20}));
    EXPECT_EQ(bitmap.pixelAt(10, 10), 0xff1033ff);
    bitmap.clear();
    EXPECT_TRUE(bitmap.coloredBounds().empty());
    EXPECT_EQ(bitmap.pixelAt(10, 10), 0U);
}

// Art that cannot show in the bitmap, being far off or see-through, takes none of its memory.
TEST(Bitmap, TakesUpOnlyTheArtThatShowsInIt) {
    const std::string unseen = R"(<rect width='30000' height='30000' x='-15000' y='-15000' opacity='0'/>
        <g opacity='0'><rect width='40' height='40' fill='#fff'/></g>
        <rect x='9000' y='9000' width='500' height='500' fill='#fff'/>)";
    Bitmap hidden(64, 64);
    hidden.draw(sceneOf(unseen));
    hidden.pack();
    EXPECT_FALSE(hidden.isPacked());
    EXPECT_TRUE(hidden.coloredBounds().empty());

    Bitmap shown(64, 64);
    shown.draw(sceneOf(unseen + "<rect x='10' y='12' width='6' height='5' fill='#f00'/>"));
    EXPECT_EQ(shown.coloredBounds(), (PixelRect{10, 12, 6, 5}));
    EXPECT_EQ(shown.pixelAt(12, 14), 0xffff0000);
}

// A hatch keeps to the art's own coordinates: the same field shows the same pen lines drawn at the origin or a whole
// number of its periods (8 gaps of 5) away, whichever way the lines run.
TEST(Bitmap, HatchesAFarFieldAsOneAtTheOrigin) {
    constexpr int kSide = 96;
    const auto field = [](double x, double y, int degrees) {
        Bitmap bitmap(kSide, kSide);
        bitmap.draw(sceneOf("<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
                            std::to_string(kSide) + "' height='" + std::to_string(kSide) +
                            "' fill='#fff' stroke='none' data-hatch='#135 5 1.4 " + std::to_string(degrees) + "'/>"),
                    Matrix::translation(-x, -y));
        std::vector<std::uint32_t> pixels;
        for (int py = 0; py < kSide; ++py)
            for (int px = 0; px < kSide; ++px) pixels.push_back(bitmap.pixelAt(px, py));
        return pixels;
    };
    const struct {
        double x, y;
        int degrees;
    } far[] = {{36000, 0, 0}, {0, -24000, 90}, {-31000, 28000, 0}, {31000, 28000, 90}};
    for (const auto& [x, y, degrees] : far) {
        SCOPED_TRACE(testing::Message() << x << ", " << y << " at " << degrees << " degrees");
        const std::vector<std::uint32_t> near = field(0, 0, degrees);
        const std::vector<std::uint32_t> away = field(x, y, degrees);
        int inked = 0, worst = 0;
        for (std::size_t i = 0; i < near.size(); ++i) {
            inked += (near[i] & 0xff) < 0x80;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int(near[i] >> shift & 0xff) - int(away[i] >> shift & 0xff)));
        }
        EXPECT_GT(inked, kSide * kSide / 20);  // the lines are there to compare
        EXPECT_LE(worst, 1);
    }
}

// Any change that shows in a drawing, masks included, changes the looks; a clip whose filters they do not follow has
// none.
TEST(Bitmap, LooksChangeWithWhatDrawingShows) {
    Clip& hero = sceneOf(R"(<g data-name='hero'><rect data-name='leg' width='10' height='10' fill='#fff'/>
        <g data-name='arm'><rect width='4' height='4'/></g></g>)")
                     .part("hero");
    const std::vector<std::uint64_t> standing = Bitmap::looksOf(hero);
    ASSERT_FALSE(standing.empty());
    hero.x += 30;  // her own place is the matrix it is drawn under
    EXPECT_EQ(Bitmap::looksOf(hero), standing);

    const std::function<void(Clip&)> changes[] = {
        [](Clip& clip) { clip.part("leg").x += 0.001; },
        [](Clip& clip) { clip.part("arm").rotation = 5; },
        [](Clip& clip) { clip.part("arm").alpha = 0.5; },
        [](Clip& clip) { clip.part("arm").colorTransform.redOffset = 1; },
        [](Clip& clip) { clip.part("leg").visible = false; },
        [](Clip& clip) { clip.part("leg").setDrawing(std::make_shared<Drawing>()); },
        [](Clip& clip) { clip.part("arm").addChild(make<Clip>()); },
    };
    for (std::size_t n = 0; n < std::size(changes); ++n) {
        Clip& changed = sceneOf(R"(<g data-name='hero'><rect data-name='leg' width='10' height='10' fill='#fff'/>
            <g data-name='arm'><rect width='4' height='4'/></g></g>)")
                            .part("hero");
        changes[n](changed);
        EXPECT_NE(Bitmap::looksOf(changed), standing) << "change " << n;
    }

    // A mask is followed: the leg seen through the arm changes with where the arm is.
    hero.part("leg").setMask(&hero.part("arm"));
    const std::vector<std::uint64_t> masked = Bitmap::looksOf(hero);
    ASSERT_FALSE(masked.empty());
    EXPECT_NE(masked, standing);
    hero.part("arm").x += 1;
    EXPECT_NE(Bitmap::looksOf(hero), masked);

    hero.part("arm").filters.push_back({.blurX = 2, .blurY = 2});
    EXPECT_TRUE(Bitmap::looksOf(hero).empty());
}

// A picture mask lets the art through where it has colour and out to its smoothed edge, shown larger or smaller, as
// it does when the picture has colour far off too.
TEST(Bitmap, DrawsThroughAPictureMaskOutToItsSmoothedEdge) {
    const auto draw = [](Bitmap& into, double scale, bool dotFarOff) {
        Clip& scene = sceneOf("<rect data-name='cloth' width='100' height='100' fill='#f00'/>");
        Clip* stencil = scene.addChild(make<Clip>());
        const int side = toInt(100 / scale);
        stencil->setBitmap(make<Bitmap>(side, side));
        stencil->bitmap()->fillRect({side / 5, side / 5, std::max(1, side / 8), std::max(1, side / 8)}, 0xff000000);
        if (dotFarOff) stencil->bitmap()->fillRect({side - 1, side - 1, 1, 1}, 0x02000000);
        stencil->setScale(scale);
        scene.part("cloth").setMask(stencil);
        into.draw(scene, Matrix::turning(0.1));
    };
    for (const double scale : {4.0, 0.25}) {
        Bitmap narrowed(100, 100);
        draw(narrowed, scale, false);
        Bitmap whole(100, 100);
        draw(whole, scale, true);
        EXPECT_EQ(narrowed.pixelAt(25, 28) >> 24, 0xffU) << scale;
        int gap = 0;  // a smaller group rounds its edges a shade differently
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                gap = std::max(gap, std::abs(static_cast<int>(narrowed.pixelAt(x, y) >> 24) -
                                             static_cast<int>(whole.pixelAt(x, y) >> 24)));
            }
        }
        EXPECT_LE(gap, 3) << scale;
    }
}

// A part of a long stroke comes out as it does within the whole, though the pieces far from it are left out: a
// piece missed would leave a hole, and a round end drawn where a join was cut would show as a bump.
TEST(Bitmap, DrawsPartOfALongStrokeAsTheWhole) {
    Path zigzag;
    zigzag.moveTo({10, 10});
    for (int turn = 1; turn < 60; ++turn) zigzag.lineTo({turn % 2 ? 490.0 : 10.0, 10 + turn * 8.0});
    Path loop = Path::ellipse({250, 250}, 200, 120);
    Path dot;
    dot.moveTo({320, 230});
    dot.close();
    Drawing art;
    art.stroke(zigzag, Color::fromRgb(0x224466), 9);
    art.stroke(loop, Color::fromRgb(0xcc3300), 25);
    art.stroke(dot, Color::fromRgb(0x00aa00), 14);
    Bitmap whole(500, 500);
    whole.draw(art);

    for (const auto& [x, y] : {std::pair{150, 100}, {300, 200}, {0, 380}}) {
        Bitmap part(120, 90);
        part.draw(art, Matrix::translation(-x, -y));
        Bitmap expected(120, 90);
        expected.copyPixels(whole, {x, y, 120, 90}, 0, 0);
        int gap = 0;  // the rasteriser itself rounds a part a little differently from the whole
        for (int pixel = 0; pixel < 120 * 90; ++pixel) {
            for (const int shift : {0, 8, 16, 24}) {
                const int one = static_cast<int>(part.pixels()[pixel] >> shift & 0xff);
                gap = std::max(gap, std::abs(one - static_cast<int>(expected.pixels()[pixel] >> shift & 0xff)));
            }
        }
        EXPECT_LE(gap, 32) << x << ' ' << y;
    }
}

// What shows counts, however deep it lies, and nothing else does; a masked or blurred part counts as far as it reaches.
TEST(Bitmap, ShownBoundsTakeInOnlyWhatShows) {
    Clip& scene = sceneOf(R"(<g data-name='deep' transform='translate(10 5)'><g><rect width='4' height='3' fill='#fff'/>
        <rect x='100' width='5' height='5' opacity='0'/><rect x='-50' width='5' height='5' display='none'/></g></g>
        <g data-name='far' transform='translate(60 0)'><rect width='2' height='2' fill='#fff'/></g>)");
    const Matrix doubled = Matrix::scaling(2, 2);
    EXPECT_EQ(Bitmap::shownBounds(scene, doubled, {}), (Rect{20, 0, 104, 16}));
    scene.part("far").visible = false;
    EXPECT_EQ(Bitmap::shownBounds(scene, doubled, {}), (Rect{20, 10, 8, 6}));
    EXPECT_TRUE(Bitmap::shownBounds(scene, doubled, {.alphaMultiplier = 0}).empty());

    // A blur spreads the whole of its clip, see-through parts included; so does a mask.
    scene.part("deep").filters.push_back({.blurX = 4, .blurY = 2});
    EXPECT_EQ(Bitmap::shownBounds(scene, doubled, {}), (Rect{17, 7, 216, 16}));
    scene.part("deep").filters.clear();
    scene.part("deep").setMask(&scene.part("far"));
    EXPECT_EQ(Bitmap::shownBounds(scene, doubled, {}), (Rect{20, 10, 210, 10}));
}

TEST(Bitmap, MasksByShapeAndByAlpha) {
    Clip& scene = sceneOf(R"(<rect data-name='art' width='40' height='40' data-mask='window'/>
        <rect data-name='window' width='10' height='10' transform='translate(5 5)' fill='#f00'/>)");
    Bitmap shown(40, 40);
    shown.draw(scene);
    EXPECT_EQ(shown.coloredBounds(), (PixelRect{5, 5, 10, 10}));
    EXPECT_EQ(shown.pixelAt(8, 8), 0xff000000);

    auto* stencil = make<Bitmap>(40, 40, 0xff000000);
    stencil->fillRect({20, 10, 4, 6}, 0xffffffff);
    stencil->keyOut(0xff000000);
    scene.part("window").setDrawing(nullptr);
    scene.part("window").setBitmap(stencil);
    shown.clear();
    shown.draw(scene);
    EXPECT_EQ(shown.coloredBounds(), (PixelRect{25, 15, 4, 6}));
}

TEST(Bitmap, BlursWithoutChangingFlatColourAndRecolours) {
    Bitmap bitmap(900, 700);  // large enough for worker threads
    const PixelRect patch{100, 100, 700, 500};
    bitmap.fillRect(patch, 0xff4080c0);
    bitmap.blur(bitmap.rect(), 5, 3, 2);
    EXPECT_EQ(bitmap.coloredBounds(), Bitmap::blurReach(patch, 5, 3, 2));
    EXPECT_EQ(bitmap.pixelAt(400, 300), 0xff4080c0);
    EXPECT_NEAR((bitmap.pixelAt(99, 300) >> 24) + (bitmap.pixelAt(100, 300) >> 24), 255, 2);

    bitmap.applyColorMatrix({0, 0, 450, 700}, adjustedColors(80, 0, 0, 0));
    const Bitmap* part = bitmap.cropped({449, 300, 2, 1});
    EXPECT_EQ(part->pixelAt(0, 0), 0xff90d0ff);
    EXPECT_EQ(part->pixelAt(1, 0), 0xff4080c0);
}

// A blur spreads the same way in both directions, so the picture turned half round blurs into the blur turned half
// round: flat stretches, which it passes over quickly, included.
TEST(Bitmap, BlursFlatStretchesAndEdgesAlikeBothWays) {
    const auto turned = [](const Bitmap& from) {
        auto* to = make<Bitmap>(from.width(), from.height());
        for (int y = 0; y < from.height(); ++y) {
            for (int x = 0; x < from.width(); ++x)
                to->fillRect({from.width() - 1 - x, from.height() - 1 - y, 1, 1}, from.pixelAt(x, y));
        }
        return to;
    };
    Bitmap art(120, 90);
    int x = 0;
    for (int run = 1; x < 120; x += run++) art.fillRect({x, 0, run, 90}, run % 2 ? 0xff204080 : 0x80c0a060);
    for (int y = 0, run = 1; y < 90; y += run++) art.fillRect({0, y, 120, 1}, 0xfff0f0f0);
    for (const auto& [width, passes] : {std::pair{1.4, 3}, {4.0, 1}, {7.5, 2}}) {
        Bitmap* blurred = turned(*turned(art));
        blurred->blur(blurred->rect(), width, width, passes);
        Bitmap* other = turned(art);
        other->blur(other->rect(), width, width, passes);
        const Bitmap* back = turned(*other);
        EXPECT_TRUE(std::equal(blurred->pixels(), blurred->pixels() + 120 * 90, back->pixels())) << width;
    }
}

// Clips drawn apart at once, each into a bitmap cleared of what it held, and then laid one over the other, look as
// they do drawn one after the other: but for rounding where smoothed edges cross.
TEST(Bitmap, DrawsClipsApartAsTheyAreDrawnInTurn) {
    Clip& scene = sceneOf(R"(<g data-name='under'><circle cx='30' cy='30' r='22' fill='#c04020' stroke='#000'
        stroke-width='3'/><path d='M5 50 C20 10 40 70 60 20' stroke='#2060a0' stroke-width='2.5' fill='none'/></g>
        <g data-name='over' opacity='0.7'><ellipse cx='45' cy='40' rx='20' ry='11' fill='#40c060'/>
        <path d='M20 60 L70 35' stroke='#fff' stroke-width='1.3'/></g>)");
    const Clip& under = scene.part("under");
    const Clip& over = scene.part("over");
    const Matrix turned = Matrix::turning(0.3).then(Matrix{1.4, 0, 0, 1.2, 8.3, 2.6});
    const ColorTransform tint{.redMultiplier = 0.5, .alphaMultiplier = 0.9, .blueOffset = 40};

    Bitmap inTurn(100, 90);
    inTurn.draw(under, turned, tint);
    inTurn.draw(over, turned, over.combinedColor());
    Bitmap below(100, 90, 0xff00ff00);
    Bitmap above(100, 90);
    above.fillRect({60, 60, 30, 20}, 0x80ffffff);
    // One drawn only within a part of its bitmap is drawn there as it would be whole, and nowhere else.
    Bitmap part(100, 90, 0xff0000ff);
    const PixelRect within{20, 15, 40, 30};
    const Bitmap::Apart parts[] = {{&above, &over, turned, over.combinedColor()},
                                   {&below, &under, turned, tint},
                                   {&part, &under, turned, tint, within}};
    Bitmap::drawApart(parts);
    Bitmap alone(100, 90);
    alone.draw(over, turned, over.combinedColor());
    EXPECT_TRUE(std::equal(above.pixels(), above.pixels() + 100 * 90, alone.pixels()));
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inside = within.intersection({x, y, 1, 1}) == PixelRect{x, y, 1, 1};
            const std::uint32_t a = part.pixels()[y * 100 + x];
            const std::uint32_t b = below.pixels()[y * 100 + x];
            for (const int shift : {0, 8, 16, 24}) {
                ASSERT_NEAR(a >> shift & 0xff, inside ? b >> shift & 0xff : 0, 1) << x << ", " << y;
            }
        }
    }
    below.draw(above);

    int differ = 0;
    for (int i = 0; i < 100 * 90; ++i) {
        const std::uint32_t a = below.pixels()[i];
        const std::uint32_t b = inTurn.pixels()[i];
        for (const int shift : {0, 8, 16, 24}) ASSERT_NEAR(a >> shift & 0xff, b >> shift & 0xff, 1) << i;
        differ += a != b;
    }
    EXPECT_GT(inTurn.coloredBounds().width, 60);
    EXPECT_LT(differ, 100 * 90 / 50);
}

// A copy within one bitmap must read each pixel before it writes over it, in whichever way it moves.
TEST(Bitmap, CopiesWithinItselfAsFromACopyAndOnlyWhereBothLie) {
    for (const auto& [toX, toY] : {std::pair{3, 2}, {-2, -3}, {4, 0}, {0, -1}, {35, 0}}) {
        Bitmap bitmap(40, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x)
                bitmap.fillRect({x, y, 1, 1}, 0xFF000000 + static_cast<std::uint32_t>(y << 8 | x));
        }
        Bitmap expected(40, 30);
        expected.copyPixels(bitmap, bitmap.rect(), 0, 0);
        expected.copyPixels(*bitmap.cropped({5, 5, 20, 20}), {0, 0, 20, 20}, 5 + toX, 5 + toY);
        bitmap.copyPixels(bitmap, {5, 5, 20, 20}, 5 + toX, 5 + toY);
        EXPECT_TRUE(std::equal(bitmap.pixels(), bitmap.pixels() + 40 * 30, expected.pixels())) << toX << ' ' << toY;
    }
}

// Small pictures and ones large enough to be mapped on their own, and searched for colour by several threads, start
// see-through and are so again once cleared.
TEST(Bitmap, StartsAndClearsToNothingAtAnySize) {
    for (const auto& [w, h] : {std::pair{50, 40}, {3000, 2100}}) {
        const int width = w;
        const int height = h;
        Bitmap bitmap(width, height);
        const PixelRect corner = {width - 7, height - 1, 7, 1};
        const auto clearAt = [&](const PixelRect& area) {
            const std::uint32_t* row = bitmap.pixels() + static_cast<std::ptrdiff_t>(area.y) * width;
            return std::all_of(row + area.x, row + area.x + area.width, [](std::uint32_t p) { return p == 0; });
        };
        EXPECT_TRUE(clearAt(corner) && clearAt({0, 0, width, 1})) << width;
        bitmap.fillRect(bitmap.rect(), 0xFF336699);
        bitmap.pack();
        EXPECT_EQ(bitmap.pixelAt(width - 1, height - 1), 0xFF336699) << width;
        bitmap.clear();
        EXPECT_TRUE(clearAt(corner) && clearAt({0, 0, width, 1})) << width;
        bitmap.fillRect(corner, 0xFF112233);
        bitmap.fillRect({3, height / 2, 1, 1}, 0xFF112233);
        EXPECT_EQ(bitmap.pixelAt(width - 1, height - 1), 0xFF112233) << width;
        EXPECT_EQ(bitmap.coloredBounds(), (PixelRect{3, height / 2, width - 3, height - height / 2})) << width;
    }
}

// The rounded mean, channel by channel, of the pixels in square (x, y) of the given side, cut to the region.
std::uint32_t meanOfSquare(const Bitmap& source, const PixelRect& region, int side, int x, int y) {
    std::uint32_t sums[4] = {};
    std::uint32_t count = 0;
    for (int sy = region.y + y * side; sy < std::min(region.y + (y + 1) * side, region.y + region.height); ++sy) {
        for (int sx = region.x + x * side; sx < std::min(region.x + (x + 1) * side, region.x + region.width);
             ++sx, ++count) {
            for (int c = 0; c < 4; ++c) sums[c] += source.pixels()[sy * source.width() + sx] >> (c * 8) & 0xff;
        }
    }
    std::uint32_t pixel = 0;
    for (int c = 0; count > 0 && c < 4; ++c) pixel |= (sums[c] + count / 2) / count << (c * 8);
    return pixel;
}

// Each pixel of a shrunk copy is the rounded mean, channel by channel, of the pixels it stands for within the region.
TEST(Bitmap, ShrinksToTheMeanOfEachSquareAndStopsAtTheRegionsEdge) {
    Bitmap source(150, 70);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 150; ++x) {
            const auto hash = static_cast<std::uint32_t>((x * 73 + y * 151) * 2654435761U);
            if (hash % 3 != 0) source.fillRect({x, y, 1, 1}, hash | 0x80000000);
        }
    }
    source.fillRect({10, 5, 117, 30}, 0xC0336699);  // packs into long stretches of one colour
    struct Case {
        PixelRect region;
        int halvings, x, y, width, height;
    };
    for (const bool packed : {false, true}) {
        for (const Case& shrink : {Case{{0, 0, 150, 70}, 1, 0, 0, 75, 35}, Case{{7, 3, 131, 61}, 2, 0, 0, 34, 16},
                                   Case{{7, 3, 131, 61}, 3, 5, 2, 14, 9}, Case{{0, 0, 150, 70}, 4, 0, 0, 12, 6}}) {
            const int side = 1 << shrink.halvings;
            std::vector<std::uint32_t> want;
            for (int y = 0; y < shrink.height; ++y) {
                for (int x = 0; x < shrink.width; ++x)
                    want.push_back(meanOfSquare(source, shrink.region, side, shrink.x + x, shrink.y + y));
            }
            if (packed) source.pack();
            Bitmap shrunk(shrink.width, shrink.height, 0xFFFFFFFF);
            shrunk.copyShrunk(source, shrink.region, shrink.halvings, shrink.x, shrink.y);
            EXPECT_EQ(source.isPacked(), packed);
            EXPECT_TRUE(std::equal(want.begin(), want.end(), shrunk.pixels())) << shrink.halvings << ' ' << packed;
        }
    }
}

}  // namespace
}  // namespace inkstride
