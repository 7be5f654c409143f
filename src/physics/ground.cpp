// The ground layer: following it through slopes and loops, and landing on it.

#include <cmath>

#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "physics/collision.h"
#include "physics/frame.h"

namespace inkstride {
namespace {

// CheckThoseGrounds tries the body's own ground rule, then walls, then platforms, and records in
// lastGround which one held. A ground rule measures a candidate surface with getGroundRot, may
// refuse it by its ay, accepts it as the contact and then snaps the body onto it. That order
// matters, because the snap reads the accepted contact point and angle. CheckGroundAir starts from
// the same measurement for a body in the air, but hands the outcome to landAngleStuff.
constexpr int kPassageFloorReach = 20;
constexpr double kSteepLanding = 80;  // degrees

bool groundBelow(const collision& body, double depth) {
    return body.groundHitTest(body.x + body.UDx(depth), body.y + body.UDy(depth));
}

// Under a low ceiling the probe circle would take the ceiling for the ground, so the body first closes on the floor.
void hugFloorOfLowPassage(collision& body) {
    if (!body.CheckHead() || !groundBelow(body, body.isTall + kPassageFloorReach)) return;
    // At most ten steps of 2 units, ending as soon as the floor is within isTall + overReach, the
    // reach of the probe circle. The test above has already found floor within the full 20 units,
    // so a body over a drop is not pulled down.
    for (int moved = 0; moved < kPassageFloorReach; moved += 2) {
        if (groundBelow(body, body.isTall + body.overReach)) return;
        body.x += body.UDx(2);
        body.y += body.UDy(2);
    }
}

void leaveMovingGeometry(collision& body) {
    aPlat::aPlatOnClear(&body);
    aWall::aWallOnClear(&body);
}

void snapOntoSurface(collision& body) {
    // Above the surface is negative, so a body with isTall 30 on a flat floor at 300 ends at y
    // 270. ax is left alone, which keeps the snap from sliding the body along the surface.
    body.ay = -body.isTall;
    const Point offset = Frame(body.wallAngle).toWorld(body.ax, body.ay);
    body.x = body.wallX + offset.x;
    body.y = body.wallY + offset.y;
}

bool runsDownPastVertical(const collision& body) {
    // With y growing downward, moving along a surface of positive angle leads down, so equal signs
    // of fakeRL and wallRot mean descent.
    return body.fakeRL * body.wallRot > 0 && std::abs(body.wallRot) > 90;
}

// A body does not run round the lip of an overhang: it leaves the ground as from a vertical wall.
bool dropsOffOverhang(collision& body) {
    // oldWallRot dates from the last full tick, so only a body that crosses the vertical within
    // one tick is dropped: 80 to 100 degrees is cut back to 90. One that was already past the
    // vertical, as in a loop, runs on.
    if (!runsDownPastVertical(body) || !(std::abs(body.oldWallRot) < 90)) return false;
    const int side = sign(body.wallRot);
    body.wallAngle = side * 1.57;
    body.wallRot = side * 90;
    return true;
}

// The point `along` the surface from the feet and `depth` into it.
Point nearFeet(const collision& body, double along, double depth) {
    return {body.footX() + body.RLx(along) + body.UDx(depth), body.footY() + body.RLy(along) + body.UDy(depth)};
}

bool feetTouchGround(collision& hero) {
    // The probe goes 10 units deep on a flat floor, where friction is 1, and only 2 on a vertical
    // wall.
    const int depth = toInt(2 + hero.friction * 8);
    for (const int along : {0, 2 * hero.isWide, -2 * hero.isWide}) {
        const Point probe = nearFeet(hero, along, depth);
        if (hero.firstCircleCheck(probe.x, probe.y, hero.moveUD)) return true;
    }
    return false;
}

bool supportAt(const collision& hero, double along) {
    const Point probe = nearFeet(hero, along, 10);
    return hero.testAllGrounds(probe.x, probe.y);
}

bool isCoasting(const collision& hero) {
    // Standing still or not steering counts as coasting too, since the product is then 0.
    return hero.wantRL * hero.fakeRL <= 0;
}

bool followWideGround(collision& hero) {
    if (!hero.getGroundRot(true, true)) return false;
    const bool letsGoOfCeiling = isCoasting(hero) && std::abs(hero.fakeRL) < 10 && std::abs(hero.wallRot) > 120;
    // With groundCompY at -30, a surface measured at ay -36 lies 6 units lower than the one
    // already taken and is refused.
    if (letsGoOfCeiling || hero.ay < hero.groundCompY) return false;

    hero.acceptTempWall();
    leaveMovingGeometry(hero);
    snapOntoSurface(hero);
    hero.onLedge = 0;

    // Negative when the surface curls further in the running direction: going right from 95 to 102
    // degrees gives -7, and a descending hero past the vertical then lets go.
    const double turn = collision::rotCompare(hero.oldWallRot, hero.wallRot) * sign(hero.fakeRL);
    if (runsDownPastVertical(hero) && turn < -5) return false;
    return !dropsOffOverhang(hero);
}

// Ground narrower than the hero's stride: a crest, a post.
bool followNarrowGround(collision& hero) {
    if (!supportAt(hero, 0) || !hero.getGroundRot(true, true)) return false;
    hero.acceptTempWall();
    if (isCoasting(hero) && std::abs(hero.wallRot) > 100) return false;
    snapOntoSurface(hero);
    hero.onLedge = 0;
    return true;
}

bool landOnGround(collision& body) {
    body.lastGround = "ground";
    body.onLedge = 0;
    return body.landAngleStuff();
}

}  // namespace

bool collision::CheckThoseGrounds() {
    // The rule for the hero reads lastGround to tell whether he was already on the ground layer,
    // so it must not be overwritten before this call.
    if ((this->*CheckGroundGround)()) {
        lastGround = "ground";
    } else if (CheckGroundWalls(true)) {
        lastGround = "walls";
    } else if (CheckGroundPlatforms(true)) {
        lastGround = "platforms";
    } else {
        lastGround = "nothing";
        return false;
    }
    return true;
}

bool collision::CheckGroundGroundSimple() {
    hugFloorOfLowPassage(*this);
    if (!getGroundRot(true, true) || ay < groundCompY) return false;
    acceptTempWall();
    // Has to be stored before the snap, which replaces ay with -isTall.
    groundCompY = toInt(ay);
    leaveMovingGeometry(*this);
    snapOntoSurface(*this);

    const int heading = sign(fakeRL);
    const double ahead = (isWide + 20) * heading;
    const double below = isWide + 10;
    // A body with isWide 10 running right probes 30 units ahead and 20 below its centre; if
    // nothing is there, onLedge becomes 1. At rest heading is 0, so no ledge is reported.
    onLedge = testAllSimple(x + RLx(ahead) + UDx(below), y + RLy(ahead) + UDy(below)) ? 0 : heading;
    return !dropsOffOverhang(*this);
}

bool collision::CheckGroundGroundChar() {
    hugFloorOfLowPassage(*this);
    if (!feetTouchGround(*this)) return false;

    const double stride = isWide + std::abs(fakeRL);
    groundFootR = supportAt(*this, stride);
    groundFootL = supportAt(*this, -stride);
    if ((groundFootR && groundFootL) || lastGround != "ground") return followWideGround(*this);
    if (!groundFootR && !groundFootL) return followNarrowGround(*this);

    // One foot is over an edge: carry straight on rather than wrap round the corner.
    onLedge = groundFootR ? -1 : 1;
    return true;
}

bool collision::CheckGroundAir() {
    if (!getGroundRot(false, true)) return false;
    acceptTempWall();
    groundCompY = toInt(ay);

    const bool rolling = Status == "Roll";
    if (std::abs(wallRot) < kSteepLanding && !rolling) {
        // With isTall 30 this accepts a body up to one unit short of touching (ay above -31),
        // unless it moves away at speed 1 or more.
        const bool touchesDown = ay > -(isTall + 1) && aUD > -1;
        return (touchesDown || CheckHead()) && landOnGround(*this);
    }
    if (rolling) {
        // A ball takes up its rolling spin while still up to 10 units off the surface, before the
        // contact test below.
        if (ay > -(isTall + 10) && aUD > -5) rotter = Frame(wallAngle).fromWorld(moveRL, moveUD).along * rotPerc;
        groundRL = groundUD = 0;
    }
    if (!(ay > -isTall && aUD > 0)) return false;
    landOnGround(*this);
    return true;
}

}  // namespace inkstride
