#pragma once

#include <cmath>

#include "runtime/core/numbers.h"

namespace inkstride {

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::sqrt(x * x + y * y); }
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return !(width > 0 && height > 0); }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool intersects(const Rect& other) const { return !intersection(other).empty(); }
    Rect grown(double margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    Rect united(const Rect& other) const;  // an empty rectangle adds nothing
    Rect intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Matrix turning(double radians);

    // `next` is applied after this one: scaling(2, 2).then(translation(5, 0)).
    Matrix then(const Matrix& next) const;
    Matrix inverted() const;  // all zero when there is no inverse
    double determinant() const { return a * d - b * c; }
    double largestScale() const;  // how far the more stretched axis is stretched

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& rect) const;  // the box around the mapped corners
    bool operator==(const Matrix&) const = default;
};

// A rotation in degrees that keeps itself within ±180. It reads and is written like a double.
class Angle {
public:
    Angle() = default;
    Angle& operator=(double degrees) {
        degrees_ = std::abs(degrees) <= 180 ? degrees : normalised(degrees);
        return *this;
    }
    Angle& operator+=(double degrees) { return *this = degrees_ + degrees; }
    Angle& operator-=(double degrees) { return *this = degrees_ - degrees; }
    Angle& operator*=(double factor) { return *this = degrees_ * factor; }
    Angle& operator/=(double divisor) { return *this = degrees_ / divisor; }
    operator double() const { return degrees_; }
    double degrees() const { return degrees_; }
    double radians() const { return degrees_ * kRadiansPerDegree; }

private:
    static double normalised(double degrees);  // 0 for NaN and infinities

    double degrees_ = 0;
};

}  // namespace inkstride
