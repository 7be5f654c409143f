/*
 * Records art with its placement and colour, and derives the bounds, opacity and keys by which
 * items are dropped or compared. std::visit picks the boundsOf() or keyOf() overload for the kind
 * of art.
 */
#include "runtime/render/draw_list.h"

#include <algorithm>
#include <atomic>

#include "runtime/display/drawing.h"

namespace inkstride::render {
namespace {

// Art flatter than this shows nothing, and its matrix has no usable inverse.
constexpr double kSmallestDeterminant = 1e-10;

Rect boundsOf(const BitmapArt& art) {
    return toRect({0, 0, art.region.width, art.region.height});
}
Rect boundsOf(const ShapeArt& art) {
    return art->bounds();
}
Rect boundsOf(const LayerArt& art) {
    return art->shownArea();
}

bool isDrawable(const Matrix& matrix) {
    const double determinant = matrix.determinant();
    // One infinite or NaN term makes the whole sum non-finite, so a single test covers all three.
    return std::isfinite(determinant + matrix.tx + matrix.ty) && std::abs(determinant) > kSmallestDeterminant;
}

ItemKey keyOf(const BitmapArt& art) {
    return {0, art.bitmap->version(), art.region, art.format, art.smooth, art.inAtlas, art.atlasRow};
}
ItemKey keyOf(const ShapeArt& art) {
    return {1, art->id()};
}
ItemKey keyOf(const LayerArt& art) {
    return {2, art->id};
}

// Atomic, so that layers made on different threads still get different ids.
std::atomic<std::uint64_t> nextLayerId = 1;

}  // namespace

Layer::Layer(const Rect& view) : content(view), area(view), id(nextLayerId++) {}

ItemKey keyOf(const DrawItem& item) {
    ItemKey key = std::visit([](const auto& kind) { return keyOf(kind); }, item.art);
    key.matrix = item.matrix;
    key.color = item.color;
    return key;
}

void DrawList::add(Art art, const Matrix& matrix, const ColorTransform& color) {
    if (opacityOf(color) == 0 || !isDrawable(matrix)) return;
    const Rect bounds = matrix.apply(std::visit([](const auto& kind) { return boundsOf(kind); }, art));
    // Bounds are stored uncut; reach() cuts their union to the view.
    if (!bounds.intersects(view_)) return;
    reach_ = reach_.united(bounds);
    items_.push_back({std::move(art), matrix, color, bounds});
}

// The items are not tested against this list's view again.
void DrawList::append(const DrawList& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    reach_ = reach_.united(other.reach_);
}

Rect wholePixelsAround(const Rect& rect) {
    const double left = std::floor(rect.x);
    // Rounding the edges, not the size, matters: x 0.5 and width 5 end at 5.5, so the result is 6
    // wide.
    const double top = std::floor(rect.y);
    return {left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top};
}

double opacityOf(const ColorTransform& color) {
    const double opacity = color.alphaMultiplier + color.alphaOffset / 255;
    // A multiplier of 1 with an offset of -255 gives 0, and add() drops the item. NaN fails the
    // comparison and also gives 0.
    return opacity > 0 ? std::min(opacity, 1.0) : 0;
}

}  // namespace inkstride::render
