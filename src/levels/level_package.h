// What a level's package has to hold. docs/levels.md tells it for level makers.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levels/depth_table.h"
#include "runtime/core/geometry.h"

namespace inkstride {

class Clip;

// Its text is the cause alone, without the file.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelLayout {
    Clip* root = nullptr;
    DepthTable table;
    std::optional<Rect> bounds;  // empty for a level without markers
};

// Reads the outermost clip of a level's package, or throws LevelError. `table` is what the level's name and folder
// give; where it has no depths, they are taken from the package.
LevelLayout readLevelLayout(const Clip& outermost, DepthTable table);

// "background" and 2 give "background2".
std::string layerName(std::string_view kind, int number);

}  // namespace inkstride
