#include <gtest/gtest.h>

#include "runtime/core/random.h"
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

}  // namespace
}  // namespace inkstride
