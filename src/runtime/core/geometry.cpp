/*
 * Combines rectangles, composes and inverts affine matrices, and brings angles within ±180
 * degrees.
 */
#include "runtime/core/geometry.h"

#include <algorithm>

namespace inkstride {

Rect Rect::united(const Rect& other) const {
    // Skipped so that the position of an empty rectangle does not stretch the result.
    if (other.empty()) return *this;
    if (empty()) return other;
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Rect Rect::intersection(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const Rect shared{left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    // Rectangles that lie apart give a negative width or height here; they get the zero rectangle
    // instead.
    return shared.empty() ? Rect{} : shared;
}

Matrix Matrix::turning(double radians) {
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {cos, sin, -sin, cos, 0, 0};
}

Matrix Matrix::then(const Matrix& next) const {
    // The combined translation is where `next` sends this one's, so it is turned and scaled too.
    const Point origin = next.apply(Point{tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

Matrix Matrix::inverted() const {
    const double det = determinant();
    // isnormal() turns away zero, subnormal, infinite and NaN determinants, which would spoil the
    // divisions below.
    if (!std::isnormal(det)) return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

double Matrix::largestScale() const {
    return std::sqrt(std::max(a * a + b * b, c * c + d * d));
}

Rect Matrix::apply(const Rect& rect) const {
    // The centre maps straight across and the sizes add up as absolute values: with (0, 1, -1, 0)
    // a 4 × 2 box becomes 2 × 4.
    const Point centre = apply(Point{rect.x + rect.width / 2, rect.y + rect.height / 2});
    const double width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const double height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

double Angle::normalised(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    // fmod() keeps the sign: 270 becomes -90, -270 becomes 90, and 540 stays at 180.
    const double within = std::fmod(degrees, 360);
    if (within > 180) return within - 360;
    return within < -180 ? within + 360 : within;
}

}  // namespace inkstride
