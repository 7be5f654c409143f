#pragma once

#include <cstdint>

namespace inkstride {

// Channels from 0 to 1, not premultiplied.
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;

    static constexpr Color fromRgb(std::uint32_t rgb) {
        return {(rgb >> 16 & 0xff) / 255.0, (rgb >> 8 & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1};
    }
    bool operator==(const Color&) const = default;
};

// Each channel becomes channel × multiplier + offset; offsets are on the 0-255 scale.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Moves every colour toward `color`: all the way at amount 1.
    static ColorTransform wash(const Color& color, double amount = 1);

    // `outer` is applied after this one, as a parent's is after its child's.
    ColorTransform then(const ColorTransform& outer) const;
    Color apply(const Color& color) const;
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace inkstride
