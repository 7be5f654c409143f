// The camera's set-up, and the routines that all its engines share.

#include "levels/camera.h"

#include <algorithm>
#include <cmath>

#include "hud/root_hud.h"
#include "levels/depth_table.h"
#include "levels/level_setup.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace camera {
namespace {

constexpr double kFarthestDepth = -300;
// Keeps the view from shrinking to nothing when the camera is very near and the scale is large.
constexpr double kSmallestHalfView = 10;

// Full width and height, not halves. Set by setMaxZ() and read through widestView().
Point viewAtMaxZ;

double frontRailScale(double depth) {
    return perspectiveScale(Main::backgroundZs[0], depth + Main::zOffset) * Main::overRatio;
}

// The level's size in views, along the direction in which it is the tighter fit.
double levelSizeInViews() {
    // A level 3 views wide and 2 high gives 2, so a view fitted to it stays inside the level in
    // both directions.
    return std::min((Main::MaxX - Main::MinX) / (2.0 * Main::relativeStageX),
                    (Main::MaxY - Main::MinY) / (2.0 * Main::relativeStageY));
}

// Must run before the players' targets are reset, since their trigger boxes may ask for new shifts
// that this would wipe out.
void resetShifts() {
    Main::toCameraShiftRatio = Main::cameraShiftRatio = 1;
    Main::lockShiftRatio = 0;
    Main::refreshCamera();
    for (const Axis& axis : bothAxes()) axis.boundsDirection = axis.boundsDistance = 0;
    Main::cameraShiftX = Main::kNoShift;
}

// Resetting a player's target touches the trigger boxes under her. What they ask for holds from the first frame.
void resetPlayerTargets() {
    const double depth = Main::cameraZ + Main::zOffset;
    Char::scrollChars(Main::cameraX, Main::cameraY, depth, 0, 0);
    for (Char* hero : Char::ActiveCharArray) {
        // Set for each hero from her own depth before her reset, so it is left at the last hero's
        // value.
        Main::rootRatios[0] = perspectiveScale(hero->cameraZ, depth) * Main::overRatio;
        hero->resetCamera();
    }
    // The ratios jump to their goals here instead of easing, so that the level doesn't open with a
    // camera move.
    if (Main::lockShift) Main::lockShiftRatio = 1;
    Main::cameraShiftRatio = Main::toCameraShiftRatio;
    if (Main::boundsShiftDistX != 0 || Main::boundsShiftDistY != 0) setShiftBounds();
}

void showWholeLevel() {
    // An empty engine, so the camera stays where the next line puts it: in the middle of the
    // level.
    Main::stageRoot->scrollEngine = [] {};
    for (const Axis& axis : bothAxes()) axis.camera = (axis.min + axis.max) / 2;
}

void startZoomingIn() {
    Main::switchScroll("introScroll");
    if (const Char* hero = leadPlayer()) Main::cameraX = hero->x;
    // Offsets from the place that jumpToLeadPlayer() has already chosen, so this relies on
    // setScroll() calling it first.
    Main::cameraY += 20;
    Main::cameraZ -= 500;
    script.speed = 0;
}

void holdOnOpeningScene() {
    Main::switchScroll("nullScroll");
    Main::toCameraShiftRatio = Main::cameraShiftRatio = 0;
    Main::cameraX = 233;
    Main::cameraY = -118;
    Main::cameraZ = 85;
    // Comes after the camera is placed, as it copies that place into the scroll point.
    Main::setNullScroll();
}

// The order decides: golf wins over both special levels. Only the ordinary engine also runs a
// first step here.
void chooseEngine() {
    if (Main::LevelStatus == "Golf") {
        Main::switchScroll("customMultiScroll");
    } else if (Main::LoadIt == "Level3" && Main::DirIt == "World 4") {
        startZoomingIn();
    } else if (isOpeningScene()) {
        holdOnOpeningScene();
    } else {
        Main::switchScroll("scrollChars");
        scrollChars();
    }
}

}  // namespace

// An Axis refers to Main's own variables, so assigning to axis.camera or axis.min changes the
// camera or the level bounds, even through a const Axis. Loops over bothAxes() depend on this.
Axis horizontal() {
    return {.of = &Point::x,
            .heroTarget = &Char::cameraX,
            .camera = Main::cameraX,
            .scroll = Main::charScrollX,
            .halfView = Main::stageX,
            .min = Main::MinX,
            .max = Main::MaxX,
            .packageMin = Main::originalMinX,
            .packageMax = Main::originalMaxX,
            .boundsDirection = Main::boundsShiftX,
            .boundsDistance = Main::boundsShiftDistX,
            .lock = Main::lockShiftX,
            .lockMin = Main::lockShiftMinX,
            .lockMax = Main::lockShiftMaxX};
}

Axis vertical() {
    return {.of = &Point::y,
            .heroTarget = &Char::cameraY,
            .camera = Main::cameraY,
            .scroll = Main::charScrollY,
            .halfView = Main::stageY,
            .min = Main::MinY,
            .max = Main::MaxY,
            .packageMin = Main::originalMinY,
            .packageMax = Main::originalMaxY,
            .boundsDirection = Main::boundsShiftY,
            .boundsDistance = Main::boundsShiftDistY,
            .lock = Main::lockShiftY,
            .lockMin = Main::lockShiftMinY,
            .lockMax = Main::lockShiftMaxY};
}

std::array<Axis, 2> bothAxes() {
    return {horizontal(), vertical()};
}

Point widestView() {
    return viewAtMaxZ;
}

// The half view is the original one divided by the scale: at scale 2 half as much of the level is
// seen. Slot 0 and the current values are kept equal.
void quickStages(double depth) {
    const double scale = Main::rootRatios[0] = frontRailScale(depth);
    Main::stageXs[0] = Main::stageX = std::max(Main::originalStageX / scale, kSmallestHalfView);
    Main::stageYs[0] = Main::stageY = std::max(Main::originalStageY / scale, kSmallestHalfView);
}

// One view gives depth 0 and two views give minus one focal length, so a larger level needs a more
// negative depth.
double depthToFit(double views) {
    return kFocalLength - kFocalLength * views;
}

// Eases in and out: 0 gives 0, 0.5 about 0.5 and 1 about 1.
double cosCurve(double t) {
    return (1 - std::cos(t * 3.14)) * 0.5;
}

// Covers a share of what is left: from 0 to 100 at rate 0.2, with framin at 1, it reaches 20, then
// 36.
void approach(double& value, double target, double rate) {
    value += (target - value) * rate * Main::framin;
}

Point keepViewInBounds(Point centre) {
    for (const Axis& axis : bothAxes()) {
        double& place = centre.*axis.of;
        // The upper limit is applied last and wins when the level is smaller than the view. Bounds
        // 0 to 100 with a half view of 80 give 20, where std::clamp would be undefined.
        place = std::min(std::max(place, axis.min + axis.halfView), axis.max - axis.halfView);
    }
    return centre;
}

Point fitViewToBounds(Point centre) {
    centre = keepViewInBounds(centre);
    const auto views = [](const Axis& axis) { return (axis.max - axis.min) / (2 * axis.halfView); };
    const Axis tighter = views(horizontal()) < views(vertical()) ? horizontal() : vertical();
    // Replaces the lopsided result of the clamp: bounds 0 to 100 with a half view of 80 are 0.625
    // views, so the centre becomes 50. The other direction keeps its clamped place.
    if (views(tighter) < 1) centre.*tighter.of = (tighter.min + tighter.max) / 2;
    return centre;
}

// Null when no player is active, so callers must check.
Char* leadPlayer() {
    return Char::ActiveCharArray.empty() ? nullptr : Char::ActiveCharArray.front().get();
}

Point cameraTargetOf(const Char& hero) {
    return {hero.cameraX, hero.cameraY};
}

void takeScrollPoint() {
    Main::cameraX = Main::charScrollX;
    Main::cameraY = Main::charScrollY;
    Main::cameraZ = Main::charScrollZ;
}

}  // namespace camera

using namespace camera;

void Main::setMaxZ() {
    // The tighter direction sets how far the camera may draw back, but never beyond
    // kFarthestDepth. The offset is subtracted because frontRailScale() adds it again.
    MaxZ = std::max(depthToFit(levelSizeInViews()) + backgroundZs[0] - zOffset, kFarthestDepth);
    const double scale = frontRailScale(MaxZ);
    viewAtMaxZ = {2.0 * originalStageX / scale, 2.0 * originalStageY / scale};
}

void Main::setupCamera() {
    for (const Axis& axis : bothAxes()) {
        // Earlier changes to the bounds are undone first, because the level's size below is
        // computed from them.
        axis.min = axis.packageMin;
        axis.max = axis.packageMax;
    }
    script = {};
    if (gameMode == "showAll") {
        cameraZ = depthToFit(levelSizeInViews());
    } else {
        setMaxZ();
    }
    rootHUD::setOnlyMove(isOpeningScene());
    // Larger is nearer, so this keeps the camera from starting farther away than MaxZ.
    cameraZ = std::max(cameraZ, MaxZ);
}

void Main::setScroll() {
    // The order matters: old shifts are cleared, the players then ask for theirs, and only after
    // that is the camera placed.
    resetShifts();
    resetPlayerTargets();
    if (gameMode == "showAll") {
        showWholeLevel();
    } else {
        jumpToLeadPlayer();
        focusScroll();
        scrollEverything();
        // Sent after the scroll, once the camera has its place.
        collision::sendVars(cameraX, cameraY, stageXs, stageYs);
        chooseEngine();
    }
    // Needed again, as choosing an engine or showing the whole level may have moved the camera.
    scrollEverything();
}

// Drops the requests only; the ratios keep their values, so callers that want a clean start reset
// those too.
void Main::refreshCamera() {
    cameraShift = lockShift = false;
}

void Main::justSetShifts(double x, double y, double z) {
    cameraShiftX = toInt(x);
    // Both offsets are taken off here, so callers pass plain level coordinates.
    cameraShiftY = toInt(y) - stageRoot->superOffset;
    cameraShiftZ = toInt(z) - zOffset;
    // The scroll point starts at the camera's present place.
    setNullScroll();
}

void Main::setNullScroll() {
    charScrollX = cameraX;
    charScrollY = cameraY - stageRoot->superOffset;
    charScrollZ = cameraZ;
}

}  // namespace inkstride
