// The walls layer: solid shapes met from the side, from above and from below.

#include <cmath>

#include "audio/sounds.h"
#include "physics/collision.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// These checks probe the wall shapes at points around a body and, on contact, step unit by unit to
// the nearest free spot and write the corrected position and speeds back. Side checks report
// through onWall, 1 for a wall on the right and -1 on the left. The ground and head checks leave
// in ay how far the body's centre lies below the surface they found, so it is negative for a
// floor. isWide and isTall work as half extents, and y and moveUD grow downward.
constexpr double kUnwedgeSpeed = 20;  // a slower body between two walls is left where it is
constexpr int kMaxUnwedgePasses = 1000;
constexpr double kLeavingWallSpeed = 10;
constexpr double kLowCeiling = 45;

bool wallBeside(const collision& body, int side, double lookBack) {
    return body.checkForWalls(body.x + (body.isWide + 5) * side, body.y, lookBack, body.isTall - 10);
}

bool isWedged(const collision& body, double lookBack) {
    return wallBeside(body, 1, lookBack) && wallBeside(body, -1, lookBack);
}

// Backs a fast body out the way it came in. False when it stays wedged.
bool unwedge(collision& body, double rl, double lookBack) {
    // Each pass below goes back a tenth of rl, so an rl of 30 is undone 3 units at a time, and
    // stops at the first spot where one side is free.
    if (std::abs(body.moveRL) <= kUnwedgeSpeed) return false;
    for (int pass = 0; pass < kMaxUnwedgePasses; ++pass) {
        body.x += body.RLx(-rl * 0.1);
        body.y += body.RLy(-rl * 0.1);
        if (!isWedged(body, lookBack)) return true;
    }
    return false;
}

bool wallUnderFeet(const collision& body, double height) {
    return body.wallsHitTest(body.x + body.isWide, height) || body.wallsHitTest(body.x, height) ||
           body.wallsHitTest(body.x - body.isWide, height);
}

void showHeadBump(collision& body) {
    // A rolling body only takes its spin from its speed here; the shake and the stomp sound belong
    // to the other branch.
    if (body.Status == "Roll") {
        body.rotter = body.moveRL * body.rotPerc;
    } else if (body.ItIs == "Char" && body.landSpeed > 2) {
        Main::shakeScreen(1, 0, true);
        Sounds::playSound("BadStomp", body.x, body.landSpeed * 0.1, body.onRail);
    }
    if (body.landSpeed > 5 && body.isWide > 10) body.landPuffs(body.landSpeed * 0.4, 3.14, body.isTall / 35.0);
}

}  // namespace

bool collision::CheckWalls(double rl, double dy) {
    bool right = wallBeside(*this, 1, dy);
    bool left = wallBeside(*this, -1, dy);
    if (right && left) {
        if (!unwedge(*this, rl, dy)) return false;
        right = wallBeside(*this, 1, dy);
        left = wallBeside(*this, -1, dy);
    }
    // The body's own speed and that of what carries it are summed. With a right wall and a sum of
    // -12 the body is already leaving, so the wall does not catch it.
    const double worldRL = moveRL + wallRL + platRL + groundRL;
    if (right && worldRL > -kLeavingWallSpeed) onWall = 1;
    if (left && worldRL < kLeavingWallSpeed) onWall = -1;
    // onWall is not cleared in this method, so a side set before the call still counts when
    // neither test sets one.
    if (onWall == 0) return false;

    // tempRL ends as the number of units the body was pushed out.
    for (tempRL = 0; checkForWalls(x + (isWide + 1) * onWall, y, dy, isTall - 5); ++tempRL) x -= onWall;
    // The product is -1 just when the platform's wall and this one are on opposite sides of the
    // body.
    if (onWallPlat * onWall == -1) squish();
    return true;
}

bool collision::CheckBallWalls() {
    onWall = 0;
    for (const int side : {1, -1}) {
        const double probe = x + (isWide + 1) * side;
        if (wallsHitTest(probe, y) && moveRL * side > -5) {
            onWall = side;
            wallX = probe;
        }
    }
    // A wall is noted even while the body drifts away slower than 5, but only movement into it
    // bounces. The false return can therefore leave onWall set.
    if (!(onWall * moveRL > 0)) return false;

    while (wallsHitTest(wallX, y)) wallX -= onWall;
    // How far the leading edge is past the free spot, mirrored by bounce below. With x 100, isWide
    // 10, wallX 105 and bounce 0.5 the depth is 5 and x becomes 92.5.
    const double penetration = x - wallX + isWide * onWall;
    x = wallX - bounce * penetration - isWide * onWall;
    // Taken before the reversal, so fakeRL keeps the incoming speed.
    fakeRL = moveRL;
    moveRL *= -bounce;
    resetCombo();
    return true;
}

bool collision::CheckGroundWalls(bool grounded) {
    const double belowFeet = y + isTall + 5;
    if (moveUD < -5 || !wallUnderFeet(*this, belowFeet)) return false;

    if (!testAll(x - isWide, belowFeet)) {
        onLedge = -1;
    } else {
        onLedge = testAll(x + isWide, belowFeet) ? 0 : 1;
    }
    tempWallX = x;
    tempWallY = belowFeet;
    while (wallUnderFeet(*this, tempWallY)) --tempWallY;
    // With y 100 and isTall 35, a free spot at 133 gives -33 and counts as touching; one at 137
    // gives -37, which only an already grounded body accepts.
    ay = y - tempWallY;
    groundCompY = toInt(ay);

    const bool touchesDown = ay >= -isTall && moveUD >= 0;
    if (!touchesDown && !grounded) return false;
    lastGround = "walls";
    return cheapLandAngleStuff(grounded);
}

bool collision::CheckHeadWalls() {
    if (moveUD > 0) return false;
    const double rightCorner = x + isWide - 2;
    const double leftCorner = x - isWide + 2;
    const double top = y - isTall;
    // Solid at the top but free a little further down means a ceiling. A wall running down beside
    // the body fails the second test. At moveUD -12 that test lies 17 below the top.
    const auto cameFromBelow = [&](double corner) {
        return wallsHitTest(corner, top) && !wallsHitTest(corner, top + std::abs(moveUD) + 5);
    };
    if (!cameFromBelow(rightCorner) && !cameFromBelow(leftCorner)) return false;

    wallX = x;
    wallY = top;
    while (wallsHitTest(rightCorner, wallY) || wallsHitTest(leftCorner, wallY)) ++wallY;
    ay = y - wallY;
    // showHeadBump reads landSpeed, so it has to be set first.
    landSpeed = -moveUD;
    aUD = -bounce * moveUD;
    showHeadBump(*this);

    if (aUD < bounceThresh) {
        ay = isTall;
        aUD = 0;
    } else {
        // The overlap is mirrored: isTall 35, ay 31 and bounce 0.5 give 37, which puts the top 2
        // units below the ceiling. A bounce under bounceThresh rests against it instead.
        ay = -bounce * (ay - isTall) + isTall;
    }
    y = wallY + ay;
    FloatUp = 1;
    moveUD = aUD;
    resetCombo();
    return true;
}

// True only when something solid lies both 45 above and 45 below the centre. The ground probes
// follow the body's own axis, the wall probes run straight up and down at its two sides.
bool collision::CheckHead() const {
    const auto solidAt = [this](double depth) {
        return groundHitTest(x + UDx(depth), y + UDy(depth)) || wallsHitTest(x + isWide, y + depth) ||
               wallsHitTest(x - isWide, y + depth);
    };
    return solidAt(-kLowCeiling) && solidAt(kLowCeiling);
}

}  // namespace inkstride
