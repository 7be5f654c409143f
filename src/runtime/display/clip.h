// The one kind of node in the vector display list: a container, an animated clip, a piece of art, a text field or a
// bitmap, depending on what it holds. Game objects that are drawn as vectors derive from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/geometry.h"
#include "runtime/core/object.h"
#include "runtime/core/value.h"

namespace inkstride {

class Bitmap;
class Drawing;
class TimelinePlayer;
struct Symbol;
struct TextField;

struct FrameLabel {
    std::string name;
    int frame = 0;
};

// How far a blur spreads, in pixels. It shows when the clip is drawn into a bitmap.
struct BlurFilter {
    double blurX = 0;
    double blurY = 0;
};

class Clip : public Object {
public:
    Clip();                                     // an empty container with one frame
    explicit Clip(std::string_view className);  // an instance of a library class, for game objects with art
    explicit Clip(std::shared_ptr<const Symbol> symbol);
    ~Clip() override;

    // Pose and look. A timeline stops animating a value of its child once code has changed it.
    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    Angle rotation;
    double skew = 0;  // degrees by which the vertical axis leans beyond `rotation`
    double alpha = 1;
    bool visible = true;
    ColorTransform colorTransform;  // `alpha` multiplies its alphaMultiplier
    std::vector<BlurFilter> filters;

    // Only what lies under the mask shows; the mask itself is not drawn. It is placed by its own parents (or, with
    // none, in this clip's parent). A mask that holds a bitmap masks by its alpha.
    void setMask(Clip* mask);
    Clip* mask() const { return mask_; }
    Matrix maskMatrix() const;  // from the mask's space to this clip's
    bool isMask() const { return maskOf_.get() != nullptr; }

    Record props;  // the properties set on it in its package

    void moveTo(double newX, double newY) {
        x = newX;
        y = newY;
    }
    void setScale(double scale) { scaleX = scaleY = scale; }
    Matrix matrix() const;  // from its own space to its parent's
    void setMatrix(const Matrix& matrix);
    Matrix globalMatrix() const;
    ColorTransform combinedColor() const;  // colorTransform with alpha folded in
    Point localToGlobal(Point point) const { return globalMatrix().apply(point); }
    Point globalToLocal(Point point) const { return globalMatrix().inverted().apply(point); }

    // Class. Plain children, drawn in place in their package, have no class name.
    const std::string& className() const;
    bool hasClass() const { return !className().empty(); }
    bool hasTimeline() const;                           // false for still art, text and containers made by code
    void becomeInstanceOf(std::string_view className);  // replaces its frames and their children; the pose stays

    // Frames count from 1. Clips never play by themselves; going to a frame clamps and takes effect at once.
    int currentFrame() const;
    int totalFrames() const;
    bool atLastFrame() const { return currentFrame() == totalFrames(); }
    void gotoFrame(int frame);
    bool gotoLabel(std::string_view label);  // without that label: false, a logged error and no change
    void nextFrame() { gotoFrame(currentFrame() + 1); }
    void prevFrame() { gotoFrame(currentFrame() - 1); }
    void nextFrameLooping() { gotoFrame(atLastFrame() ? 1 : currentFrame() + 1); }
    const std::string& currentFrameLabel() const;    // the label on exactly this frame, or ""
    int frameOfLabel(std::string_view label) const;  // 0 when there is none
    const std::vector<FrameLabel>& labels() const;

    // Children, back to front. Adding a child takes it from its old parent; adding it again raises it.
    Clip* parent() const { return parent_; }
    const std::vector<Ref<Clip>>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    Clip* childAt(int index) const;  // null when out of range
    int childIndex(const Clip* child) const;
    Clip* child(std::string_view path) const;  // by name, or "name/inner"; null when missing
    Clip& part(std::string_view path) const;   // a child that must exist; else a logged error and an empty stand-in
    bool contains(const Clip* clip) const;     // itself or any descendant
    Clip* addChild(Clip* child) { return addChildAt(child, numChildren()); }
    Clip* addChildAt(Clip* child, int index);  // the index is clamped
    void removeChild(Clip* child);             // null and strangers are ignored
    void removeChildren();
    void removeFromParent();

    // What it shows itself, behind its children.
    const Drawing* drawing() const { return drawing_.get(); }
    const std::shared_ptr<const Drawing>& sharedDrawing() const { return drawing_; }
    void setDrawing(std::shared_ptr<const Drawing> drawing) { drawing_ = std::move(drawing); }
    Bitmap* bitmap() const { return bitmap_; }  // one unit a pixel, top left at the origin
    void setBitmap(Bitmap* bitmap);

    // Text. A clip that is not yet a text field becomes one in the default style.
    const std::string& text() const;
    void setText(std::string_view text);
    void setTextColor(std::uint32_t rgb);
    const TextField* textField() const { return textField_.get(); }
    void setTextField(const TextField& field);

    // Bounds and hit tests take no notice of `visible`.
    Rect localBounds() const { return boundsUnder(Matrix{}); }
    Rect bounds() const { return boundsUnder(matrix()); }  // in its parent's space
    Rect boundsIn(const Clip& space) const;
    Rect boundsUnder(const Matrix& matrix, bool skipHidden = false) const;
    Rect visibleBounds() const { return boundsUnder(matrix(), true); }  // like bounds(), without hidden children
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }

    // Whether a point lies in a fill (strokes do not count) of this clip or a descendant. Left and top edges are
    // inside, right and bottom edges outside.
    bool hitTestPoint(double globalX, double globalY) const;
    bool hitTestLocal(Point point) const;

    // Pointer picking.
    bool mouseEnabled = true;   // false: the pointer passes through its own art
    bool mouseChildren = true;  // false: a hit on a child counts as a hit on this clip
    // The front-most visible named clip or class instance under a global point, or null. Unnamed art counts as the
    // clip that holds it; a text field is hit anywhere in its box.
    Clip* pick(Point global);

private:
    friend class TimelinePlayer;

    void adopt(std::shared_ptr<const Symbol> symbol);
    Clip* pickLocal(Point local);
    bool maskAdmits(Point local) const;
    Point fromParentSpace(Point point) const;
    std::string describe() const;

    Clip* parent_ = nullptr;
    std::vector<Ref<Clip>> children_;
    std::shared_ptr<const Symbol> symbol_;
    std::unique_ptr<TimelinePlayer> player_;
    std::shared_ptr<const Drawing> drawing_;
    std::unique_ptr<TextField> textField_;
    Ref<Bitmap> bitmap_;
    Handle<Clip> mask_;
    Handle<Clip> maskOf_;
};

}  // namespace inkstride
