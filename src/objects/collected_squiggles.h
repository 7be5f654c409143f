#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

// Which squiggles have been taken, by area and squiggle number. It lasts for the run and is never saved.
// An area is named by its level, or by the level, "_" and the rail for a room inside a box.
using CollectedSquiggles = std::map<std::string, std::vector<bool>, std::less<>>;

// The area that a rail of the loaded level, or of the named one, belongs to.
std::string squiggleArea(int rail);
std::string squiggleArea(std::string_view level, int rail);

bool isCollected(const CollectedSquiggles& memory, std::string_view area, int number);
void markCollected(CollectedSquiggles& memory, const std::string& area, int number);

}  // namespace inkstride
