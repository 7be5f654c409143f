// What a platform does to a body that has met it: a landing on its face, or a touch of an upright one as a wall.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "physics/a_plat.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "player/char.h"

namespace inkstride {
namespace {

// Settles a body that has met a platform, working in the platform's frame with the ax, ay, aRL,
// aUD and wasSide left by the contact test. A landing takes the surface's speed, asks whether the
// body may ride, then sticks or bounces it, places it and turns its speed back to world axes. A
// wall touch presses the body to the face first, then rebounds it or lets it cling. Both store a
// held side memory, so the next test finds the body outside again.
constexpr double kHeldMemory = 50;  // keeps a body that is on the platform on its side of it
// Caps bumpers as well as ordinary bounces; negative points to the top side.
constexpr double kFastestRebound = -40;
constexpr double kSteepestCentringBar = kPi / 12;

void offerHang(collision& body) {
    body.rotation = body.wallRot;
    body.rotter = 0;
    body.canStatus = "Hang";
}

}  // namespace

bool aPlat::landOnPlat(collision* body, bool grounded) {
    // A waiting platform starts when a body taller than this comes down on it from the air;
    // smaller ones do not set it off.
    if (Wait && !grounded && body->isTall > 10) {
        startMotion();
        CharsOn.emplace_back(body);
    }
    // Must precede the rotLand calls below, which read the side from it.
    body->platSide(ID) = wasSide * kHeldMemory;
    // With isWide 100, a body isWide of 15 and ax -90, the end is 10 away, so onLedge is -1.
    body->onLedge = std::abs(isWide - std::abs(ax)) < body->isWide ? sign(ax) : 0;
    // Sets platUD, which landSpeed needs on the next line.
    takeSurfaceVelocity(body, grounded);
    // The closing speed, positive from either side: from above, aUD 12 on a surface moving at 2
    // gives 10.
    body->landSpeed = (aUD - platUD) * -wasSide;
    if (forceStill) body->Still = body->platformHeld = true;
    if (!offerRide(body)) return false;

    const Frame frame(rotAngle);
    const Point contact = Point{x, y} + frame.toWorld(ax, 0);
    body->wallX = contact.x;
    body->wallY = contact.y;
    // Before stickOrBounce, which replaces the aUD that the puffs are sized by.
    if (!grounded && body->landSpeed > 5 && body->isWide > 10 && Property != "Hang") {
        body->landPuffs(aUD * -wasSide * 0.4, wasSide > 0 ? rotAngle + kPi : rotAngle, body->isTall / 25.0,
                        toInt(-platUD * wasSide));
    }
    stickOrBounce(body, grounded);

    const Point place = contact + frame.toWorld(0, ay);
    body->moveTo(place.x, place.y);
    // During a hit pause the body is placed, but its speed is left as it was.
    return body->hitPause > 0 ? grounded : handOverVelocity(body);
}

void aPlat::takeSurfaceVelocity(collision* body, bool grounded) {
    if (Status == "Mushy") {
        // The sagging motion reads its riders' platUD as momentum, so the fall speed stored here
        // pushes the ends down.
        if (!grounded) body->platUD = aUD;
    } else if (Status == "Spin") {
        // The speed of a turning platform grows with the distance from its centre: 0.02 at ax 50
        // gives 1, and at -50 gives -1.
        platUD = rotAccel * ax;
    } else if (Status == "catFall") {
        ax = aRL = 0;
        platUD = moveUD;
        offerHang(*body);
    } else {
        const Framed velocity = Frame(rotAngle).fromWorld(moveRL, moveUD);
        platRL = velocity.along;
        platUD = velocity.into;
    }
}

// False when the body passes through instead: a bar holds only a hero who wants to be held.
bool aPlat::offerRide(collision* body) {
    if (Property == "Grind") body->canStatus = "Grind";
    if (Property != "Hang") return true;

    const auto* hero = dynamic_cast<const Char*>(body);
    if (!hero) return false;
    if ((hero->DownIsDown() && !forceStill) || hero->Status == "Hurt") {
        body->y += 2;
        // Replaces the held memory with the true distance. Inside the band it no longer counts as
        // a crossing of a one-sided bar, so the hero drops through.
        body->platSide(ID) = ay;
        return false;
    }
    if (isShortBar(body) && std::abs(rotAngle) <= kSteepestCentringBar) {
        // landOnPlat builds the contact point from ax afterwards, so this puts the hero at the
        // middle of the bar.
        ax = 0;
        body->onLedge = sign(aRL);
    }
    offerHang(*body);
    return true;
}

void aPlat::stickOrBounce(collision* body, bool grounded) {
    const double rebound = -body->bounce * dampen;
    // Half a unit clear of the band, on the body's own side: -35.5 for heights of 25 and 10.
    const double resting = (isTall + body->isTall + 0.5) * wasSide;
    // Reflects the speed relative to the moving surface. With aUD 12, platUD 2 and rebound -0.5,
    // it becomes 10 * -0.5 + 2 = -3.
    aUD = std::max(bumper > 0 ? -bumper : (aUD - platUD) * rebound + platUD, kFastestRebound);
    body->resetCombo();

    if (!((aUD * wasSide < body->bounceThresh || grounded) && rotLand(body))) {
        // Mirrors the depth too: ay -30 with resting -35.5 and rebound -0.5 gives -38.25.
        ay = (ay - resting) * rebound + resting;
        playThud(body);
        return;
    }
    ay = resting;
    // A grind rail takes its rider again on every landing, but she gives up her share of its speed only as she
    // boards: given up on every landing, it would mount without bound on a rail that moves.
    const bool boards = body->aPlatOn != this;
    // A rolling body comes to rest on the surface without becoming a rider, except on a grind
    // rail.
    if ((boards && body->Status != "Roll") || Property == "Grind") {
        takeRider(body);
        if (boards) aRL -= platRL / 2;
    }
    body->fakeRL = aRL * -wasSide;
    body->fakeUD = aUD = 0;
}

// True when the body is left standing on the platform.
bool aPlat::handOverVelocity(collision* body) {
    if (body->Status == "Roll") body->rotter = (aRL - platRL) * body->rotPerc;
    // Keeps the old speed, so it must come before moveRL is overwritten.
    body->cheatSpeed = body->moveRL;
    const Point velocity = Frame(rotAngle).toWorld(aRL, aUD);
    body->moveRL = velocity.x;
    body->moveUD = velocity.y;

    if (!rotLand(body)) {
        // On a slope too steep to stand on, the speed is measured along the surface last stood on,
        // as wallAngle is not updated yet.
        body->fakeRL = Frame(body->wallAngle).fromWorld(velocity.x, velocity.y).along;
        body->fakeUD = 0;
        return false;
    }
    body->wallAngle = rotAngle;
    body->wallRot = rotAngle / quickRadian;
    // On a sagging platform the rider's platUD belongs to the motion, and writing it here would
    // lose the landing's impact.
    if (Status != "Mushy") {
        body->platRL = platRL * -wasSide;
        body->platUD = platUD * -wasSide;
    }
    body->fakeRL = aRL * -wasSide;
    body->fakeUD = aUD * -wasSide;
    body->lastGround = "aPlat";
    body->platGround = true;
    return true;
}

// True when the body clings to the platform.
bool aPlat::wallOnPlat(collision* body, bool grounded) {
    // The body is placed first; the rebound below changes its speed but not its position.
    pressAgainstFace(body);
    takeSurfaceVelocity(body, grounded);
    if (std::abs(body->moveRL) > 5) showWallImpact(body);
    body->landSpeed = body->moveRL;
    body->resetCombo();
    if (!canWallJump && !grounded) body->onWallPlat = 0;

    const bool clings = !grounded && body->canWallHang();
    // The platform's speed across its face, turned to world left and right for an upright
    // platform.
    const double sideways = platUD * -sign(rotAngle);
    // Rebounds relative to the wall: 12 against a wall moving at 2 with half bounce gives -3, and
    // without bounce gives 2, the wall's own speed.
    body->moveRL = (body->moveRL - sideways) * (-body->bounce * dampen) + sideways;
    if (!clings) {
        body->platRL = 0;
        body->fakeRL = std::cos(body->wallRot * quickRadian) * body->moveRL;
        return false;
    }
    if (body->aPlatOn != this) {
        takeRider(body);
        // Clinging sets off a waiting platform, as landing does.
        if (Wait) startMotion();
    }
    body->platRL = sideways;
    body->platUD = platRL * sign(rotAngle);
    body->fakeRL = body->moveRL;
    const bool slidesOverTop = ax * rotAngle + body->moveUD < -(isWide + body->isTall);
    if (slidesOverTop) body->moveUD -= body->moveUD * 0.4 * framin;
    return true;
}

void aPlat::pressAgainstFace(collision* body) {
    const Frame frame(rotAngle);
    // Measured from the face, not the centre line, and one unit clear of it. With widths of 15 and
    // 10 the body ends 26 from the line, just past its band of 25.
    ay = (body->isWide + 1) * wasSide;
    const Point contact = Point{x, y} + frame.toWorld(ax, isTall * wasSide);
    const Point place = contact + frame.toWorld(0, ay);
    body->wallX = contact.x;
    body->wallY = contact.y;
    body->moveTo(place.x, place.y);
    body->platSide(ID) = wasSide * kHeldMemory;
    body->platWall = true;
}

void aPlat::showWallImpact(collision* body) const {
    const double speed = std::abs(body->moveRL);
    if (wasSide < 0) {
        body->landPuffs(5 + speed * 0.2, rotAngle, 0.5 + speed * 0.02);
    } else {
        body->landPuffs(-aUD * 0.4, rotAngle + kPi, 0.5 + speed * 0.02);
    }
    if (body->bounce > 0) Sounds::playSound("BadStomp", body->x, speed * 0.03, body->onRail);
}

void aPlat::playThud(const collision* body) {
    // Needs landSpeed from the caller, and bodies this narrow or narrower land silently.
    if (body->isWide > 10) Sounds::playSound("BadStomp", body->x, body->landSpeed * 0.1, body->onRail);
}

}  // namespace inkstride
