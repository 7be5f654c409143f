#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/raster/pixels.h"

namespace inkstride {

// Pixels with each run of one colour stored once. Ink and flat washes shrink to a small part of their size, and
// nothing grows by more than a word a row.
class PackedPixels {
public:
    explicit PackedPixels(const PixelView& view);

    // Fills `into` with the pixels of row `y` from `x` on.
    void read(int x, int y, std::span<std::uint32_t> into) const;
    std::size_t bytes() const;

private:
    // Stretches, each a count and then that many pixels or, with kRepeat set in the count, one pixel to repeat.
    std::vector<std::vector<std::uint32_t>> rows_;
};

}  // namespace inkstride
