// Bursts that many kinds share. Each is turned at random.
#pragma once

#include <string_view>

#include "runtime/core/geometry.h"

namespace inkstride {

void spawnTurnedEffect(std::string_view kind, Point at, double largestTurn, double scale, Point drift, int rail);

inline void spawnSplat(Point at, double scale, Point drift, int rail, double largestTurn = 3.14) {
    spawnTurnedEffect("Splat", at, largestTurn, scale, drift, rail);
}

inline void spawnPop(Point at, double scale, int rail) {
    spawnTurnedEffect("popEffect", at, 3, scale, {}, rail);
}

void spawnFlash(Point at, int rail);

}  // namespace inkstride
