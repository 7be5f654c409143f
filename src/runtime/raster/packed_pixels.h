#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/raster/pixels.h"

namespace inkstride {

// Pixels with each run of one colour stored once, and the pixels between runs mostly as small changes from the pixel
// to their left: ink and flat washes shrink to a small part of their size, and the soft edges and baked blur between
// them to about half. Reading gives back exactly the pixels given.
class PackedPixels {
public:
    PackedPixels() = default;
    explicit PackedPixels(const PixelView& view);

    // Packs the rows of `view` below those already held; they must be as wide. A large picture can then be packed a
    // band at a time, and never be held whole.
    void append(const PixelView& view);
    // Gives back what appending kept spare.
    void shrinkToFit();

    // Fills `into` with the pixels of row `y` from `x` on.
    void read(int x, int y, std::span<std::uint32_t> into) const;
    // Adds each channel of `width` pixels of row `y` from `x` on into `sums`, four to each run of `side` pixels: a
    // stretch of one colour costs a step for each run that it touches, not one for each pixel.
    void addToSums(int x, int y, int width, int side, std::span<std::uint32_t> sums) const;
    std::size_t bytes() const;

private:
    struct Row {
        std::uint32_t stretches = 0;  // where its stretches begin in stretches_
        std::uint32_t pixels = 0;     // and what they hold, in pixels_
        std::uint32_t colors = 0;     // where the colours its runs may name begin in colors_
    };
    template <class Shown>
    void walk(int x, int y, int width, Shown& shown) const;

    // Each stretch is two bytes: its kind and how many pixels it covers. What it holds lies apart, in pixels_, so
    // that a row is skipped through without reading its pixels.
    std::vector<std::uint16_t> stretches_;
    std::vector<std::uint8_t> pixels_;
    // The colours of most runs, each named by a byte: up to 256 for each strip of rows packed together.
    std::vector<std::uint32_t> colors_;
    std::vector<Row> rows_;
};

}  // namespace inkstride
