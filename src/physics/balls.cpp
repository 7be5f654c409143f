// Bodies meeting each other as discs of radius isTall, and the loose bodies that carry spilled squiggles.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "objects/gpu_interact.h"
#include "physics/collision.h"
#include "physics/frame.h"

namespace inkstride {
namespace {

// The speed at which two bodies must part before the impact is heard.
constexpr double kAudibleParting = 5;
constexpr double kKnockDistance = 30;
constexpr int kMaxBackOffs = 50;

double distanceBetween(const collision& a, const collision& b) {
    return collision::getSpeed(a.x - b.x, a.y - b.y);
}

// The unit vector of the movement. A body at rest gets a zero vector, which avoids dividing by
// zero and makes backOff() leave it where it is.
Point headingOf(const collision& body) {
    const double speed = body.nowSpeed();
    return speed > 0 ? Point{body.moveRL / speed, body.moveUD / speed} : Point{};
}

void moveBy(collision& body, Point way, double distance) {
    body.x += way.x * distance;
    body.y += way.y * distance;
}

void setVelocity(collision& body, Point velocity) {
    body.moveRL = velocity.x;
    body.moveUD = velocity.y;
}

// Rewinds both bodies along their paths to about where they first met.
void backOff(collision& a, collision& b) {
    const Point wayA = headingOf(a);
    const Point wayB = headingOf(b);
    // Each round takes both bodies back by one unit. The cap ends the loop for bodies that never
    // separate this way, such as two at rest or two moving side by side.
    for (int i = 0; i < kMaxBackOffs && distanceBetween(a, b) < kKnockDistance; ++i) {
        moveBy(a, wayA, -1);
        moveBy(b, wayB, -1);
    }
}

// Keeps the speed along the contact and replaces the speed across it, then turns the result back
// into world axes. The spin follows the new sideways speed.
void knock(collision& body, const Frame& contact, double speed) {
    body.aRL = contact.fromWorld(body.moveRL, body.moveUD).along;
    body.aUD = speed;
    setVelocity(body, contact.toWorld(body.aRL, body.aUD));
    body.rotter = body.moveRL * body.rotPerc;
}

}  // namespace

bool collision::ballCollision(const collision* a, const collision* b) {
    const double reach = a->isTall + b->isTall;
    // The cheap box test comes before the square root. Bodies on different rails never meet, and
    // discs that just touch do not count.
    return a->onRail == b->onRail && std::abs(a->x - b->x) < reach && std::abs(a->y - b->y) < reach &&
           distanceBetween(*a, *b) < reach;
}

// An elastic collision along the line of centres.
bool collision::solveBalls(collision* a, collision* b) {
    if (!ballCollision(a, b)) return false;
    const double speedA = a->nowSpeed();
    const double speedB = b->nowSpeed();
    a->spring = -speedA / 2;
    b->spring = -speedB / 2;

    // The line points from b to a, so a positive speed along it takes a away from b.
    const double line = std::atan2(a->y - b->y, a->x - b->x);
    const double headingA = std::atan2(a->moveUD, a->moveRL);
    const double headingB = std::atan2(b->moveUD, b->moveRL);
    const double alongA = speedA * std::cos(headingA - line);
    const double alongB = speedB * std::cos(headingB - line);
    const double acrossA = speedA * std::sin(headingA - line);
    const double acrossB = speedB * std::sin(headingB - line);
    const double massA = a->mass;
    const double massB = b->mass;
    // With equal masses the two speeds along the line change places: -10 and 0 become 0 and -10.
    const double afterA = ((massA - massB) * alongA + 2 * massB * alongB) / (massA + massB);
    const double afterB = (2 * massA * alongA + (massB - massA) * alongB) / (massA + massB);
    // In that example they part at 10, which is over the threshold and plays at volume 1.
    if (afterA - afterB > kAudibleParting) {
        Sounds::playSound("BadStomp", a->x, std::abs(afterA - afterB) * 0.1, a->onRail);
    }
    // Only the part along the line was exchanged; the part across it goes back in unchanged.
    const auto leaveAlong = [line](collision& body, double along, double across) {
        body.moveRL = std::cos(line) * along + std::cos(line + kPi / 2) * across;
        body.moveUD = std::sin(line) * along + std::sin(line + kPi / 2) * across;
    };
    leaveAlong(*a, afterA, acrossA);
    leaveAlong(*b, afterB, acrossB);

    // Each body gives way by half the overlap, so they end up just touching and the next test does
    // not find them colliding again.
    const double overlap = (a->isTall + b->isTall - distanceBetween(*a, *b)) / 2;
    const Point apart{std::cos(line), std::sin(line)};
    moveBy(*a, apart, overlap);
    moveBy(*b, apart, -overlap);
    return true;
}

bool collision::solveUneven(collision* thrown, collision* reached) {
    if (!ballCollision(thrown, reached)) return false;
    backOff(*thrown, *reached);

    const Frame contact(-std::atan2(reached->x - thrown->x, reached->y - thrown->y));
    // The thrown body is sent back from the contact and the reached one is pushed onward, hence
    // the opposite signs.
    knock(*thrown, contact, -25);
    knock(*reached, contact, 10);
    // Replaces the vertical speed that knock() has just worked out, so the reached body hops up
    // whatever the angle; its sideways speed and spin stay.
    reached->moveUD = -20;
    reached->downTime = 5;
    // backOff() and knock() changed position and speed without looking at the surroundings, so
    // both bodies are tested against ground and platforms again.
    for (collision* body : {thrown, reached}) {
        body->CheckGroundAir();
        body->CheckGroundPlatforms(false);
        body->CheckAllAutos(false);
    }
    return true;
}

void collision::InteractCollisions() {
    for (auto i = std::ssize(InteractObjectsArray) - 1; i >= 0; --i) {
        // A body may leave the array during its turn. Removal puts the last one in its place, and
        // going downwards that one has had its turn already; the size is tested again in case
        // several have gone.
        if (i < std::ssize(InteractObjectsArray)) InteractObjectsArray[i]->InteractCollision();
    }
}

void collision::InteractCollision() {
    if (CheckAllAir()) {
        // The spin has to be worked out before the pushes of platform and wall are cleared.
        rotter = (fakeRL - platRL - wallRL) * rotPerc;
        wallRL = wallUD = platRL = platUD = 0;
    } else {
        wallRot = 0;
        // Otherwise the spin eases towards a tenth of the sideways speed, a twentieth of the gap
        // each call.
        rotter += (moveRL * 0.1 - rotter) / 20;
    }
    if (!myVisible) return;
    myVisible->x = x;
    myVisible->y = y;
    myVisible->moveRL = moveRL;
    myVisible->moveUD = moveUD;
    myVisible->rotation = rotation;  // read as radians there, to suit the body's rotPerc
}

// Swaps the body with the last one and drops the end, so nothing shifts but the order is not kept.
// A body that is not listed is ignored.
void collision::interactRemoveFromArray(const collision* body) {
    const auto slot = std::ranges::find_if(InteractObjectsArray, [&](const collision* each) { return each == body; });
    if (slot == InteractObjectsArray.end()) return;
    std::iter_swap(slot, InteractObjectsArray.end() - 1);
    InteractObjectsArray.pop_back();
}

}  // namespace inkstride
