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

}  // namespace
}  // namespace inkstride
