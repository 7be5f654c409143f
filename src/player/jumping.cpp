// In the air: the poses of "Jump" and how one leads to the next.
#include <algorithm>
#include <cmath>

#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

// Sets the spin, not the angle: rotter goes halfway to a value that opposes the tilt, then loses a
// fifth. At rotation 40 with no spin the target is -6, so rotter becomes -3 and then -2.4.
void swingUpright(Char& hero) {
    approach(hero.rotter, -0.15 * hero.rotation, 0.5);
    hero.rotter *= 0.8;
}

// Early in a jump she still leans with the slope she left.
void leanWithTakeOff(Char& hero) {
    // The remembered slope fades by a quarter per call, 40 to 30 to 22.5, so the lean dies away
    // during the first frames of the pose.
    hero.oldWallRot *= 0.75;
    const double target = (0.8 * hero.oldWallRot - hero.rotation) * 0.3;
    const bool spinningForwards = hero.rotter * hero.scaleX > 0;
    // The share grows as she slows and starts to fall: 1/56 at moveUD -16, 1/40 at the top, 1/10
    // at 30. The max keeps the divisor at 1 or more once moveUD passes 39.
    approach(hero.rotter, target, spinningForwards ? 0.1 : 1 / std::max(40 - hero.moveUD, 1.0));
}

// The tilt is chosen from the frame before it advances, the cue from the frame after, so a label
// acts in the same tick in which its frame is reached.
void stepNormal(Char& hero) {
    constexpr int kStretchedFrame = 6;  // held while she rises fast
    Clip& pose = hero.pose();
    if (pose.currentFrame() > 31) {
        hero.rightChar();
    } else if (pose.currentFrame() > 7 || hero.moveRL * hero.scaleX < 0) {
        swingUpright(hero);
    } else {
        leanWithTakeOff(hero);
    }
    // Upward speed is negative, so the pose waits at frame 6 until moveUD has risen above -14.
    if (hero.moveUD > -14 || pose.currentFrame() < kStretchedFrame) pose.nextFrame();

    const std::string& cue = pose.currentFrameLabel();
    if (cue == "1") {
        // A flip that has her more than 45 degrees over keeps this pose, since longJump would cut
        // it short.
        const bool tumbling = std::abs(hero.rotation) > 45 && hero.fliprot != 0;
        if (!tumbling && hero.moveRL * hero.scaleX > 6) pose.gotoLabel("longJump");
    } else if (cue == "3" || cue == "4") {
        hero.showJumpPose(cue == "3" ? "fallLoop" : "longFall");
    } else if (cue == "5") {
        pose.part("body").nextFrameLooping();
    }
}

void stepAirSheath(Char& hero) {
    stepNormal(hero);
    // stepNormal may just have switched to another pose, and the pencil handling below belongs to
    // airSheath frames.
    if (hero.charClip->currentFrameLabel() != "airSheath") return;
    hero.placePencil(hero.pose());
    const int frame = hero.pose().currentFrame();
    if (frame == 19 || frame == 35) hero.resetPencil();
}

void stepFallLoop(Char& hero) {
    hero.pose().nextFrameLooping();
    swingUpright(hero);
}

void stepLongJump(Char& hero) {
    Clip& pose = hero.pose();
    pose.nextFrame();
    hero.placePencil(pose);
    hero.rightChar();
    // Reaching 54 leads straight back to 46, so the end of the pose repeats over eight frames.
    if (pose.currentFrame() == 54) pose.gotoFrame(46);
}

void stepLongFall(Char& hero) {
    Clip& pose = hero.pose();
    pose.nextFrame();
    hero.rightChar();
    if (pose.currentFrameLabel() == "1") pose.gotoLabel("longLoop");
}

void stepRunJump(Char& hero) {
    hero.pose().nextFrame();
    hero.rightChar();
    hero.placePencil(hero.pose());
    if (hero.pose().currentFrameLabel() == "2") hero.showJumpPose("longFall");
}

void stepDropJump(Char& hero) {
    Clip& pose = hero.pose();
    // Holds frame 15 for as long as she rises at 15 or more.
    if (pose.currentFrame() < 15 || hero.moveUD > -15) pose.nextFrame();
    // Righting waits while she still spins faster than 1 and is either past 90 degrees or in the
    // first four frames. At rotation 120 a rotter of 5 waits, one of 0.5 does not.
    const bool stillTurning = (std::abs(hero.rotation) > 90 || pose.currentFrame() < 5) && std::abs(hero.rotter) > 1;
    if (!stillTurning) hero.rightChar();
    if (pose.currentFrameLabel() == "2") hero.showJumpPose("fallLoop");
}

void stepWallJump(Char& hero) {
    hero.rightChar();
    hero.pose().nextFrame();
    if (hero.pose().currentFrame() != 32) return;
    hero.showJumpPose("longJump", 20);
    // The pose is fetched again because showJumpPose has just changed it.
    hero.placePencil(hero.pose());
}

struct AirPose {
    std::string_view name;  // its label on the "Jump" clip
    void (*step)(Char&);
};

// JumpEnterFrame looks up the current label here once per tick. A label without an entry gets no
// pose step, while steering and gravity still run.
constexpr AirPose kAirPoses[] = {
    {"normal", stepNormal},
    {"airSheath", stepAirSheath},
    {"fallLoop", stepFallLoop},
    {"longJump", stepLongJump},
    {"longFall", stepLongFall},
    {"runJump", stepRunJump},
    {"dropJump", stepDropJump},
    {"wallJump", stepWallJump},
    {"wallOn", [](Char& hero) { hero.stepWallHang(); }},
    {"backflip", [](Char& hero) { hero.stepBackFlip(); }},
    {"Matrix", [](Char& hero) { hero.stepSpinFlip(); }},
};

}  // namespace

// Steering and gravity come first because the pose steps read the new moveUD. The head is placed
// after the step and the wall check, on whichever pose is then showing.
void Char::JumpEnterFrame() {
    controlAir();
    zonkyGravity();
    if (const AirPose* shown = findByName(kAirPoses, charClip->currentFrameLabel())) shown->step(*this);
    checkWallJump();
    placeHead(pose());
    fadeInMoveSound("JumpWind", 0.05);
    AttackStuff();
    SpecialStuff();
}

// The outer label must change first, or the inner frame would be set on the pose being left.
void Char::showJumpPose(std::string_view label, int innerFrame) {
    charClip->gotoLabel(label);
    pose().gotoFrame(innerFrame);
}

// Enters the air state directly instead of queuing it in gotoBuffer, so clip, handler and Status
// have to be changed together here.
void Char::fallAsJump(std::string_view label, int innerFrame) {
    changeFrame("Jump");
    showJumpPose(label, innerFrame);
    placeHead(pose());
    CharEnterFrame = &Char::JumpEnterFrame;
    Status = "Jump";
}

void Char::justJump() {
    attackRL = 0;
    resetPencil();
    fallAsJump("dropJump");
}

// Run on landing and on catching a ledge, so that nothing counted in one flight carries over into
// the next.
void Char::resetJumpStuff() {
    lastBouncedY = -10000;
    bounce = 0;
    bounceThresh = 50;
    terminalVelocity = 0;
    oldFakeUD = fliprot = Jumper = 0;
    toOnRail = -1;
    canLateWallJump = wasOnWall = 0;  // or the wall would still count the next time she is in the air
    canZip = canAutoLook = true;
    canQuickDrop = wallJumped = wallHanging = dontLand = justAttackHit = false;
    // superStill outranks this reset: while it is set, the holds and floats stay as they are.
    if (!superStill) Still = FloatLock = FloatStill = platformHeld = false;
}

double Char::carriedRL() const {
    return platRL + wallRL + groundRL;
}

void Char::forgetCarriedSpeeds() {
    platRL = platUD = wallRL = wallUD = groundRL = groundUD = 0;
}

}  // namespace inkstride
