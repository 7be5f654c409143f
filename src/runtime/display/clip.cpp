/*
 * Ties clips to library symbols and keeps the tree they form: pose, masks, frames, children and
 * text. The symbol is shared and read-only, while each clip has its own copy of the props and its
 * own timeline player. adopt() sets all of this up, and the constructor that takes a class name
 * reaches it through becomeInstanceOf(). Frame changes are passed on to the player; a clip without
 * one stays on frame 1. A parent lists its children in children_ and each child points back
 * through parent_, so the two must change together.
 */
#include "runtime/display/clip.h"

#include <algorithm>

#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/display/timeline_player.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {
namespace {

const std::string kNoText;

}  // namespace

Clip::Clip() = default;

Clip::Clip(std::string_view className) {
    becomeInstanceOf(className);
}

Clip::Clip(std::shared_ptr<const Symbol> symbol) {
    adopt(std::move(symbol));
}

Clip::~Clip() {
    // A child may outlive this clip if something else still refers to it, so its back pointer must
    // not be left dangling.
    for (Clip* child : children_) child->parent_ = nullptr;
}

void Clip::becomeInstanceOf(std::string_view className) {
    std::shared_ptr<const Symbol> symbol = library().symbol(className);
    // An unknown name still gets a symbol of its own, so className() and hasClass() answer with
    // the name that was asked for.
    adopt(symbol ? symbol : std::make_shared<Symbol>(Symbol{.className = std::string(className)}));
}

void Clip::adopt(std::shared_ptr<const Symbol> symbol) {
    // The player was built on *symbol_, so it has to clean up and go before symbol_ is replaced,
    // which may free the old symbol.
    if (player_) player_->removeOwnChildren();
    player_.reset();
    textField_.reset();
    symbol_ = std::move(symbol);
    props = symbol_->props;
    drawing_ = symbol_->drawings.empty() ? nullptr : symbol_->drawings.front();
    // For a text symbol this replaces the drawing chosen above with the laid-out words.
    if (symbol_->text) setTextField(symbol_->textAt(1));
    // Even a single frame needs a player when the symbol has slots.
    if (symbol_->frames > 1 || !symbol_->slots.empty()) {
        player_ = std::make_unique<TimelinePlayer>(*this, *symbol_);
        player_->show(1);
    }
}

const std::string& Clip::className() const {
    return symbol_ ? symbol_->className : kNoText;
}

bool Clip::hasTimeline() const {
    return symbol_ && symbol_->hasTimeline;
}

// Names the clip in log messages. The path climbs only to the nearest clip with a class, as in
// "Door/handle/(unnamed)".
std::string Clip::describe() const {
    if (hasClass()) return className();
    return (parent_ ? parent_->describe() + "/" : "") + (name.empty() ? "(unnamed)" : name);
}

// Pose

Matrix Clip::matrix() const {
    return Pose{x, y, scaleX, scaleY, rotation, skew}.matrix();
}

void Clip::setMatrix(const Matrix& matrix) {
    const Pose pose = Pose::fromMatrix(matrix);
    moveTo(pose.x, pose.y);
    scaleX = pose.scaleX;
    scaleY = pose.scaleY;
    rotation = pose.rotation;
    skew = pose.skew;
}

Matrix Clip::globalMatrix() const {
    // The clip's own matrix comes first, then its parents' from the inside out.
    return parent_ ? matrix().then(parent_->globalMatrix()) : matrix();
}

ColorTransform Clip::combinedColor() const {
    // Works on a copy: an alpha of 0.5 and an alphaMultiplier of 0.5 give 0.25, and colorTransform
    // keeps its 0.5.
    ColorTransform color = colorTransform;
    color.alphaMultiplier *= alpha;
    return color;
}

void Clip::setMask(Clip* mask) {
    // The old mask may since have been given to another clip, and that link must stay.
    if (mask_ && mask_->maskOf_ == this) mask_->maskOf_ = nullptr;
    // A mask that is this clip or one of its ancestors is refused, which leaves the clip unmasked.
    mask_ = mask && !mask->contains(this) ? mask : nullptr;
    if (mask_) mask_->maskOf_ = this;
}

// Needs a mask to be set. A mask beside this clip, or without a parent, goes through the parent's
// space: with plain moves, a mask at x 30 and a clip at x 10 put the mask's origin at 20. A mask
// elsewhere in the tree goes through global space.
Matrix Clip::maskMatrix() const {
    if (mask_->parent_ == this) return mask_->matrix();
    if (!mask_->parent_ || mask_->parent_ == parent_) return mask_->matrix().then(matrix().inverted());
    return mask_->globalMatrix().then(globalMatrix().inverted());
}

// Frames

int Clip::currentFrame() const {
    return player_ ? player_->frame() : 1;
}

int Clip::totalFrames() const {
    return symbol_ ? symbol_->frames : 1;
}

void Clip::gotoFrame(int frame) {
    if (player_) player_->show(frame);
}

bool Clip::gotoLabel(std::string_view label) {
    const int frame = frameOfLabel(label);
    if (frame == 0) {
        logError("the clip {} has no label \"{}\"", describe(), label);
        return false;
    }
    gotoFrame(frame);
    return true;
}

const std::vector<FrameLabel>& Clip::labels() const {
    static const std::vector<FrameLabel> none;
    return symbol_ ? symbol_->labels : none;
}

const std::string& Clip::currentFrameLabel() const {
    const auto found = std::ranges::find(labels(), currentFrame(), &FrameLabel::frame);
    return found == labels().end() ? kNoText : found->name;
}

int Clip::frameOfLabel(std::string_view label) const {
    const FrameLabel* found = findByName(labels(), label);
    return found ? found->frame : 0;
}

// Children

Clip* Clip::childAt(int index) const {
    return hasIndex(children_, index) ? children_[index].get() : nullptr;
}

int Clip::childIndex(const Clip* child) const {
    if (!child || child->parent_ != this) return -1;
    // Trying the end first spares removeChildren(), which takes the last child each time, a
    // search. The parent check has already shown that the list is not empty.
    return children_.back() == child ? numChildren() - 1 : indexOf(children_, child);
}

// A direct child whose whole name matches wins, even if that name holds a slash. Otherwise "a/b/c"
// asks the first child named "a" for "b/c". An empty path finds nothing, though unnamed children
// have an empty name.
Clip* Clip::child(std::string_view path) const {
    for (Clip* candidate : children_) {
        if (!path.empty() && candidate->name == path) return candidate;
    }
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const Clip* outer = child(path.substr(0, slash));
    return outer ? outer->child(path.substr(slash + 1)) : nullptr;
}

Clip& Clip::part(std::string_view path) const {
    if (Clip* found = child(path)) return *found;
    logError("the clip {} has no child \"{}\"", describe(), path);
    Clip* standIn = make<Clip>();
    standIn->name = path;
    return *standIn;
}

bool Clip::contains(const Clip* clip) const {
    while (clip && clip != this) clip = clip->parent_;
    return clip != nullptr;
}

Clip* Clip::addChildAt(Clip* child, int index) {
    // Putting a clip inside itself or a descendant would close a loop that contains() and
    // globalMatrix() would climb forever.
    if (!child || child->contains(this)) return child;
    child->removeFromParent();
    // The count is read after the removal. Raising A among A, B and C asks for index 3, which is
    // clamped to 2 and still puts A last.
    children_.insert(children_.begin() + std::clamp(index, 0, numChildren()), child);
    child->parent_ = this;
    return child;
}

void Clip::removeChild(Clip* child) {
    const int index = childIndex(child);
    if (index < 0) return;
    // The list may hold the last reference, so the child is not touched after the erase.
    child->parent_ = nullptr;
    children_.erase(children_.begin() + index);
}

void Clip::removeChildren() {
    while (!children_.empty()) removeChild(children_.back());
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// Bitmaps and text

void Clip::setBitmap(Bitmap* bitmap) {
    bitmap_ = bitmap;
}

const std::string& Clip::text() const {
    return textField_ ? textField_->text : kNoText;
}

void Clip::setText(std::string_view text) {
    // The change is made to a copy because setTextField() compares it with the current field and
    // lays the text out only if they differ.
    TextField field = textField_ ? *textField_ : TextField{};
    field.text = text;
    setTextField(field);
}

void Clip::setTextColor(std::uint32_t rgb) {
    TextField field = textField_ ? *textField_ : TextField{};
    field.color = Color::fromRgb(rgb);
    setTextField(field);
}

void Clip::setTextField(const TextField& field) {
    if (textField_ && *textField_ == field) return;
    textField_ = std::make_unique<TextField>(field);
    drawing_ = layOutText(field).drawing;
}

}  // namespace inkstride
