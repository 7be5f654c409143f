// The tumble after a hurt, and getting up from it.
#include <cmath>

#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

constexpr int kStillTumbleFrame = 10;
constexpr int kHeadLiftFrame = 12;
constexpr int kControlReturnsFrame = 19;
constexpr double kSuperFallSolidY = 500;  // the scripted fall passes through everything above this

// Only ever speeds the spin up: at moveRL 10 a rotter of 6 becomes 15, while one of 18 stays.
void spinWithMotion(Char& hero) {
    if (std::abs(1.5 * hero.moveRL) > std::abs(hero.rotter)) hero.rotter = 1.5 * hero.moveRL;
}

void chooseTumble(Char& hero) {
    const bool thrownUp = hero.moveUD < -5;
    hero.setHair(hero.superHurt || thrownUp ? "hurt" : "hurtLoop");
    // A super hurt only gets its hair set and keeps its clip frame and spin.
    if (hero.superHurt) return;
    // Without an upward throw she starts in the middle of the clip. Thrown up, a spin already
    // above 20 is kept; otherwise it comes from her sideways speed, or from the throw itself if
    // she hardly moves sideways, so moveUD -12 facing right gives 12.
    if (!thrownUp) {
        hero.charClip->gotoFrame(kStillTumbleFrame);
        spinWithMotion(hero);
    } else if (std::abs(hero.rotter) <= 20) {
        if (std::abs(hero.moveRL) < 1) {
            hero.rotter = hero.scaleX * -hero.moveUD;
        } else {
            spinWithMotion(hero);
        }
    }
}

// Put back out of view, she waits unseen for the camera to come.
void waitToPopUp(Char& hero) {
    // A rampN of 1 pops her up on this very tick. HurtSetupFrame zeroes the count, so a wait has
    // to be set after it.
    if (--hero.rampN > 0) return;
    hero.moveUD = -hero.popUpSpeed();
    hero.rotation = 0;
    hero.setupVisibles(hero.onRail);
}

void steerTumble(Char& hero) {
    const bool falling = hero.moveUD > 0;
    // Positive when she already moves the way she steers. Steering against her motion works harder
    // than steering with it, and with it only up to half of maxRL. Falling at -6 with wantRL 1,
    // she goes to -4.
    const double speedWithSteering = hero.moveRL * hero.wantRL;
    if (hero.superStill) {
        slowBy(hero.moveRL, 0.2);
    } else if (speedWithSteering < 0) {
        hero.moveRL += hero.wantRL * (falling ? 2 : 0.5);
    } else if (speedWithSteering < 0.5 * hero.maxRL) {
        hero.moveRL += hero.wantRL * (falling ? 0.5 : 0.3);
    }
    if (falling && std::abs(hero.moveRL) > kCruiseShare * hero.maxRL) slowBy(hero.moveRL, 0.5);
}

void fall(Char& hero) {
    // Gravity waits until the float has run out.
    if (hero.FloatUp > 0) {
        --hero.FloatUp;
        return;
    }
    if (hero.moveUD < kTopFallSpeed) hero.moveUD += kGravity;
    // Too fast a rise bleeds off by 5 percent a tick when canQuickDrop is set. Too fast a fall is
    // eased back by 10 percent and not cut, so she can pass kTopFallSpeed for a while.
    if (hero.canQuickDrop && hero.moveUD < -20) {
        hero.moveUD *= 0.95;
    } else if (hero.moveUD > kTopFallSpeed) {
        hero.moveUD *= 0.9;
    }
}

// Draws the spin into the band from 15 to 20 and leaves it there. Above, it decays; below, it
// grows if it agrees with her motion, and if not, it drifts against her facing when she is slow.
void keepTumbling(Char& hero) {
    if (std::abs(hero.rotter) > 20) {
        hero.rotter *= 0.95;
    } else if (std::abs(hero.rotter) < 15) {
        if (hero.rotter * hero.moveRL > 0) {
            hero.rotter += 0.5 * sign(hero.rotter);
        } else if (std::abs(hero.moveRL) < 5) {
            hero.rotter -= 0.5 * hero.scaleX;
        }
    }
}

void rise(Char& hero, double braking) {
    hero.charClip->nextFrame();
    hero.slideSlow(braking);
    hero.placeHead(*hero.charClip);
    if (hero.charClip->currentFrame() == kHeadLiftFrame) hero.setHair("getUp");
}

void standUp(Char& hero) {
    if (hero.charClip->atLastFrame()) hero.gotoBuffer = "Idle";
}

}  // namespace

void Char::becomeBouncy() {
    bounce = 0.5;
    bounceThresh = 20;
}

void Char::stepTumbleClip() {
    // The "loop" label marks where the clip jumps back instead of running on.
    if (charClip->currentFrameLabel() == "loop") {
        charClip->gotoFrame(kTumbleLoopFrame);
    } else {
        charClip->nextFrame();
    }
    placeHead(*charClip);
}

// chooseTumble reads the throw, so moveUD and superHurt must be set before this state begins.
// Afterwards she is cut loose from ground, platform and wall.
void Char::HurtSetupFrame() {
    setIsTall(kStandingHalfHeight);
    becomeBouncy();
    rampN = 0;
    chooseTumble(*this);
    platUD = wallUD = Jumper = 0;
    canQuickDrop = false;
    wallRot = 0;
    placeHead(*charClip);
    resetPencil();
    clearStompedOn();
    onGround = false;
    aPlat::aPlatOnClear(this);
    aWall::aWallOnClear(this);
}

void Char::HurtEnterFrame() {
    if (superHurt) {
        waitToRespawn();
    } else if (rampN > 0) {
        waitToPopUp(*this);
    } else {
        stepTumbleClip();
        steerTumble(*this);
        fall(*this);
        keepTumbling(*this);
        fakeRL = moveRL;
        fakeUD = moveUD;
    }
}

void Char::SuperFallEnterFrame() {
    stepTumbleClip();
    if (moveUD < kTopFallSpeed) moveUD += 1;
    // y grows downward, so this is reached once she is below the line. Status is set directly
    // here, not through gotoBuffer.
    if (y > kSuperFallSolidY) Status = "Hurt";
}

void Char::GetUpSetupFrame() {
    fakeRL *= 0.8;
    placeHead(*charClip);
    setHair("hurt");
}

void Char::GetUpEnterFrame() {
    rise(*this, 1.5);
    // Until frame 19 she only slides and rises, with no steering, action or jump.
    if (charClip->currentFrame() < kControlReturnsFrame) return;
    // Asks for "Idle" first so that the steering, and then a jump, can overwrite gotoBuffer.
    // Sliding at 8 while steering fully the other way gives -8, and so "Slide".
    standUp(*this);
    if (wantRL != 0) {
        controlGround();
        if (fakeRL * wantRL < -5) {
            gotoBuffer = "Slide";
        } else {
            walkOrTurn();
        }
    }
    placeHead(*charClip);
    ActionStuff();
    JumpListener();
}

void Char::LongGetUpSetupFrame() {
    GetUpSetupFrame();
}

// Brakes harder than the short version and gives no control back before the clip ends.
void Char::LongGetUpEnterFrame() {
    rise(*this, 2);
    standUp(*this);
}

}  // namespace inkstride
