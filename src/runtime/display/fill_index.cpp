/*
 * Tests points against filled outlines by counting the edges above them. add() flattens outlines
 * into straight edges, finish() sorts these into columns of equal width, and contains() walks the
 * single column the point falls in. Call finish() once, after the last add() and before any test;
 * until then left_ and right_ are both 0 and every point is refused.
 */
#include "runtime/display/fill_index.h"

#include <algorithm>
#include <numeric>

#include "runtime/core/lists.h"

namespace inkstride {
namespace {

// Fine enough that the physics, which measures slopes with point tests, feels a smooth curve.
constexpr double kTolerance = 0.01;
constexpr double kMostColumns = 8192;
constexpr double kEntriesPerEdge = 4;

}  // namespace

void FillIndex::add(const Path& outline, bool evenOdd) {
    for (const Polyline& line : outline.flattened(kTolerance)) {
        // Starting from the last point adds the edge that closes the outline.
        Point from = line.points.back();
        for (const Point to : line.points) {
            const auto [left, right] = from.x < to.x ? std::pair(from, to) : std::pair(to, from);
            // Vertical edges are left out: they cover no range of x, and their slope would divide
            // by zero.
            if (left.x < right.x) {
                // The direction is 1 for edges running right and -1 for left. A mask of 1 keeps
                // the lowest bit, so two crossings cancel out under the even-odd rule; -1 has all
                // bits set and keeps the whole winding number.
                edges_.push_back({left.x, right.x, left.y, (right.y - left.y) / (right.x - left.x), outlines_,
                                  static_cast<std::int16_t>(from.x < to.x ? 1 : -1),
                                  static_cast<std::int16_t>(evenOdd ? 1 : -1)});
            }
            from = to;
        }
    }
    ++outlines_;
}

void FillIndex::finish() {
    if (edges_.empty()) return;
    left_ = std::ranges::min(edges_, {}, &Edge::left).left;
    right_ = std::ranges::max(edges_, {}, &Edge::right).right;

    // A long edge is entered in every column it crosses, so many long edges mean fewer columns.
    double crossings = 0;
    for (const Edge& edge : edges_) crossings += (edge.right - edge.left) / (right_ - left_);
    // With 100 edges that each span a tenth of the width, crossings is 10 and there are about 40
    // columns, so an edge is entered in about 4 of them.
    const int columns = std::max(1, toInt(std::min(kEntriesPerEdge * countOf(edges_) / crossings, kMostColumns)));
    columnsPerUnit_ = columns / (right_ - left_);

    columnStarts_.assign(columns + 1, 0);
    for (const Edge& edge : edges_) {
        // Counting one place late makes the running sum give each column's start, with the end of
        // the last column as an extra entry.
        for (int column = columnOf(edge.left); column <= columnOf(edge.right); ++column) ++columnStarts_[column + 1];
    }
    std::partial_sum(columnStarts_.begin(), columnStarts_.end(), columnStarts_.begin());
    std::vector<Edge> sorted(columnStarts_.back());
    std::vector<std::uint32_t> filled = columnStarts_;
    // Edges are placed in the order they were added, which keeps each outline's edges together
    // within a column, as contains() requires.
    for (const Edge& edge : edges_) {
        for (int column = columnOf(edge.left); column <= columnOf(edge.right); ++column) {
            sorted[filled[column]++] = edge;
        }
    }
    edges_ = std::move(sorted);
}

int FillIndex::columnOf(double x) const {
    // An x equal to right_ would land one past the end, so it is held in the last column.
    return std::clamp(toInt((x - left_) * columnsPerUnit_), 0, countOf(columnStarts_) - 2);
}

bool FillIndex::contains(Point point) const {
    // Written as a negation so that NaN is refused too.
    if (!(point.x >= left_ && point.x < right_)) return false;
    const int column = columnOf(point.x);
    int outline = -1;
    int winding = 0;
    for (std::uint32_t i = columnStarts_[column]; i < columnStarts_[column + 1]; ++i) {
        const Edge& edge = edges_[i];
        if (edge.outline != outline) {
            // The previous outline is complete here. Each is judged alone, so overlapping outlines
            // of opposite direction cannot cancel each other.
            if (winding != 0) return true;
            outline = edge.outline;
        }
        // The left end counts and the right end does not, so a point straight below a shared
        // corner does not count both edges of a continuing line.
        const bool above =
            point.x >= edge.left && point.x < edge.right && edge.leftY + edge.slope * (point.x - edge.left) <= point.y;
        if (above) winding = (winding + edge.direction) & edge.windingMask;
    }
    return winding != 0;
}

}  // namespace inkstride
