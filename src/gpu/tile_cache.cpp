// Turns a layer of level art into textures. The art is drawn one large tile at a time, column by column. Each tile is
// then cut into pieces, so that empty sky and the plain inside of the ground take next to no memory.

#include <algorithm>
#include <cmath>
#include <span>

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_root.h"
#include "runtime/display/clip.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kArtMargin = 5;  // pixels around the art, for its blur to spread into
constexpr int kBlurPasses = 3;
constexpr int kPieceSide = 506;  // with its apron, a piece is one page for the renderer

int nextTile = 0;

struct TileGrid {
    Point origin;  // of the first tile, in the clip's units
    PixelRect whole;
    int columns = 0;
    int rows = 0;
};

TileGrid gridFor(const Clip& clip, double scale) {
    const Rect bounds = clip.localBounds().grown(kArtMargin / scale);
    const PixelRect whole = {0, 0, toInt(std::ceil(bounds.width * scale)), toInt(std::ceil(bounds.height * scale))};
    const auto tilesOver = [](int pixels) { return (pixels - 1) / GpuBackgrounds::backBitMax + 1; };
    return {{bounds.x, bounds.y}, whole, tilesOver(whole.width), tilesOver(whole.height)};
}

PixelRect grown(const PixelRect& area, int margin) {
    return {area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin};
}

double bakedBlur(double defocus) {
    if (defocus == 0 || !GpuBackgrounds::depthOfFieldCache) return 0;
    return (defocus < 0 ? 1 - defocus : 2 + defocus / 10) * Main::backRes * 2;
}

void bakeDepth(Bitmap& tile, double blur) {
    tile.blur(tile.rect(), blur, blur, kBlurPasses);
    if (GpuBackgrounds::canFadeBackground) tile.applyColorMatrix(tile.rect(), adjustedColors(blur * 60 - 80, 0, 0, 0));
}

std::span<const std::uint32_t> rowOf(const Bitmap& bitmap, const PixelRect& area, int y) {
    return {bitmap.pixels() + static_cast<std::ptrdiff_t>(y) * bitmap.width() + area.x,
            static_cast<std::size_t>(area.width)};
}

bool isAllOneColor(const Bitmap& bitmap, const PixelRect& area) {
    const std::uint32_t color = rowOf(bitmap, area, area.y).front();
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t differences = 0;
        for (const std::uint32_t pixel : rowOf(bitmap, area, y)) differences |= pixel ^ color;
        if (differences != 0) return false;
    }
    return true;
}

// Shows `area` of the tile. The texture also holds the pixels around it, but the image stops at the area's edge:
// neighbours then meet without overlapping, and smoothing finds the same colours on both sides of the join.
gpu::Image* imageOfPiece(const Bitmap& tile, const PixelRect& area, double scale) {
    constexpr int kSwatchSide = 4;
    const bool plain = isAllOneColor(tile, grown(area, kTileApron));
    if (plain && rowOf(tile, area, area.y).front() == 0) return nullptr;

    PixelRect stored = area;
    if (plain) stored = area.intersection({area.x, area.y, kSwatchSide, kSwatchSide});
    const gpu::Texture texture =
        gpu::Texture::adopt(tile.cropped(grown(stored, kTileApron)), scale, GpuBackgrounds::backFormat);
    auto* image = make<gpu::Image>(texture.region({kTileApron, kTileApron, stored.width, stored.height}));
    image->scaleX = static_cast<double>(area.width) / stored.width;
    image->scaleY = static_cast<double>(area.height) / stored.height;
    image->smoothing = GpuBackgrounds::textureSmoothing;
    Main::bitmapTotal += stored.width * stored.height;
    return image;
}

// `corner` is where the tile's first pixel lies in the target.
void addPieces(const Bitmap& tile, const PixelRect& shown, Point corner, double scale, gpu::Sprite& target) {
    const PixelRect colored = shown.intersection(grown(tile.coloredBounds(), 1));
    for (int y = colored.y; y < colored.y + colored.height; y += kPieceSide) {
        for (int x = colored.x; x < colored.x + colored.width; x += kPieceSide) {
            gpu::Image* image = imageOfPiece(tile, colored.intersection({x, y, kPieceSide, kPieceSide}), scale);
            if (!image) continue;
            image->x = corner.x + x / scale;
            image->y = corner.y + y / scale;
            target.addChild(image);
            GpuBackgrounds::allImages.emplace_back(image);
        }
    }
}

}  // namespace

void GpuBackgrounds::beforeLevelCache() {
    nextTile = 0;
}

int GpuBackgrounds::countTiles(const Clip& clip, double scale) {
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
    const PixelRect drawn = grown(area, margin);
    const Point corner = grid.origin + Point{drawn.x / scale, drawn.y / scale};
    Bitmap tile(drawn.width, drawn.height);
    tile.draw(clip, Matrix::translation(-corner.x, -corner.y).then(Matrix::scaling(scale, scale)));
    if (blur != 0) bakeDepth(tile, blur);
    addPieces(tile, grown(tile.rect(), -margin), corner, scale, *target);
    return false;
}

}  // namespace inkstride
