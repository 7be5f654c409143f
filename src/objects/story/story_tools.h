// What characters and scenes build around themselves.
#pragma once

#include <string_view>

#include "runtime/core/geometry.h"
#include "runtime/core/value.h"

namespace inkstride {

// A placer's position and scale: 100 units a side at scale 1.
struct Spot {
    double x, y, scaleX, scaleY;
};

void buildTrigger(std::string_view action, const Spot& spot, Record properties = {});
void buildBlock(std::string_view status, const Spot& spot, Record properties = {});
void buildGate(const Spot& spot);

// Changes the parameters of the level's trigger box with that `uniqueID`, if it has one. -1 keeps a number.
void retuneBox(int unique, double propX, double propY, std::string_view stringVar = "nothing");

// An alpha moved by a step of whole tenths, free of the rounding that would add a tick to a fade.
inline double fadedBy(double alpha, double step) {
    return roundHalfUp((alpha + step) * 10) / 10;
}

}  // namespace inkstride
