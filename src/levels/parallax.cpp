// Places everything on the screen from the camera. Far layers are drawn smaller, and so move less.

#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "levels/depth_table.h"
#include "levels/level_setup.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kVolcanoScale = 0.019529916076312052;
constexpr double kVolcanoRestsBeyond = -200;

// Where the world's origin falls on the screen at a given scale. With the camera at x 100, a layer
// at scale 1 shifts by 100 and one at 0.5 by 50, which is the whole parallax effect.
Point originOnScreen(double scale) {
    return {Main::realStageX - Main::cameraX * scale, Main::realStageY - Main::cameraY * scale};
}

// Does for a moving camera what addRail() did once at load, so the ratios and offsets stored there
// are replaced on each call.
void placeRail(int rail, double cameraDepth) {
    const double scale = perspectiveScale(Main::backgroundZs[rail], cameraDepth) * Main::overRatio;
    Main::rootRatios[rail] = scale;
    Main::stageXs[rail] = Main::originalStageX / scale;
    Main::stageYs[rail] = Main::originalStageY / scale;

    const Point origin = originOnScreen(scale);
    GpuBackgrounds::scrollBackgrounds(rail, origin.x, origin.y, scale);
    if (Backgrounds* layer = Backgrounds::layerOf(rail)) {
        layer->moveTo(origin.x, origin.y);
        layer->setScale(scale);
    }
    // Rail 0 also supplies the root position shared through Main.
    if (rail == 0) {
        Main::rootX = origin.x;
        Main::rootY = origin.y;
    }
}

// Passes the camera unscaled and the factor beside it, unlike placeRail(). A table without a
// distance counts as 1.
void placeVolcano() {
    const DepthTable& table = loadedDepthTable();
    const double factor = kVolcanoScale * Main::overRatio * table.volcanoDist.value_or(1);
    GpuBackgrounds::scrollVolcano(-Main::cameraX, -Main::cameraY + table.volcanoY, factor);
}

}  // namespace

// The shake is added in place: the engine that runs next sets the camera afresh.
void Main::scrollEverything() {
    cameraX += stageRoot->shakeX;
    cameraY += stageRoot->shakeY + stageRoot->superOffset;
    const double depth = cameraZ + zOffset;
    Char::scrollChars(cameraX, cameraY, depth, 0, 0);
    for (int rail = 0; rail < backgroundsN; ++rail) placeRail(rail, depth);
    // At a camera depth of -200 or less the volcano stays where it was last put.
    if (cameraZ > kVolcanoRestsBeyond) placeVolcano();
    GpuBackgrounds::scrollBackgroundObjects(cameraX, cameraY, depth);
    BackgroundObjects::scrollBackgroundObjects(cameraX, cameraY, depth);
}

}  // namespace inkstride
