/*
 * Divides an area into square cells, at most 64 to a row, so that one 64-bit word describes a row
 * and whole runs are tested or cleared with bit operations. visibleBlocks() sorts a bitmap's cells
 * into empty, mixed and opaque and merges the last two kinds into rectangles. Occlusion keeps a
 * bit for each cell of a target that is fully covered. Ask it about an item before passing that
 * item's own areas to cover(), or the item would hide itself.
 */
#include "runtime/render/coverage.h"

#include <algorithm>
#include <bit>

namespace inkstride::render {
namespace {

using CellRow = std::uint64_t;
constexpr int kCellsInRow = 64;
constexpr int kSmallestCell = 32;

int divideUp(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

// The width alone sets the side: 1920 pixels give 30, raised to 32, and 3840 give 60.
int cellSideFor(int width) {
    return std::max(kSmallestCell, divideUp(width, kCellsInRow));
}

// A full row is a case of its own because shifting a 64-bit value by 64 is undefined. A length of
// 0 gives no bits.
CellRow run(int first, int length) {
    return (length == kCellsInRow ? ~CellRow{0} : (CellRow{1} << length) - 1) << first;
}

// Covers the marked cells with few rectangles: each run of a row grows downwards as far as it can.
std::vector<PixelRect> rectanglesOf(std::vector<CellRow> rows) {
    std::vector<PixelRect> rectangles;
    const int rowCount = static_cast<int>(rows.size());
    for (int top = 0; top < rowCount; ++top) {
        while (rows[top] != 0) {
            const int left = std::countr_zero(rows[top]);
            const int width = std::countr_one(rows[top] >> left);
            const CellRow cells = run(left, width);
            // Rows 0110 and 0111 give columns 1 and 2 over both rows, then column 0 of the second
            // row alone. Clearing cells as they are taken keeps the rectangles apart and ends the
            // loop.
            int bottom = top;
            while (bottom < rowCount && (rows[bottom] & cells) == cells) rows[bottom++] &= ~cells;
            rectangles.push_back({left, top, width, bottom - top});
        }
    }
    return rectangles;
}

PixelRect scaled(const PixelRect& cells, int side, int left = 0, int top = 0) {
    return {left + cells.x * side, top + cells.y * side, cells.width * side, cells.height * side};
}

enum class Fill { Empty, Mixed, Opaque };

Fill fillOf(const Bitmap& bitmap, const PixelRect& area) {
    constexpr std::uint32_t kAlpha = 0xFF000000;
    std::uint32_t inAny = 0;
    std::uint32_t inAll = kAlpha;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint32_t* row = bitmap.pixels() + static_cast<std::ptrdiff_t>(y) * bitmap.width() + area.x;
        for (int x = 0; x < area.width; ++x) {
            inAny |= row[x];
            inAll &= row[x];
        }
        // Later pixels cannot undo this result, so one test a row is enough. Past the last row the
        // area is either all zero or all opaque; an area without pixels counts as empty.
        if (inAny != 0 && inAll != kAlpha) return Fill::Mixed;
    }
    return inAny == 0 ? Fill::Empty : Fill::Opaque;
}

}  // namespace

std::vector<Block> visibleBlocks(const Bitmap& bitmap, const PixelRect& area) {
    const int side = cellSideFor(area.width);
    const int rows = divideUp(area.height, side);
    std::vector<CellRow> opaque(rows);
    std::vector<CellRow> mixed(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column * side < area.width; ++column) {
            // With the extra pixel on each side, an empty cell next to a visible pixel becomes
            // mixed, and so does an opaque cell next to a clear one.
            const PixelRect read{area.x + column * side - 1, area.y + row * side - 1, side + 2, side + 2};
            const Fill fill = fillOf(bitmap, read.intersection(bitmap.rect()));
            if (fill != Fill::Empty) (fill == Fill::Opaque ? opaque : mixed)[row] |= run(column, 1);
        }
    }

    std::vector<Block> blocks;
    for (const bool isOpaque : {true, false}) {
        for (const PixelRect& cells : rectanglesOf(isOpaque ? opaque : mixed)) {
            // The last cells may overhang: an area 100 wide has four cells of 32, the last cut to
            // 4 pixels.
            blocks.push_back({scaled(cells, side, area.x, area.y).intersection(area), isOpaque});
        }
    }
    return blocks;
}

Occlusion::Occlusion(int width, int height)
    : target_{0, 0, width, height}, cellSide_(cellSideFor(width)), covered_(divideUp(height, cellSide_)) {}

// Rounds outwards to each cell touched: with cells of 32, x 40 and width 30 reach to 70 and give
// columns 1 and 2.
PixelRect Occlusion::cellsOf(const PixelRect& area) const {
    const PixelRect inside = area.intersection(target_);
    if (inside.empty()) return {};
    const int left = inside.x / cellSide_;
    const int top = inside.y / cellSide_;
    return {left, top, divideUp(inside.x + inside.width, cellSide_) - left,
            divideUp(inside.y + inside.height, cellSide_) - top};
}

PixelRect Occlusion::pixelsOf(const PixelRect& cells) const {
    return scaled(cells, cellSide_).intersection(target_);
}

// An area outside the target has no cells and so counts as hidden.
bool Occlusion::hides(const PixelRect& area) const {
    const PixelRect cells = cellsOf(area);
    const CellRow wanted = run(cells.x, cells.width);
    const auto first = covered_.begin() + cells.y;
    return std::all_of(first, first + cells.height, [wanted](CellRow row) { return (row & wanted) == wanted; });
}

std::vector<PixelRect> Occlusion::unhiddenParts(const PixelRect& area) const {
    const PixelRect cells = cellsOf(area);
    std::vector<CellRow> open(cells.height);
    for (int row = 0; row < cells.height; ++row) open[row] = run(cells.x, cells.width) & ~covered_[cells.y + row];

    std::vector<PixelRect> parts = rectanglesOf(std::move(open));
    for (PixelRect& part : parts) {
        // The bits kept their columns, but `open` starts at the area's first row, so only y needs
        // moving back.
        part.y += cells.y;
        part = pixelsOf(part).intersection(area);
    }
    return parts;
}

void Occlusion::cover(const std::vector<PixelRect>& opaqueAreas) {
    if (opaqueAreas.empty()) return;
    // Counting pixels lets several areas cover one cell between them.
    std::vector<int> pixelsCovered(covered_.size() * kCellsInRow);
    for (const PixelRect& area : opaqueAreas) {
        const PixelRect cells = cellsOf(area);
        for (int row = cells.y; row < cells.y + cells.height; ++row) {
            for (int column = cells.x; column < cells.x + cells.width; ++column) {
                const PixelRect cell = pixelsOf({column, row, 1, 1});
                const PixelRect part = cell.intersection(area);
                int& count = pixelsCovered[row * kCellsInRow + column];
                count += part.width * part.height;
                // A cell of 32 by 32 is full at 1024 pixels, as from two areas of 16 by 32; cells
                // cut by the target's edge need fewer. An overlap would be counted twice and could
                // mark a cell that still shows through. Counts last for one call, so partial cover
                // from separate calls does not add up.
                if (count == cell.width * cell.height) covered_[row] |= run(column, 1);
            }
        }
    }
}

}  // namespace inkstride::render
