/*
 * Puts a symbol's children on a clip and takes them off again as the frame changes. For each slot,
 * show compares the span that holds the frame with the one in placed_; when they differ, leave
 * drops the old child and enter makes a new one. update then applies the pose and moves the
 * playhead. Children that code has moved to another parent are left alone.
 */
#include "runtime/display/timeline_player.h"

#include <algorithm>

#include "runtime/core/lists.h"
#include "runtime/display/drawing.h"

namespace inkstride {
namespace {

constexpr Pose kRestPose;

// A value that no longer reads as the last pose left it was changed by code, and its bit then
// keeps the timeline off it for as long as the child stays placed. If x was set to 10 and now
// reads 12, it remains 12.
void animate(Clip& child, const Pose& from, const Pose& to, unsigned& setByCode) {
    unsigned bit = 1;
    const auto follow = [&]<class Field, class Kept>(Field& field, const Kept& was, const Kept& becomes) {
        // The old value passes through the field's own type, so that a conversion on storing is
        // not mistaken for a change by code.
        Field expected{};
        expected = was;
        if (!(field == expected)) setByCode |= bit;
        if ((setByCode & bit) == 0) field = becomes;
        bit <<= 1;
    };
    follow(child.x, from.x, to.x);
    follow(child.y, from.y, to.y);
    follow(child.scaleX, from.scaleX, to.scaleX);
    follow(child.scaleY, from.scaleY, to.scaleY);
    follow(child.rotation, from.rotation, to.rotation);
    follow(child.skew, from.skew, to.skew);
    follow(child.alpha, from.alpha, to.alpha);
    follow(child.colorTransform, from.color, to.color);
}

void confine(Clip& clip, const Path& outline) {
    auto shape = std::make_shared<Drawing>();
    shape->fill(outline, Color{});
    Clip* mask = clip.addChild(make<Clip>());
    mask->setDrawing(std::move(shape));
    clip.setMask(mask);
}

}  // namespace

TimelinePlayer::TimelinePlayer(Clip& clip, const Symbol& symbol)
    : clip_(clip), symbol_(symbol), placed_(symbol.slots.size()) {}

void TimelinePlayer::show(int frame) {
    frame = std::clamp(frame, 1, symbol_.frames);
    if (frame == frame_) return;
    frame_ = frame;
    if (symbol_.drawings.size() > 1) clip_.drawing_ = symbol_.drawings[frame - 1];
    if (symbol_.text) clip_.setText(symbol_.textAt(frame).text);

    for (int i = 0; i < countOf(placed_); ++i) {
        const int spanStart = symbol_.slots[i].spanStart(frame);
        // With spans 1 to 5 and 8 to 12, going from frame 2 to 4 keeps the child, but going from 5
        // to 8 makes a new one.
        if (spanStart != placed_[i].spanStart) {
            leave(placed_[i]);
            if (spanStart != 0) enter(i, spanStart);
        }
        update(symbol_.slots[i], placed_[i]);
    }
    // Masks wait for a second pass, because the sibling named may sit in a later slot.
    for (int i = 0; i < countOf(placed_); ++i) {
        const std::string& maskName = symbol_.slots[i].maskName;
        if (!maskName.empty() && placed_[i].child) placed_[i].child->setMask(clip_.child(maskName));
    }
}

void TimelinePlayer::removeOwnChildren() {
    for (Placed& placed : placed_) leave(placed);
}

// Code may have taken the child elsewhere, and then it is no longer the timeline's.
Clip* TimelinePlayer::ownChild(const Placed& placed) const {
    Clip* child = placed.child;
    return child && child->parent() == &clip_ ? child : nullptr;
}

void TimelinePlayer::enter(int slotIndex, int spanStart) {
    const Slot& slot = symbol_.slots[slotIndex];
    Clip* child = make<Clip>(slot.symbol);
    child->name = slot.name;
    child->props = slot.props;
    child->visible = slot.visible;
    child->filters = slot.filters;
    if (slot.playhead == Slot::Playhead::Own) child->gotoFrame(slot.startFrame);
    if (slot.inside) confine(*child, *slot.inside);

    Clip* behind = nullptr;
    for (int i = slotIndex - 1; i >= 0 && !behind; --i) behind = ownChild(placed_[i]);
    clip_.addChildAt(child, clip_.childIndex(behind) + 1);
    placed_[slotIndex] = {.child = child, .spanStart = spanStart, .pose = &kRestPose};
}

void TimelinePlayer::leave(Placed& placed) {
    clip_.removeChild(ownChild(placed));
    placed = {};
}

void TimelinePlayer::update(const Slot& slot, Placed& placed) {
    Clip* child = ownChild(placed);
    if (!child) return;
    const Pose& pose = slot.poseAt(frame_);
    // Poses are compared by address, so a slot with one pose for all frames is animated only once
    // after entering.
    if (&pose != placed.pose) animate(*child, *placed.pose, pose, placed.setByCode);
    placed.pose = &pose;

    if (slot.playhead == Slot::Playhead::Shared) child->gotoFrame(frame_);
    if (slot.playhead == Slot::Playhead::Looping) {
        // For a span from 5, a start frame of 2 and a child of 4 frames, frame 7 shows 4 and frame
        // 8 wraps round to 1.
        child->gotoFrame((frame_ - placed.spanStart + slot.startFrame - 1) % child->totalFrames() + 1);
    }
}

}  // namespace inkstride
