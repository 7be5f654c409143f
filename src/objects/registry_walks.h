// Walks over the lists of both object families.
#pragma once

#include <algorithm>
#include <vector>

#include "objects/contact.h"
#include "runtime/core/lists.h"

namespace inkstride {

// Visits the members from the last to the first. The visit may remove members or append new ones, which it does not
// reach.
template <class List, class Visit>
void walkBackwards(List& list, Visit visit) {
    for (int index = countOf(list) - 1; index >= 0; index = std::min(index, countOf(list)) - 1) visit(*list[index]);
}

// Visits the members from the first to the last, those appended meanwhile included.
template <class List, class Visit>
void walkForwards(List& list, Visit visit) {
    for (int index = 0; index < countOf(list); ++index) visit(*list[index]);
}

// The first member that passes the test, or null.
template <class List, class Test>
auto firstWhere(const List& list, Test test) -> decltype(list.front().get()) {
    for (const auto& member : list) {
        if (test(*member)) return member;
    }
    return nullptr;
}

// Refills `near` with the members of `all` that lie within `margin` of their own rail's view, and those that
// `keepAnyway` holds on to wherever they are, keeping their order.
template <class List, class Keep>
void gatherNearCamera(List& near, const List& all, int cameraX, int cameraY, const std::vector<double>& halfWidths,
                      const std::vector<double>& halfHeights, double margin, Keep keepAnyway) {
    near.clear();
    for (const auto& member : all) {
        const int rail = member->onRail;
        if (!hasIndex(halfWidths, rail) || !hasIndex(halfHeights, rail)) continue;
        const RailBox view{1.0 * cameraX, 1.0 * cameraY, halfWidths[rail], halfHeights[rail], rail};
        if (view.overlaps(member->box(), margin) || keepAnyway(*member)) near.push_back(member);
    }
}

template <class List>
void gatherNearCamera(List& near, const List& all, int cameraX, int cameraY, const std::vector<double>& halfWidths,
                      const std::vector<double>& halfHeights, double margin) {
    gatherNearCamera(near, all, cameraX, cameraY, halfWidths, halfHeights, margin, [](const auto&) { return false; });
}

inline RailBox bodyBox(double x, double y, int halfWide, int halfTall, int rail) {
    return {x, y, 1.0 * halfWide, 1.0 * halfTall, rail};
}

// Hands the hero the camera offset of the first member that her predicted box meets; false when it meets none.
template <class List, class Hero>
bool offerLandingOffset(const List& list, const RailBox& predicted, Hero& hero) {
    const auto* met = firstWhere(list, [&](const auto& member) { return predicted.overlaps(member.box()); });
    if (met) hero.predictOffsetY = met->predictOffsetY;
    return met != nullptr;
}

}  // namespace inkstride
