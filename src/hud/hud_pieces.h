#pragma once

#include <string_view>

namespace inkstride {

class Clip;

// A player's bar or counter, such as "HealthBar" of player 2; null when the current layout has none.
Clip* hudPiece(std::string_view kind, int player);

// Writes a number into a counter, and stretches the counter's paper tag, where it has one, to the number's end. Null
// is ignored.
void showCount(Clip* counter, int count, std::string_view unit = "");
void fitTag(Clip& counter);

}  // namespace inkstride
