#pragma once

#include <cmath>

namespace inkstride {

// A body that touches an object: its centre after the current movement sub-step, and its velocity.
struct Contact {
    double x = 0;
    double y = 0;
    double moveRL = 0;
    double moveUD = 0;
};

// An axis-aligned box on one rail, by its centre and half sizes.
struct RailBox {
    double x = 0;
    double y = 0;
    double isWide = 0;
    double isTall = 0;
    int onRail = 0;

    bool overlaps(const RailBox& other, double margin = 0) const {
        return onRail == other.onRail && std::abs(x - other.x) < isWide + other.isWide + margin &&
               std::abs(y - other.y) < isTall + other.isTall + margin;
    }
};

// Whether a move from `before` to `after` passes over the line. A body exactly on it has not crossed.
inline bool crossesLine(double line, double before, double after) {
    return (before - line) * (after - line) < 0;
}

// Bodies touch objects a little before their boxes meet.
inline constexpr double kContactMargin = 10;

}  // namespace inkstride
