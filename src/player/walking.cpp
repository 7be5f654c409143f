// Walking, jogging and running.
#include <cmath>

#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

// The walk clip. Each stride ends on a footfall, where the next one is chosen by her speed.
constexpr int kStepUpFrame = 6;
constexpr int kChainForgottenFrame = 10;
constexpr int kFirstFootfall = 11;
// At these frames the right stride is started next, at the ones below the left.
constexpr int kBeforeRightStride[] = {kFirstFootfall, 37, 55};
constexpr int kBeforeLeftStride[] = {24, 46};
constexpr int kWalkFootfalls[] = {kFirstFootfall, 24, 37, 46, 55, 77};
constexpr int kRunUpEndFrame = 59;
constexpr int kFirstWholeBodyFrame = 61;  // the recovery from a skid has no separate torso
constexpr int kRecoveryExitFrame = 63;
constexpr int kRecoveryEndFrame = 65;

constexpr double kStrideSpeed = 4;
constexpr double kTurnSpeed = 6;  // faster than this, turning begins with a skid
constexpr double kJogSpeed = 8;
constexpr double kLeastGrip = 0.5;

// Three cycles of 13 frames each, 1 to 13, 14 to 26 and 27 to 39, with two footfalls in every one.
constexpr int kRunCycleStarts[] = {1, 14, 27};
constexpr int kRunCycleEnds[] = {13, 26, 39};
constexpr int kRunFootfalls[] = {5, 11, 18, 24, 31, 37};

bool isPushing(const Char& hero) {
    // Both wall values carry a side as their sign, so steering towards the wall gives a positive
    // product. Walls on opposite sides can cancel out.
    return (hero.onWall + hero.onWallPlat) * hero.wantRL > 0;
}

// While her legs walk, her upper body can land, push, carry the weapon or put it away.
class Torso {
public:
    // Made afresh for each call. What the torso is doing is remembered only by the frame its shell
    // stands on, which step reads back.
    explicit Torso(Char& hero) : hero_(hero), shell_(hero.charClip->part("torsoShell")) {}

    // Pushing beats landing, and landing beats the weapon. The legs must already be on their
    // frame, because show copies it.
    void begin() {
        if (isPushing(hero_)) {
            startPushing();
            if (hero_.pencilOut > 0) hero_.resetPencil();
        } else if (hero_.justLanded) {
            startLanding();
        } else if (hero_.pencilOut <= 0) {
            show(Walking);
        } else if (hero_.pencilOut < kFreshlyDrawn || std::abs(hero_.fakeRL) > kStrideSpeed) {
            acting().gotoFrame(sheathingFrame());
            show(Acting);
        } else {
            show(Carrying);
        }
    }

    void step() {
        if (shell_.currentFrame() == Acting) {
            stepActing();
        } else if (shell_.currentFrame() == Carrying) {
            show(Carrying);
        } else if (isPushing(hero_)) {
            startPushing();
        } else {
            show(Walking);
        }
    }

    // Leaves the shell on its Acting frame, so the next step goes on with the sheathing.
    void startSheathing() { acting().gotoLabel("sheath"); }

    static constexpr int kFreshlyDrawn = 15;  // pencilOut before the sheathing begins

private:
    enum Kind { Walking = 1, Acting, Carrying };  // the frames of the shell

    // Frames of the acting torso.
    static constexpr int kLandedFrame = 22;
    static constexpr int kSheathedFrame = 38;
    static constexpr int kFirstPushFrame = 40, kHeldPushFrame = 46, kLastPushFrame = 48;

    // Counts down to the end of the sheathing: pencilOut 15 gives frame 24 and 1 gives 38.
    int sheathingFrame() const { return kSheathedFrame + 1 - hero_.pencilOut; }

    // Turns the shell before looking the part up, so calling this changes what is shown. Callers
    // follow it with show unless they mean to leave it so.
    Clip& acting() {
        shell_.gotoFrame(Acting);
        return shell_.part("torsoLand/landingTorso");
    }

    void startPushing() {
        acting().gotoLabel("push");
        show(Acting);
    }

    void startLanding() {
        hero_.impact = true;
        if (hero_.landUD > 28 && std::abs(hero_.fakeRL) > 10) {
            acting().gotoLabel("runLand");
            acting().y = -22;
            hero_.setHair(kHairTrailing);
        } else {
            // A landing that was already under way resumes at landFrame, once; a new one starts at
            // frame 1.
            acting().gotoFrame(std::exchange(hero_.alreadyLanded, false) ? hero_.landFrame : 1);
        }
        show(Acting);
    }

    void stepActing() {
        Clip& torso = acting();
        // A push runs up to its held frame and waits there as long as she pushes, then gives way
        // to walking at once.
        if (torso.currentFrame() >= kFirstPushFrame && torso.currentFrame() <= kLastPushFrame) {
            if (!isPushing(hero_)) return show(Walking);
            if (torso.currentFrame() < kHeldPushFrame) torso.nextFrame();
        } else if (hero_.pencilOut > 0) {
            // The frame is picked before the count drops. At pencilOut 1 it is 38, the sheathed
            // frame, so the same tick ends the sheathing below.
            torso.gotoFrame(sheathingFrame());
            --hero_.pencilOut;
            if (Clip* pencil = torso.child("pencil")) pencil->gotoFrame(1);
        } else if (isPushing(hero_)) {
            torso.gotoLabel("push");
        } else {
            torso.nextFrame();
        }

        const int frame = torso.currentFrame();
        if (frame != kLandedFrame && frame != kSheathedFrame && !torso.atLastFrame()) return show(Acting);
        // While impact is set the walk cannot break into a run at a footfall, so it is cleared
        // only when the torso is done.
        hero_.impact = false;
        show(Walking);
        hero_.resetPencil(hero_.Pencil->visible);
    }

    // Shows that torso in step with the legs, and hangs the head and the weapon on it.
    void show(Kind kind) {
        constexpr std::string_view kNames[] = {"torsoWalk", "torsoLand", "torsoPencil"};
        shell_.gotoFrame(kind);
        Clip& inStep = shell_.part(kNames[kind - 1]);
        inStep.gotoFrame(hero_.charClip->currentFrame());
        Clip& torso = kind == Acting ? acting() : inStep;
        // placeHead and placePencil work from the torso they are given, so the offsets of the
        // clips around it are added afterwards, and the acting torso brings one more.
        Point origin{shell_.x + inStep.x, shell_.y + inStep.y};
        if (kind == Acting) origin = origin + Point{torso.x, torso.y};

        if (torso.child("head")) {
            hero_.placeHead(torso);
            hero_.headx += origin.x;
            hero_.heady += origin.y;
        }
        if (kind == Walking) hero_.headrot = 0;
        if (torso.child("pencil")) {
            hero_.placePencil(torso);
            if (hero_.pencilOut <= 0) return;
            hero_.pencilX += origin.x * hero_.scaleX;
            hero_.pencilY += origin.y;
        }
    }

    Char& hero_;
    Clip& shell_;
};

void startStride(Char& hero, std::string_view walking, std::string_view jogging) {
    hero.charClip->gotoLabel(std::abs(hero.fakeRL) > kJogSpeed ? jogging : walking);
}

void turnOrSkid(Char& hero) {
    if (std::abs(hero.fakeRL) > kTurnSpeed) {
        hero.skid();
    } else {
        hero.gotoBuffer = "Backpeddle";
    }
}

// Looked at every tick, unlike checkExitsAtFootfall. With no steering she skids once she moves
// backwards faster than 2.
void checkWalkSteering(Char& hero) {
    if (hero.wantRL == 0) {
        if (hero.fakeRL * hero.scaleX < -2) hero.skid();
    } else if (hero.wantRL * hero.scaleX < 0) {
        turnOrSkid(hero);
    } else if (std::abs(hero.fakeRL) < kSkidSpeed && std::abs(hero.wallRot) > 80) {
        // Too steep to climb: she slips back a little before she may try again.
        hero.TempStillX = true;
        hero.tempStilleX = toInt(hero.x);
        hero.skid();
    }
}

void checkExitsAtFootfall(Char& hero) {
    const double speed = std::abs(hero.fakeRL);
    // With grip she slows down to a stop; on slippery ground she skids whatever her speed.
    if (hero.wantRL == 0 && speed < kStrideSpeed && hero.friction > kLeastGrip) {
        hero.gotoBuffer = "Slow";
    } else if (hero.wantRL * hero.scaleX < 0) {
        turnOrSkid(hero);
    } else if (hero.wantRL == 0 && hero.friction < kLeastGrip) {
        hero.skid();
    } else if (speed > kRunSpeed && hero.maxRL > kRunSpeed && !hero.impact) {
        hero.charClip->gotoLabel("toRun");
    }
}

void runWalkFrameEvents(Char& hero) {
    const int frame = hero.charClip->currentFrame();
    const bool footfall = contains(kWalkFootfalls, frame);
    if (frame == kChainForgottenFrame) hero.attackN = 0;
    if (frame == kFirstFootfall && hero.pencilOut > 0) Torso(hero).startSheathing();
    if (footfall) hero.stepOnGround();
    // The recovery frame is no footfall, so it makes no step but still lets her leave the walk.
    if (footfall || frame == kRecoveryExitFrame) checkExitsAtFootfall(hero);
}

void chooseNextStride(Char& hero) {
    const int frame = hero.charClip->currentFrame();
    if (contains(kBeforeLeftStride, frame)) {
        startStride(hero, "walkLoopL", "jogLoopL");
    } else if (contains(kBeforeRightStride, frame)) {
        startStride(hero, "walkLoopR", "jogLoopR");
    } else if (frame == kRunUpEndFrame) {
        hero.gotoBuffer = "Run";
    } else if (frame == kRecoveryEndFrame) {
        hero.charClip->gotoLabel("jogLoopR");
        // Sets the torso up again for the frame the legs have just jumped to, since the recovery
        // frames have none.
        hero.WalkSetupFrame();
    }
}

void startRunCycle(Char& hero) {
    hero.charClip->gotoFrame(kRunCycleStarts[toInt(randomUnit() * countOf(kRunCycleStarts))]);
}

void fadeInWind(Char& hero) {
    hero.fadeInMoveSound("JumpWind", 0.02, std::abs(hero.fakeRL) * 0.05);
}

}  // namespace

void Char::WalkSetupFrame() {
    setIsTall(kStandingHalfHeight);
    headrot = 0;
    // Any drawn pencil starts the walk at the full count, however long it has been out.
    if (pencilOut > 0) pencilOut = Torso::kFreshlyDrawn;

    if (fromSlide && pencilOut <= 0) {
        fromSlide = false;
        charClip->gotoLabel("fromSlide");
        placeHead(*charClip);
    } else {
        // Set when a run meets a wall. The legs are placed before Torso begins, which has to match
        // them.
        if (std::exchange(stepUp, false)) charClip->gotoFrame(kStepUpFrame);
        // Cleared before begin, because a landing sets it again there.
        impact = false;
        if (justLanded && !isPushing(*this) && std::abs(fakeRL) >= kStrideSpeed)
            startStride(*this, "walkLoopR", "jogLoopR");
        Torso(*this).begin();
    }
    // Only now, as both the stride and the torso above ask for it.
    justLanded = false;
}

void Char::WalkEnterFrame() {
    charClip->nextFrame();
    controlGround();
    checkWalkSteering(*this);
    runWalkFrameEvents(*this);
    // Skipped if a check above has already asked for another state.
    if (gotoBuffer == "nothing") chooseNextStride(*this);
    if (charClip->currentFrame() < kFirstWholeBodyFrame) {
        Torso(*this).step();
    } else {
        placeHead(*charClip);
    }
}

void Char::RunSetupFrame() {
    resetPencil();
    startRunCycle(*this);
    placeHead(*charClip);
    moveSound = -0.5;  // the wind takes a while to be heard
    fadeInWind(*this);
}

void Char::RunEnterFrame() {
    charClip->nextFrame();
    controlGround();
    // Stick below 0.9, steering against her facing, or a maxRL below 20. Any of these turns the
    // run into a skid, even at a wall.
    const bool easesOff = std::abs(wantRL) < 0.9 || wantRL * scaleX < 0 || maxRL < 20;
    if (!easesOff && (onWall != 0 || onWallPlat != 0)) {
        stepUp = true;
        gotoBuffer = "Walk";
    } else if (easesOff || std::abs(fakeRL) < kRunSpeed) {
        skid();
    }
    fadeInWind(*this);
    trailHairOnSlope();
    if (inkstride::contains(kRunFootfalls, charClip->currentFrame())) stepOnGround();
    // The end frame is swapped for a random start within the same tick, so the next nextFrame
    // moves on inside the new cycle.
    if (inkstride::contains(kRunCycleEnds, charClip->currentFrame())) startRunCycle(*this);
}

}  // namespace inkstride
