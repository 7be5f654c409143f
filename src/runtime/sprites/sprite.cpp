#include "runtime/sprites/sprite.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/raster/pixels.h"
#include "runtime/render/draw_list.h"

namespace inkstride::gpu {
namespace {

// In pixels of the filter. The squares that cover the view reach past it by up to a square on each side, and each
// blurred rail keeps every square in view, so small ones hold little more than the view: squares of 480 held some
// 35 MB in the busiest levels.
constexpr double kKeptCellSide = 240;
constexpr int kMostKeptCells = 256;  // more are in view only when the sprite has shrunk to a speck

bool isWithin(const Node* node, const Node* ancestor) {
    while (node && node != ancestor) node = node->parent();
    return node != nullptr;
}

std::shared_ptr<render::Layer> blurredLayer(const BlurFilter& filter, const Rect& view) {
    auto layer = std::make_shared<render::Layer>(view);
    layer->resolution = filter.resolution;
    layer->blurX = filter.blurX;
    layer->blurY = filter.blurY;
    return layer;
}

// How far the blur shows beyond the content, in screen pixels.
double reachOf(const BlurFilter& filter) {
    return filter.padding + 3 * std::max(filter.blurX, filter.blurY) / filter.resolution;
}

}  // namespace

Sprite::~Sprite() {
    removeChildren();
}

void Sprite::addChild(Node* child) {
    addChildAt(child, numChildren());
}

void Sprite::addChildAt(Node* child, int index) {
    if (!child) return;
    if (isWithin(this, child)) {
        logError("a GPU sprite cannot be put inside itself");
        return;
    }
    child->removeFromParent();
    children_.insert(children_.begin() + std::clamp(index, 0, numChildren()), child);
    child->parent_ = this;
}

void Sprite::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    children_.erase(children_.begin() + getChildIndex(child));
    child->parent_ = nullptr;
}

void Sprite::removeChildren() {
    for (Node* child : children_) {
        if (child) child->parent_ = nullptr;
    }
    children_.clear();
}

Node* Sprite::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index].get() : nullptr;
}

int Sprite::getChildIndex(const Node* child) const {
    const auto found = std::ranges::find(children_, child, &Ref<Node>::get);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

void Sprite::dispose() {
    Node::dispose();
    removeChildren();
    filter.reset();
}

Rect Sprite::localBounds() const {
    Rect all;
    for (const Ref<Node>& child : children_) all = all.united(child->bounds());
    return all;
}

void Sprite::recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const {
    if (!filter || !(filter->resolution > 0)) {
        recordChildren(list, toScreen, color);
    } else if (filter->isCached()) {
        recordKeptBlur(list, toScreen, color);
    } else {
        recordLiveBlur(list, toScreen, color);
    }
}

void Sprite::recordChildren(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const {
    for (const Ref<Node>& child : children_) child->record(list, toScreen, color);
}

void Sprite::recordLiveBlur(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const {
    const double reach = reachOf(*filter);
    const auto layer = blurredLayer(*filter, list.view().grown(reach));
    recordChildren(layer->content, toScreen, {});
    if (layer->content.items().empty()) return;
    layer->area = render::wholePixelsAround(layer->content.reach().grown(reach).intersection(layer->area));
    list.add(layer, {}, color);
}

// The kept pictures are squares of the sprite's own space, so they follow the sprite without being drawn again. Each is
// blurred when it comes into view and dropped once it is well out of it, however large the sprite.
void Sprite::recordKeptBlur(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const {
    if (!(toScreen.largestScale() > 0)) return;
    if (filter->kept_.empty()) filter->keptScale_ = toScreen.largestScale();
    const double resolution = filter->resolution * filter->keptScale_;
    const double side = kKeptCellSide / resolution;
    const double margin = std::ceil(reachOf(*filter) * filter->resolution + 1) / resolution;
    const Rect inView = toScreen.inverted().apply(list.view()).intersection(localBounds().grown(margin));
    const PixelRect cells = pixelsTouching(Matrix::scaling(1 / side, 1 / side).apply(inView));
    if (inView.empty() || 1.0 * cells.width * cells.height > kMostKeptCells)
        return recordLiveBlur(list, toScreen, color);

    std::erase_if(filter->kept_, [near = cells.grown(1)](const auto& cell) {
        return near.intersection({cell.first.first, cell.first.second, 1, 1}).empty();
    });
    for (int row = cells.y; row < cells.y + cells.height; ++row) {
        for (int column = cells.x; column < cells.x + cells.width; ++column) {
            std::shared_ptr<render::Layer>& layer = filter->kept_[{column, row}];
            if (!layer) {
                const Rect square = {column * side, row * side, side, side};
                layer = blurredLayer(*filter, square.grown(margin));
                layer->shown = square;
                layer->resolution = resolution;
                layer->drawnOnce = true;
                recordChildren(layer->content, {}, {});
            }
            if (!layer->content.items().empty()) list.add(layer, toScreen, color);
        }
    }
}

}  // namespace inkstride::gpu
