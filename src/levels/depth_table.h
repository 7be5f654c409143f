#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace inkstride {

// The focal length of every projection: a plane this far behind depth 0 is drawn half as large.
constexpr double kFocalLength = 100;

// How large a plane at `depth` is drawn by a camera at `cameraDepth`, before the screen scale.
constexpr double perspectiveScale(double depth, double cameraDepth = 0) {
    return kFocalLength / (kFocalLength + depth - cameraDepth);
}

// The depth of each of a level's rails, and the render settings that go with them.
struct DepthTable {
    std::vector<double> depths;  // Rail 0 first. Empty where the folder has no depths for the level.
    int zOffset = 0;             // Added to the camera's depth; negative shows more of the level.
    int vOffset = 40;            // How far above the hero the camera aims.
    double foreRes = 1;          // Resolution of rail 0's art.
    double backRes = 0.5;        // Resolution of the other rails' art.
    int uberSpacing = 0;         // Depth between two foreground overlays.
    double uberRes = 1;          // Resolution of the foreground overlays.
    double blurOffset = 1;       // The rest scale at which baked blur is in focus.
    double blurStrength = 2;
    double volcanoY = 0;
    bool canBackground = false;      // Every rail may hold vector clips, not only rail 0.
    bool forceBitmap = false;        // Heroes are drawn through the GPU even on rail 0.
    bool canFadeBackground = false;  // Baked blur also pales the art.

    // Where these are empty, the level before decides.
    std::optional<double> volcanoDist;
    std::optional<bool> liveBlur;
    std::optional<bool> bakedBlur;
};

// What, besides the level, the table depends on.
struct DisplayProfile {
    std::string_view device = "PC";
    bool constrained = false;
    int players = 1;
};

DepthTable getBackgroundZs(std::string_view level, std::string_view folder, const DisplayProfile& profile);

}  // namespace inkstride
