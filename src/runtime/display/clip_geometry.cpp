// Bounds, hit tests and pointer picking.

#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {
namespace {

Rect areaOf(const Bitmap& bitmap) {
    return {0, 0, static_cast<double>(bitmap.width()), static_cast<double>(bitmap.height())};
}

// A field with an empty box is hit on the bounds of its laid-out words instead.
Rect areaOf(const TextField& field, const Drawing* words) {
    return field.box.empty() && words ? words->bounds() : field.box;
}

bool showsAt(const Clip& clip, Point point) {
    if (clip.textField()) return areaOf(*clip.textField(), clip.drawing()).contains(point);
    return (clip.drawing() && clip.drawing()->contains(point)) ||
           (clip.bitmap() && areaOf(*clip.bitmap()).contains(point));
}

}  // namespace

Rect Clip::boundsIn(const Clip& space) const {
    Matrix toSpace;
    const Clip* ancestor = this;
    // Stops at `space` if that is this clip or an ancestor. Otherwise the climb ends at null with
    // a matrix to global space, and the inverse of the other clip's global matrix leads back down.
    for (; ancestor && ancestor != &space; ancestor = ancestor->parent_) toSpace = toSpace.then(ancestor->matrix());
    return boundsUnder(ancestor ? toSpace : toSpace.then(space.globalMatrix().inverted()));
}

Rect Clip::boundsUnder(const Matrix& matrix, bool skipHidden) const {
    Rect bounds = drawing_ ? drawing_->boundsUnder(matrix) : Rect{};
    if (bitmap_) bounds = bounds.united(matrix.apply(areaOf(*bitmap_)));
    if (textField_) bounds = bounds.united(matrix.apply(textField_->box));
    for (const Clip* child : children_) {
        if (child->isMask() || (skipHidden && !child->visible)) continue;
        bounds = bounds.united(child->boundsUnder(child->matrix().then(matrix), skipHidden));
    }
    // Only a mask that is a direct child narrows the bounds; one placed elsewhere is ignored here.
    if (mask_ && mask_->parent_ == this) {
        bounds = bounds.intersection(mask_->boundsUnder(mask_->matrix().then(matrix)));
    }
    // A clip that shows nothing still has a place: at (5, 7) it gives a rectangle of no size at
    // (5, 7).
    return bounds.empty() ? Rect{matrix.tx, matrix.ty, 0, 0} : bounds;
}

// A scale of 0 gives a point that is not finite, and so lies in nothing.
Point Clip::fromParentSpace(Point point) const {
    const Point offset{point.x - x, point.y - y};
    // Most of the cost of a matrix is avoided when the clip is neither turned nor skewed, as hit
    // tests call this for one child after another.
    if (rotation == 0 && skew == 0) {
        return scaleX == 1 && scaleY == 1 ? offset : Point{offset.x / scaleX, offset.y / scaleY};
    }
    const Matrix m = matrix();
    const double determinant = m.determinant();
    // The inverse of the matrix applied to the offset. The translation is already taken out, so
    // only a, b, c and d take part.
    return {(m.d * offset.x - m.c * offset.y) / determinant, (m.a * offset.y - m.b * offset.x) / determinant};
}

bool Clip::hitTestPoint(double globalX, double globalY) const {
    // Recurses up to the topmost clip first, so the global point is then converted from the
    // outermost space inwards.
    const auto toLocal = [&](const auto& self, const Clip* clip) -> Point {
        return clip ? clip->fromParentSpace(self(self, clip->parent_)) : Point{globalX, globalY};
    };
    return hitTestLocal(toLocal(toLocal, this));
}

bool Clip::hitTestLocal(Point point) const {
    if (showsAt(*this, point)) return true;
    for (const Clip* child : children_) {
        if (!child->isMask() && child->hitTestLocal(child->fromParentSpace(point))) return true;
    }
    return false;
}

bool Clip::maskAdmits(Point local) const {
    return !mask_ || mask_->hitTestLocal(maskMatrix().inverted().apply(local));
}

Clip* Clip::pick(Point global) {
    return pickLocal(globalToLocal(global));
}

Clip* Clip::pickLocal(Point local) {
    // Clips that serve as masks are never picked, and a point outside this clip's own mask rules
    // out its children too.
    if (!visible || isMask() || !(mouseEnabled || mouseChildren) || !maskAdmits(local)) return nullptr;
    // Children are stored back to front, so the reverse order meets the front-most first.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        Clip* hit = (*child)->pickLocal((*child)->fromParentSpace(local));
        if (!hit) continue;
        const bool standsAlone = !hit->name.empty() || hit->hasClass();
        if (mouseChildren && standsAlone) return hit;
        // Reached for unnamed art, or when mouseChildren is false. If this clip does not take the
        // pointer either, the search goes on to the children further back.
        if (mouseEnabled) return this;
    }
    return mouseEnabled && showsAt(*this, local) ? this : nullptr;
}

}  // namespace inkstride
