/*
 * Holds the trigger actions that steer the camera, its bounds and the hero's camera offsets.
 * Setups turn a box's placed props into world positions and ratios once; the contact routines then
 * write camera targets into Main while a hero is in the box. Locks have an owner, recorded in
 * currentShiftID, so that overlapping boxes don't pull against each other. aimLockAt() is shared
 * with other trigger actions.
 */
#include <algorithm>
#include <cmath>

#include "objects/triggers/trigger_action.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// A lock coordinate this low is no offset: it leaves that axis to follow the players.
constexpr double kFreeAxis = -18000;
// Beyond this, the free axis is also kept within the box.
constexpr double kConfinedAxis = 18500;
constexpr double kLockEase = 0.05;
constexpr double kLockLean = 0.1;  // how much a locked camera still follows the hero

// Adds to the props in place, so running it twice on the same values would move the anchor twice.
void setUpCameraShift(WarpBox& box) {
    box.propX += box.x;
    box.propY += box.y - Main::getSuperOffset();
    // The ratio is how much of the hero's distance from the anchor the camera follows. With
    // relativeStageX 400 and a half width of 400 it is 1 - 200 / 400, or 0.5.
    box.ratioX = 1 - (Main::relativeStageX - 200) / halfWidthOf(box);
    box.ratioY = 1 - (Main::relativeStageY - 100) / halfWidthOf(box);
    box.propZ -= Main::zOffset;
}

void cameraShift(WarpBox& box, const Contact& at, Char& hero) {
    // 0 within the inner third of the box, 1 at its sides.
    const double towardEdge = std::max(0.0, std::abs(at.x - box.x) / halfWidthOf(box) * 1.5 - 0.5);
    // With a half width of 300, a hero 100 from the centre gives 0, 200 gives 0.5 and 300 gives 1,
    // where the shift is no longer renewed.
    if (towardEdge >= 1) return;
    Main::toCameraShiftRatio = towardEdge;
    Main::cameraShift = true;
    Main::cameraShiftX = toInt(box.propX + (at.x - box.propX) * box.ratioX);
    Main::cameraShiftY = toInt(box.propY + (hero.groundY - box.propY) * box.ratioY);
    Main::cameraShiftZ = box.propZ;
}

void setUpLockShift(WarpBox& box) {
    // Must be read before the box position is added, which would hide the marker value. A free
    // axis keeps its raw value, since lockShift() tests it again.
    const bool freeX = box.propX <= kFreeAxis;
    const bool freeY = box.propY <= kFreeAxis;
    if (!freeX) box.propX += box.x;
    if (!freeY) box.propY += box.y - Main::getSuperOffset();
    box.ratioX = halfWidthOf(box) / Main::relativeStageX;
    box.ratioY = halfHeightOf(box) / Main::relativeStageY;
    // With both axes locked the larger ratio decides the depth; with one free, the other decides.
    // If both are free, width wins.
    const bool fitsWidth = (box.ratioX > box.ratioY && !freeX) || freeY;
    box.propZ = toInt(box.propZ + depthToFit(fitsWidth ? box.ratioX : box.ratioY) - Main::zOffset);
    // This room's floor would lie under the thumbs.
    if (Main::LoadIt == "Villa0-f" && Main::deviceID != "PC") box.propY += 150;
}

void lockShift(WarpBox& box, const Contact& at, Char& hero) {
    // A ratio of 0 means no lock is in force, so this box takes it and jumps straight to its
    // target. Later contacts ease by 0.05, and boxes that don't own the lock leave it alone.
    const bool takesLock = Main::lockShiftRatio == 0;
    if (takesLock) WarpBox::currentShiftID = box.ID;
    if (WarpBox::currentShiftID != box.ID) return;

    const double share = takesLock ? 1 : kLockEase;
    aimLockAt(box, {box.propX, box.propY}, at, hero, share, share);
    // A prop of -18200 only frees the axis, while -19000 also limits it to the box.
    if (std::abs(box.propX) > kConfinedAxis) {
        Main::lockShiftMinX = box.x - halfWidthOf(box);
        Main::lockShiftMaxX = box.x + halfWidthOf(box);
    }
    if (std::abs(box.propY) > kConfinedAxis) {
        Main::lockShiftMinY = box.y - halfHeightOf(box);
        Main::lockShiftMaxY = box.y + halfHeightOf(box);
    }
}

bool isUpright(const WarpBox& box) {
    return std::abs(box.rotation) < 45;
}

void setUpThroughShift(WarpBox& box) {
    // Swapping the scales matches them to the world's axes, which is why throughShift() divides by
    // scaleY when the box lies on its side.
    if (!isUpright(box)) std::swap(box.scaleX, box.scaleY);
}

// Blends the hero's vertical camera offset from propX at one end of the box to propY at the other.
void throughShift(WarpBox& box, const Contact& at, Char& hero) {
    const double along = isUpright(box) ? (at.x - box.x) / box.scaleX : (at.y - box.y) / box.scaleY;
    // Written as a negated test so that NaN, from zero divided by a zero scale, is turned away
    // too.
    if (!(std::abs(along) < 50)) return;
    // along runs from -50 to 50. With propX 0 and propY 100, a hero at 25 gets 75, and each
    // contact covers half of what remains.
    const double offset = box.propX * (50 - along) / 100 + box.propY * (along + 50) / 100;
    hero.toVOffset = toInt(hero.toVOffset + (offset - hero.toVOffset) * 0.5);
}

void charShift(WarpBox& box, const Contact&, Char& hero) {
    hero.toVOffset = toInt(box.propY);
    hero.zOffset = box.propZ;
}

void setUpBoundsShift(WarpBox& box) {
    // The sign of propX picks the side, and 0 leaves that axis alone. A right side at 1200 against
    // an original maximum of 1500 gives -300, plus propZ as a margin.
    if (box.propX > 0) box.boundsShiftX = toInt(box.x + halfWidthOf(box) - Main::originalMaxX + box.propZ);
    if (box.propX < 0) box.boundsShiftX = toInt(box.x - halfWidthOf(box) - Main::originalMinX + box.propZ);
    if (box.propY > 0) box.boundsShiftY = toInt(box.y + halfHeightOf(box) - Main::originalMaxY + box.propZ);
    if (box.propY < 0) box.boundsShiftY = toInt(box.y - halfHeightOf(box) - Main::originalMinY + box.propZ);
}

void boundsShift(WarpBox& box, const Contact&, Char& hero) {
    if (hero.Status == "Disabled") return;
    Main::startShiftBounds(toInt(box.propX), toInt(box.propY), box.boundsShiftX, box.boundsShiftY);
}

void superBoundsShift(WarpBox& box, const Contact&, Char&) {
    Main::boundsShiftX = Main::boundsShiftY = 0;
    // propY selects which bound is replaced and propX is its new value.
    if (box.propY == 0) Main::MinX = box.propX;
    if (box.propY == 1) Main::MinY = box.propX;
    if (box.propY == 2) Main::MaxX = box.propX;
    if (box.propY == 3) Main::MaxY = box.propX;
    Main::setMaxZ();
}

void setUpJustForCamera(WarpBox& box) {
    staticInteractObjects::cameraCollideArray.emplace_back(&box);
}

constexpr TriggerAction kActions[] = {
    {"cameraShift", setUpCameraShift, cameraShift},
    {"lockShift", setUpLockShift, lockShift},
    {"throughShift", setUpThroughShift, throughShift},
    {"charShift", nullptr, charShift},
    {"boundsShift", setUpBoundsShift, boundsShift},
    {"superBoundsShift", nullptr, superBoundsShift},
    {"justForCamera", setUpJustForCamera},
};

double eased(double from, double to, double share) {
    // A full share returns the target itself, free of rounding from the old value.
    return share == 1 ? to : from + (to - from) * share;
}

}  // namespace

void aimLockAt(const WarpBox& box, Point anchor, const Contact& at, const Char& hero, double share, double depthShare) {
    // The aim leans a tenth of the way after the hero: 200 to the right of the box's centre moves
    // it by 20. Depth has its own share so that it can ease at another pace.
    Main::lockShift = true;
    Main::lockShiftX = toInt(eased(Main::lockShiftX, anchor.x + (at.x - box.x) * kLockLean, share));
    Main::lockShiftY = toInt(eased(Main::lockShiftY, anchor.y + (hero.groundY - box.y) * kLockLean, share));
    Main::lockShiftZ = eased(Main::lockShiftZ, box.propZ, depthShare);
}

std::span<const TriggerAction> cameraActions() {
    return kActions;
}

}  // namespace inkstride
