// What a "TriggerBox" can do. An action runs on every contact, that is in every movement sub-step in which a body
// overlaps the box, so its counters count contacts and not ticks. docs/kinds.md lists the parameters.
#pragma once

#include <span>
#include <string_view>

#include "objects/warp_box.h"

namespace inkstride {

class collision;

struct TriggerAction {
    std::string_view name;
    void (*setUp)(WarpBox& box) = nullptr;
    void (*hitChar)(WarpBox& box, const Contact& at, Char& hero) = nullptr;
    void (*hitBaddie)(WarpBox& box, const Contact& at, collision& enemy) = nullptr;
};

const TriggerAction* findTriggerAction(std::string_view name);  // null for an unknown name

std::span<const TriggerAction> cameraActions();
std::span<const TriggerAction> playerActions();
std::span<const TriggerAction> creatureActions();
std::span<const TriggerAction> messageActions();
std::span<const TriggerAction> worldActions();
std::span<const TriggerAction> storyActions();

// A creature that the box released has been removed.
void countCreatureBackIn(WarpBox& box);

inline double halfWidthOf(const WarpBox& box) {
    return box.scaleX * 50;
}

inline double halfHeightOf(const WarpBox& box) {
    return box.scaleY * 50;
}

// The camera depth, before the level's own offset, at which a box `ratio` times the size of the view fills it.
inline double depthToFit(double ratio) {
    return -(ratio * 100 - 100);
}

// Moves the camera's lock point toward a point between (x, y) and the hero. A share of 1 puts it there.
void aimLockAt(const WarpBox& box, Point anchor, const Contact& at, const Char& hero, double share, double depthShare);

}  // namespace inkstride
