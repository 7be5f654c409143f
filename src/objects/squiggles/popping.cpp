/*
 * Works out what a contact with a bubble does to a body, and where the released squiggles start
 * and how fast they go. A bounce takes its angle from the contact, sets the body on the bubble's
 * edge at that angle and then replaces its speed. The angle it returns is the one that callers
 * pass on to squigglesInBubble. Nothing is kept here between calls.
 */
#include "objects/squiggles/popping.h"

#include <algorithm>
#include <cmath>

#include "enemies/baddies.h"
#include "physics/frame.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr double kTopOfBubble = 60 * kRadiansPerDegree;

// Positive when the body is to the right: one level with the bubble on that side gives a quarter
// turn.
double angleToBubble(Point bubble, const Contact& at) {
    return -std::atan2(bubble.x - at.x, bubble.y - at.y);
}

void putOnSurface(collision& body, Point bubble, double angle) {
    const double distance = body.isTall + kPopRadius;
    body.moveTo(bubble.x + std::sin(angle) * distance, bubble.y - std::cos(angle) * distance);
}

// Keeps half of the speed across the bubble, and pushes twice as hard upward as sideways.
void throwOff(collision& body, double angle, double across, double push) {
    // At angle 0, with 8 across and a push of 15, the body leaves at 4 sideways and 15 upward.
    body.moveRL = std::cos(angle) * across / 2 + push / 2 * std::sin(angle);
    body.moveUD = -push * std::cos(angle) + std::sin(angle) * across / 2;
}

void restartJumpPose(Char& hero) {
    hero.fliprot = std::clamp(hero.moveRL * 1.3, -15.0, 15.0);
    hero.resetPencil();
    // Reads the speed left by throwOff and the clamp, so the pose has to restart after both.
    const bool soars = hero.JumpIsDown() && hero.moveUD < 0;
    hero.charClip->gotoLabel(soars ? "normal" : "dropJump");
    hero.pose().gotoFrame(soars ? 3 : 4);
    hero.rotter = hero.moveRL;
    hero.placeHead(hero.pose());
}

}  // namespace

std::optional<double> bounceOffBubble(Point bubble, const Contact& at, Char& hero) {
    const double angle = angleToBubble(bubble, at);
    const Framed speed = Frame(angle).fromWorld(at.moveRL, at.moveUD);
    if (speed.into < 0) return std::nullopt;

    // The body is placed by the true angle and thrown by the straightened one: 40 degrees becomes
    // 20, while 60 stays 60.
    putOnSurface(hero, bubble, angle);
    // Near the top the bounce is straightened, so that a chain of bubbles is easy to follow.
    const double bounce = std::abs(angle) < kTopOfBubble ? angle / 2 : angle;
    hero.FloatUp = at.moveUD > 0 ? 6 : 0;
    throwOff(hero, bounce, speed.along, 15);
    // From straight below, the push would send the hero down at 15; the clamp holds that to 2.
    hero.moveUD = std::clamp(hero.moveUD, -18.0, 2.0);
    hero.canQuickDrop = hero.FloatLock = false;
    if (hero.Status == "Jump") restartJumpPose(hero);
    return bounce;
}

double bounceOffBubble(Point bubble, const Contact& at, Baddies& baddie) {
    const double angle = angleToBubble(bubble, at);
    baddie.spring = -10;
    putOnSurface(baddie, bubble, angle);
    throwOff(baddie, angle, Frame(angle).fromWorld(at.moveRL, at.moveUD).along, 20);
    return angle;
}

std::array<Launch, 3> squigglesInBubble(Point bubble, double angle) {
    // Popped from above, they are only let go; from below, they are thrown ahead of the body.
    const bool fromAbove = std::cos(angle) > 0;
    const auto launch = [&](double offsetX, double offsetY, double turn, double reach, double sideSpeed) {
        const double sine = std::sin(angle + turn);
        const double rise = reach * std::cos(angle + turn);
        // The reach doubles as the upward speed from below: at half a turn the middle squiggle
        // starts 20 above the centre and rises at 20.
        return Launch{bubble + Point{offsetX - reach * sine, fromAbove ? offsetY : rise},
                      {-sideSpeed * sine, fromAbove ? 0 : rise}};
    };
    return {launch(-10, 0, -0.1, 15, 6), launch(0, 20, 0, 20, 7), launch(10, 10, 0.1, 18, 6.5)};
}

bool mowsGrass(Point tuft, const Contact& at, const Char& hero) {
    return (hero.Status == "DownSlide" || hero.Status == "Roll") &&
           std::abs(at.x - tuft.x) < hero.isWide + kPopRadius && std::abs(at.y - tuft.y) < hero.isTall + kPopRadius;
}

Launch squiggleInGrass(Point tuft, double radians, double speed) {
    const Point up{std::sin(radians), -std::cos(radians)};
    return {tuft + up * 5, up * speed};
}

}  // namespace inkstride
