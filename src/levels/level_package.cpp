/*
 * Reads out of a package's outermost clip what a level needs to run: its root group, its depth
 * table and its bounds. readLevelLayout() finds the group first, fills in missing depths from it,
 * and then demands an art layer for each depth, so that later code can pair rails and depths by
 * index. A missing or malformed part ends the reading with a LevelError, and no half-read layout
 * comes back.
 */
#include "levels/level_package.h"

#include <fmt/format.h>

#include <cmath>

#include "runtime/core/lists.h"
#include "runtime/display/clip.h"

namespace inkstride {
namespace {

std::vector<double> depthsOf(const Clip& root) {
    const ValueList* list = root.props.get("backgroundZs").list();
    if (!list || list->empty())
        throw LevelError("\"AllEverything\" has no list of depths in its property \"backgroundZs\"");
    std::vector<double> depths;
    for (const Value& depth : *list) {
        if (!depth.isNumber() || depth.number() <= -kFocalLength) {
            throw LevelError(fmt::format("every depth in \"backgroundZs\" must be a number above {}", -kFocalLength));
        }
        depths.push_back(depth.number());
    }
    return depths;
}

std::optional<Rect> boundsOf(const Clip& root) {
    const Clip* placers = root.child("interact");
    // "MinX" alone decides whether a level counts as marked. Without it there are no bounds; with
    // it the other three markers must be there too.
    if (!placers || !placers->child("MinX")) return std::nullopt;
    const auto marker = [placers](std::string_view name) -> const Clip& {
        const Clip* found = placers->child(name);
        if (!found) throw LevelError(fmt::format("\"interact\" has the marker \"MinX\" but not \"{}\"", name));
        return *found;
    };
    Rect bounds = {marker("MinX").x, marker("MinY").y};
    bounds.width = marker("MaxX").x - bounds.x;
    bounds.height = marker("MaxY").y - bounds.y;
    if (bounds.empty()) throw LevelError("\"MaxX\" must lie to the right of \"MinX\", and \"MaxY\" below \"MinY\"");
    return bounds;
}

}  // namespace

LevelLayout readLevelLayout(const Clip& outermost, DepthTable table) {
    Clip* root = outermost.child("AllEverything");
    if (!root) throw LevelError("there is no group named \"AllEverything\"");
    // Depths from the table win, and "backgroundZs" is then not even looked at.
    if (table.depths.empty()) table.depths = depthsOf(*root);
    // Three depths ask for "background0" to "background2"; art layers beyond those pass
    // unremarked.
    for (int rail = 0; rail < countOf(table.depths); ++rail) {
        const std::string art = layerName("background", rail);
        if (root->child(art)) continue;
        throw LevelError(fmt::format("the level has {} rails, but no art layer \"{}\"", table.depths.size(), art));
    }
    return {root, std::move(table), boundsOf(*root)};
}

std::string layerName(std::string_view kind, int number) {
    return fmt::format("{}{}", kind, number);
}

}  // namespace inkstride
