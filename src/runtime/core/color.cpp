/*
 * Builds, chains and applies colour transforms; offsets stay on the 0-255 scale until apply()
 * divides them.
 */
#include "runtime/core/color.h"

#include <algorithm>

namespace inkstride {

// White at amount 0.25 gives multipliers of 0.75 and offsets of 63.75, so red 0.4 becomes 0.3 +
// 0.25 = 0.55; alpha is left alone.
ColorTransform ColorTransform::wash(const Color& color, double amount) {
    const double kept = 1 - amount;
    const double added = 255 * amount;
    return {kept, kept, kept, 1, color.red * added, color.green * added, color.blue * added, 0};
}

// The outer multiplier also scales this one's offset: (v × m + o) × M + O.
ColorTransform ColorTransform::then(const ColorTransform& outer) const {
    return {redMultiplier * outer.redMultiplier,
            greenMultiplier * outer.greenMultiplier,
            blueMultiplier * outer.blueMultiplier,
            alphaMultiplier * outer.alphaMultiplier,
            redOffset * outer.redMultiplier + outer.redOffset,
            greenOffset * outer.greenMultiplier + outer.greenOffset,
            blueOffset * outer.blueMultiplier + outer.blueOffset,
            alphaOffset * outer.alphaMultiplier + outer.alphaOffset};
}

Color ColorTransform::apply(const Color& color) const {
    const auto channel = [](double value, double multiplier, double offset) {
        // Clamped here alone, so a chain may pass beyond the range and come back.
        return std::clamp(value * multiplier + offset / 255, 0.0, 1.0);
    };
    return {channel(color.red, redMultiplier, redOffset), channel(color.green, greenMultiplier, greenOffset),
            channel(color.blue, blueMultiplier, blueOffset), channel(color.alpha, alphaMultiplier, alphaOffset)};
}

}  // namespace inkstride
