#pragma once

#include <cstdint>

#include "runtime/core/color.h"
#include "runtime/core/geometry.h"
#include "runtime/core/object.h"

namespace inkstride::render {
class DrawList;
}

// The GPU scene: textured sprites, drawn beneath the vector display list.
namespace inkstride::gpu {

class Sprite;

constexpr std::uint32_t kNoTint = 0xFFFFFF;

// Anything in the GPU scene. Made with make<T>() and owned by its parent.
class Node : public Object {
public:
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // radians, clockwise
    double pivotX = 0;    // the point of the node that lies at (x, y) and that it turns about
    double pivotY = 0;
    double alpha = 1;              // stored as given, drawn as limited to 0..1
    std::uint32_t tint = kNoTint;  // 0xRRGGBB, multiplies the colours of the node and its children
    bool visible = true;

    Sprite* parent() const { return parent_; }
    void removeFromParent();

    // Leaves the parent and lets go of what the node holds (texture, children, filter).
    virtual void dispose();

    void setScale(double scale) { scaleX = scaleY = scale; }

    // From the node's own units to its parent's.
    Matrix transform() const;

    // What the node covers, in its own units.
    virtual Rect localBounds() const = 0;
    // What it covers in its parent's units.
    Rect bounds() const;

    // Adds the node to a draw list, given its parent's placement and colour.
    void record(render::DrawList& list, const Matrix& parentToScreen, const ColorTransform& parentColor) const;

    // The tint, with the given alpha, as a colour transform.
    ColorTransform colorWithAlpha(double opacity) const;

protected:
    virtual void recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const = 0;

private:
    friend class Sprite;
    Sprite* parent_ = nullptr;
};

}  // namespace inkstride::gpu
