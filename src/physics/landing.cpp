// What a landing does to a body: it sticks or bounces, and its impact becomes speed along the surface.

#include <cmath>

#include "audio/sounds.h"
#include "gpu/gpu_effect.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

// An impact becomes either a stick, with the speed into the surface set to 0, or a rebound scaled
// by bounce. landAngleStuff handles any surface angle and needs the contact accepted first,
// because it works from ax, ay, aRL, aUD and wallAngle. cheapLandAngleStuff serves flat tops,
// taking the candidate contact point and the world velocity directly.
constexpr double kDustSpeed = 5;
constexpr double kSteepestStick = 80;            // degrees
constexpr double kGrazing = 0.6108652381980153;  // 35 degrees
constexpr int kHeavyMass = 80;

bool isBig(const collision& body) {
    return body.isWide > 10;
}

void raiseDust(collision& body) {
    if (isBig(body)) {
        body.landPuffs(body.landSpeed * 0.4, body.wallAngle, body.isTall / 35.0);
        return;
    }
    const Point drift = Frame(body.wallAngle).toWorld(0, -3);
    GpuEffect::Spawn("smokePuff", body.wallX, body.wallY, body.wallAngle, 0.25 + randomUnit() * 0.3, drift.x, drift.y,
                     body.onRail);
}

void playThud(const collision& body) {
    if (body.mass > kHeavyMass) {
        Sounds::playSound("Hit", body.x, body.landSpeed * 0.03, body.onRail);
    } else {
        Sounds::playSound("BadStomp", body.x, body.landSpeed * 0.1, body.onRail);
    }
}

void mirrorPenetration(collision& body) {
    // Depth below the resting height is turned into height above it: with isTall 30 and bounce
    // 0.5, ay -26 is 4 deep and becomes -32, 2 above.
    body.ay = -body.bounce * (body.ay + body.isTall) - body.isTall;
}

// A shallow landing loses no speed, which is what lets a jump flow into a run down a slope.
void takeSurfaceSpeed(collision& body) {
    const double heading = -std::atan2(body.moveRL, body.moveUD);
    // The right side is the angle between the motion and the surface. Moving at 10 across and 5
    // down onto a flat floor gives about 27 degrees, under the 35 limit, so fakeRL becomes about
    // 11.2 instead of 10.
    if (kGrazing > kPi / 2 - std::abs(collision::angleCompare(body.wallAngle, heading))) {
        body.fakeRL = body.nowSpeed() * sign(body.aRL);
        body.fakeUD = 0;
    } else {
        body.fakeRL = body.aRL;
        body.fakeUD = body.aUD;
    }
}

void turnVelocityToWorld(collision& body) {
    const Point velocity = Frame(body.wallAngle).toWorld(body.aRL, body.aUD);
    body.moveRL = velocity.x;
    body.moveUD = velocity.y;
}

}  // namespace

bool collision::landAngleStuff() {
    landSpeed = aUD;
    cheatSpeed = moveRL;
    alreadyOnGround = true;
    if (landSpeed > kDustSpeed) raiseDust(*this);

    // Here the body is turned back at full speed, without the loss from bounce, and its position
    // is left as it was.
    if (hitPause > 0 || (dontLand && moveUD < 0)) {
        aUD = -aUD;
        turnVelocityToWorld(*this);
        return false;
    }
    if (Status == "Stomp") return true;

    aUD *= -bounce;
    if (Status == "Roll") rotter = aRL * rotPerc;
    // aUD already holds the rebound, negative when leaving the surface: an impact of 8 with bounce
    // 0.5 gives 4, which sticks if bounceThresh is 5.
    if (-aUD < bounceThresh && std::abs(wallRot) < kSteepestStick) {
        ay = -isTall;
        aUD = 0;
    } else {
        spring = aUD * 0.25;
        mirrorPenetration(*this);
        if (isBig(*this)) playThud(*this);
    }
    // Must come before turnVelocityToWorld, which overwrites the incoming moveRL and moveUD read
    // here.
    takeSurfaceSpeed(*this);

    const Point offset = Frame(wallAngle).toWorld(ax, ay);
    x = wallX + offset.x;
    y = wallY + offset.y;
    turnVelocityToWorld(*this);
    resetCombo();
    return aUD == 0;
}

// For flat tops, whose own vertical speed is wallUD.
bool collision::cheapLandAngleStuff(bool grounded) {
    wallAngle = wallRot = 0;
    wallX = tempWallX;
    wallY = tempWallY;
    fakeRL = cheatSpeed = aRL = moveRL;
    landSpeed = moveUD - wallUD;
    // The rebound is worked out relative to the top and its speed added back: falling at 6 onto a
    // top rising at 2 is an impact of 8, and bounce 0.5 gives -6.
    aUD = -bounce * landSpeed + wallUD;
    if (!grounded && landSpeed > kDustSpeed && isBig(*this)) raiseDust(*this);
    if (Status == "Roll") rotter = aRL * rotPerc;

    if (hitPause > 0) {
        ay = -isTall;
        y = wallY + ay;
        return false;
    }
    const bool sticks = -aUD < bounceThresh;
    if (sticks) {
        ay = -isTall;
        aUD = 0;
    } else {
        mirrorPenetration(*this);
        if (isBig(*this)) Sounds::playSound("BadStomp", x, landSpeed * 0.1, onRail);
    }
    fakeUD = moveUD = aUD;
    y = wallY + ay;
    resetCombo();
    return sticks;
}

}  // namespace inkstride
