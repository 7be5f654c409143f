/*
 * Puts her on a rail in the grinding pose, then each frame loops the clip, gathers speed and
 * buffers Slide if she has not jumped and canStatus is no longer Grind.
 */
#include "audio/sounds.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

constexpr double kGrindPush = 0.25;
constexpr double kTopGrindSpeed = 30;

}  // namespace

void Char::GrindSlideSetupFrame() {
    setIsTall(kStandingHalfHeight);
    if (moveRL != 0) face(sign(moveRL));
    placeHead(*charClip);
    rotter = 0;
    fakeUD = 0;
    setHair(kHairTrailing);
    resetPencil();
    Sounds::playSound("PoleLand", x, landSpeed * 0.1, onRail);
    moveSound = 0;
    fadeInSlideSound();
}

void Char::GrindSlideEnterFrame() {
    charClip->nextFrame();
    if (charClip->atLastFrame()) charClip->gotoLabel("loop");
    placeHead(*charClip);
    // Tested before the push, so 29.9 still goes to 30.15; a faster start is kept.
    if (fakeRL * scaleX < kTopGrindSpeed) fakeRL += kGrindPush * scaleX;
    if (!JumpListener() && canStatus != "Grind") gotoBuffer = "Slide";
    fadeInSlideSound();
}

}  // namespace inkstride
