/*
 * Combines a node's placement and colour with its parent's, then hands both to the subclass's
 * recordContent().
 */
#include "runtime/sprites/node.h"

#include <algorithm>

#include "runtime/sprites/sprite.h"

namespace inkstride::gpu {

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::dispose() {
    removeFromParent();
}

Matrix Node::transform() const {
    // Moving the pivot to the origin first makes scaling and turning happen about it: with pivotX
    // 10, scaleX 2 and x 100, point 15 becomes 5, 10, then 110.
    Matrix matrix = Matrix::translation(-pivotX, -pivotY).then(Matrix::scaling(scaleX, scaleY));
    if (rotation != 0) matrix = matrix.then(Matrix::turning(rotation));
    return matrix.then(Matrix::translation(x, y));
}

Rect Node::bounds() const {
    return transform().apply(localBounds());
}

ColorTransform Node::colorWithAlpha(double opacity) const {
    const Color factors = Color::fromRgb(tint);
    return {factors.red, factors.green, factors.blue, std::clamp(opacity, 0.0, 1.0)};
}

void Node::record(render::DrawList& list, const Matrix& parentToScreen, const ColorTransform& parentColor) const {
    // Children are recorded through recordContent(), so this hides them too.
    if (!visible || alpha <= 0) return;
    recordContent(list, transform().then(parentToScreen), colorWithAlpha(alpha).then(parentColor));
}

}  // namespace inkstride::gpu
