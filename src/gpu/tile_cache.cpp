// Turns a layer of level art into textures, one large tile at a time, column by column.

#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_root.h"
#include "runtime/display/clip.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kArtMargin = 5;  // pixels around the art, for its blur to spread into
constexpr int kBlurPasses = 3;

int nextTile = 0;

struct TileGrid {
    Point origin;  // of the first tile, in the clip's units
    PixelRect whole;
    int columns = 0;
    int rows = 0;
};

// Over the art that shows: a shape kept see-through widens it by nothing. It starts a whole number of pixels in from
// the corner of all the art, so that the art falls on the same pixels either way.
TileGrid gridFor(const Clip& clip, double scale) {
    const Rect all = clip.localBounds().grown(kArtMargin / scale);
    const Rect art = Bitmap::shownBounds(clip, {}, clip.combinedColor());
    if (art.empty()) return {{all.x, all.y}, {}, 0, 0};
    const Rect shown = art.grown(kArtMargin / scale).intersection(all);
    const double left = all.x + std::floor((shown.x - all.x) * scale) / scale;
    const double top = all.y + std::floor((shown.y - all.y) * scale) / scale;
    const Rect bounds{left, top, shown.right() - left, shown.bottom() - top};
    const PixelRect whole = {0, 0, toInt(std::ceil(bounds.width * scale)), toInt(std::ceil(bounds.height * scale))};
    const auto tilesOver = [](int pixels) { return (pixels - 1) / GpuBackgrounds::backBitMax + 1; };
    return {{bounds.x, bounds.y}, whole, tilesOver(whole.width), tilesOver(whole.height)};
}

double bakedBlur(double defocus) {
    if (defocus == 0 || !GpuBackgrounds::depthOfFieldCache) return 0;
    return (defocus < 0 ? 1 - defocus : 2 + defocus / 10) * Main::backRes * 2;
}

Softening depthOf(double blur) {
    if (blur == 0) return {};
    Softening softening{.blurX = blur, .blurY = blur, .passes = kBlurPasses};
    if (GpuBackgrounds::canFadeBackground) softening.recolor = adjustedColors(blur * 60 - 80, 0, 0, 0);
    return softening;
}

// The bitmap also holds pixels of the neighbouring tiles, but the image stops at `own`: tiles then meet without
// overlapping, and smoothing finds the same colours on both sides of the join.
void addTile(Bitmap* bitmap, const PixelRect& own, Point corner, double scale, gpu::Sprite* target) {
    const PixelRect shown = own.intersection(bitmap->coloredBounds().grown(1));
    if (shown.empty()) return;
    gpu::Image* image = GpuBackgrounds::addBitmap(bitmap, target, corner.x, corner.y, scale);
    if (image) image->texture = image->texture.trimmed(shown);
    Main::bitmapTotal += shown.width * shown.height;
}

}  // namespace

void GpuBackgrounds::beforeLevelCache() {
    nextTile = 0;
}

int GpuBackgrounds::addCacheBacks(const Clip& clip, double scale) {
    const TileGrid grid = gridFor(clip, scale);
    return grid.columns * grid.rows;
}

bool GpuBackgrounds::toGpuFromMC(const Clip& clip, double scale, gpu::Sprite* target, double defocus) {
    const TileGrid grid = gridFor(clip, scale);
    if (nextTile >= grid.columns * grid.rows) {
        nextTile = 0;
        return true;
    }
    const PixelRect area = grid.whole.intersection(
        {nextTile / grid.rows * backBitMax, nextTile % grid.rows * backBitMax, backBitMax, backBitMax});
    ++nextTile;
    if (!Bitmap::drawingEnabled) return false;

    // Enough of the neighbours is drawn along for the blur to come out the same on both sides of a join.
    const double blur = bakedBlur(defocus);
    const int margin = kTileApron + toInt(std::ceil(blur)) * kBlurPasses;
    const PixelRect drawn = area.grown(margin);
    const Point corner = grid.origin + Point{drawn.x / scale, drawn.y / scale};
    auto* tile = make<Bitmap>(drawn.width, drawn.height);
    tile->drawPacked(clip, Matrix::translation(-corner.x, -corner.y).then(Matrix::scaling(scale, scale)),
                     clip.combinedColor(), depthOf(blur));
    addTile(tile, tile->rect().grown(-margin), corner, scale, target);
    tile->pack();
    return false;
}

}  // namespace inkstride
