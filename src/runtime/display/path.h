#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/geometry.h"

namespace inkstride {

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// Lines and cubic curves.
struct Path {
    enum class Verb : std::uint8_t { Move, Line, Curve, Close };

    std::vector<Verb> verbs;
    std::vector<Point> points;  // one for a move or a line, three for a curve

    static Path rectangle(const Rect& rect, double radiusX = 0, double radiusY = 0);
    static Path ellipse(Point centre, double radiusX, double radiusY);

    void moveTo(Point to);
    void lineTo(Point to);
    void curveTo(Point first, Point second, Point to);
    void close() { verbs.push_back(Verb::Close); }
    void add(const Polyline& line);

    bool empty() const { return verbs.empty(); }
    void transform(const Matrix& matrix);

    // Straight pieces that stray from the curves by at most `tolerance`.
    std::vector<Polyline> flattened(double tolerance) const;
    Rect bounds() const;
};

// Whether two paths have the same verbs and the very same bits in every point, so that either can stand for the other.
bool identical(const Path& one, const Path& other);
std::size_t hashOf(const Path& path);  // identical paths hash alike

}  // namespace inkstride
