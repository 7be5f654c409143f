// Rolling as a ball, and the hop that follows kicking one.
#include <cmath>

#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

// Runs the ball roll and the hop after a kick. RollSetupFrame turns speed along the surface into
// world speed, and RollEnterFrame then passes each tick to rollOnGround or rollInAir. Either can
// report that the roll is over, which skips the rest of the tick. The clip's current frame doubles
// as state: it decides whether she is curling up, curled or opening out, and when she may steer
// freely.
constexpr double kBallBounce = 0.5;
constexpr int kBallBounceThreshold = 10;
constexpr double kRollingFriction = 0.1;
constexpr double kTopRollSpeed = 30;

// The roll clip curls up until frame 13 and opens out again from 15.
constexpr int kCurledFrame = 13;
constexpr int kUnrollFrame = 15;
constexpr int kFreeToSteerFrame = 20;

constexpr int kKickEndFrame = 28;

// Takes a velocity relative to the surface and gives her the same velocity in world axes. Jumper
// is cleared because the callers have already put it into the second argument; left set, it could
// count twice.
void launchFromSurface(Char& hero, double along, double into) {
    const Point speed = Frame(hero.wallRot * kRadiansPerDegree).toWorld(along, into);
    hero.moveRL = speed.x;
    hero.moveUD = speed.y;
    hero.Jumper = 0;
}

// Turning back is twice as easy as speeding up.
void nudge(Char& hero, double strength) {
    // A negative product means that she steers against her motion. With a wantRL of 1 and a
    // strength of 0.5, that adds 0.5 a tick, while speeding up adds 0.25 and stops at the cruise
    // share of maxRL.
    if (hero.wantRL * hero.moveRL < 0) {
        hero.moveRL += strength * hero.wantRL;
    } else if (std::abs(hero.moveRL) < kCruiseShare * hero.maxRL) {
        hero.moveRL += 0.5 * strength * hero.wantRL;
    }
}

// In a tunnel she keeps herself going, so that she always comes out.
void applyRollingFriction(Char& hero, bool wedged) {
    if (wedged && std::abs(hero.moveRL) <= kCruiseShare * hero.maxRL) {
        // At a standstill there is no direction to keep, so scaleX supplies one and she starts to
        // move the way she faces.
        hero.moveRL += kRollingFriction * sign(hero.moveRL != 0 ? hero.moveRL : hero.scaleX);
    } else {
        slowBy(hero.moveRL, kRollingFriction);
    }
}

void pressToGround(Char& hero) {
    hero.skidDust();
    // Speed is turned into ticks of float: a moveRL of 20 gives 4, and fallAsBall uses these up
    // before it adds any fall speed.
    hero.FloatUp = toUint(std::abs(hero.moveRL) / 5);  // what she would carry off a ramp
    hero.moveUD += hero.moveUD > 0 ? kGravity : 1;
    const double speed = hero.nowSpeed();
    if (speed > kTopRollSpeed) {
        // Both axes shrink by the same factor, which keeps her direction. At a speed of 40 the
        // factor is 39.9 / 40, so she loses 0.1 a tick until she is back at 30.
        hero.moveRL *= (speed - kRollingFriction) / speed;
        hero.moveUD *= (speed - kRollingFriction) / speed;
    }
    hero.fadeInMoveSound("Rolling", 0.25, speed * 0.1);
}

void standUp(Char& hero) {
    hero.rotation += Char::rotCompare(hero.wallRot, hero.rotation) * 0.5;
    hero.resetJumpStuff();
    // Turns world speed back into speed along the surface, the opposite of launchFromSurface,
    // before "Duck" takes over.
    hero.fakeRL = Frame(hero.wallAngle).fromWorld(hero.moveRL, hero.moveUD).along;
    hero.gotoBuffer = "Duck";
}

// False once she has jumped out of the roll.
bool rollOnGround(Char& hero, bool wedged, bool held) {
    pressToGround(hero);
    if (!wedged && hero.JumpListener()) {
        hero.stopMoveSound();
        hero.rotation = hero.wallRot;
        return false;
    }
    Clip& clip = *hero.charClip;
    if (!held) {
        standUp(hero);
    } else if (clip.currentFrame() < kCurledFrame) {
        clip.nextFrame();
    } else if (clip.currentFrame() > kUnrollFrame) {
        // She can land half opened out, say on frame 18, and snaps back to curled. Frames 13 to 15
        // meet neither test and stay put.
        clip.gotoFrame(kCurledFrame);
    }
    return true;
}

void curlOrUnroll(Char& hero, bool held) {
    Clip& clip = *hero.charClip;
    const int frame = clip.currentFrame();
    // Letting go before frame 15 jumps to the unroll and takes away the bounce. Holding again on
    // frame 18 plays back through 17 and 16 to 15, and the next tick restores the bounce and
    // returns to 13.
    if (!held && frame < kUnrollFrame) {
        hero.bounce = 0;
        clip.gotoLabel("airUnroll");
    } else if (!held || frame < kCurledFrame) {
        clip.nextFrame();
    } else if (frame > kUnrollFrame) {
        clip.prevFrame();
    } else if (frame == kUnrollFrame) {
        hero.bounce = kBallBounce;
        clip.gotoFrame(kCurledFrame);
    }
}

void fallAsBall(Char& hero) {
    hero.wallRot = hero.wallAngle = 0;
    if (hero.canQuickDrop) {  // another player has kicked her
        if (std::abs(hero.moveRL) > 20) hero.moveRL *= 0.96;
        if (std::abs(hero.moveUD) > 25) hero.moveUD *= 0.9;
    }
    if (hero.FloatUp > 0) {
        --hero.FloatUp;
    } else if (hero.moveUD < kTopFallSpeed) {
        hero.moveUD += 1;
    }
}

void steadyWhileUnrolling(Char& hero) {
    // A fast spin is damped first, by a tenth a tick. Once it is at 15 or less, and not turning
    // her further from upright, the rotation itself shrinks by a fifth a tick.
    if (std::abs(hero.rotter) > 15) {
        hero.rotter *= 0.9;
    } else if (hero.rotter * hero.rotation <= 0 && std::abs(hero.rotation) < 65) {
        hero.rotation *= 0.8;
    }
}

void finishUnrolling(Char& hero) {
    // springTall grows in the same ratio as her height, so this has to read the old isTall before
    // the next line replaces it.
    hero.springTall *= static_cast<double>(Char::kStandingHalfHeight) / hero.isTall;
    hero.isTall = Char::kStandingHalfHeight;
    hero.fallAsJump("normal");
    hero.pose().gotoLabel("falling");
    hero.placeHead(hero.pose());
}

// False once she has unrolled all the way.
bool rollInAir(Char& hero, bool held) {
    hero.stopMoveSound();
    curlOrUnroll(hero, held);
    // Read after curlOrUnroll, which may have just changed it.
    const int frame = hero.charClip->currentFrame();
    if (frame > kFreeToSteerFrame) {
        hero.controlAir();
        hero.AttackStuff();
    } else {
        nudge(hero, 0.5);
    }
    fallAsBall(hero);

    if (frame < kUnrollFrame) {
        if (std::abs(hero.rotter) > 30) hero.rotter *= 0.95;
        return true;
    }
    steadyWhileUnrolling(hero);
    if (!hero.charClip->atLastFrame()) return true;
    finishUnrolling(hero);
    return false;
}

}  // namespace

void Char::RollSetupFrame() {
    smokeN = 5;
    bounce = kBallBounce;
    bounceThresh = kBallBounceThreshold;
    placeHead(*charClip);
    if (Status != "Jump") {
        launchFromSurface(*this, fakeRL + platRL, platUD - Jumper);
        fadeInMoveSound("Rolling", 0.25, std::abs(fakeRL) * 0.1);
    }
    canQuickDrop = false;
    // The exchange empties groundRL and groundUD, so the ground's speed is added to hers only
    // once.
    moveRL += std::exchange(groundRL, 0);
    moveUD += std::exchange(groundUD, 0);
    // Comes last because it needs the final speeds. With a rotPerc of 2.5, a moveRL of -8 and a
    // moveUD of 4 give 8 * -1 * 2.5 = -20.
    rotter = std::max(std::abs(moveRL), std::abs(moveUD)) * sign(moveRL) * rotPerc;
}

void Char::RollEnterFrame() {
    const bool wedged = CheckHead();
    // A low ceiling counts as holding down, so she cannot stand up inside a tunnel even if the key
    // is released.
    const bool held = wedged || DownIsDown();
    applyRollingFriction(*this, wedged);
    const bool grounded = onGround || almostGround || almostPlat;
    const bool stillRolling = grounded ? rollOnGround(*this, wedged, held) : rollInAir(*this, held);
    // By now she has jumped or finished unrolling, so the head must not be placed by the roll clip
    // again.
    if (!stillRolling) return;

    placeHead(*charClip);
    if (smokeB > 0) {
        --smokeB;
        if (--smokeN <= 0) smokeN = 1;
    }
}

void Char::KickSetupFrame() {
    setIsTall(kStandingHalfHeight);
    resetPencil();
    launchFromSurface(*this, 0.8 * fakeRL, -Jumper);
    placeHead(*charClip);
}

void Char::KickEnterFrame() {
    rightChar();
    charClip->nextFrame();
    nudge(*this, 1);
    if (FloatUp > 0) {
        --FloatUp;
    } else {
        moveUD += 1;
    }
    // Copies the world speed each tick, so the ground-speed fields are current when the jump takes
    // over.
    fakeRL = moveRL;
    fakeUD = moveUD;

    if (charClip->currentFrame() == kKickEndFrame) {
        fallAsJump("longJump", 19);
        placePencil(pose());
    } else {
        placeHead(*charClip);
    }
}

}  // namespace inkstride
