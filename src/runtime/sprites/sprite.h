#pragma once

#include <optional>
#include <vector>

#include "runtime/sprites/blur_filter.h"
#include "runtime/sprites/node.h"

namespace inkstride::gpu {

// A container of nodes, drawn in order: the last child is on top.
class Sprite : public Node {
public:
    std::optional<BlurFilter> filter;

    ~Sprite() override;

    // Takes the node from any parent it has, this one included, and puts it on top. Null is ignored.
    void addChild(Node* child);
    // The same, but the node ends up at `index` (limited to the list).
    void addChildAt(Node* child, int index);
    // Does nothing for a node that is not a child.
    void removeChild(Node* child);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Null outside the list.
    Node* getChildAt(int index) const;
    // -1 for a node that is not a child.
    int getChildIndex(const Node* child) const;

    // Children are only detached: whoever else owns one can go on using it.
    void dispose() override;
    Rect localBounds() const override;

protected:
    void recordContent(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const override;

private:
    void recordChildren(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const;
    void recordLiveBlur(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const;
    void recordKeptBlur(render::DrawList& list, const Matrix& toScreen, const ColorTransform& color) const;

    std::vector<Ref<Node>> children_;
};

}  // namespace inkstride::gpu
