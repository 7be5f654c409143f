/*
 * Checks textures, frame clips and the sprite tree without drawing to a screen. Animation frames
 * cut from a small atlas feed the clip tests, while the texture tests compare pixels in the
 * backing bitmap. Work put off until later, such as upload callbacks and the destruction of
 * unowned nodes, happens only when the test asks for it, so both sides of that moment can be
 * checked.
 */
#include <gtest/gtest.h>

#include "runtime/core/signal.h"
#include "runtime/raster/bitmap.h"
#include "runtime/sprites/frame_clip.h"
#include "runtime/sprites/sprite.h"

namespace inkstride::gpu {
namespace {

// Each frame is told by its width.
TextureAtlas sampleAtlas() {
    // The frames stand out of order, and ShotBad shares the beginning of the name Shot without
    // belonging to it.
    return {
        Texture::empty(100, 100, 2),
        {{"ShotBad_00000", 0, 0, 8, 4}, {"Shot_00001", 0, 0, 4, 4}, {"Shot_00000", 10, 0, 2, 4, 1, 3}, {"Pop_00000"}}};
}

TEST(TextureAtlas, GivesAnAnimationsOwnFramesFirstPlacedByTheirRegistrationPoints) {
    const TextureList frames = sampleAtlas().getTextures("Shot");
    ASSERT_EQ(frames.size(), 3);
    // At scale 2 the 2 by 4 pixel frame measures 1 by 2, and its registration point 1, 3 moves it
    // by -0.5, -1.5. Slot 0 repeats the first frame, which is why three textures come from two.
    EXPECT_EQ(frames[0].bounds(), (Rect{-0.5, -1.5, 1, 2}));
    EXPECT_EQ(frames[1].width(), 2);
    EXPECT_EQ(frames[2].width(), 4);
    EXPECT_FALSE(frames[3]);
}

TEST(FrameClip, CarriesFractionsAndEndsAfterAWholeLastFrame) {
    FrameClip clip(sampleAtlas().getTextures("Shot"));
    // Half steps from frame 1 reach 1.5, 2, 2.5, 3 and 3.5; only the sixth, at 4, ends the clip,
    // so frame 3 lasts as long as the others.
    for (const int frame : {1, 2, 2, 3, 3}) {
        EXPECT_FALSE(clip.nextFrameStep(0.5));
        EXPECT_EQ(clip.currentFrame(), frame);
    }
    EXPECT_TRUE(clip.nextFrameStep(0.5));
    EXPECT_EQ(clip.texture.width(), 4);

    // A frame below the range becomes frame 1, and 0.9 is not enough to leave it.
    clip.gotoFrame(-5);
    EXPECT_FALSE(clip.nextFrameStep(0.9));
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_TRUE(FrameClip().nextFrameStep(1));
}

TEST(Texture, ReportsItsUploadBetweenFrames) {
    int uploads = 0;
    const Texture texture = Texture::fromBitmap(Bitmap(4, 4), 1, TextureFormat::Full, [&] { ++uploads; });
    EXPECT_EQ(uploads, 0);
    runPostedCalls();
    EXPECT_EQ(uploads, 1);
    runPostedCalls();
    EXPECT_EQ(uploads, 1);
}

// A region takes the new pixels where they reach and is clear beside and below them, its neighbours untouched.
TEST(Texture, ReplacesARegionsPixelsAndClearsTheRest) {
    const Texture whole = Texture::empty(10, 8);
    whole.bitmap()->fillRect(whole.bitmap()->rect(), 0xff0000ff);
    Texture part = whole.region({2, 1, 6, 5});
    // The same region is used again, so a smaller bitmap must also clear what the round before
    // left: 4 by 5 after 6 by 5 empties columns 6 and 7 of the whole.
    for (const auto& [width, height] : {std::pair{6, 5}, {4, 5}, {6, 3}, {3, 2}, {9, 9}}) {
        part.replacePixels(Bitmap(width, height, 0xffff0000));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 8 && y >= 1 && y < 6;
                const bool covered = inside && x - 2 < width && y - 1 < height;
                const std::uint32_t expected = covered ? 0xffff0000 : inside ? 0 : 0xff0000ff;
                ASSERT_EQ(whole.bitmap()->pixelAt(x, y), expected) << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

TEST(Sprite, RestacksChildrenAndOwnsThem) {
    Ref<Sprite> layer = make<Sprite>();
    // A Handle does not keep its node alive, so `first` lives only through the layer, while
    // `second` has a Ref of its own.
    const Handle<Node> first = make<Image>();
    const Ref<Sprite> second = make<Sprite>();
    layer->addChild(first);
    layer->addChild(second);
    // Adding a child again moves it to the end instead of listing it twice.
    layer->addChild(first);
    EXPECT_EQ(layer->getChildIndex(first), 1);
    layer->addChildAt(first, 0);
    // The layer already holds `second`, so this would close a circle; it must leave `second`
    // without children.
    second->addChild(layer);
    destroyUnowned();
    EXPECT_EQ(layer->getChildAt(0), first.get());
    EXPECT_EQ(second->numChildren(), 0);

    layer = nullptr;
    destroyUnowned();
    EXPECT_FALSE(first);
    EXPECT_EQ(second->parent(), nullptr);
}

}  // namespace
}  // namespace inkstride::gpu
