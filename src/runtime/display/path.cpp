/*
 * Stores an outline as a list of verbs beside a flat list of points and turns it into straight
 * pieces when it has to be measured. The builders append through moveTo, lineTo, curveTo and
 * close, and flattened walks both lists in step: one point for a move or a line, three for a
 * curve, none for a close. A change to one list must therefore be matched in the other, or later
 * points go to the wrong verbs. bounds measures the flattened lines, while identical and hashOf
 * look at the raw bytes of the points.
 */
#include "runtime/display/path.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>

namespace inkstride {
namespace {

// How far along its tangents a cubic's control points lie when it draws a quarter circle.
constexpr double kQuarterCircle = 0.5522847498;
constexpr double kMostPiecesPerCurve = 512;

// The line must already end at the curve's start. The second differences of the control points
// bound how far a chord can stray, and that error shrinks with the square of the number of pieces.
// A bend of 12 at a tolerance of 0.25 gives the root of 36, so 6 pieces.
void addCurve(std::vector<Point>& line, const Point* controls, double tolerance) {
    const Point from = line.back();
    const auto [first, second, to] = std::tuple(controls[0], controls[1], controls[2]);
    const double bend = std::max((from - first * 2 + second).length(), (first - second * 2 + to).length());
    // The cap comes before the conversion to int, so a huge bend cannot overflow it; a straight
    // curve still gets one piece.
    const int pieces = std::max(1, toInt(std::min(std::ceil(std::sqrt(0.75 * bend / tolerance)), kMostPiecesPerCurve)));
    for (int i = 1; i < pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const double u = 1 - t;
        line.push_back(from * (u * u * u) + first * (3 * u * u * t) + second * (3 * u * t * t) + to * (t * t * t));
    }
    line.push_back(to);
}

}  // namespace

Path Path::rectangle(const Rect& rect, double radiusX, double radiusY) {
    const Point corners[] = {
        {rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
    Path path;
    if (radiusX <= 0 || radiusY <= 0) {
        path.add({.points = {std::begin(corners), std::end(corners)}, .closed = true});
        return path;
    }
    // Two corners on one side can at most meet in its middle: a radius of 30 on a width of 40
    // becomes 20.
    radiusX = std::min(radiusX, rect.width / 2);
    radiusY = std::min(radiusY, rect.height / 2);
    const Point sides[] = {{radiusX, 0}, {0, radiusY}, {-radiusX, 0}, {0, -radiusY}};
    path.moveTo(corners[0] + sides[0]);
    // Each round draws one side and the corner at its end. Side 0 stops radiusX short of the
    // second corner, then curves to the point radiusY along the next side.
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        path.lineTo(corners[next] - sides[side]);
        path.curveTo(corners[next] - sides[side] * (1 - kQuarterCircle),
                     corners[next] + sides[next] * (1 - kQuarterCircle), corners[next] + sides[next]);
    }
    path.close();
    return path;
}

Path Path::ellipse(Point centre, double radiusX, double radiusY) {
    const Point spokes[] = {{radiusX, 0}, {0, radiusY}, {-radiusX, 0}, {0, -radiusY}};
    Path path;
    path.moveTo(centre + spokes[0]);
    for (int i = 0; i < 4; ++i) {
        const Point from = spokes[i];
        const Point to = spokes[(i + 1) % 4];
        // The tangent at the end of one spoke runs parallel to the other, so each control point
        // adds a share of the other spoke.
        path.curveTo(centre + from + to * kQuarterCircle, centre + to + from * kQuarterCircle, centre + to);
    }
    path.close();
    return path;
}

void Path::moveTo(Point to) {
    verbs.push_back(Verb::Move);
    points.push_back(to);
}

void Path::lineTo(Point to) {
    verbs.push_back(empty() ? Verb::Move : Verb::Line);
    points.push_back(to);
}

void Path::curveTo(Point first, Point second, Point to) {
    if (empty()) moveTo(first);
    verbs.push_back(Verb::Curve);
    points.insert(points.end(), {first, second, to});
}

void Path::add(const Polyline& line) {
    if (line.points.empty()) return;
    moveTo(line.points.front());
    for (std::size_t i = 1; i < line.points.size(); ++i) lineTo(line.points[i]);
    if (line.closed) close();
}

void Path::transform(const Matrix& matrix) {
    // Moving the control points is enough, because an affine map of a Bézier curve is the curve of
    // its mapped control points.
    for (Point& point : points) point = matrix.apply(point);
}

std::vector<Polyline> Path::flattened(double tolerance) const {
    std::vector<Polyline> lines;
    const Point* next = points.data();
    for (const Verb verb : verbs) {
        if (verb == Verb::Move) {
            lines.push_back({.points = {*next++}});
        } else if (verb == Verb::Close) {
            if (!lines.empty()) lines.back().closed = true;
        } else {
            // Drawing after a close goes on from the first point of the closed line, in a line of
            // its own.
            if (lines.back().closed) lines.push_back({.points = {lines.back().points.front()}});
            if (verb == Verb::Line) {
                lines.back().points.push_back(*next++);
            } else {
                addCurve(lines.back().points, next, tolerance);
                next += 3;
            }
        }
    }
    return lines;
}

Rect Path::bounds() const {
    constexpr double kTolerance = 0.05;
    if (points.empty()) return {};
    Point low = points.front();
    Point high = low;
    // Control points can lie outside the curve that they shape, so the flattened lines are
    // measured instead.
    for (const Polyline& line : flattened(kTolerance)) {
        for (const Point point : line.points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

namespace {

std::string_view bytesOf(const std::vector<Point>& points) {
    return {reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Point)};
}

}  // namespace

bool identical(const Path& one, const Path& other) {
    return one.verbs == other.verbs && bytesOf(one.points) == bytesOf(other.points);
}

std::size_t hashOf(const Path& path) {
    // Only the number of verbs goes in, so paths with equal points but different verbs can
    // collide; identical tells them apart.
    return std::hash<std::string_view>{}(bytesOf(path.points)) ^ path.verbs.size();
}

}  // namespace inkstride
