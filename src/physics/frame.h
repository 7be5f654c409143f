#pragma once

#include <cmath>

#include "runtime/core/geometry.h"

namespace inkstride {

// A vector in a Frame.
struct Framed {
    double along = 0;
    double into = 0;  // negative is away from the surface
};

// The axes of a surface: one along it and one into it. A flat floor has angle 0, and angles grow clockwise.
class Frame {
public:
    explicit Frame(double radians) : cos_(std::cos(radians)), sin_(std::sin(radians)) {}

    Framed fromWorld(double x, double y) const { return {cos_ * x + sin_ * y, cos_ * y - sin_ * x}; }
    Point toWorld(double along, double into) const { return {cos_ * along - sin_ * into, cos_ * into + sin_ * along}; }

private:
    double cos_;
    double sin_;
};

}  // namespace inkstride
