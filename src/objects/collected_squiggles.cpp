/*
 * Names the area a squiggle belongs to and keeps a growing row of flags for each area.
 */
#include "objects/collected_squiggles.h"

#include <fmt/core.h>

#include "objects/gpu_interact.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

std::string squiggleArea(int rail) {
    return squiggleArea(Main::LevelLoaded, rail);
}

std::string squiggleArea(std::string_view level, int rail) {
    return rail < GpuInteract::backgroundsN ? std::string(level) : fmt::format("{}_{}", level, rail);
}

bool isCollected(const CollectedSquiggles& memory, std::string_view area, int number) {
    // find adds no entry, so asking about an unvisited area leaves the memory as it was.
    const auto found = memory.find(area);
    return found != memory.end() && hasIndex(found->second, number) && found->second[number];
}

void markCollected(CollectedSquiggles& memory, const std::string& area, int number) {
    if (number < 0) return;
    std::vector<bool>& flags = memory[area];
    // Number 5 in a new area makes six flags, the first five false.
    if (!hasIndex(flags, number)) flags.resize(number + 1);
    flags[number] = true;
}

}  // namespace inkstride
