// Work on raw premultiplied pixels, shared by bitmaps and the painter.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/raster/bitmap.h"
#include "runtime/raster/workers.h"

namespace inkstride {

struct PixelView {
    std::uint32_t* first = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels

    std::uint32_t* row(int y) const { return first + static_cast<std::ptrdiff_t>(y) * stride; }
    PixelView part(const PixelRect& area) const { return {row(area.y) + area.x, area.width, area.height, stride}; }
};

std::uint32_t premultiplied(std::uint32_t plain);
std::uint32_t unpremultiplied(std::uint32_t pixel);

// The whole pixels that a rectangle touches, kept within a sane range.
PixelRect pixelsTouching(const Rect& rect);

// Runs a job on each horizontal strip of a view, with the number of its first row.
void forEachStrip(const PixelView& view, const std::function<void(const PixelView&, int)>& job);
// How many rows each strip that forEachStrip() makes of the view holds, from its top; the last may hold fewer.
int rowsAStrip(const PixelView& view);

void blurPixels(const PixelView& view, double blurX, double blurY, int passes);
void recolorPixels(const PixelView& view, const ColorMatrix& matrix);
ColorMatrix asColorMatrix(const ColorTransform& color);

}  // namespace inkstride
