// Standing, stopping, turning and skidding.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/gpu_effect.h"
#include "hud/root_hud.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "player/motion.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Handles her time on her feet without running: waiting, slowing down, turning round and skidding,
// plus the seat she starts from. Each tick step moves its clip on, lets the ground controls change
// fakeRL, and then compares fakeRL with wantRL to decide whether she stays or asks for another
// state through gotoBuffer. Clip frames double as cues for footsteps, exits and jumps within the
// clip. The entry steps read Status as the state she is leaving, and smokeN and runtoslide carry
// skid details from one step to the next.
constexpr int kChainForgottenFrame = 10;

// The skid clip: frames 1 to 10 begin it, and from 11 to 33 each frame stands for a speed, fastest first.
constexpr int kSkidBegunFrame = 10;
constexpr int kSkidFastestFrame = 11;
constexpr int kSkidFromCrouchFrame = 18;
constexpr int kSkidAfterStartFrame = 21;
constexpr int kSkidFromStandingFrame = 31;
constexpr int kSkidStoppedFrame = 33;

constexpr double kHardSkidSpeed = 10;
constexpr double kSteepSlideDistance = 20;
constexpr double kPuffSpacing = 20;

// She lets go of the seat before the platform sides are worked out again from where she is.
void hopDownFromSeat(Char& hero) {
    hero.zOffset = 60;
    hero.face(1);
    hero.aPlatOn = nullptr;
    aPlat::clearAllOns();
    aPlat::resetplatSides(hero.x, hero.y, &hero);
    Main::shakeScreen(5, 0, true);
    Sounds::playSound("JustHurtLand", hero.x, 1, hero.onRail);
}

void puffAtFoot(const Char& hero, double drift) {
    constexpr double kPuffSize = 0.6;
    GpuEffect::Spawn("smokePuff", hero.footX(), hero.footY(), hero.wallAngle - hero.scaleX * 0.5,
                     -hero.scaleX * kPuffSize, hero.RLx(drift) + hero.UDx(-2), hero.RLy(drift) + hero.UDy(-2),
                     hero.onRail);
}

void showSkidForSpeed(Char& hero) {
    const int frame = hero.charClip->currentFrame();
    if (frame <= kSkidBegunFrame) {
        hero.charClip->nextFrame();
        return;
    }
    // Speed picks the pose: 10 gives 33 - 8 = 25, and from about 27 upwards the result is held at
    // 11. The clip then moves at most two frames a tick towards it, so a sudden change of speed
    // does not make the pose jump.
    const int target = std::max(kSkidStoppedFrame - toInt(roundHalfUp(std::abs(hero.fakeRL) * 0.8)), kSkidFastestFrame);
    hero.charClip->gotoFrame(std::clamp(target, frame - 2, frame + 2));
}

// smokeN is the distance left until the next puff. It starts at 0, so the first tick puffs at
// once; at a steady speed of 10 the 20 units then last two ticks.
void skidAgainstSteering(Char& hero) {
    hero.smokeN -= std::abs(hero.fakeRL);
    if (hero.smokeN <= 0) {
        puffAtFoot(hero, hero.fakeRL * 0.5);
        hero.smokeN = kPuffSpacing;
    }
    if (std::abs(hero.fakeRL) < 0.2) hero.fakeRL = 0;
    const int frame = hero.charClip->currentFrame();
    // Cuts the start of the clip short. Landing on frame 10 lets SlideEnterFrame go on to frame 21
    // in the same tick.
    if (frame >= 6 && frame < kSkidBegunFrame) hero.charClip->gotoFrame(kSkidBegunFrame);
}

// The order of the tests matters: a strong skid against the steering goes on first, then steering
// against her facing becomes a turn, and what is left can become a walk. SlideEnterFrame calls
// this with wantRL nonzero, which the division by it below relies on.
void steerOutOfSkid(Char& hero) {
    hero.controlGround();
    const int frame = hero.charClip->currentFrame();
    if (hero.fakeRL * hero.wantRL <= -kHardSkidSpeed) {
        skidAgainstSteering(hero);
    } else if (hero.wantRL * hero.scaleX < 0) {
        if (hero.smokeN <= 0) puffAtFoot(hero, 0);
        // The sliding turn is for the middle of the skid; on frame 1 or past frame 27 she turns in
        // the ordinary way.
        hero.gotoBuffer = frame > 27 || frame == 1 ? "Backpeddle" : "SlideBackpeddle";
    } else if (frame >= kSkidBegunFrame || hero.fakeRL / hero.wantRL < hero.maxRL) {
        if (frame < 29) hero.fromSlide = true;
        hero.gotoBuffer = "Walk";
    }
}

// Brakes while she is faster than 3, moving against her facing or late in the clip. Otherwise
// fakeRL creeps by a tiny amount towards the side she faces, 0.0025 a tick at scaleX 1.
void settleAfterTurn(Char& hero) {
    const bool mustStop =
        std::abs(hero.fakeRL) > 3 || hero.fakeRL * hero.scaleX < 0 || hero.charClip->currentFrame() > 18;
    if (mustStop && hero.fakeRL != 0) {
        slowBy(hero.fakeRL, 1);
    } else {
        hero.fakeRL += hero.scaleX / 400;
    }
}

// True once the turn is over, or once she has turned straight back.
bool playTurnEnding(Char& hero) {
    // Steering against her facing jumps the clip to at least 17 and adds a frame to the one the
    // tick already played. From frame 9 it shows 17, then 19, then 21, which is past 19 and ends
    // the turn. Otherwise it ends on frame 23.
    constexpr int kTurnBackFrame = 16, kTurnedBackFrame = 19, kLastFrame = 23;
    Clip& clip = *hero.charClip;
    if (hero.wantRL * hero.scaleX >= 0) return clip.currentFrame() == kLastFrame;
    clip.gotoFrame(std::max(clip.currentFrame(), kTurnBackFrame) + 1);
    return clip.currentFrame() > kTurnedBackFrame;
}

}  // namespace

// SlideSetupFrame uses up runtoslide: with it set, a skid from standing height plays from frame 1
// instead of starting near its end at frame 31.
void Char::skid() {
    runtoslide = true;
    gotoBuffer = "Slide";
}

// Zero steering would choose the turn, so the callers here check for steering first.
void Char::walkOrTurn() {
    gotoBuffer = wantRL * scaleX > 0 ? "Walk" : "Backpeddle";
}

void Char::stepOnGround() {
    footStep(footX(), footY(), wallAngle, fakeRL);
}

void Char::skidDust() {
    footSlide(footX(), footY(), wallAngle, fakeRL);
}

void Char::SitIntroSetupFrame() {
    setIsTall(kStandingHalfHeight);
    placeHead(*charClip);
    vOffset = toVOffset = Main::vOffset = 108;
    zOffset = 75;
    wantUD = attackUD = 0;
}

void Char::SitIntroEnterFrame() {
    const std::string label = charClip->currentFrameLabel();
    if (label == "a" || label == "b" || label == "c") {
        setHair(head->currentFrame());
        head->scaleX = -head->scaleX;
    }
    if (charClip->currentFrame() == 1) {
        // Frame 1 holds until the camera shift ratio is 1 and the player steers or jumps; the rest
        // of the clip then plays by itself.
        if (Main::cameraShiftRatio == 1 && (wantRL != 0 || JumpIsDown())) charClip->nextFrame();
    } else if (label == "d") {
        hopDownFromSeat(*this);
        charClip->nextFrame();
    } else if (charClip->atLastFrame()) {
        if (isTouchScreen && !usingGamepad) rootHUD::HUD->buttonsVisible(true);
        gotoBuffer = "Idle";
    } else {
        charClip->nextFrame();
    }
    placeHead(*charClip);
}

void Char::IdleSetupFrame() {
    justLanded = alreadyLanded = false;
    setIsTall(kStandingHalfHeight);
    placeHeadAndPencil(*charClip);
}

void Char::IdleEnterFrame() {
    charClip->nextFrame();
    controlGround(2);
    // An object's offer outranks skidding and steering. With no steering, speed alone decides on a
    // skid; against the steering the product does, so wantRL at half strength needs twice the
    // speed.
    if (crossStatus != "nothing") {
        gotoBuffer = crossStatus;
    } else if (wantRL == 0 ? std::abs(fakeRL) > kSkidSpeed : fakeRL * wantRL < -kSkidSpeed) {
        gotoBuffer = "Slide";
    } else if (wantRL != 0) {
        walkOrTurn();
    }

    // She settles over frames 1 to 17, then joins the loop of frames 20 to 90 part of the way in.
    switch (charClip->currentFrame()) {
        case kChainForgottenFrame: attackN = 0; break;
        case 18: charClip->gotoFrame(37); break;
        case 91: charClip->gotoFrame(20); break;
        default: break;
    }
    if (pencilOut > 0) placePencil(*charClip);
    placeHead(*charClip);
}

void Char::SlowSetupFrame() {
    resetPencil();
    placeHead(*charClip);
}

void Char::SlowEnterFrame() {
    charClip->nextFrame();
    if (controlGround() != 0) walkOrTurn();
    if (charClip->currentFrame() == 9) stepOnGround();
    if (charClip->currentFrame() == 12) gotoBuffer = "Idle";
    placeHead(*charClip);
}

void Char::BackpeddleSetupFrame() {
    placeHead(*charClip);
    turnAround();
    headrot = 0;
    if (head->currentFrame() > 20) setHair(kHairTurning);
    // Hands her on from inside the entry step; coreSwitchAnim then runs the entry of Slide within
    // the same switch.
    if (wantRL * scaleX < 0 && fakeRL * wantRL < -kHardSkidSpeed) gotoBuffer = "Slide";
    if (pencilOut < 5) resetPencil();
    placePencil(*charClip);
    smokeN = 0;
    // Status still names the state she leaves. coreSwitchAnim has just stopped the moving sound,
    // so a turn out of a skid brings it back.
    if (Status == "Slide") fadeInSlideSound();
}

void Char::BackpeddleEnterFrame() {
    charClip->nextFrame();
    if (controlGround() == 0) settleAfterTurn(*this);
    if (playTurnEnding(*this)) {
        stepOnGround();
        gotoBuffer = "Idle";
    }

    switch (charClip->currentFrame()) {
        case 9: stepOnGround(); break;
        case kChainForgottenFrame: attackN = 0; break;
        case 11:
            // Without steering the clip skips past the exit to Walk on frame 15 and plays on
            // towards its end at 23.
            if (wantRL == 0) charClip->gotoFrame(17);
            break;
        case 15:
            stepUp = true;
            gotoBuffer = "Walk";
            break;
        default: break;
    }
    placeHeadAndPencil(*charClip);
    headrot = 0;

    if (Status == "SlideBackpeddle" && fakeRL * scaleX < 0) {
        fadeInSlideSound();
    } else {
        stopMoveSound();
    }
}

void Char::SlideSetupFrame() {
    smokeN = 0;
    if (TempStill) b = 3;
    if (isTall < kStandingHalfHeight) {
        setIsTall(kStandingHalfHeight);
        // Coming up from a lower height starts the skid partway through, at its own frame.
        charClip->gotoFrame(kSkidFromCrouchFrame);
    } else if (!std::exchange(runtoslide, false)) {
        charClip->gotoFrame(kSkidFromStandingFrame);
    }
    // Status is still the old state here, so a skid out of a low slide or a landing keeps its
    // moveSound instead of starting again from 0.
    if (Status != "DownSlide" && Status != "Land") moveSound = 0;
    fadeInSlideSound();
    if (pencilOut < 7) resetPencil();
    placeHeadAndPencil(*charClip);
}

void Char::SlideEnterFrame() {
    showSkidForSpeed(*this);
    if (TempStillX) {
        // While TempStillX is set, neither braking nor steering is applied; it ends once she is
        // more than 20 away from tempStilleX.
        if (std::abs(x - tempStilleX) > kSteepSlideDistance) TempStillX = false;
    } else if (wantRL == 0 || (std::abs(wantRL) < 0.9 && fakeRL / wantRL > maxRL)) {
        // Light steering counts as none when she outruns it: at wantRL 0.5, a fakeRL over half of
        // maxRL brakes here.
        slideSlow(Still ? 2 : 1);
        skidDust();
    } else {
        steerOutOfSkid(*this);
    }
    fadeInSlideSound();

    if (charClip->currentFrame() == kSkidBegunFrame) charClip->gotoFrame(kSkidAfterStartFrame);
    // Frame 33 is reached once speed drops below about 0.6, where the rounding subtracts nothing.
    // It overrides a state asked for earlier in the tick.
    if (charClip->currentFrame() == kSkidStoppedFrame) gotoBuffer = "Idle";
    trailHairOnSlope();
    placeHeadAndPencil(*charClip);
}

}  // namespace inkstride
