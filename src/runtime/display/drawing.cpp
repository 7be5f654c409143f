/*
 * Gathers marks and nested drawings into one list and answers bounds and hit tests from it. The
 * overloads of add() work out an item's bounds and end in add(Item), which drops items with empty
 * bounds and widens the total. The fill index is built when a point first falls within those
 * bounds, and adding an item discards it.
 */
#include "runtime/display/drawing.h"

#include <atomic>

#include "runtime/display/fill_index.h"

namespace inkstride {
namespace {

// Atomic, so drawings made on different threads still get different ids.
std::atomic<std::uint64_t> nextId = 1;

// Insets are followed recursively, their matrices combined on the way, so all fills land in one
// index in the outer drawing's space. An inset that is not solid hides everything within it.
void addSolids(FillIndex& index, const Drawing& drawing, const Matrix& matrix) {
    for (const Drawing::Item& item : drawing.items()) {
        if (const auto* inset = std::get_if<Drawing::Inset>(&item.content)) {
            if (inset->solid) addSolids(index, *inset->drawing, inset->matrix.then(matrix));
            continue;
        }
        const Mark& mark = std::get<Mark>(item.content);
        if (!mark.solid || mark.strokeWidth > 0) continue;
        // The path is shared, so a copy is transformed.
        Path placed = *mark.path;
        placed.transform(matrix);
        index.add(placed, mark.evenOdd);
    }
}

}  // namespace

Drawing::Drawing() : id_(nextId++) {}

Drawing::~Drawing() = default;

void Drawing::add(Mark mark) {
    if (mark.path->empty()) return;
    // Half of the pen lies on each side of the path: a width of 4 grows the box by 2.
    Rect bounds = mark.path->bounds().grown(mark.strokeWidth / 2);
    if (mark.inside) bounds = bounds.intersection(mark.inside->bounds());
    add(Item{std::move(mark), bounds});
}

void Drawing::add(Inset inset) {
    Rect bounds = inset.drawing->boundsUnder(inset.matrix);
    if (inset.inside) bounds = bounds.intersection(inset.inside->bounds());
    add(Item{std::move(inset), bounds});
}

void Drawing::add(Item item) {
    if (item.bounds.empty()) return;
    bounds_ = bounds_.united(item.bounds);
    items_.push_back(std::move(item));
    index_.reset();
}

void Drawing::fill(Path path, const Color& color) {
    add(Mark{.path = std::make_shared<Path>(std::move(path)), .paint = color});
}

void Drawing::stroke(Path path, const Color& color, double width) {
    if (width > 0) add(Mark{.path = std::make_shared<Path>(std::move(path)), .paint = color, .strokeWidth = width});
}

Rect Drawing::boundsUnder(const Matrix& matrix) const {
    // An upright box stays upright here, so the total is enough. Otherwise boxes are transformed
    // item by item, which fits more tightly than turning the total box.
    if (matrix.b == 0 && matrix.c == 0) return bounds_.empty() ? Rect{} : matrix.apply(bounds_);
    Rect bounds;
    for (const Item& item : items_) bounds = bounds.united(matrix.apply(item.bounds));
    return bounds;
}

bool Drawing::contains(Point point) const {
    return bounds_.contains(point) && index().contains(point);
}

const FillIndex& Drawing::index() const {
    if (!index_) {
        index_ = std::make_unique<FillIndex>();
        addSolids(*index_, *this, Matrix{});
        index_->finish();
    }
    return *index_;
}

}  // namespace inkstride
