// Riding the spring of an enemy or a jump pad until it throws her, and being held by a boss.
#include <cmath>

#include "enemies/baddies.h"
#include "enemies/jump_pad.h"
#include "physics/a_plat.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Lets her sink and rise with the spring of whatever she landed on, then throws her into a jump.
// The entry step measures where she stands on the body and takes over its thrust; each tick either
// rides the spring or, once it has stretched far enough, springs off. Jump pads and enemies part
// ways here: a pad tilts her and may send her to another rail, while an enemy is hurt and turned
// her way. StompedOn links her to the body, and both steps fall back to a jump when it is gone.
constexpr int kCrouchedFrame = 4;  // held while the spring is pressed down
constexpr unsigned kBounceCoolDown = 5;
constexpr double kStompDamage = 10;
constexpr double kHardStompDamage = 50;

// Null both when she stands on nothing and when the thing is not a Baddies, so callers test for
// it.
Baddies* stompedBy(const Char& hero) {
    return dynamic_cast<Baddies*>(hero.StompedOn.get());
}

// A hopRail of -1 means that the pad leads nowhere else.
bool leadsToOtherRail(const Baddies& pad, const Char& hero) {
    return pad.hopRail > -1 && pad.hopRail != hero.onRail;
}

void setSurfaceAngle(Char& hero, double degrees) {
    hero.wallRot = degrees;
    hero.wallAngle = degrees * kRadiansPerDegree;
}

void landOnPad(Char& hero, const JumpPad& pad) {
    hero.FloatLock = pad.floating > 0;
    hero.FloatUp = hero.FloatLock ? toUint(pad.floating) : 0;
    // Cleared before the projection below, so a forceStill pad takes none of her sideways speed.
    // On a flat pad at rest without it, a moveRL of 8 becomes a fakeRL of 6.
    if (pad.forceStill) hero.moveRL = 0;
    hero.fakeRL = 0.75 * Frame(hero.wallAngle).fromWorld(hero.moveRL, hero.moveUD).along - 0.5 * pad.moveRL;
    if (pad.forceStill) hero.fakeRL *= 0.5;
}

// Her steering decides first, then her movement, and her facing when she has neither.
void turnEnemyHerWay(const Char& hero, Baddies& enemy) {
    const double heading = hero.fakeRL != 0 ? hero.fakeRL : hero.scaleX;
    enemy.facing = sign(hero.wantRL != 0 ? hero.wantRL : heading);
}

// The spring throws her when its next step would pass its original height: 38 + 3 beats 40. An
// enemy also lets her go by the clip, at frame 3, or at frame 4 while jump is held, which leaves
// time for the stronger stomp.
bool canJumpFromStomp(const Char& hero, const Baddies& body, bool isPad) {
    if (body.springTall + body.spring > body.originalSpringTall) return true;
    return !isPad && hero.charClip->currentFrame() >= (hero.JumpIsDown() ? kCrouchedFrame : kCrouchedFrame - 1);
}

// She meets nothing on the way up; the rail changes at the top of the hop.
void startRailHop(Char& hero, int rail) {
    hero.canAutoLook = false;
    hero.fakeRL *= 0.2;
    hero.wasOnRail = hero.onRail;
    hero.toOnRail = rail;
    hero.ground = hero.platforms = hero.walls = Main::fauxContainer;
}

void springOffPad(Char& hero, JumpPad& pad) {
    if (leadsToOtherRail(pad, hero)) startRailHop(hero, pad.hopRail);
    // Tests the tilt she rode the pad at, so it has to come before the next line snaps the pad to
    // springRot.
    if (std::abs(pad.rotation) > 35) hero.FloatStill = true;
    pad.rotation = hero.wallRot = pad.springRot;
    if (pad.forceStill) {
        hero.Still = true;
        hero.fakeRL = 0;
    }
}

void springOffEnemy(Char& hero, Baddies& enemy) {
    if (hero.DownIsDown()) hero.FloatLock = true;
    // Holding jump makes the throw half as strong again and raises the damage from 10 to 50, at
    // the price of the float.
    if (hero.JumpIsDown()) {
        hero.Jumper *= 1.5;
        hero.FloatUp = 0;
    }
    enemy.hurtBaddie(hero.JumpIsDown() ? kHardStompDamage : kStompDamage);
    hero.wallRot *= 0.5;
    enemy.rotter = 10 * enemy.fakeRL;
    enemy.downTime = kBounceCoolDown;
}

void springOff(Char& hero, Baddies& body, JumpPad* pad) {
    hero.canQuickDrop = false;
    if (pad) {
        springOffPad(hero, *pad);
    } else {
        springOffEnemy(hero, body);
    }
    // Gives back the half of the body's speed that landOnPad took away. It comes after a
    // forceStill pad has zeroed fakeRL, so a moving pad still carries her along.
    hero.fakeRL += 0.5 * body.moveRL;
    hero.downTime = kBounceCoolDown;
    hero.rotter = 0;
    aPlat::resetplatSides(hero.x, hero.y, &hero);
    hero.gotoBuffer = "Jump";
}

// Steering with her movement adds half of its pull. Against it, a fast ride loses 5% a tick, and a
// slow one takes the full pull so that she can turn round.
void steerOnSpring(Char& hero, const Baddies& body) {
    const bool fast = std::abs(hero.fakeRL) > kCruiseShare * hero.maxRL;
    if (hero.wantRL == 0 || body.forceStill) {
        if (fast) slowBy(hero.fakeRL, 1);
    } else if (hero.wantRL * hero.fakeRL >= 0) {
        hero.fakeRL += 0.5 * hero.RLx(hero.wantRL);
    } else if (fast) {
        hero.fakeRL *= 0.95;
    } else {
        hero.fakeRL += hero.RLx(hero.wantRL);
    }
}

void leanWithPad(Char& hero, JumpPad& pad) {
    if (pad.spring > 0 && leadsToOtherRail(pad, hero)) hero.toOnRail = pad.hopRail;
    // Closes 15% of the remaining tilt each tick: 40 degrees gives 6, then 5.1. She turns by the
    // same amount and so stays in line with the pad.
    const double turn = (pad.springRot - pad.rotation) * 0.15;
    pad.rotation += turn;
    hero.rotation += turn;
    pad.updateRotation();
    if (pad.hopRail > -1) hero.fakeRL *= 0.8;
}

void rideSpring(Char& hero, Baddies& body, JumpPad* pad) {
    if (body.spring >= 0 && hero.charClip->currentFrame() < kCrouchedFrame) hero.charClip->gotoFrame(kCrouchedFrame);
    steerOnSpring(hero, body);
    if (pad) {
        leanWithPad(hero, *pad);
    } else {
        hero.rotation += 0.15 * body.rotation;
    }
    setSurfaceAngle(hero, body.rotation);
    // Draws her towards the middle of the body, 20% closer each tick: 10, 8, 6.4.
    if (body.forceStill) hero.stompedOnX *= 0.8;
    hero.tiltChar();
    hero.placeHead(*hero.charClip);
}

}  // namespace

void Char::StompSetupFrame() {
    resetJumpStuff();
    resetPencil();
    setIsTall(kStandingHalfHeight);
    Baddies* body = stompedBy(*this);
    if (!body) {
        logDebug("stomp setup null");
        // With no body there is no thrust to take over, so she gets an ordinary jump speed, and
        // coreSwitchAnim hands her on to Jump at once.
        Jumper = kJumpSpeed;
        gotoBuffer = "Jump";
        return;
    }

    wallAngle = body->rotation.radians();
    // Her place is kept along and into the tilted surface rather than in world axes, so that it
    // can follow the body as it moves.
    const Framed offset = Frame(wallAngle).fromWorld(x - body->wallX, y - body->wallY);
    stompedOnX = offset.along;
    stompedOnY = offset.into;
    lastBouncedY = body->y;
    Jumper = body->thrust;
    predictJumpToY(-body->thrust, body->floating, toInt(y + isTall - Jumper));
    setHair("forwardWindHair");
    if (const auto* pad = dynamic_cast<JumpPad*>(body)) {
        landOnPad(*this, *pad);
    } else {
        FloatLock = false;
        fakeRL = moveRL;
    }
    moveUD = -body->spring;
    placeHead(*charClip);
}

void Char::StompEnterFrame() {
    Baddies* body = stompedBy(*this);
    if (!body) {
        logDebug("stomp enter null");
        gotoBuffer = "Jump";
        return;
    }

    auto* pad = dynamic_cast<JumpPad*>(body);
    const bool rising = body->springTall > body->isTall && body->spring > 0;
    if (charClip->currentFrame() < kCrouchedFrame || rising) charClip->nextFrame();
    // Marks a held jump as already used, so that the jump which follows does not take it for a new
    // press.
    if (JumpIsDown()) SisDown = true;
    if (!pad) turnEnemyHerWay(*this, *body);
    if (canJumpFromStomp(*this, *body, pad != nullptr)) {
        springOff(*this, *body, pad);
    } else {
        rideSpring(*this, *body, pad);
    }
}

// She is taken off the body's list while StompedOn still points to it. If she is riding with no
// other state pending, the switch to Jump happens right here, without waiting for her next tick.
void Char::clearStompedOn() {
    if (!StompedOn) return;
    if (Baddies* body = stompedBy(*this)) removeFirst(body->stompingOn, this);
    StompedOn = nullptr;
    if (Status == "Stomp" && gotoBuffer == "nothing") {
        gotoBuffer = "Jump";
        coreSwitchAnim();
    }
}

void Char::GrabbedSetupFrame() {
    resetPencil();
    // GrabbedEnterFrame does not move the clip, so this pose holds for as long as she is held.
    charClip->gotoFrame(7);
    placeHead(*charClip);
}

void Char::GrabbedEnterFrame() {
    placeHead(*charClip);
}

}  // namespace inkstride
