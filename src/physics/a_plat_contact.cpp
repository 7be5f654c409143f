// Whether a body meets a platform. Each body remembers how far from each platform's line it was at its last test;
// a contact is a change from outside the platform's band to inside it.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "physics/a_plat.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Compares where a body is now with the distance from each platform kept in its platSide, and
// turns a crossing into a Contact. PlatCollision walks the platforms on the body's rail;
// collideThePlat turns the body's place and speed into the platform's frame, and the wall or floor
// test judges them. The results stay in the platform's own ax, ay, aRL, aUD and wasSide, where
// react and the landing code read them, so a contact must be answered before the next body is
// tested. On a level platform negative ay is above.
constexpr double kTestedDistance = 200;  // across the platform
constexpr double kClearOfBand = 100;     // a side memory that is plainly outside
// 60 degrees from level; doubled, it gives the 120 degrees past which an underside faces up enough
// to stand on.
constexpr double kSteepestStand = kPi / 3;
constexpr double kSpikeThrow = 30;

// Where a body that is now at `offset` inside a disc came through its rim.
Point entryPoint(Point offset, Point velocity, double radius) {
    const double speed = velocity.length();
    // A still body has no path to step back along: the division would be by zero and the loop
    // would not end.
    if (!(speed > 0)) return offset;
    // One unit long, so the point returned lies at most about one unit outside the rim.
    const Point stepBack{velocity.x / speed, velocity.y / speed};
    while (offset.length() < radius) offset = offset - stepBack;
    return offset;
}

}  // namespace

// True when at least one platform holds the body. The walk goes on after a hold, so a later
// platform can still take the body over if react lets it.
bool aPlat::PlatCollision(double px, double py, double rl, double ud, collision* body, bool grounded) {
    bool held = false;
    for (auto i = std::ssize(PlatArray) - 1; i >= 0; --i) {
        aPlat* platform = PlatArray[i];
        if (platform->onRail != body->onRail) continue;
        const Contact contact = platform->collideThePlat(px, py, rl, ud, body, grounded);
        if (contact == Contact::nothing) {
            // Written only without a contact. After one, the landing code sets the memory itself,
            // because the plain ay could lie inside the band and hide the next crossing.
            body->platSide(platform->ID) = platform->ay;
        } else if (platform->react(contact, body, grounded)) {
            held = true;
        }
    }
    if (held) body->groundCompY = toInt(body->ay);
    return held;
}

aPlat::Contact aPlat::collideThePlat(double px, double py, double rl, double ud, collision* body, bool grounded) {
    const Frame frame(rotAngle);
    const Framed position = frame.fromWorld(px - x, py - y);
    // Set before the early return below, so the memory keeps following a body that this platform
    // ignores, and no crossing is seen when it stops ignoring it.
    ax = position.along;
    ay = position.into;
    if ((onlyChar && body->ItIs != "Char") || (onlySnailShell && body->ItIs != "SnailShell") || downTime > 0) {
        return Contact::nothing;
    }
    const Framed velocity = frame.fromWorld(rl, ud);
    aRL = velocity.along;
    aUD = velocity.into;
    // Must be known before the tests and react, which use it to measure distances as positive on
    // the body's own side.
    wasSide = sideOf(body->platSide(ID), ay);
    return isUpright() && !body->isABall ? collideAsWall(body, grounded) : collideAsFloor(px, rl, ud, body, grounded);
}

// Here the body's height runs along the platform and its width across it.
aPlat::Contact aPlat::collideAsWall(collision* body, bool grounded) {
    const double length = body->isTall + isWide;
    const double band = body->isWide + isTall;
    // Spikes need no crossing: a living body that overlaps them by the margins is hurt, whichever
    // side it came from.
    if (body->health > 0 && Property == "Spikes") {
        return std::abs(ax) < length - 10 && std::abs(ay) < band - 20 ? Contact::wallLand : Contact::nothing;
    }
    // As such a floor lets a still body fall through it, such a wall lets one walk through it.
    if (body->Still && Property == "blockUnlessStill") return Contact::nothing;
    const double memory = body->platSide(ID);
    // A body that was already inside the band is let be, as is one from the far side of a
    // one-sided wall.
    if (!(std::abs(ax) < length) || std::abs(memory) < band || (wasSide > 0 && !doubleSided)) return Contact::nothing;

    if (std::abs(ay) < body->isWide + 5) body->onWallPlat = sign(rotAngle) * wasSide;
    // A body already on this wall stays in contact without a crossing. For others, with band 25,
    // wasSide -1 and memory -40, an ay of -24 gives (24 - 26) * (40 - 25) = -30, a contact, while
    // -27 gives 15, none.
    if (body->aPlatOn == this || (ay * wasSide - band - 1) * (memory * wasSide - band) < 0) return Contact::wallLand;
    if (!canWallJump && !grounded) body->onWallPlat = 0;
    return Contact::nothing;
}

aPlat::Contact aPlat::collideAsFloor(double px, double rl, double ud, collision* body, bool grounded) {
    const double length = body->isWide + isWide;
    const double band = body->isTall + isTall;
    if (body->health > 0 && Property == "Spikes") {
        return std::abs(ax) < length - 20 && std::abs(ay) < band - 20 ? Contact::otherLand : Contact::nothing;
    }
    // A ball can also meet the round ends, which reach isTall past the flat part.
    const double roundedEnd = body->isABall && doubleSided ? isTall : 0;
    if (!(std::abs(ax) < length + roundedEnd && std::abs(ay) < kTestedDistance)) return Contact::nothing;

    double& memory = body->platSide(ID);
    if (std::abs(ay) < body->isTall + body->overReach) {
        body->almostPlat = true;
        // A body that ducks in the air within reach is taken as standing here at once. Only this
        // call's copy of grounded changes; react still gets the caller's value.
        if (!grounded && body->gotoBuffer == "Duck") {
            grounded = true;
            body->aPlatOn = this;
            memory = wasSide * kClearOfBand;
        }
    }
    const bool overBar = aUD > -12 && ay > -4 * body->isTall && ay < -body->isTall;
    // Snaps a body to a short bar when this step carried it over the middle. With a level bar at
    // 100, px 106 and a step of 8, ax is 6 and the former offset -2, so the product is negative.
    if (overBar && isShortBar(body) && ax * (px - rl * framin - x) <= 0) body->x = x;

    if (memory == 0) return Contact::nothing;  // the first test only learns the side
    // Keeps a standing body in contact from step to step, since at rest it makes no crossing.
    if (grounded && body->aPlatOn == this && rotLand(body) && body->almostPlat) return Contact::groundLand;
    // A one-sided platform lets bodies rise through it, and does not catch one that was still
    // partly inside.
    if (!doubleSided && (wasSide > 0 || std::abs(memory) <= band)) return Contact::nothing;
    // The former distance is judged with wasTall, the present one with isTall. With both 25, a
    // platform isTall of 10 and memory -40, an ay of -30 gives (30 - 35) * (40 - 35) = -25, a
    // contact. The small tolerance lets a body exactly on the edge count too.
    if ((ay * wasSide - band) * (memory * wasSide - body->wasTall - isTall) < 0.001) {
        return enterBand(rl, ud, body, grounded);
    }
    if (doubleSided && std::abs(ay) <= band && checkCorner(body, rl, ud) == Contact::cornerLand) {
        return Contact::cornerLand;
    }
    return Contact::nothing;
}

aPlat::Contact aPlat::enterBand(double rl, double ud, collision* body, bool grounded) {
    // Past the flat part a ball is judged against the end disc first; normalLand sends it back to
    // the ordinary landing.
    if (body->isABall && std::abs(ax) > isWide) {
        if (const Contact end = checkCorner(body, rl, ud); end != Contact::normalLand) return end;
    }
    if (body->Still && Property == "blockUnlessStill") return Contact::nothing;
    if (Property == "LoopAssist") return grounded ? Contact::groundLand : Contact::nothing;
    return grounded && rotLand(body) ? Contact::groundLand : Contact::otherLand;
}

// Each end is a disc of radius isTall. A ball that meets its outer half is bounced off it here and now.
aPlat::Contact aPlat::checkCorner(collision* body, double rl, double ud) {
    const int end = sign(ax);
    const Point tip = Point{x, y} + Frame(rotAngle).toWorld(end * isWide, 0);
    body->wallX = tip.x;
    body->wallY = tip.y;
    const Point offset = Point{body->x, body->y} - tip;
    const double radius = isTall + body->isTall;
    if (!(offset.length() < radius)) return Contact::nothing;

    const Point entry = entryPoint(offset, {rl, ud}, radius);
    // The angle of the outward direction, clockwise from straight up: an entry right above the tip
    // gives 0, one to its right pi / 2.
    const double surfaceAngle = std::atan2(entry.x, -entry.y);
    // On a level platform's right end, an entry at (-5, -30) gives about -0.17, more than a
    // quarter turn from pi / 2, so the flat face takes it. One at (10, -30) gives 0.32 and is a
    // corner.
    if (end != 0 && std::abs(rotAngle + end * kPi / 2 - surfaceAngle) > kPi / 2) return Contact::normalLand;

    const Frame surface(surfaceAngle);
    const Framed position = surface.fromWorld(offset.x, offset.y);
    const Framed velocity = surface.fromWorld(rl, ud);
    const double rebound = -body->bounce * dampen;
    ax = position.along;
    // Mirrors the depth inside the disc to the outside, scaled by the rebound. With radius 35,
    // into -30 and rebound -0.5, it becomes 5 * -0.5 - 35 = -37.5.
    ay = (position.into + radius) * rebound - radius;
    body->fakeRL = aRL = velocity.along;
    // Must be set before playThud, which takes its volume from it.
    body->landSpeed = velocity.into;
    aUD = velocity.into * rebound;

    const Point place = tip + surface.toWorld(ax, ay);
    const Point leaving = surface.toWorld(aRL, aUD);
    body->moveTo(place.x, place.y);
    body->moveRL = leaving.x;
    body->moveUD = leaving.y;
    playThud(body);
    return Contact::cornerLand;
}

// Whether the body can stand on the side that it is on.
bool aPlat::rotLand(collision* body) const {
    const double memory = body->platSide(ID);
    return (memory < 0 && std::abs(rotAngle) < kSteepestStand) ||
           (memory > 0 && doubleSided && std::abs(rotAngle) > 2 * kSteepestStand) || Property == "LoopAssist";
}

bool aPlat::isShortBar(const collision* body) const {
    return isWide <= 2 * body->isWide && Property == "Hang";
}

// True when the platform holds the body.
bool aPlat::react(Contact contact, collision* body, bool grounded) {
    // Comes first, so spikes never hold a body.
    if (Property == "Spikes") {
        spike(body);
        return false;
    }
    if (contact == Contact::wallLand) {
        body->Still = false;
        return wallOnPlat(body, grounded);
    }
    if (Property == "Golf" && body->ItIs == "SnailShell" && ay < 0) return sinkGolfBall(body, grounded);

    if (!(body->groundCompY < ay)) {  // a higher surface has the body already
        logDebug("letgo2 {}", ID);
        return false;
    }
    // Raises the mark that platforms later in the same walk must beat.
    if (contact == Contact::groundLand) body->groundCompY = toInt(ay);
    // A corner was already answered in checkCorner, so landOnPlat must not move the body again.
    return contact == Contact::cornerLand || landOnPlat(body, grounded);
}

void aPlat::spike(collision* body) const {
    if (auto* hero = dynamic_cast<Char*>(body)) {
        if (hero->gotoBuffer != "Hurt") hero->superHurtChar(30, true);
    } else if (auto* enemy = dynamic_cast<Baddies*>(body)) {
        // Points back to the side the enemy came from: straight up for one that met level spikes
        // from above.
        const Point away = Frame(rotAngle).toWorld(0, kSpikeThrow * wasSide);
        enemy->hitPause = 7;
        enemy->shakeRL = 40;
        enemy->moveRL = away.x;
        enemy->moveUD = away.y;
        enemy->hurtBaddie(200, away.x, away.y);
        enemy->rotter = -enemy->scaleX * 60;
        enemy->ChangeFrame("Hit");
    }
}

bool aPlat::sinkGolfBall(collision* ball, bool grounded) {
    Sounds::playSound("golfhole", ball->x, 1, ball->onRail);
    const bool held = landOnPlat(ball, grounded);
    // After the landing, which sets moveUD, so that the ball hops out no faster than 10.
    ball->moveUD = std::max(ball->moveUD, -10.0);
    // The next landing is then an ordinary one, and the sport is not finished twice.
    Property = "GolfDone";
    Main::setScrollAfterGolf(Baddies::BaddieArray.empty() ? ball : Baddies::BaddieArray.front().get(), 50);
    Main::stageRoot->finishSport();
    return held;
}

// Judges by tilt and remembered side alone, without testing distance.
aPlat::Contact aPlat::checkThePlat(collision* body) const {
    if (isUpright() && body->ItIs == "Char") return Contact::wallLand;
    return body->Status != "Roll" && rotLand(body) ? Contact::groundLand : Contact::nothing;
}

// For a body that has been put somewhere new, so that the jump is not taken for a crossing.
void aPlat::resetplatSides(double px, double py, collision* body) {
    for (auto last = PlatArray.rbegin(); last != PlatArray.rend(); ++last) {
        aPlat* platform = *last;
        const Framed place = Frame(platform->rotAngle).fromWorld(px - platform->x, py - platform->y);
        // A body standing here gets a memory well outside the band. Its true distance could lie
        // inside, and a one-sided platform would then let it fall through.
        const bool standsOnTop = std::abs(place.along) < body->isWide + platform->isWide &&
                                 std::abs(place.into + body->isTall) < 20 && body->moveUD > -5 && body->Jumper < 5;
        body->platSide(platform->ID) = standsOnTop ? -kClearOfBand : place.into;
    }
}

}  // namespace inkstride
