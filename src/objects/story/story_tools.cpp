/*
 * Builds trigger boxes and walls during play by filling in a Placement and handing it to the same
 * constructors that take a level's placements. The builders differ just in the property that they
 * add before placementAt() fills in kind, position and scale.
 */
#include "objects/story/story_tools.h"

#include "levels/placement.h"
#include "objects/warp_box.h"
#include "physics/a_wall.h"

namespace inkstride {
namespace {

Placement& placementAt(std::string_view kind, const Spot& spot, Record properties) {
    auto* placement = make<Placement>(std::move(properties));
    // These are set after the caller's properties, so the kind and the spot win over entries of
    // the same name.
    placement->set("ItIs", kind);
    placement->set("x", spot.x);
    placement->set("y", spot.y);
    placement->set("scaleX", spot.scaleX);
    placement->set("scaleY", spot.scaleY);
    placement->set("rotation", 0);
    return *placement;
}

}  // namespace

void buildTrigger(std::string_view action, const Spot& spot, Record properties) {
    properties.set("warpLevel", action);
    make<WarpBox>(placementAt("TriggerBox", spot, std::move(properties)));
}

void buildBlock(std::string_view status, const Spot& spot, Record properties) {
    // The record came by value, so adding to it leaves the caller's own untouched.
    properties.set("status", status);
    make<aWall>(placementAt("aWall", spot, std::move(properties)));
}

void buildGate(const Spot& spot) {
    buildBlock("Gate", spot, {{"ID", 2}});
}

void retuneBox(int unique, double propX, double propY, std::string_view stringVar) {
    if (WarpBox* box = WarpBox::findBox(unique)) box->changeProperties("nothing", propX, propY, -1, stringVar);
}

}  // namespace inkstride
