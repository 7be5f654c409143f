// Tuning values and small sums that several of the hero's topics share. Speeds are per tick.
#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/core/numbers.h"

namespace inkstride {

// Levels are built to the jumps that these make: held, one rises about 173 and a tap 60; held with Right from a
// standstill it carries her 346, from a full run 580 (docs/levels.md).
inline constexpr double kGravity = 1.5;
inline constexpr double kTopFallSpeed = 30;
inline constexpr double kJumpSpeed = 16;
inline constexpr unsigned kJumpFloatTicks = 5;  // gravity waits this long while jump is held
inline constexpr double kLateJumpTicks = 3;     // a press still counts this long after the ground has gone
inline constexpr int kWallGripTicks = 20;
inline constexpr double kRunSpeed = 18;      // faster than this, a jog becomes a run
inline constexpr double kSkidSpeed = 5;      // faster than this, she cannot simply stop or crouch
inline constexpr double kCruiseShare = 0.6;  // of her top speed: what she keeps in the air without steering
inline constexpr int kShotRecoveryFrame = 10;
inline constexpr int kUsualViewOffset = 80;  // the vOffset that camera distances were chosen for

// Frames of the head clip at which a move sets the hair going.
inline constexpr int kHairCrouching = 12;
inline constexpr int kHairTrailing = 13;
inline constexpr int kHairAtRest = 24;
inline constexpr int kHairJumping = 101;
inline constexpr int kHairLanding = 121;
inline constexpr int kHairTurning = 137;

// Takes `amount` off a speed in whichever direction it runs. A slower speed overshoots.
inline void slowBy(double& speed, double amount) {
    speed -= amount * sign(speed);
}

// The same, but stopping at 0.
inline void brakeBy(double& speed, double amount) {
    speed = std::max(std::abs(speed) - amount, 0.0) * sign(speed);
}

inline double limited(double value, double limit) {
    return std::abs(value) > limit ? limit * sign(value) : value;
}

inline void approach(double& value, double target, double share) {
    value += (target - value) * share;
}

// The direction of a velocity in degrees, clockwise from straight up.
inline double headingOf(double rl, double ud) {
    return -std::atan2(-rl, -ud) / kRadiansPerDegree;
}

}  // namespace inkstride
