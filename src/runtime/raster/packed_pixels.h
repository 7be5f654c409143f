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
    // Adds each channel of `width` pixels of row `y` from `x` on into `sums`, four to each run of `side` pixels: a
    // stretch of one colour costs a step for each run that it touches, not one for each pixel.
    void addToSums(int x, int y, int width, int side, std::span<std::uint32_t> sums) const;
    std::size_t bytes() const;

private:
    const std::uint32_t* rowStart(int y) const { return words_.data() + rowStarts_[y]; }

    // Every row's stretches, the rows end to end in one buffer: each stretch a count and then that many pixels or,
    // with kRepeat set in the count, one pixel to repeat.
    std::vector<std::uint32_t> words_;
    std::vector<std::uint32_t> rowStarts_;  // where each row begins in words_
};

}  // namespace inkstride
