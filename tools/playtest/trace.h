// The game's state as scripts see it. Nothing here changes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"

namespace inkstride {
class Clip;
}

namespace inkstride::playtest {

Record traceLine();

// The words that a path may begin with: the fields of a trace line, and some that are too bulky for one.
std::vector<std::string_view> traceFields();

// Absent when the path leads nowhere. In a list, a step is an index, "count", or a kind (`ItIs`) to narrow it to.
Value lookUp(std::string_view path);

// For people: like JSON, with numbers cut short.
std::string show(const Value& value);

// Where the game and its players are, in a few lines.
std::string describeGame();

// The front-most clip on the display with this name or class. Shown clips are preferred to hidden ones.
Clip* findClip(const Clip& root, std::string_view name);
bool isShown(const Clip& clip);

}  // namespace inkstride::playtest
