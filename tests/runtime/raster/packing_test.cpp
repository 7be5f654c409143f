#include <gtest/gtest.h>

#include "runtime/core/random.h"
#include "runtime/display/clip.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {
namespace {

std::vector<std::uint32_t> pixelsOf(const Bitmap& bitmap) {
    return {bitmap.pixels(), bitmap.pixels() + bitmap.width() * bitmap.height()};
}

TEST(PackedBitmap, GivesBackEveryPixelFromAnyPlaceAndCanBeDrawnOnAgain) {
    Bitmap plain(60, 20);
    for (int i = 0; i < 300; ++i) {
        const auto upTo = [](int limit) { return toInt(randomUnit() * limit); };
        const PixelRect dash = {upTo(60), upTo(20), 1 + upTo(7), 1};
        plain.fillRect(dash, 0xFF000000 + upTo(5));
    }
    Bitmap& packed = *plain.cropped(plain.rect());
    packed.pack();
    for (int x = -2; x < 60; ++x) {
        ASSERT_EQ(pixelsOf(*packed.cropped({x, 0, 9, 20})), pixelsOf(*plain.cropped({x, 0, 9, 20}))) << x;
    }
    EXPECT_TRUE(packed.isPacked());

    for (Bitmap* bitmap : {&plain, &packed}) bitmap->fillRect({3, 3, 5, 5}, 0xFFFFFFFF);
    EXPECT_EQ(pixelsOf(packed), pixelsOf(plain));
}

// A tall bitmap packs in strips on the worker threads, which are then joined: every row must still be found.
TEST(PackedBitmap, ALargeBitmapGivesBackEveryRowOfEveryStrip) {
    Bitmap plain(700, 1100);
    for (int y = 0; y < plain.height(); ++y) {
        plain.fillRect({y % 650, y, 1 + y % 40, 1}, 0xFF000000 + y);  // a run, and a plain pixel or a short stretch
        plain.fillRect({(y * 7) % 690, y, 1 + y % 3, 1}, 0xFF100000 + y);  // where the run is short
    }
    Bitmap& packed = *plain.cropped(plain.rect());
    packed.pack();
    EXPECT_EQ(pixelsOf(*packed.cropped({5, 0, 690, 1100})), pixelsOf(*plain.cropped({5, 0, 690, 1100})));
    EXPECT_TRUE(packed.isPacked());
    EXPECT_LT(packed.bytesHeld(), plain.bytesHeld() / 4);
}

// Level art is mostly soft: anti-aliased edges, washes and baked blur, whose pixels differ from their left neighbours
// by a little, or by anything at a hard edge. Every stretch of each kind of row, read back from any place, whole or
// shrunk, must give exactly the pixels it was made from; and the washes must pack to under half their size.
TEST(PackedBitmap, SoftArtGivesBackExactlyEveryPixelFromAnyPlaceAndItsWashesTakeUnderHalf) {
    constexpr int kWidth = 400;
    Bitmap plain(kWidth, 48);
    const auto hashOf = [](int x, int y) { return static_cast<std::uint32_t>((x * 73 + y * 151) * 2654435761U); };
    for (int y = 0; y < 48; ++y) {
        const int band = y / 8;
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t hash = hashOf(x, y);
            const std::uint32_t wobble = band == 0 ? hash % 2 : band == 1 ? hash % 7 : band == 2 ? hash % 30 : 0;
            const std::uint32_t shade = (x / 3 + wobble) & 0xff;
            switch (band) {
                case 3: plain.fillRect({x, y, 1, 1}, hash | 0x01000000); break;  // nothing alike: stored whole
                case 4:
                    if (x % 90 > 40) plain.fillRect({x, y, 1, 1}, 0xFF000000 | shade * 0x010101);
                    break;  // runs between
                case 5:     // runs of more colours than a byte can name, then nothing alike
                    plain.fillRect({x, y, 1, 1}, x < 100 ? 0xFF336699 : x < 300 ? 0xFF000000 | (y * 50 + x / 4) : hash);
                    break;
                default:
                    plain.fillRect({x, y, 1, 1}, (0x40 + shade / 2) << 24 | shade << 16 | (255 - shade) << 8 | wobble);
            }
        }
    }
    plain.blur({0, 32, kWidth, 8}, 6, 6, 3);  // baked blur over the runs and what lies between them
    Bitmap& packed = *plain.cropped(plain.rect());
    packed.pack();
    ASSERT_TRUE(packed.isPacked());
    Bitmap& washes = *plain.cropped({0, 0, kWidth, 16});  // changes of a step or a few from pixel to pixel
    washes.pack();
    EXPECT_LT(washes.bytesHeld(), plain.bytesHeld() / 3 / 2);
    for (int x = -1; x < kWidth; x += 3) {
        for (const int width : {1, 9, 70, 250}) {
            ASSERT_EQ(pixelsOf(*packed.cropped({x, 0, width, 48})), pixelsOf(*plain.cropped({x, 0, width, 48})))
                << x << ' ' << width;
        }
    }
    for (const int halvings : {1, 3}) {
        Bitmap fromPlain(kWidth >> halvings, 48 >> halvings);
        Bitmap fromPacked(kWidth >> halvings, 48 >> halvings);
        fromPlain.copyShrunk(plain, plain.rect(), halvings, 0, 0);
        fromPacked.copyShrunk(packed, packed.rect(), halvings, 0, 0);
        EXPECT_EQ(pixelsOf(fromPacked), pixelsOf(fromPlain)) << halvings;
    }
    EXPECT_TRUE(packed.isPacked());
}

// A clip may show a packed picture: drawing it, by itself or as a mask, on the worker threads, gives the plain
// picture's pixels under any colour, and reads it without unpacking it.
TEST(PackedBitmap, AClipShowingItDrawsAsThePlainOneAndLeavesItPacked) {
    Bitmap plain(240, 160);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const std::uint32_t shade = (x + y) / 2 & 0xff;
            if ((x / 40 + y / 40) % 3 != 0) plain.fillRect({x, y, 1, 1}, 0xFF000000 | shade << 16 | (x % 7) << 8 | y);
        }
    }
    Bitmap& packed = *plain.cropped(plain.rect());
    packed.pack();
    const auto drawnWith = [](Bitmap& picture, const ColorTransform& color, bool asMask) {
        Clip& shown = *make<Clip>();
        shown.setBitmap(&picture);
        Bitmap canvas(900, 700);
        const Matrix matrix = Matrix::scaling(3.6, 4.1).then(Matrix::translation(13, 7));
        if (asMask) {
            Clip& holder = *make<Clip>();
            Clip& under = *holder.addChild(make<Clip>());
            under.setBitmap(make<Bitmap>(240, 160, 0xFF336699));
            under.setMask(holder.addChild(&shown));
            canvas.draw(holder, matrix, color);
        } else {
            canvas.draw(shown, matrix, color);
        }
        return pixelsOf(canvas);
    };
    for (const ColorTransform& color : {ColorTransform{}, ColorTransform{.alphaMultiplier = 0.6},
                                        ColorTransform{.redMultiplier = 0.5, .blueOffset = 40}}) {
        for (const bool asMask : {false, true}) {
            EXPECT_EQ(drawnWith(packed, color, asMask), drawnWith(plain, color, asMask)) << asMask;
            EXPECT_TRUE(packed.isPacked());
        }
    }
}

// Level art is drawn a band of rows at a time, blurred and packed as it goes. The picture must be the one that drawing
// and blurring it whole gives, pixel for pixel, wherever the art starts and ends among the bands: at the top, lower
// down with clear rows above and below it, and on a picture too small to be shared among the threads.
TEST(PackedBitmap, APictureDrawnABandAtATimeIsTheWholeDrawingPacked) {
    Bitmap art(90, 70);
    for (int y = 0; y < art.height(); ++y) art.fillRect({y % 23, y, 40 + y % 31, 1}, 0xFF102030 + y * 0x030201);
    Clip& shown = *make<Clip>();
    shown.setBitmap(&art);
    struct Case {
        const char* where;
        PixelRect canvas;
        Matrix matrix;
    };
    for (const Case& c :
         {Case{"from the top", {0, 0, 700, 1500}, Matrix::scaling(7.3, 21.7).then(Matrix::translation(3.3, -0.6))},
          Case{"between clear rows",
               {0, 0, 700, 2100},
               Matrix::scaling(6.1, 9.9).then(Matrix::translation(0.4, 517.25))},
          Case{"small", {0, 0, 300, 200}, Matrix::scaling(2.2, 1.3).then(Matrix::translation(1.5, 20.5))}}) {
        // Sharp, and with a blur baked in that spreads across the bands' edges, and then its colours changed.
        for (const Softening& softening :
             {Softening{}, Softening{.blurX = 2.9, .blurY = 7.4, .passes = 3},
              Softening{.blurX = 1.2, .blurY = 3, .recolor = adjustedColors(-40, 0, 0, 0)}}) {
            Bitmap whole(c.canvas.width, c.canvas.height);
            whole.draw(shown, c.matrix);
            if (softening.blurX > 0) whole.blur(whole.rect(), softening.blurX, softening.blurY, softening.passes);
            if (softening.recolor) whole.applyColorMatrix(whole.rect(), *softening.recolor);
            Bitmap banded(c.canvas.width, c.canvas.height);
            banded.drawPacked(shown, c.matrix, {}, softening);
            EXPECT_EQ(banded.drawnArea(), whole.drawnArea()) << c.where << softening.blurY;
            EXPECT_EQ(banded.coloredBounds(), whole.coloredBounds()) << c.where << softening.blurY;
            EXPECT_TRUE(banded.isPacked()) << c.where;  // finding the bounds left it packed
            EXPECT_EQ(pixelsOf(banded), pixelsOf(whole)) << c.where << softening.blurY;
        }
    }
}

// An atlas is cut from its canvas straight into packed form: the same pixels as a plain crop.
TEST(PackedBitmap, APackedCropHoldsThePixelsOfAPlainOne) {
    Bitmap canvas(300, 200);
    for (int y = 10; y < 150; ++y) canvas.fillRect({y % 50, y, 120, 1}, 0xFF000000 + y * 0x010203);
    for (const PixelRect& area : {PixelRect{0, 0, 300, 200}, PixelRect{7, 12, 150, 130}, PixelRect{-5, 190, 40, 30}}) {
        Bitmap& packed = *canvas.packedCrop(area);
        EXPECT_TRUE(packed.isPacked());
        EXPECT_EQ(pixelsOf(packed), pixelsOf(*canvas.cropped(area)));
    }
}

}  // namespace
}  // namespace inkstride
