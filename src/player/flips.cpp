// Flips, timed against the predicted landing so that she comes down feet first.
#include <algorithm>
#include <cmath>

#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

constexpr int kDoubleFlipTicks = 43;  // a flight this long has room for two turns
constexpr double kFastestBackFlip = 20;
constexpr double kDegreesPerFrame = 11;
constexpr int kLastSharedFrame = 23;  // after this the single flip opens out and the double stays tucked
constexpr int kSingleFlipOffset = 100;
constexpr int kLastFlipFrame = 133;

// The rotation, reached by turning in `direction`, at which her feet point along a heading.
double feetFirst(double heading, int direction) {
    if (heading * direction < 0) heading += 360 * direction;
    return heading + 180 * direction;
}

double backFlipTicksLeft(const Char& hero) {
    return hero.isDoubling ? std::max(hero.hitGround - 4, 2) : std::max(hero.hitGround, 3);
}

void reconsiderDoubling(Char& hero, int frame) {
    const bool timeForTwo = hero.hitGround + hero.frames >= kDoubleFlipTicks;
    if (hero.isDoubling && !timeForTwo && frame < kLastSharedFrame) {
        hero.isDoubling = false;
        hero.backFlipRot -= 360;
    } else if (!hero.isDoubling && timeForTwo) {
        hero.isDoubling = true;
        hero.backFlipRot += 360;
    }
}

}  // namespace

void Char::startBackFlip(double takeOffAngle) {
    rotation = takeOffAngle;
    hairRL = 0;
    fliprot = -scaleX * 5;
    backFlipRot = rotation * scaleX;
    trueRot = 0;
    tempRot = -25;
    isDoubling = false;
    frames = 1;
}

// Angles here are mirrored for a hero facing left, so the flip always turns the negative way.
void Char::stepBackFlip() {
    if (fliprot == 0) return;
    fakeRL = moveRL;
    const double target = std::max(feetFirst(headingOf(moveRL, landUD) * scaleX, -1), -360.0);
    tempRot = std::max((target - backFlipRot) / backFlipTicksLeft(*this), -kFastestBackFlip);
    backFlipRot += tempRot;
    trueRot += tempRot;
    rotter = tempRot * scaleX;
    ++frames;

    const int frame = toInt(std::floor(-trueRot / kDegreesPerFrame)) + 1;
    reconsiderDoubling(*this, frame);
    const bool openingOut = !isDoubling && frame > kLastSharedFrame;
    pose().gotoFrame(std::min(openingOut ? frame + kSingleFlipOffset : frame, kLastFlipFrame));
}

void Char::startSpinFlip() {
    backFlipRot = rotation;
    flipDir = -sign(fliprot);
    tempRot = -11 * flipDir;
}

void Char::stepSpinFlip() {
    if (fliprot == 0) return;
    if (std::abs(backFlipRot) > 250) {
        const double wholeTurn = 360 * sign(backFlipRot);
        approach(backFlipRot, wholeTurn, 0.1);
        rotter = (wholeTurn - backFlipRot) / 10;
    } else {
        const double target = feetFirst(headingOf(moveRL, landUD), -flipDir);
        approach(tempRot, limited((target - backFlipRot) / std::max(hitGround, 5), 10), 0.1);
        backFlipRot += tempRot;
        rotter = tempRot;
    }
    pose().nextFrame();
}

}  // namespace inkstride
