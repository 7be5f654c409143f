/*
 * Holds the geometry that moving bodies share: differences between angles, offsets along and
 * across the surface a body stands on, and tests against the view. The offsets all build on
 * rotXRand() and rotYRand(), where angle 0 points up and angles grow clockwise. inRange() depends
 * on the camera and view sizes last handed to sendVars().
 */
#include "physics/collision.h"

#include <cmath>

#include "physics/a_plat.h"
#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Deliberately not exact: with these a flat floor measures a small non-zero angle, which is how the air movement
// tells that it has landed on one.
constexpr double kQuarterTurn = 1.57;
constexpr double kHalfTurn = 3.14;

constexpr double kViewMargin = 100;
constexpr double kFallenOutMargin = 600;

// Goes the short way round: 350 and 10 degrees give -20, not 340. Only one full turn is taken off,
// so angles that are several turns apart must be reduced first.
double shortestDifference(double a, double b, double halfTurn) {
    if (std::abs(a - b) > halfTurn) a += a > b ? -2 * halfTurn : 2 * halfTurn;
    return a - b;
}

// A rail without a view has no size, so every comparison with it fails.
double halfView(const std::vector<double>* sizes, int rail) {
    if (!sizes || rail < 0 || rail >= std::ssize(*sizes)) return kNaN;
    return (*sizes)[rail];
}

}  // namespace

collision::collision(int rail) {
    if (rail > kNoRail) onRail = rail;
    setGroundRail();
}

collision::~collision() = default;

bool collision::firstCircleCheck(double px, double py, double /*speed*/) {
    return testOnlyGround(px, py);
}

bool collision::secondCircleCheck(double px, double py, double /*speed*/) {
    return testAllGrounds(px, py);
}

void collision::resetCombo() {
    // A combo of one is dropped without being sent as a score.
    if (combo > 1) Achievements::SendScore("maxCombo", combo);
    combo = 0;
}

double collision::getSpeed(double rl, double ud) {
    return std::sqrt(rl * rl + ud * ud);
}

double collision::nowSpeed() const {
    return getSpeed(moveRL, moveUD);
}

double collision::rotCompare(double a, double b) {
    return shortestDifference(a, b, 180);
}

double collision::angleCompare(double a, double b) {
    return shortestDifference(a, b, kPi);
}

double collision::rotX(double length, double degrees) {
    return rotXRand(length, degrees * quickRadian);
}

double collision::rotY(double length, double degrees) {
    return rotYRand(length, degrees * quickRadian);
}

double collision::rotXRand(double length, double radians) {
    return length * std::sin(radians);
}

double collision::rotYRand(double length, double radians) {
    // Negated because y grows downwards: length 10 at angle 0 gives -10, which is up.
    return -length * std::cos(radians);
}

double collision::RLx(double length) const {
    // On a level surface, with wallAngle 0, this points right, and UDx() with UDy() point down, so
    // the foot lies isTall below the centre.
    return rotXRand(length, wallAngle + kQuarterTurn);
}

double collision::RLy(double length) const {
    return rotYRand(length, wallAngle + kQuarterTurn);
}

double collision::UDx(double length) const {
    return rotXRand(length, wallAngle + kHalfTurn);
}

double collision::UDy(double length) const {
    return rotYRand(length, wallAngle + kHalfTurn);
}

double collision::footX() const {
    return x + UDx(isTall);
}

double collision::footY() const {
    return y + UDy(isTall);
}

void collision::sendVars(double camX, double camY, const std::vector<double>& halfWidths,
                         const std::vector<double>& halfHeights) {
    cameraX = camX;
    cameraY = camY;
    // Only the addresses are kept, so the caller's vectors must outlive every later inRange().
    stageXs = &halfWidths;
    stageYs = &halfHeights;
}

bool collision::inRange() const {
    // On a rail without a view the size is not a number, so the body counts as out of range.
    return std::abs(x - cameraX) < halfView(stageXs, onRail) + isWide + kViewMargin &&
           std::abs(y - cameraY) < halfView(stageYs, onRail) + isTall + kViewMargin;
}

bool collision::fallOffscreen() const {
    return y > Main::cameraY + halfView(&Main::stageYs, onRail) + kFallenOutMargin;
}

double& collision::platSide(int platformID) {
    // Grows the list for a platform not met before, with zero as its side. Growing can move the
    // entries, so do not hold the returned reference across another call. The ID must not be
    // negative.
    if (platformID >= std::ssize(aPlatSides)) aPlatSides.resize(platformID + 1);
    return aPlatSides[platformID];
}

void collision::resetOnPlatSides() {
    aPlatSides.assign(aPlat::PlatArray.size(), 0);
}

}  // namespace inkstride
