// Without a graphics card every pixel drawn costs time. These find the pixels that need no drawing, or no blending.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/raster/bitmap.h"

namespace inkstride::render {

struct Block {
    PixelRect area;
    bool opaque = false;
};

// Rectangles that do not overlap and together hold everything visible in `area`, the opaque ones first. They allow for
// smoothing, which reads one pixel further.
std::vector<Block> visibleBlocks(const Bitmap& bitmap, const PixelRect& area);

// Which parts of a target are already hidden behind opaque art, when its items are visited from front to back.
class Occlusion {
public:
    Occlusion(int width, int height);

    bool hides(const PixelRect& area) const;
    // Rectangles that hold all of `area` that may still show.
    std::vector<PixelRect> unhiddenParts(const PixelRect& area) const;

    // The areas must not overlap one another.
    void cover(const std::vector<PixelRect>& opaqueAreas);

private:
    PixelRect cellsOf(const PixelRect& area) const;
    PixelRect pixelsOf(const PixelRect& cells) const;

    PixelRect target_;
    int cellSide_;
    std::vector<std::uint64_t> covered_;  // a word for each row of cells, a bit for each cell
};

}  // namespace inkstride::render
