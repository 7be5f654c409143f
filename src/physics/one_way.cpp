// The platforms layer, which holds bodies from above only. Its angle is that of the chord between two foot points.

#include <cmath>

#include "physics/collision.h"
#include "physics/frame.h"

namespace inkstride {
namespace {

constexpr double kNearReach = 5;
constexpr double kFarReach = 40;
constexpr double kMaxDescent = 100;  // a foot that finds nothing this far down has missed the surface
constexpr int kFootStep = 5;

// Moves a point onto the top row of the surface that it is in or above, one unit at a time.
bool settle(const collision& body, Point& point) {
    while (body.testAllGrounds(point.x, point.y - 1)) --point.y;
    for (int descent = 0; descent < kMaxDescent; ++descent) {
        if (body.testAllGrounds(point.x, point.y)) return true;
        ++point.y;
    }
    return false;
}

std::optional<Point> footPoint(const collision& body, int side, double height) {
    const double x = body.x + body.isWide * side;
    const std::optional<double> drop = body.findPlatPoint(x, height);
    if (!drop) return std::nullopt;
    return Point{x, height + *drop};
}

// False, leaving the point where it is, at the end of the surface.
bool stepAlong(const collision& body, Point& point, int way) {
    Point next{point.x + kFootStep * way, point.y};
    if (!body.testAllGrounds(next.x, next.y + 20) || !settle(body, next)) return false;
    point = next;
    return true;
}

void cacheFeet(collision& body, Point left, Point right) {
    body.platCacheX1 = left.x;
    body.platCacheY1 = left.y;
    body.platCacheX2 = right.x;
    body.platCacheY2 = right.y;
}

bool measureBothFeet(collision& body, double leftHeight, double rightHeight) {
    const std::optional<Point> left = footPoint(body, -1, leftHeight);
    const std::optional<Point> right = footPoint(body, 1, rightHeight);
    if (!left || !right) return false;
    cacheFeet(body, *left, *right);
    return true;
}

// With one foot past the end, the chord runs from the end inward for as much of the body's width as there is.
bool measureAtLedge(collision& body) {
    const int outward = body.onLedge;
    const std::optional<Point> supported = footPoint(body, -outward, body.y + body.isTall);
    if (!supported) return false;

    int budget = 2 * body.isWide;
    Point outer = *supported;
    while (budget > 0) {
        budget -= kFootStep;
        if (!stepAlong(body, outer, outward)) break;
    }
    Point inner = *supported;
    for (int walked = 0; walked < budget; walked += kFootStep) {
        if (!stepAlong(body, inner, -outward)) break;
    }
    cacheFeet(body, outward > 0 ? inner : outer, outward > 0 ? outer : inner);
    if (budget == 0) body.onLedge = 0;
    return true;
}

bool measureFeet(collision& body, bool staying) {
    const double leftHeight = staying ? body.platCacheY1 : body.y + body.isTall;
    const double rightHeight = staying ? body.platCacheY2 : body.y + body.isTall;
    const bool left = body.groundPlatsAll(body.x, leftHeight, -body.isWide);
    const bool right = body.groundPlatsAll(body.x, rightHeight, body.isWide);
    if (!left && !right) return false;

    body.onLedge = left - right;
    if (body.onLedge == 0) return measureBothFeet(body, leftHeight, rightHeight);
    return staying || measureAtLedge(body);
}

void measureChord(collision& body) {
    const double slant = std::atan2(body.platCacheX2 - body.platCacheX1, body.platCacheY2 - body.platCacheY1);
    body.tempWallRot = -slant / quickRadian + 90;
    body.tempWallAngle = body.tempWallRot * quickRadian;
    body.tempWallX = (body.platCacheX1 + body.platCacheX2) / 2;
    body.tempWallY = (body.platCacheY1 + body.platCacheY2) / 2;
    body.measureAgainstTempWall();
}

// The feet must have crossed the surface within about the last two ticks.
bool cameFromAbove(const collision& body) {
    const double penetration = body.isTall + body.ay;
    return penetration > 0 && body.aUD > -0.5 && penetration < 2 * body.aUD + 2;
}

}  // namespace

bool collision::CheckGroundPlatforms(bool grounded) {
    if (!engageGroundPlatforms() || !measureFeet(*this, grounded && lastGround == "platforms")) return false;
    measureChord(*this);
    if (ay < groundCompY || !(grounded || cameFromAbove(*this))) return false;
    lastGround = "platforms";
    acceptTempWall();
    landAngleStuff();
    return true;
}

bool collision::engageGroundPlatforms() const {
    const auto underFeet = [this](double depth) {
        return platformsHitTest(x - isWide, y + isTall + depth) || platformsHitTest(x + isWide, y + isTall + depth);
    };
    return underFeet(kNearReach) || (lastGround != "walls" && underFeet(kFarReach));
}

bool collision::groundPlatsAll(double px, double py, double footOffset) const {
    const double foot = px + footOffset;
    return platformsHitTest(foot, py + kNearReach) || platformsHitTest(foot, py + kFarReach) ||
           wallsHitTest(foot, py + 20) || groundHitTest(px + RLx(footOffset), py + RLy(footOffset) + 20);
}

std::optional<double> collision::findPlatPoint(double px, double py) const {
    const auto solid = [&](int offset) { return testAllGrounds(px, py + offset); };
    int offset = 0;
    while (solid(offset - kFootStep)) offset -= kFootStep;
    while (solid(offset - 1)) --offset;
    while (!solid(offset + kFootStep)) {
        offset += kFootStep;
        if (offset > kMaxDescent) return std::nullopt;
    }
    while (!solid(offset)) ++offset;
    return offset;
}

}  // namespace inkstride
