// The colours of the hero's clothes.

#include <array>

#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Channels = std::array<int, 3>;

// Red, green and blue in percent. The last is the shadow that she becomes in one level.
constexpr Channels PantsPallet[] = {{100, 60, 0},    {0, 75, 0},   {100, 20, 20}, {0, 30, 100},  {50, 30, 100},
                                    {100, 100, 0},   {0, 80, 80},  {60, 100, 0},  {100, 0, 100}, {65, 35, 0},
                                    {100, 100, 100}, {15, 15, 15}, {10, 10, 20}};

constexpr double kPerPercent = 2.55;

Channels percentages(int index) {
    return hasIndex(PantsPallet, index) ? PantsPallet[index] : Channels{100, 100, 100};
}

}  // namespace

// Offsets alone, so that white art takes the colour and black lines stay black.
ColorTransform Main::getColorTransform(int index) {
    const auto [red, green, blue] = percentages(index);
    const auto offset = [](int percent) { return roundHalfUp(percent * kPerPercent - 255); };
    return {.redOffset = offset(red), .greenOffset = offset(green), .blueOffset = offset(blue)};
}

std::uint32_t Main::pantsToHex(int index) {
    std::uint32_t rgb = 0;
    for (const int percent : percentages(index)) rgb = rgb << 8 | toUint(roundHalfUp(percent * kPerPercent));
    return rgb;
}

ColorTransform Main::getTint(double red, double green, double blue) {
    return {.redOffset = red * 255, .greenOffset = green * 255, .blueOffset = blue * 255};
}

}  // namespace inkstride
