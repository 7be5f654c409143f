// Hanging from a bar. The frames of the "Hang" clip are poses, each played by an inner clip.
#include <cmath>

#include "audio/sounds.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"

namespace inkstride {
namespace {

constexpr double kLevelBarDegrees = 15;  // on a steeper bar she can only slide
constexpr double kHandOverHandSpeed = 10;
constexpr double kHardLandingSpeed = 30;
constexpr int kHardLandingTurnFrame = 72;
// stepWalk plays a hand sound as the cycle passes each of these. The last lies just beyond the
// cycle's end, so it sounds as the cycle wraps.
constexpr int kGrabFrames[] = {13, 38, 70};
constexpr int kLastCycleFrame = 69;
constexpr int kFirstSettlingFrame = 74;
constexpr double kLoopFadeIn = 0.25;

const std::string& poseName(const Char& hero) {
    return hero.charClip->currentFrameLabel();
}

bool isLanding(const Char& hero) {
    return poseName(hero) == "land" || poseName(hero) == "light";
}

void showPose(Char& hero, std::string_view pose, int innerFrame = 1) {
    // The outer clip has to move first, because pose() then refers to the new pose's inner clip.
    hero.charClip->gotoLabel(pose);
    hero.pose().gotoFrame(innerFrame);
}

// temp holds the place in the walk cycle, counted from zero and with fractions; stepWalk shows
// frame toInt(temp) + 1.
void startWalking(Char& hero, int cyclePosition, int innerFrame = 1) {
    showPose(hero, "walk", innerFrame);
    hero.temp = cyclePosition;
}

// A handle is a platform at most twice her own width. There is no room to travel on it, so she is
// treated as resting there.
bool onHandle(const Char& hero) {
    return hero.aPlatOn && hero.aPlatOn->isWide <= 2 * hero.isWide;
}

bool onSlantedBar(const Char& hero) {
    return std::abs(hero.wallRot) > kLevelBarDegrees;
}

void fadeSlideSound(Char& hero, double step, double volumePerSpeed = 0.1) {
    hero.fadeInMoveSound("HangSlide", step, std::abs(hero.fakeRL) * volumePerSpeed);
}

void faceMotion(Char& hero, double speed) {
    if (speed != 0) hero.face(sign(speed));
}

// Only a hard catch sets b, the frame after which settleAfterCatch lets her turn round on a
// handle. After a soft catch it keeps the 0 from HangSetupFrame and she may turn at once.
void catchBar(Char& hero, bool hard) {
    showPose(hero, hard ? "land" : "light");
    hero.moveSound = 0;
    if (!hard) return;
    hero.b = kHardLandingTurnFrame;
    faceMotion(hero, hero.moveRL);
}

void chooseFirstPose(Char& hero) {
    const double speed = std::abs(hero.fakeRL);
    const bool hardLanding = hero.landSpeed > kHardLandingSpeed;
    // A still platform or a handle leaves no room to slide, so even a fast arrival is a catch,
    // made hard by a sideways speed above 10.
    if ((hero.aPlatOn && hero.aPlatOn->forceStill) || onHandle(hero)) {
        catchBar(hero, hardLanding || std::abs(hero.moveRL) > kHandOverHandSpeed);
    } else if (speed > 20 || onSlantedBar(hero) || (speed > kHandOverHandSpeed && hero.wantRL == 0)) {
        showPose(hero, "slideFast", 14);
        fadeSlideSound(hero, kLoopFadeIn);
    } else if (speed > kHandOverHandSpeed) {
        showPose(hero, "slide");
        fadeSlideSound(hero, kLoopFadeIn, 0.05);
    } else if (hero.wantRL == 0) {
        catchBar(hero, hardLanding);
    } else {
        showPose(hero, "walk");
    }
}

// The poses on a level bar. Each returns the step by which the sliding sound fades.

double stepWalk(Char& hero, bool resting) {
    constexpr double kFadeOut = -0.2;
    Clip& inner = hero.pose();
    if (resting) {
        // Coming to rest depends on the place in the cycle: before the first grab the clip plays
        // on to reach it, after that it jumps to its settling frames, and once those have run out
        // she idles.
        if (inner.currentFrame() < kGrabFrames[0]) {
            inner.nextFrame();
        } else if (inner.currentFrame() < kFirstSettlingFrame) {
            inner.gotoLabel("slow");
        } else if (inner.atLastFrame()) {
            showPose(hero, "idle");
        }
        return kFadeOut;
    }
    // If she sets off again late in the settling frames the cycle starts over; earlier than that
    // it goes on from where temp stopped.
    if (inner.currentFrame() > 90) hero.temp = 1;
    const int frameBefore = toInt(hero.temp) + 1;
    // Hand speed follows travel speed: at 10 the cycle advances four frames a tick.
    hero.temp += std::abs(hero.fakeRL) * 0.4;
    const int frame = toInt(hero.temp) + 1;
    for (const int grab : kGrabFrames) {
        // Frames are skipped, so a grab is found by crossing it: going from frame 11 to 15 passes
        // 13 and sounds once.
        if (frameBefore < grab && frame >= grab) Sounds::playSound("HangStep", hero.x, 1, hero.onRail);
    }
    inner.gotoFrame(frame);
    if (frame > kLastCycleFrame) {
        inner.gotoLabel("loop");
        // Puts temp back in step with the frame the loop label led to, or the next tick would jump
        // back to the old position.
        hero.temp = inner.currentFrame() - 1;
    }
    return kFadeOut;
}

double stepSlide(Char& hero, bool resting) {
    // Read before the pose can change, since the fade returned below depends on where the slide
    // was.
    const int frame = hero.pose().currentFrame();
    if (resting) {
        if (frame > 5) startWalking(hero, 9);
        return kLoopFadeIn;
    }
    if (hero.onLedge != 0) {
        showPose(hero, "land", 10);
    } else if (hero.pose().atLastFrame()) {
        // Position 21 is shown as frame 22, so the walk picks up without a jump.
        startWalking(hero, 21, 22);
    }
    return frame <= 7 ? kLoopFadeIn : -0.15;
}

double stepFastSlide(Char& hero, bool resting) {
    // The fast slide starts at frame 14, so this keeps it on screen for a while before it may give
    // way to slowing down.
    const bool maySlow = hero.pose().currentFrame() > 20;
    if (resting) {
        if (maySlow) showPose(hero, "slow");
    } else if (hero.onLedge != 0) {
        showPose(hero, "land", 10);
    } else if (std::abs(hero.fakeRL) <= 15) {
        if (hero.wantRL != 0) {
            startWalking(hero, 0);
        } else if (maySlow) {
            showPose(hero, "slow");
        }
    }
    return kLoopFadeIn;
}

double stepSlowing(Char& hero, bool resting) {
    if (resting && hero.pose().atLastFrame()) {
        showPose(hero, "idle");
        hero.temp = 1;
    } else if (!resting && hero.wantRL != 0) {
        startWalking(hero, 0);
    }
    return kLoopFadeIn;
}

double stepIdle(Char& hero, bool resting) {
    if (!resting) {
        startWalking(hero, 1);
    } else if (hero.pose().atLastFrame()) {
        hero.pose().gotoLabel("loop");
        hero.temp = 0;
    }
    return kLoopFadeIn;
}

struct PoseStep {
    std::string_view name;
    double (*step)(Char& hero, bool resting);
};

// moveAlongBar treats a pose that is not listed here as idle, so a new pose needs its own entry.
constexpr PoseStep kPoseSteps[] = {
    {"walk", stepWalk},
    {"slide", stepSlide},
    {"slideFast", stepFastSlide},
    {"slow", stepSlowing},
};

void steerAlongBar(Char& hero) {
    // Above hand-over-hand speed she just loses speed gradually, unless she steers against the
    // motion, which falls through to the stronger easing below.
    if (std::abs(hero.fakeRL) > kHandOverHandSpeed && hero.fakeRL * hero.wantRL >= 0) {
        hero.slideSlow(0.5);
    } else if (onHandle(hero)) {
        hero.fakeRL = hero.wantRL;
    } else {
        // Closes 12 percent of the gap to the wanted speed each tick. With no steering it also
        // loses a tenth: 8 becomes 7.04, then about 6.3.
        hero.fakeRL += (kHandOverHandSpeed * hero.wantRL - hero.fakeRL) * 0.12;
        if (hero.wantRL == 0) hero.fakeRL *= 0.9;
    }
}

void moveAlongBar(Char& hero) {
    steerAlongBar(hero);
    const bool resting = (std::abs(hero.fakeRL) < 5 && hero.wantRL == 0) || onHandle(hero);
    const PoseStep* pose = findByName(kPoseSteps, poseName(hero));
    // The step may change the pose, but it was looked up beforehand, so just one step runs each
    // tick.
    fadeSlideSound(hero, pose ? pose->step(hero, resting) : stepIdle(hero, resting));
    faceMotion(hero, hero.fakeRL);
}

void hangStill(Char& hero) {
    // HangEnterFrame has already advanced the clip once, so poses on a still platform play two
    // frames a tick.
    hero.pose().nextFrame();
    if (hero.pose().atLastFrame()) {
        if (isLanding(hero)) {
            showPose(hero, "idle");
        } else {
            hero.pose().gotoLabel("loop");
        }
    }
    hero.slideSlow(2);
    hero.canLateJump = 0;
}

void settleAfterCatch(Char& hero) {
    hero.pose().nextFrame();
    const bool settled = hero.pose().atLastFrame();
    // On a handle the catch plays to its end and steering only turns her. Elsewhere steering cuts
    // it short, except towards the end of the bar she is at, where wantRL and onLedge have the
    // same sign.
    if (!settled && onHandle(hero)) {
        if (hero.pose().currentFrame() > hero.b) faceMotion(hero, hero.wantRL);
    } else if (settled || (hero.wantRL != 0 && hero.wantRL * hero.onLedge <= 0)) {
        showPose(hero, "idle");
    }
    hero.slideSlow(2);
}

}  // namespace

void Char::HangSetupFrame() {
    // b and moveSound get their defaults before chooseFirstPose, because catchBar overwrites them.
    b = 0;
    setIsTall(kStandingHalfHeight);
    moveSound = 1;
    chooseFirstPose(*this);
    Sounds::playSound("HangLand", x, landSpeed * 0.05, onRail);
    resetPencil();
    placeHead(pose());
    // Cleared after the pose is chosen, so a walk begins at the start of its cycle.
    temp = 0;
}

void Char::HangEnterFrame() {
    // The pose advances before any handler runs, so their tests for the last frame see this tick's
    // frame.
    pose().nextFrame();
    if (!aPlatOn) {
        logDebug("null platform");
    } else if (aPlatOn->forceStill) {
        // Comes before the slant test, so a still platform holds her even when it is steep.
        hangStill(*this);
    } else if (onSlantedBar(*this)) {
        // On a steep bar the pose is left alone and just plays on; only sound and facing follow
        // the slide.
        fadeSlideSound(*this, kLoopFadeIn);
        faceMotion(*this, fakeRL);
    } else if (isLanding(*this)) {
        settleAfterCatch(*this);
    } else {
        moveAlongBar(*this);
    }
    placeHead(pose());

    // A jump off the bar's end always carries her clear of it.
    const double clearingSpeed = 3 * wantRL;
    // The boost only ever raises her speed, and only when she steers off the end she hangs at:
    // with wantRL 1, a speed of 2 becomes 3 and a speed of 5 stays. While Still is set,
    // JumpListener is not called at all.
    if (!Still && JumpListener() && onLedge * wantRL > 0 && std::abs(fakeRL) < std::abs(clearingSpeed)) {
        fakeRL = clearingSpeed;
    }
}

}  // namespace inkstride
