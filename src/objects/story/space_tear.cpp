/*
 * Plays the scene of the tear as a timeline that stands still until other code sets `playing`.
 * Each tick then moves the tear on by a frame, steps the cat inside it, shifts the inner view
 * against the camera, and fires the sound or the pen drop that belongs to the frame reached.
 */
#include "objects/story/space_tear.h"

#include "audio/sounds.h"
#include "objects/placed.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kImpactFrame = 168;
constexpr int kAftermathFrame = 176;
constexpr int kPenFrame = 177;
constexpr int kCatMewFrame = 8;
constexpr int kCatRestFrame = 44;
constexpr double kDepthIllusion = 0.6;

}  // namespace

spaceTear::spaceTear(Placement& placement)
    : staticInteractObjects(movedToRail(placedWithBox(placement, "spaceTear", "spaceTear", 0, 0), 0)) {
    showOnRail();
    joinTicks();
    joinHalfSteps();
    // If the cat has already fallen, the scene opens at its aftermath, past the impact sound.
    if (Main::world4Progress.catIsDown) gotoFrame(kAftermathFrame);
}

bool spaceTear::InteractEnterFrame() {
    if (!playing) return false;
    nextFrame();
    stepCat();
    HalfInteractEnterFrame();
    if (currentFrame() == kImpactFrame) Sounds::playSound("Impact", x - 100, 1, 0);
    if (currentFrame() == kPenFrame && !Char::hasPen) dropPen();
    return false;
}

void spaceTear::stepCat() {
    Clip* cat = child("cat");
    if (!cat) return;
    // Frames 1 and 44 hold the cat still; something else must move it off frame 1 before it plays
    // here.
    if (cat->currentFrame() > 1 && cat->currentFrame() != kCatRestFrame) cat->nextFrame();
    if (cat->currentFrameLabel() == "2b") cat->gotoLabel("2a");
    if (cat->currentFrame() == kCatMewFrame) Sounds::playSound("JustCat", x);
}

void spaceTear::dropPen() {
    staticInteractObjects* pickup = findByName("PenPickup");
    if (!pickup) return;
    const Clip& pen = part("pen");
    // The pickup takes its place and angle from the drawn pen, which must be read before
    // nextFrame() below changes the pose.
    pickup->moveTo(x + pen.x, y + pen.y);
    pickup->rotation = pen.rotation;
    pickup->updateCache();
    nextFrame();
}

// The inside moves against the camera, like a window into another space.
void spaceTear::HalfInteractEnterFrame() {
    Clip* inside = child("inTear");
    if (currentFrame() == 1 || !inside || !parent()) return;
    const double ratio = Main::rootRatios[0] / Main::overRatio;
    // With a ratio of 1, a tear 100 units right of the camera has its inside moved 60 to the left.
    inside->moveTo(-(x - Main::cameraX) * ratio * kDepthIllusion, -(y - Main::cameraY) * ratio * kDepthIllusion);
    // Dividing by the parent's scale cancels the scaling that the inside inherits from it.
    inside->setScale(Main::overRatio / parent()->scaleX);
}

}  // namespace inkstride
