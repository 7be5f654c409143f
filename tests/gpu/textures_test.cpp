// Atlases and tiles: vector art on its way to the GPU.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"
#include "runtime/core/log.h"
#include "runtime/display/text.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "runtime/raster/bitmap.h"
#include "runtime/sprites/sprite.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The package pointer is a temporary that ends with the return statement, while callers go on
// using the clip, so the clip has to stand without it.
Clip& art(const std::string& inside) {
    return *Package::fromText("<svg>" + inside + "</svg>")->createRoot();
}

// Frames 1 and 2 show the same red square and frame 3 a blue bar. "Shot" is also the beginning of
// "ShotBad", so a lookup by bare prefix would return six frames instead of three.
const std::string kSheet = R"svg(
    <symbol id="Flip" data-frames="3">
      <rect x="-10" y="-20" width="20" height="20" fill="#f00" data-span="1-2"/>
      <rect x="0" y="0" width="40" height="10" fill="#00f" data-span="3"/>
    </symbol>
    <use data-name="Shot" href="#Flip" transform="translate(300.5 77) scale(2)"/>
    <use data-name="ShotBad" href="#Flip"/>)svg";

TEST(Atlas, KeepsEachChildsOriginAndSizeAndStoresARepeatedPictureOnce) {
    const gpu::TextureAtlas atlas = FrameSheetBuilder::fromClipContainer(art(kSheet), {.scale = 2});
    const gpu::TextureList shot = FrameSheetBuilder::framesOf(atlas, "Shot");
    ASSERT_EQ(shot.size(), 3);
    // Bounds are in units, not pixels. The child's own scale of 2 turns the square at (-10, -20),
    // 20 wide, into one at (-20, -40), 40 wide, its translation is dropped, and the sheet's scale
    // only adds pixels. The margin of one pixel is half a unit at 2 pixels a unit.
    EXPECT_EQ(shot[0].bounds(), (Rect{-20, -40, 40, 40}.grown(0.5)));
    EXPECT_EQ(shot[0].pixelRegion(), shot[1].pixelRegion());

    const PixelRect last = shot[2].pixelRegion();
    // The corner pixel belongs to the clear margin, and the picture starts one pixel further in on
    // both axes.
    EXPECT_EQ(shot[2].bitmap()->pixelAt(last.x, last.y), 0U);
    EXPECT_EQ(shot[2].bitmap()->pixelAt(last.x + 1, last.y + 1), 0xFF0000FFU);
    // The frame spans all pictures of the clip: -20 to 80 units is 100, or 200 pixels at scale 2,
    // and the margin adds one on either side.
    EXPECT_EQ(atlas.frames()[0].frameWidth, 202);

    EXPECT_TRUE(loggedErrors().empty());
    EXPECT_TRUE(FrameSheetBuilder::framesOf(atlas, "Sho").empty());
    EXPECT_THAT(loggedErrors(), testing::ElementsAre(testing::HasSubstr("Sho")));
}

TEST(Atlas, HasTheSameFramesWithoutDrawing) {
    const gpu::TextureAtlas drawn = FrameSheetBuilder::fromClipContainer(art(kSheet), {.scale = 1.5});
    // Measuring and packing may not depend on drawn pixels: both sheets hold six frames, three for
    // each of the two clips, with equal bounds.
    Bitmap::drawingEnabled = false;
    const gpu::TextureAtlas blank = FrameSheetBuilder::fromClipContainer(art(kSheet), {.scale = 1.5});
    ASSERT_EQ(blank.frames().size(), 6U);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(blank.getTextures("")[i].bounds(), drawn.getTextures("")[i].bounds());
}

TEST(Atlas, NamesWhatOverflowsAndStillHoldsIt) {
    // At scale 1 the pictures of "Shot" are 40 by 40 and 80 by 20, too wide together for one row
    // of 85. With the 20 high square of "ShotBad" below them the rows take 80 before margins and
    // gaps, which no longer fit. Only the clip that overflows is named, and its frames stay usable
    // at about their proper size.
    const gpu::TextureAtlas atlas = FrameSheetBuilder::fromClipContainer(art(kSheet), {.largestSide = 85});
    EXPECT_THAT(loggedErrors(), testing::ElementsAre(testing::HasSubstr("ShotBad")));
    EXPECT_NEAR(FrameSheetBuilder::framesOf(atlas, "ShotBad")[2].width(), 40, 5);
    EXPECT_LE(atlas.texture().bitmap()->height(), 85);
}

TEST(Atlas, WritesEachLabelOnceWhereItStartsAndKeepsTheRowWhenItFitsExactly) {
    const std::string labelled = R"svg(
        <symbol id="Hop" data-frames="3" data-labels="up:1 down:3"><rect width="8" height="8"/></symbol>
        <symbol id="Red" data-labels="down:1"><rect width="8" height="8" fill="#f00"/></symbol>
        <symbol id="Blue" data-labels="up:1"><rect width="8" height="8" fill="#00f"/></symbol>
        <use data-name="First" href="#Hop"/><use data-name="Second" href="#Red"/><use data-name="Third" href="#Blue"/>)svg";
    // Two frames 8 wide and the gap between them fill a row of 17 exactly.
    const gpu::TextureAtlas atlas =
        FrameSheetBuilder::fromClipContainer(art(labelled), {.margin = 0, .largestSide = 17});
    std::vector<std::string> labels;
    for (const gpu::AtlasFrame& frame : atlas.frames()) labels.push_back(frame.frameLabel);
    // A label is written only where it differs from the frame before, even across clips: "Second"
    // begins with the "down" that "First" ended on and gets none, while "Third" changes back to
    // "up" and gets one.
    EXPECT_THAT(labels, testing::ElementsAre("up", "", "down", "", "up"));
    // The three frames of "First" share one picture at x 0, so the red square follows at 8 + 1 = 9
    // and ends at 17, the full width. It must not wrap there. The blue one opens the next row at y
    // 8 + 1 = 9.
    EXPECT_EQ(std::pair(atlas.frames()[3].x, atlas.frames()[3].y), std::pair(9, 0));
    EXPECT_EQ(std::pair(atlas.frames()[4].x, atlas.frames()[4].y), std::pair(0, 9));
}

TEST(Backdrops, KeepTheirOwnScaleOrTheVolcanosPlace) {
    GpuBackgrounds::StaticBackground = make<gpu::Sprite>();
    const Bitmap sky(40, 30);
    GpuBackgrounds::addStaticBack(sky);
    // A second backdrop takes the place of the first instead of piling up on it.
    GpuBackgrounds::addStaticBack(sky);
    EXPECT_EQ(GpuBackgrounds::StaticBackground->numChildren(), 1);
    GpuBackgrounds::resizeStaticBack(2, 3);
    EXPECT_EQ(GpuBackgrounds::StaticBackground->scaleY, 3);

    GpuBackgrounds::volcanoBackground = make<ScrollingObject>();
    GpuBackgrounds::realStageX = 400;
    GpuBackgrounds::resizeVolcano(2, 2);
    GpuBackgrounds::scrollVolcano(20000, 12500, 0.01);
    EXPECT_DOUBLE_EQ(GpuBackgrounds::volcanoBackground->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(GpuBackgrounds::volcanoBackground->x, 400);

    auto* layer = make<gpu::Sprite>();
    // A bitmap 5 pixels wide is refused whatever its height, and leaves no child behind; 6 by 6 is
    // accepted.
    EXPECT_EQ(GpuBackgrounds::addBitmap(make<Bitmap>(5, 400), layer, 0, 0, 1), nullptr);
    EXPECT_NE(GpuBackgrounds::addBitmap(make<Bitmap>(6, 6), layer, 0, 0, 1, false), nullptr);
    EXPECT_EQ(layer->numChildren(), 1);
    GpuBackgrounds::flushBackgrounds();
    EXPECT_EQ(layer->numChildren(), 1) << "an image made without the remember flag stays";
}

// The colours that the layer's images show at a point.
std::vector<std::uint32_t> colorsAt(const gpu::Sprite& layer, Point point) {
    std::vector<std::uint32_t> colors;
    for (int i = 0; i < layer.numChildren(); ++i) {
        const auto& image = dynamic_cast<const gpu::Image&>(*layer.getChildAt(i));
        if (!image.bounds().contains(point)) continue;
        // The chain leads from a pixel of the region through units to the layer, so its inverse
        // turns the layer's point into a pixel. The region's corner is added afterwards, because a
        // texture may be just a part of its bitmap.
        const Point pixel = image.texture.regionToUnits().then(image.transform()).inverted().apply(point);
        const PixelRect region = image.texture.pixelRegion();
        colors.push_back(image.texture.bitmap()->pixelAt(region.x + toInt(pixel.x), region.y + toInt(pixel.y)));
    }
    return colors;
}

TEST(Tiles, MeetWithoutGapOrOverlapEvenWhenBlurred) {
    GpuBackgrounds::backBitMax = 600;
    GpuBackgrounds::depthOfFieldCache = true;
    Main::backRes = 1;
    const Clip& wash = art(R"(<rect x="-1000" width="3000" height="40" fill="#00f" opacity="0.5"/>)");
    auto* layer = make<gpu::Sprite>();
    int tiles = 0;
    while (!GpuBackgrounds::toGpuFromMC(wash, 0.5, layer, -1)) ++tiles;
    EXPECT_EQ(tiles, 3);
    EXPECT_EQ(GpuBackgrounds::addCacheBacks(wash, 0.5), 3);

    const std::vector<std::uint32_t> expected = colorsAt(*layer, {0.5, 21});
    ASSERT_EQ(expected.size(), 1U);
    EXPECT_NEAR(expected[0] >> 24, 128, 2);
    // Comparing whole lists catches both faults: a gap gives an empty list, an overlap two
    // colours. The samples stay 40 units away from the ends at -1000 and 2000, where the blur
    // thins the colour.
    for (double x = -959.5; x < 1960; ++x) ASSERT_EQ(colorsAt(*layer, {x, 21}), expected) << x;
    EXPECT_GT(colorsAt(*layer, {0.5, -1}).at(0) >> 24, 0U) << "the blur spreads past the edge";
}

// A shape kept see-through widens the grid by nothing.
TEST(Tiles, CoverOnlyTheArtThatShows) {
    // The limit is static, so the old value is kept and put back at the end.
    const int largest = std::exchange(GpuBackgrounds::backBitMax, 600);
    GpuBackgrounds::depthOfFieldCache = false;
    const std::string wash = R"(<rect x="-1000" width="3000" height="40" fill="#00f" opacity="0.5"/>)";
    // If this rectangle counted, the grid would be 18000 * 0.5 = 9000 pixels wide, or 15 tiles
    // across, and its fractional corner could shift the seams.
    const std::string unseen = R"(<rect x="-9000.6" y="-5000.2" width="18000" height="9000" opacity="0"/>)";
    const Clip& widened = art(unseen + wash);
    EXPECT_EQ(GpuBackgrounds::addCacheBacks(widened, 0.5), GpuBackgrounds::addCacheBacks(art(wash), 0.5));
    EXPECT_EQ(GpuBackgrounds::addCacheBacks(art(unseen), 0.5), 0);

    auto* layer = make<gpu::Sprite>();
    while (!GpuBackgrounds::toGpuFromMC(widened, 0.5, layer, 0)) {
    }
    // Without blur the half-clear colour must hold almost to the edges. The samples stop about 2.5
    // units short of them, since one pixel covers two units at this scale.
    for (double x = -997.5; x < 1997; ++x) ASSERT_NEAR(colorsAt(*layer, {x, 20}).at(0) >> 24, 128U, 2) << x;
    GpuBackgrounds::backBitMax = largest;
}

TEST(Tiles, SpendLittleMemoryOnEmptyOrPlainStretches) {
    // The small square at the top stretches the bounds to 4000 by 4000. At four bytes a pixel that
    // would be 64 million bytes, against a limit of 200,000 for the tile.
    const Clip& level = art(R"(<rect width="9" height="9"/><rect y="1500" width="4000" height="2500" fill="#0f0"/>)");
    const ScrollingObject* layer = GpuBackgrounds::addScrollObject(level, 0);
    ASSERT_EQ(layer->numChildren(), 1);
    const Bitmap& tile = *dynamic_cast<gpu::Image&>(*layer->getChildAt(0)).texture.bitmap();
    EXPECT_LT(tile.bytesHeld(), 200'000U);
    EXPECT_EQ(tile.cropped({2000, 2800, 1, 1})->pixelAt(0, 0), 0xFF00FF00U);
    // This is checked after the crop on purpose: reading a piece must not unpack the whole tile.
    EXPECT_TRUE(tile.isPacked());
    EXPECT_THAT(colorsAt(*layer, {2000, 2800}), testing::ElementsAre(0xFF00FF00U));
    // The empty stretch is still covered by the single tile, so it answers with one clear colour,
    // not with an empty list.
    EXPECT_THAT(colorsAt(*layer, {2000, 700}), testing::ElementsAre(0U));
}

TEST(Atlas, AListOfClassesGivesEachItsOwnRunOfFrames) {
    library().join(Package::fromText(R"svg(<svg>
        <symbol id="Spark" data-frames="2"><rect width="10" height="10" fill="#fff"/></symbol>
        <symbol id="Bolt"><rect width="30" height="5" fill="#ff0"/></symbol></svg>)svg"));
    constexpr std::string_view kClasses[] = {"Spark", "Bolt"};
    const gpu::TextureAtlas atlas = FrameSheetBuilder::fromClassList(kClasses, {.wide = true});
    // The classes are taken out of the shared library before the atlas is read, so the lookups by
    // class name must work from the atlas alone.
    library().join(nullptr);
    EXPECT_EQ(FrameSheetBuilder::framesOfClass(atlas, "Spark").size(), 2);
    EXPECT_EQ(FrameSheetBuilder::framesOfClass(atlas, "Bolt").size(), 1);
    EXPECT_TRUE(loggedErrors().empty());
}

// The frames of a long clip are drawn side by side by copies of the container: each must look as the clip itself does.
TEST(Atlas, DrawsEachFrameOfALongClipAsTheClipShowsIt) {
    std::string count = R"svg(<symbol id="Count" data-frames="24">)svg";
    for (int frame = 1; frame <= 24; ++frame) {
        // Place, height and red value all change with the frame number, so a frame drawn from the
        // wrong copy cannot pass for its neighbour. Red ends at 24 * 10 = 240, which still fits
        // two hex digits.
        count += fmt::format(R"svg(<rect x="{}" width="6" height="{}" fill="#{:02x}8040" data-span="{}"/>)svg",
                             frame * 3, 6 + frame, frame * 10, frame);
    }
    // A sibling masks the last frames, shrinking as they go.
    count += R"svg(<g data-span="20-24"><rect data-name="cut" width="60" height="30" data-keys="20 sy=1; 24 sy=0.2"/>
        <rect width="80" height="40" fill="#0000ff" data-mask="cut"/></g>)svg";
    library().join(Package::fromText("<svg>" + count + R"svg(</symbol>
        <symbol id="Dot"><circle r="4" fill="#0f0"/></symbol>
        <symbol id="Sheet"><use data-name="Dot" href="#Dot"/><use data-name="Count" href="#Count" data-blur="3"/></symbol></svg>)svg"));
    const gpu::TextureAtlas atlas = FrameSheetBuilder::fromClipContainer(*library().create("Sheet"), {.scale = 2});
    Clip& alone = *library().create("Count");
    alone.filters = {{6, 6}};  // the sheet's blur at the sheet's scale
    library().join(nullptr);
    ASSERT_EQ(atlas.frames().size(), 25U);
    for (int frame = 1; frame <= 24; ++frame) {
        // "Dot" fills index 0 of the 25 frames, so the clip's frames, counted from 1, can be used
        // as indexes directly.
        const gpu::AtlasFrame& placed = atlas.frames()[frame];
        alone.gotoFrame(frame);
        Bitmap expected(placed.width, placed.height);
        // The clip is drawn at the sheet's scale and then shifted by the stored offset, which puts
        // its origin where the atlas has it. The comparison that follows allows no tolerance at
        // all.
        expected.draw(alone, Matrix::scaling(2, 2).then(Matrix::translation(placed.frameX, placed.frameY)));
        const Bitmap& drawn = *atlas.texture().bitmap()->cropped({placed.x, placed.y, placed.width, placed.height});
        EXPECT_TRUE(std::equal(drawn.pixels(), drawn.pixels() + placed.width * placed.height, expected.pixels()))
            << frame;
    }
    EXPECT_TRUE(loggedErrors().empty());
}

TEST(Atlas, AFontSheetStartsFromAWhiteLeftFieldAsLargeAsItsText) {
    const Clip* field = FrameSheetBuilder::makeFontSheet("Comic Neue", 24);
    ASSERT_NE(field->textField(), nullptr);
    EXPECT_EQ(field->name, "Comic Neue");
    EXPECT_EQ(field->textField()->color, Color::fromRgb(0xFFFFFF));
    EXPECT_EQ(field->textField()->align, TextAlign::Left);
    EXPECT_EQ(field->textField()->size, 24);
    // The field starts with an empty box, and it carries the font's name as its own.
    EXPECT_EQ(field->textField()->box, Rect{});
}

TEST(PackedTexture, BecomesAnImageOrNamesWhatIsWrongWithIt) {
    // Two pixels: opaque red, then green at about half alpha.
    const std::vector<std::uint8_t> block = {2, 0, 1, 0, 0x0F, 0xF0, 0x08, 0x0F};
    auto* layer = make<gpu::Sprite>();
    const gpu::Image* image = GpuBackgrounds::addByteArray(block, layer, 5, 6, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parent(), layer);
    EXPECT_EQ(image->x, 5);
    EXPECT_EQ(image->texture.format(), gpu::TextureFormat::Packed);
    EXPECT_EQ(image->texture.width(), 1);  // 2 pixels at 2 a unit
    const Bitmap& pixels = *image->texture.bitmap();
    EXPECT_EQ(pixels.pixelAt(0, 0), 0xFFFF0000U);
    // Half alpha comes out as 0x88, or 136 of 255, while green stays at full strength: the colour
    // is not multiplied by its alpha.
    EXPECT_EQ(pixels.pixelAt(1, 0), 0x8800FF00U);

    const struct {
        std::vector<std::uint8_t> block;
        std::string_view cause;
    } broken[] = {{{2, 0}, "too short"}, {{2, 0, 1, 0, 0x0F}, "takes 8 bytes, not 5"}, {{0, 0, 1, 0}, "0 x 1"}};
    // A refused block gives a null image and one more logged message with the cause, and adds
    // nothing to the layer. The final count of 1 is the good image from above.
    for (const auto& [bad, cause] : broken) {
        EXPECT_EQ(GpuBackgrounds::addByteArray(bad, layer, 0, 0), nullptr) << cause;
        EXPECT_THAT(loggedErrors().back(), testing::HasSubstr(cause));
    }
    EXPECT_EQ(layer->numChildren(), 1);
}

}  // namespace
}  // namespace inkstride
