// Crouching (with a dance for those who keep pumping), and the feet-first slide.
#include <cmath>

#include "player/char.h"
#include "player/motion.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The crouch clip sinks until frame 4 and starts to rise at 5. From label "1" it ends in one of two ways.
constexpr int kFullyDownFrame = 4;
// Also the dividing line in stayDown: past this frame the rise has begun, so pressing down again
// counts as a pump.
constexpr int kRisingFrame = 5;
constexpr int kPlainRiseFrame = 9, kPlainRiseEnd = 17;
constexpr int kDancingRiseFrame = 19, kDancingRiseEnd = 33;

// Entering the crouch counts too. From zero, DuckSetupFrame makes the counter 1 and the fifth pump
// makes it 6, the first value above this limit.
constexpr int kPumpsBeforeDance = 5;
constexpr int kDanceTicks = 15;

// The down-slide clip.
constexpr int kSlidingFrame = 7;
constexpr int kBackOnFeetFrame = 10;
// Later frames belong to the "rollup" part, which plays on until the label "duck".
constexpr int kLastRisingFrame = 14;
constexpr int kSlideLoopFrames = 10;

bool wouldRollAway(const Char& hero) {
    return std::abs(hero.fakeRL) > kSkidSpeed || std::abs(hero.rotAccel) > 0.5;
}

Clip& dancer(const Char& hero) {
    return hero.charClip->part("rockOut");
}

// Moves the dance forward while rockingOut lasts and winds it back afterwards, but only on crouch
// frames below 8 and from 19 to 26. Passing dance frame 3 on the way back clears the pump count,
// so a new dance must be earned from the start.
void stepDance(Char& hero) {
    const int frame = hero.charClip->currentFrame();
    if (frame >= 8 && (frame < kDancingRiseFrame || frame > 26)) return;
    if (hero.rockingOut > 0) {
        dancer(hero).nextFrame();
        --hero.rockingOut;
    } else {
        if (dancer(hero).currentFrame() == 3) hero.rockOutCounter = 0;
        dancer(hero).prevFrame();
    }
}

void pumpDown(Char& hero) {
    hero.charClip->gotoFrame(1);
    hero.setHair(kHairCrouching);
    if (++hero.rockOutCounter <= kPumpsBeforeDance) return;
    ++Main::rockonsSession;
    // A dance already under way starts over from its label; otherwise stepDance carries on from
    // the frame it had wound back to.
    if (hero.rockingOut > 0) dancer(hero).gotoLabel("rockOut");
    hero.rockingOut = kDanceTicks;
}

// Sinks to frame 4 and holds there or at 5. The clip's y goes back to 0 because rise may have
// shifted it.
void stayDown(Char& hero) {
    hero.setIsTall(Char::kCrouchedHalfHeight);
    hero.charClip->y = 0;
    if (wouldRollAway(hero)) {
        hero.rockOutCounter = 0;
        hero.gotoBuffer = "Roll";
    }
    if (hero.charClip->currentFrame() > kRisingFrame) {
        pumpDown(hero);
    } else if (hero.charClip->currentFrame() < kFullyDownFrame) {
        hero.charClip->nextFrame();
    }
}

void playRise(Char& hero) {
    Clip& clip = *hero.charClip;
    const int frame = clip.currentFrame();
    if (frame == kPlainRiseEnd || frame == kDancingRiseEnd) {
        // The frame is tested before stepping, so the last frame of either ending is shown before
        // she goes idle. Letting go at frame 3 jumps straight to 5 without finishing the sink.
        hero.gotoBuffer = "Idle";
    } else if (frame > 1 && frame <= kFullyDownFrame) {
        hero.setHair(frame == kFullyDownFrame ? 125 : 127);
        clip.gotoFrame(kRisingFrame);
    } else {
        clip.nextFrame();
    }
}

void rise(Char& hero) {
    hero.setIsTall(Char::kStandingHalfHeight);
    hero.controlGround();
    hero.charClip->y = Char::kStandingHalfHeight - Char::kCrouchedHalfHeight;  // the art stays where it was
    playRise(hero);

    const int frame = hero.charClip->currentFrame();
    if (std::abs(hero.fakeRL) > 10) {
        // This replaces any state that playRise has just queued. At speeds above 10 the walking
        // branches are not tried, even before frame 7.
        if (frame > 6) hero.gotoBuffer = "Slide";
    } else if (hero.wantRL * hero.scaleX > 0 && frame < 6) {
        hero.walkOnFromLanding(4);
    } else if (hero.wantRL != 0) {
        hero.walkOrTurn();
    }
}

// Runs after the clip has moved, so a frame labelled "1" is replaced within the same tick: by 19
// when the count is above 5, by 9 otherwise.
void followCrouchLabels(Char& hero) {
    const std::string label = hero.charClip->currentFrameLabel();
    if (label == "1") {
        const bool dancing = hero.rockOutCounter > kPumpsBeforeDance;
        hero.charClip->gotoFrame(dancing ? kDancingRiseFrame : kPlainRiseFrame);
        if (dancing) dancer(hero).gotoLabel("rockOut");
    } else if (label == "2" || label == "4") {
        if (label == "4") Main::sendSessions();
        hero.rockOutCounter = 0;
    }
}

// Under a low ceiling she cannot stop, or she would be stuck: the slide ends in a roll.
void slideWedged(Char& hero) {
    Clip& clip = *hero.charClip;
    const int frame = clip.currentFrame();
    if (frame > kLastRisingFrame) {
        clip.nextFrame();
    } else if (frame >= kSlidingFrame && (std::abs(hero.wallRot) > 20 || std::abs(hero.fakeRL) < 10)) {
        clip.gotoLabel("rollup");
    } else if (hero.fakeRL * hero.scaleX < 0) {
        hero.gotoBuffer = "Roll";
    } else {
        if (frame < kSlidingFrame) clip.nextFrame();
        brakeBy(hero.fakeRL, 0.3);
    }
    if (clip.currentFrameLabel() == "duck") hero.gotoBuffer = "Roll";
}

// Being Still on a ledge stops her dead, while being Still elsewhere brakes her harder than plain
// friction. Without Still, a speed of 0.4 or less is left as it is.
void rubOffSpeed(Char& hero) {
    if (hero.Still && hero.onLedge != 0) {
        hero.fakeRL = 0;
    } else if (hero.Still) {
        brakeBy(hero.fakeRL, 2);
    } else if (std::abs(hero.fakeRL) > 0.4) {
        slowBy(hero.fakeRL, 0.4);
    }
}

void keepSliding(Char& hero) {
    Clip& clip = *hero.charClip;
    if (hero.fakeRL * hero.scaleX < -1) {
        hero.gotoBuffer = "Roll";
        return;
    }
    if (std::abs(hero.fakeRL) < kSkidSpeed && clip.currentFrame() <= kLastRisingFrame) clip.gotoLabel("rollup");
    // Read again, since the jump to "rollup" may have moved the clip. Frames 8 to 14 step
    // backwards to 7: pressing down again while she gets up at frame 9 lowers her through 8.
    const int frame = clip.currentFrame();
    if (frame < kSlidingFrame || frame > kLastRisingFrame) {
        clip.nextFrame();
    } else if (frame > kSlidingFrame) {
        clip.prevFrame();
    }
}

void getUpFromSlide(Char& hero) {
    hero.charClip->nextFrame();
    if (hero.charClip->currentFrame() != kBackOnFeetFrame) return;
    // She runs on only if the held direction agrees with both her speed and her facing; fromSlide
    // is set before Walk is queued.
    const bool runsOn = hero.wantRL * hero.fakeRL > 0 && hero.wantRL * hero.scaleX > 0;
    if (runsOn) hero.fromSlide = true;
    hero.gotoBuffer = runsOn ? "Walk" : "Slide";
}

// A jump comes before friction and an attack after it. In a fall her speed still wears off, but no
// attack is tried and the clip stands still.
void slideFreely(Char& hero, bool fell) {
    if (!hero.Still && hero.JumpListener()) return;
    rubOffSpeed(hero);
    if (fell || hero.AttackStuff()) return;

    Clip& clip = *hero.charClip;
    if (clip.currentFrame() < kLastRisingFrame) {
        if (hero.onWall != 0) clip.gotoLabel("rollup");
        if (hero.DownIsDown()) {
            keepSliding(hero);
        } else {
            getUpFromSlide(hero);
        }
    } else if (clip.currentFrameLabel() == "duck") {
        hero.gotoBuffer = hero.DownIsDown() && wouldRollAway(hero) ? "Roll" : "Duck";
    } else {
        clip.nextFrame();
    }
}

}  // namespace

void Char::DuckSetupFrame() {
    // Must come before setIsTall, which would make the test true every time. If she is already
    // low, the sinking frames are skipped.
    if (isTall < kStandingHalfHeight) charClip->gotoFrame(kFullyDownFrame);
    resetPencil();
    setIsTall(kCrouchedHalfHeight);
    rotter = 0;
    ++rockOutCounter;
    rockingOut = 0;
    setHair(kHairCrouching);
    placeHead(*charClip);
}

void Char::DuckEnterFrame() {
    stepDance(*this);
    slideSlow(1);
    if (!SpecialStuff()) {
        // CheckHead keeps her down under a low ceiling even when the key is released.
        if (DownIsDown() || CheckHead()) {
            stayDown(*this);
        } else {
            rise(*this);
        }
    }
    followCrouchLabels(*this);
    placeHead(*charClip);
    // rise shifts the clip downwards, so her head has to be shifted by the same amount.
    heady += charClip->y;

    if (!JumpListener() && AttackStuff()) {
        setHair(kHairAtRest);
        setIsTall(kStandingHalfHeight);
    }
}

void Char::DownSlideSetupFrame() {
    smokeN = 0;
    fliprot = 1;
    // One frame early, so that the next step lands on the sliding frame.
    if (isTall < kStandingHalfHeight) charClip->gotoFrame(kSlidingFrame - 1);
    setIsTall(kCrouchedHalfHeight);
    resetPencil();
    placeHead(*charClip);
    if (Status != "Slide" && Status != "Land") moveSound = 0;
    fadeInSlideSound();
}

void Char::DownSlideEnterFrame() {
    skidDust();
    const bool fell = RLStatus == "Fall";
    // With her head blocked during a fall, neither branch runs and the clip waits.
    if (!CheckHead()) {
        slideFreely(*this, fell);
    } else if (!fell) {
        slideWedged(*this);
    }

    if (charClip->currentFrame() == kSlidingFrame) {
        pose().gotoFrame(toInt(fliprot));
        // The loop turns with her speed: at 20 it gains 1.6 frames. Subtracting the length keeps
        // the fraction, so 11.1 wraps to 1.1.
        fliprot += 0.08 * std::abs(fakeRL);
        if (fliprot > kSlideLoopFrames) fliprot -= kSlideLoopFrames;
    }
    fadeInSlideSound();
    if (gotoBuffer == "nothing") placeHead(*charClip);
}

}  // namespace inkstride
