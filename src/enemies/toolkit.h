// Small operations that many kinds of enemy and movable object share.
#pragma once

#include <algorithm>
#include <cmath>

#include "player/motion.h"
#include "runtime/core/numbers.h"
#include "runtime/core/object.h"
#include "runtime/core/random.h"

namespace inkstride {

class Char;
class Clip;
class collision;
class GpuSmoke;

// Takes `amount` off a speed's size, but only while it is above `limit`.
inline void slowAbove(double& speed, double limit, double amount) {
    if (std::abs(speed) > limit) speed -= amount * sign(speed);
}

inline void dampAbove(double& speed, double limit, double factor) {
    if (std::abs(speed) > limit) speed *= factor;
}

inline void stepToward(double& speed, double goal, double amount) {
    speed = std::abs(goal - speed) > amount ? speed + amount * sign(goal - speed) : goal;
}

// One tick of a damped spring that pulls a speed toward closing `gap`.
inline void springToward(double& speed, double gap, double stiffness) {
    speed = (speed + gap * stiffness) * 0.8;
}

// Counts a timer down; true once it has already reached 0.
template <class Ticks>
bool runsOut(Ticks& ticks) {
    if (ticks <= 0) return true;
    --ticks;
    return false;
}

inline double randomBetween(double low, double high) {
    return low + (high - low) * randomUnit();
}

// Degrees of spin for each unit that a ball of this radius rolls.
inline double spinPerUnit(double radius) {
    return 360 / (kPi * 2 * radius);
}

// Where `y` ends up when it is moved, a unit at a time, until the point `depth` below it is out of the body's ground,
// or in it. A search that finds no surface nearby leaves it as it was.
double raisedOutOfGround(const collision& body, double x, double y, double depth);
double loweredOntoGround(const collision& body, double x, double y, double depth);

Char& mainPlayer();
bool isVulnerable(const Char& hero);  // neither just hurt nor still blinking
bool isZipping(const Char& hero);
bool isSliding(const Char& hero);

void rumble(double strength);
void popEffect(double x, double y, int rail);
void giveBack(Handle<GpuSmoke>& sprite);

void tintRed(Clip& clip);
void blinkRed(collision& body);  // one step of the blink that `RedHurt` counts

}  // namespace inkstride
