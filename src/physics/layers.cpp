// The level's static terrain: three hidden vector layers per rail, which only answer point tests.

#include <string>

#include "physics/collision.h"
#include "shell/main.h"

namespace inkstride {
namespace {

bool holds(const Clip* layer, double x, double y) {
    return layer && layer->hitTestPoint(x, y);
}

}  // namespace

Clip* collision::findLayer(std::string_view kind, int rail) {
    if (!Main::AllEverything || rail < 0) return nullptr;
    return Main::AllEverything->child(std::string(kind) + std::to_string(rail));
}

void collision::setGroundRail() {
    ground = findLayer("ground", onRail);
    platforms = findLayer("platforms", onRail);
    walls = findLayer("walls", onRail);
}

bool collision::groundHitTest(double px, double py) const {
    return holds(ground, px, py);
}

bool collision::platformsHitTest(double px, double py) const {
    return holds(platforms, px, py);
}

bool collision::wallsHitTest(double px, double py) const {
    return holds(walls, px, py);
}

bool collision::staticGroundHitTest(double px, double py, int rail) {
    return holds(findLayer("walls", rail), px, py);
}

bool collision::hitTestAllRaw(double px, double py, int rail) {
    return holds(findLayer("ground", rail), px, py) || holds(findLayer("platforms", rail), px, py) ||
           holds(findLayer("walls", rail), px, py);
}

bool collision::testAllGrounds(double px, double py) const {
    return groundHitTest(px, py) || platformsHitTest(px, py) || (wallsHitTest(px, py) && !wallsHitTest(px, y));
}

bool collision::testAll(double px, double py) const {
    return groundHitTest(px, py) || platformsHitTest(px, py) || wallsHitTest(px, py);
}

// A point that has only just entered a wall by moving up or down has met a floor or a ceiling, not a side.
bool collision::checkForWalls(double px, double py, double lookBack, double halfSpan) const {
    const auto wasAlreadyWall = [&](double height) {
        return wallsHitTest(px, height) && wallsHitTest(px, height - lookBack);
    };
    return wasAlreadyWall(py - halfSpan) || wasAlreadyWall(py) || wasAlreadyWall(py + halfSpan);
}

}  // namespace inkstride
