#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace inkstride {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kRadiansPerDegree = kPi / 180;

// Stores a real in an integer: cuts toward zero and wraps at 32 bits; NaN and infinities give 0.
inline unsigned toUint(double value) {
    constexpr double kWrap = 4294967296.0;
    if (!(std::abs(value) < kWrap)) value = std::isfinite(value) ? std::fmod(value, kWrap) : 0;
    return static_cast<unsigned>(static_cast<std::int64_t>(value));
}

inline int toInt(double value) {
    return static_cast<int>(toUint(value));
}

// -1, 0 or 1; 0 for NaN.
constexpr int sign(double value) {
    return static_cast<int>(value > 0) - static_cast<int>(value < 0);
}

// Halves go up, also below zero: -2.5 gives -2.
inline double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

}  // namespace inkstride
