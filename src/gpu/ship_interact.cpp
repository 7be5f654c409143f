/*
 * Poses the airship's captain, tentacles and pods, letting the frame and label that the tentacle
 * clip reaches decide the sounds, the shaking and the answer given to the caller.
 */
#include "gpu/ship_interact.h"

#include <cmath>

#include "audio/sounds.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kTicksBeforeAttack = 280;
constexpr int kCaptainNotices = 20;
constexpr int kPodFrame = 2;

struct Leap {
    int frame;
    double offsetX;
};

// The tentacle frames on which a leap is heard, and how far from the ship's x its sound is placed.
constexpr Leap kTentacleLeaps[] = {{4, 200}, {8, -200}, {14, 100}, {21, -100}};

void rumble(double strength) {
    Main::shakeScreen(strength, 0, true);
}

}  // namespace

shipInteract::shipInteract() : Clip("shipInteract") {}

void shipInteract::captSteer() {
    Clip& captain = part("capt");
    captain.nextFrame();
    // Reaching "steerLoop" sends him back to "steer", so the steering repeats for as long as this
    // is called.
    if (captain.currentFrameLabel() == "steerLoop") captain.gotoLabel("steer");
}

std::string_view shipInteract::tentacleAttack(double tick) {
    Clip& tentacles = part("tentacleIntro");
    // The frame follows from the tick rather than from the last frame shown: tick 284.6 gives
    // frame 4, the first leap.
    tentacles.gotoFrame(toInt(std::floor(tick - kTicksBeforeAttack)));
    for (const Leap& leap : kTentacleLeaps) {
        if (tentacles.currentFrame() == leap.frame) Sounds::playSound("InkJump", x + leap.offsetX);
    }

    const std::string label = tentacles.currentFrameLabel();
    if (label == "d") {
        rumble(100);
        Sounds::playSoundSimple("InkBoom_1", 2);
        return "d";
    }
    // Tested before "a" to "c", so this frame surprises the captain instead of shaking the screen.
    if (tentacles.currentFrame() == kCaptainNotices) {
        part("capt").gotoLabel("surprised");
    } else if (label == "a" || label == "b" || label == "c") {
        rumble(50);
        Sounds::playSoundSimple("InkBoom_0");
    } else if (label == "e") {
        growPods();
        return "e";
    } else {
        rumble(10);
    }
    return "";
}

void shipInteract::growPods() {
    gotoFrame(kPodFrame);
    for (const std::string_view podName : {"ink0", "ink1", "ink2", "ink3"}) {
        Clip& pod = part(podName);
        pod.props.set("RedHurt", 0);
        pod.props.set("disabled", false);
        pod.gotoFrame(1);
    }
}

}  // namespace inkstride
