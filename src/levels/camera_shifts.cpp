// What trigger boxes and scenes do to the camera: locks, moving bounds and shakes.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "levels/camera.h"
#include "objects/warp_box.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace camera {
namespace {

// Locks

// A lock value beyond the first leaves its axis free; beyond the second it also limits one edge of the view.
constexpr int kFreeAxisCode = 17500;
// A lock of 17500 is still a position, 18000 just frees its axis, and -19000 frees it but holds
// the view's low edge at lockMin.
constexpr int kLimitCode = 18500;

void advanceLockBlend() {
    double& ratio = Main::lockShiftRatio;
    if (Main::lockShift) {
        // The blend gains 0.05 a tick up to a ratio of 0.5, then less and less.
        if (ratio < 1) ratio += Main::framin * std::min((1 - ratio) * 0.1, 0.05);
        ratio = std::min(ratio, 1.0);
    } else if (ratio > 0) {
        // The floor of 0.002 lets the fade reach 0, which a purely proportional step would only
        // near. The lock point is cleared only then, because the fading blend still reads it.
        ratio -= Main::framin * std::clamp(ratio * 0.1, 0.002, 0.05);
        if (ratio >= 0) return;
        ratio = 0;
        Main::lockShiftX = Main::lockShiftY = Main::kNoPoint;
    }
}

// The depth is blended first, since the half view used by the edge limit follows from it. With a
// lock at 50, scroll at 0 and blend 0.5 the result is 25. A held lock also ends a bounds shift on
// an axis it fixes.
void lockShiftStuff() {
    const double blend = cosCurve(Main::lockShiftRatio);
    Main::cameraZ = Main::lockShiftZ * blend + Main::charScrollZ * (1 - blend);
    quickStages(Main::cameraZ);
    for (const Axis& axis : bothAxes()) {
        if (std::abs(axis.lock) > kFreeAxisCode) continue;
        axis.camera = axis.lock * blend + axis.scroll * (1 - blend);
        if (Main::lockShift) axis.boundsDirection = 0;
    }
    if (Main::lockShift) applyLockLimit(vertical(), Main::cameraY);
}

// Moving bounds

constexpr double kBoundsRate = 0.1;
// Reached when the bound is more than 200 units from its goal.
constexpr double kFastestBoundsSpeed = 20;
constexpr double kBoundsSnapDistance = 2;

void startShift(const Axis& axis, int direction, int distance) {
    if (direction == 0) return;
    if (axis.boundsDirection == 0) {
        // The bound may jump, but never into the view.
        const double edge = axis.camera + sign(direction) * axis.halfView;
        // With a package bound of 1000, distance -300 and the view's edge at 800, the bound jumps
        // to 800, not 700; stepShift() eases it the rest of the way. A shift already running skips
        // this jump and just takes the new direction and distance.
        if (direction > 0 && edge < axis.max) axis.max = std::max<double>(axis.packageMax + distance, edge);
        if (direction < 0 && edge > axis.min) axis.min = std::min<double>(axis.packageMin + distance, edge);
    }
    axis.boundsDirection = direction;
    axis.boundsDistance = distance;
}

// True when an inward bound gave way while the view rested against it.
bool stepShift(const Axis& axis, Point target) {
    if (axis.boundsDirection == 0) return false;
    const int outward = axis.boundsDirection > 0 ? 1 : -1;
    double& bound = outward > 0 ? axis.max : axis.min;
    const int home = outward > 0 ? axis.packageMax : axis.packageMin;
    (outward > 0 ? axis.min : axis.max) = outward > 0 ? axis.packageMin : axis.packageMax;

    // No trigger asks any more and the bound still lies inside its home: with home 1000 and the
    // upper bound at 700 the product is 300.
    const bool releasedInward = axis.boundsDistance == 0 && (home - bound) * outward > 0;
    if (!releasedInward) {
        bound += Main::limitVar((home + axis.boundsDistance - bound) * kBoundsRate, kFastestBoundsSpeed) * Main::framin;
        Main::setMaxZ();
        return false;
    }

    // The centre of a view that touches the bound: 500 for an upper bound of 700 and a half view
    // of 200. A target beyond it was being held back, so the hero's target restarts here and the
    // view does not leap when the bound goes home.
    const double restingCentre = bound - outward * axis.halfView;
    axis.boundsDirection = 0;
    bound = home;
    Char* hero = leadPlayer();
    if (!hero || (target.*axis.of - restingCentre) * outward <= 0) return false;
    hero->*axis.heroTarget = restingCentre;
    hero->reCalCamera(target.x, target.y);
    Main::setMaxZ();
    return true;
}

void settleShift(const Axis& axis) {
    // The ease only nears its goal; snapping the last two units makes the exact comparison below
    // succeed.
    if (std::abs(axis.min - axis.packageMin) < kBoundsSnapDistance) axis.min = axis.packageMin;
    if (std::abs(axis.max - axis.packageMax) < kBoundsSnapDistance) axis.max = axis.packageMax;
    const bool home = axis.min == axis.packageMin && axis.max == axis.packageMax;
    // Must be tested before the distance is cleared, or a shift still being asked for could end at
    // its very start.
    if (home && axis.boundsDistance == 0) axis.boundsDirection = 0;
    axis.boundsDistance = 0;  // the trigger has to ask again in every step
}

// Shakes

constexpr double kKickPerStrength = 5;
constexpr double kLoudestRumble = 3;

// Repeated calls feed one running sound. If no channel was given, rumbleSound stays false and the
// next call tries again.
void swellRumbleSound(Main& root) {
    if (root.rumbleSound) {
        if (root.rumbleFade < kLoudestRumble) root.rumbleFade += 0.15;
        return;
    }
    root.rumbleFade = 0.5;
    root.rumbleChannel = Sounds::playSoundContinuous("LowRumble", Main::cameraX, 0, 0);
    root.rumbleSound = static_cast<bool>(root.rumbleChannel);
}

// Left alone, a rumble that starts at 0.5 goes to 0.3, then 0.1, and stops in the third step.
void fadeRumbleSound(Main& root) {
    Sounds::updateSound(root.rumbleChannel, Main::cameraX, root.rumbleFade, 0);
    root.rumbleFade -= 0.2;
    if (root.rumbleFade >= 0) return;
    root.rumbleFade = 0;
    Sounds::stopSound(root.rumbleChannel);
    root.rumbleSound = false;
}

// A kick of 10 from rest gives offsets of 3, 3.36 and about 2.86, and then dies away.
void springBack(double& offset, double& speed) {
    speed = (speed - 0.6 * offset) * 0.3;
    offset += speed;
}

}  // namespace

// The half view must already match the intended depth. With lock -19000, lockMin 100 and a half
// view of 400, the centre stays at 500 or more.
void applyLockLimit(const Axis& axis, double& centre) {
    if (axis.lock < -kLimitCode) centre = std::max(centre, axis.lockMin + axis.halfView);
    if (axis.lock > kLimitCode) centre = std::min(centre, axis.lockMax - axis.halfView);
}

void focusScroll() {
    // The ratio moves first, so that a new lock already shows in this step; the blend then
    // overwrites the plain scroll position.
    advanceLockBlend();
    takeScrollPoint();
    if (Main::lockShiftRatio > 0) lockShiftStuff();
}

bool shiftBounds(Point target) {
    if (Main::boundsShiftX == 0 && Main::boundsShiftY == 0) return false;
    // A snap on the horizontal axis ends the step at once: the vertical one is not stepped and
    // nothing is settled until the next call.
    if (stepShift(horizontal(), target) || stepShift(vertical(), target)) return true;
    for (const Axis& axis : bothAxes()) settleShift(axis);
    return false;
}

// Puts the bounds at their full shift at once, without the easing of stepShift().
void setShiftBounds() {
    for (const Axis& axis : bothAxes()) {
        if (axis.boundsDirection > 0) axis.max = axis.packageMax + axis.boundsDistance;
        if (axis.boundsDirection < 0) axis.min = axis.packageMin + axis.boundsDistance;
    }
}

}  // namespace camera

using namespace camera;

// The old view becomes a lock that nothing holds, so it fades and the camera glides to the new one.
void Main::lockShiftBack() {
    WarpBox::clearShiftID();
    const Char* hero = leadPlayer();
    // While an earlier lock still shows, the view is not captured again; the shift ID has been
    // cleared all the same.
    if (lockShiftRatio > 0.1 || !hero) return;
    lockShiftRatio = 1;
    lockShiftX = toInt(charScrollX);
    lockShiftY = toInt(charScrollY);
    lockShiftZ = charScrollZ;
    const Point target = keepViewInBounds(cameraTargetOf(*hero));
    charScrollX = target.x;
    charScrollY = target.y;
    charScrollZ = hero->zOffset;
}

void Main::startShiftBounds(int dirX, int dirY, int distX, int distY) {
    startShift(horizontal(), dirX, distX);
    startShift(vertical(), dirY, distY);
}

void Main::shakeScreen(double strength, double angle, bool rumble, bool sound) {
    Main& root = *stageRoot;
    if (std::abs(strength) >= std::abs(root.shakeRL)) {
        root.cameraRumble = rumble;
        // A rumble keeps one amplitude for both axes. A kick has a direction: strength 2 at angle
        // 0 gives 0 across and 10 down.
        root.shakeRL = rumble ? strength : -std::sin(angle) * strength * kKickPerStrength;
        if (!rumble) root.shakeUD = std::cos(angle) * strength * kKickPerStrength;
    }
    if (sound) swellRumbleSound(root);
}

void Main::cameraShake() {
    Main& root = *stageRoot;
    if (root.cameraRumble) {
        root.shakeX = root.shakeRL * randomUnit();
        root.shakeY = root.shakeRL * randomUnit();
        // The amplitude shrinks by a fifth and changes sign each step: 10, -8, 6.4.
        root.shakeRL *= -0.8;
    } else {
        springBack(root.shakeX, root.shakeRL);
        springBack(root.shakeY, root.shakeUD);
    }
    if (root.rumbleSound) fadeRumbleSound(root);
}

bool Main::checkPitY(double y, int rail, double ratio) {
    constexpr double kPitDepth = 400;
    if (rail < 0 || rail >= std::ssize(stageYs)) return false;
    const double lowestVisible = MaxY - stageY + stageYs[rail];
    // The ratio only selects the rule. With the lowest visible y at 1000, a nonzero ratio puts the
    // limit at 1400; zero scales the depth by the rail, so a rail ratio of 0.5 puts it at 1200.
    if (ratio != 0) return toInt(y) > lowestVisible + kPitDepth;
    return rail < std::ssize(rootRatios) && toInt(y) - kPitDepth * rootRatios[rail] > lowestVisible;
}

}  // namespace inkstride
