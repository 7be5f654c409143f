// What the GPU's profile and the system decide at start: tile sizes, texture formats and atlas resolutions.

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "runtime/core/lists.h"
#include "runtime/display/clip.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

using gpu::TextureFormat;

// One machine to start on: the device, its largest texture and the saved setting go in, and the
// remaining fields are what the game should decide from them.
struct Machine {
    const char* name;
    DeviceProfile device;
    int largestTexture;
    // Written to the save as forceuncompressed before the start.
    bool forceFull;
    bool constrained;
    // Four less than the largest texture: 4096 gives 4092 and 2048 gives 2044.
    int backBitMax;
    TextureFormat levelArt;
    TextureFormat effects;
    double smokeScale;
};

// Lets GoogleTest name the machine in its messages instead of printing the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Machine& machine) {
    return out << machine.name;
}

class GpuStart : public GameTest, public testing::WithParamInterface<Machine> {};

TEST_P(GpuStart, FitsTexturesToTheProfileAndTheSystem) {
    const Machine& machine = GetParam();
    // The options and the save must be in place before start, which is when the decisions are
    // made. The device is passed as a pointer into the test's parameter, which lasts as long as
    // the test.
    options.app.device = &machine.device;
    options.app.largestTexture = machine.largestTexture;
    if (machine.forceFull) writeSave(R"({"forceuncompressed": true})");
    start("Flat", 0, "Custom");

    EXPECT_EQ(GpuBackgrounds::constrained, machine.constrained);
    EXPECT_EQ(GpuBackgrounds::backBitMax, machine.backBitMax);
    EXPECT_EQ(GpuBackgrounds::backFormat, machine.levelArt);

    // An effect has to be spawned before there is a texture whose format can be asked for.
    GpuEffect::Spawn("smokePuff", 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(GpuEffect::GrabLastEffect()->texture.format(), machine.effects);
    const GpuSmoke* stars = GpuSmoke::Spawn("comaStars", 0, 0, 0, 1, 0, 0, 0);
    // The stars are packed on every machine in the table, even where full textures are forced;
    // only their scale differs.
    EXPECT_EQ(stars->texture.format(), TextureFormat::Packed);
    EXPECT_DOUBLE_EQ(stars->texture.scale(), machine.smokeScale);
}

constexpr DeviceProfile kWindows = {
    .name = "PC", .osName = "Windows 10", .defaultSize = {1280, 800}, .isDesktop = true};
constexpr DeviceProfile kPhone = {
    .name = "Android", .osName = "Linux", .defaultSize = {1280, 720}, .hasTouchScreen = true};

// SmallWindows changes only the texture limit and WindowsForcedFull only the saved setting, so
// each shows the effect of one cause. On the phone, level art stays full at both limits, while
// effects become packed at 2048.
INSTANTIATE_TEST_SUITE_P(
    Machines, GpuStart,
    testing::Values(
        Machine{"Windows", kWindows, 4096, false, false, 4092, TextureFormat::Packed, TextureFormat::Packed, 1.5},
        Machine{"SmallWindows", kWindows, 2048, false, true, 2044, TextureFormat::Packed, TextureFormat::Packed, 0.74},
        Machine{"WindowsForcedFull", kWindows, 4096, true, false, 4092, TextureFormat::Full, TextureFormat::Full, 1.5},
        Machine{"Android", kPhone, 4096, false, false, 4092, TextureFormat::Full, TextureFormat::Full, 1.5},
        Machine{"SmallAndroid", kPhone, 2048, false, true, 2044, TextureFormat::Full, TextureFormat::Packed, 0.74}));

// A sample of the pixels that the texture shows.
std::uint64_t lookOf(const gpu::Texture& texture) {
    // Only the texture's own region is read, since its bitmap may be a larger one that it shares
    // with others.
    const PixelRect area = texture.pixelRegion();
    std::uint64_t look = 0;
    for (int y = area.y; y < area.y + area.height; y += 3) {
        // Takes every third pixel each way. Multiplying by 31 makes the order count, so the same
        // colours in other places give another result, and unsigned overflow simply wraps.
        for (int x = area.x; x < area.x + area.width; x += 3) look = look * 31 + texture.bitmap()->pixelAt(x, y);
    }
    return look;
}

class GpuRebuild : public GameTest {};

// What is drawn once and kept for as long as the game runs, the ground's stamps, the backdrop and the volcano, is kept
// packed; a stamp gives back what was drawn.
TEST_F(GpuRebuild, KeepsWhatItDrawsOnceForTheRunPackedAsItWasDrawn) {
    options.app.output = Output::Screenshots;
    start("Flat", 0, "Custom");
    const auto pixelsOf = [](const Bitmap& bitmap) {
        // A crop of the whole area gives plain pixels even from a packed bitmap, so kept and
        // freshly drawn pictures are compared in the same form.
        const Bitmap& plain = *bitmap.cropped(bitmap.rect());
        return std::vector<std::uint32_t>(plain.pixels(), plain.pixels() + plain.width() * plain.height());
    };
    const auto expectPacked = [](const Bitmap& kept, const std::string& what) {
        EXPECT_TRUE(kept.isPacked()) << what;
        // Less than half of four bytes a pixel: a picture of 100 by 100 must take under 20000
        // bytes.
        EXPECT_LT(kept.bytesHeld(), sizeof(std::uint32_t) * kept.width() * kept.height() / 2) << what;
    };
    Clip& stamps = *library().create("groundStampW4");
    // Asserted, not just expected, because the loop below uses the clip's frame count to index the
    // textures.
    ASSERT_EQ(countOf(GpuBackgrounds::groundTextures), stamps.totalFrames());
    for (int frame = 1; frame <= stamps.totalFrames(); ++frame) {
        // Clip frames count from 1, the textures from 0.
        const Bitmap& kept = *GpuBackgrounds::groundTextures[frame - 1].bitmap();
        expectPacked(kept, "stamp " + std::to_string(frame));
        stamps.gotoFrame(frame);
        const Rect bounds = stamps.localBounds();
        Bitmap drawn(toInt(bounds.width), toInt(bounds.height));
        // Moves the top left of the drawing to 0, 0: bounds that start at -50 are shifted by 50,
        // so nothing is cut off.
        drawn.draw(stamps, Matrix::translation(-bounds.x, -bounds.y));
        EXPECT_EQ(pixelsOf(kept), pixelsOf(drawn)) << frame;
    }
    const auto keptIn = [](const gpu::Sprite& holder) -> const Bitmap& {
        // A cast to a reference throws if the first child is not an image, so a changed layout
        // fails the test here.
        return *dynamic_cast<gpu::Image&>(*holder.getChildAt(0)).texture.bitmap();
    };
    expectPacked(keptIn(*GpuBackgrounds::StaticBackground), "backdrop");
    expectPacked(keptIn(*GpuBackgrounds::volcanoBackground), "volcano");
}

TEST_F(GpuRebuild, DrawsEveryLastingTextureAgainWhereItWas) {
    options.app.output = Output::Screenshots;
    start("Flat", 0, "Custom");
    const auto imageIn = [](const gpu::Sprite& holder) -> gpu::Texture& {
        return dynamic_cast<gpu::Image&>(*holder.getChildAt(0)).texture;
    };
    GpuEffect::Spawn("smokePuff", 0, 0, 0, 1, 0, 0, 0);
    // The list holds copies, and the test relies on a copy sharing its pixels with the texture in
    // use: blanking one blanks the other, and a redraw shows in both.
    std::vector<gpu::Texture> textures = {GpuSmoke::Spawn("comaStars", 0, 0, 0, 1, 0, 0, 0)->texture,
                                          GpuEffect::GrabLastEffect()->texture, GpuBackgrounds::groundTextures.at(0),
                                          imageIn(*GpuBackgrounds::volcanoBackground)};
    // Kept apart from the list because it is drawn for the present screen and need not come back
    // pixel for pixel; it only has to differ from the blank.
    gpu::Texture& sky = imageIn(*GpuBackgrounds::StaticBackground);
    std::vector<std::uint64_t> looks;
    for (gpu::Texture& texture : textures) {
        looks.push_back(lookOf(texture));
        texture.replacePixels(Bitmap(1, 1));
        // Makes sure that the blanking took effect, or the comparison after the rebuild would
        // prove nothing.
        ASSERT_NE(lookOf(texture), looks.back());
    }
    sky.replacePixels(Bitmap(1, 1));
    const std::uint64_t blankSky = lookOf(sky);

    // These three calls together must restore the effects and smoke, the ground stamps and the
    // backdrops.
    GpuBackgrounds::updateAllAtlases();
    GpuBackgrounds::rebaseGroundCache();
    GpuBackgrounds::rebaseBacks();
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(lookOf(textures[i]), looks[i]) << i;
    EXPECT_NE(lookOf(sky), blankSky) << "drawn again, for the screen as it is now";

    const gpu::Image* before = GpuBackgrounds::charImage.at(0);
    GpuBackgrounds::rebaseCharGpu(0);
    EXPECT_NE(GpuBackgrounds::charImage.at(0), before);
    const gpu::Stage& stage = GpuBackgrounds::stage();
    // The last child is drawn on top, so the new character image must not end up above the pencil.
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), GpuBackgrounds::pencilImage[0]);
}

}  // namespace
}  // namespace inkstride
