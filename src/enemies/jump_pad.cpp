/*
 * Models a plate on a coil whose length is springTall and whose foot is (wallX, wallY). padHitChar
 * spots a player crossing the plate and catchRider puts them on stompingOn; from then on
 * jumppadSpringBounce works out the coil's speed and jumppadMoveSpringBounce applies it and
 * redraws. The body itself is invisible, and two GpuSmoke stamps show the coil and the plate. Foot
 * and centre are each derived from the other, so whichever has moved must be set first.
 */
#include "enemies/jump_pad.h"

#include "enemies/toolkit.h"
#include "gpu/gpu_smoke.h"
#include "levels/placement.h"
#include "physics/frame.h"
#include "player/char.h"
#include "runtime/core/lists.h"

namespace inkstride {

namespace {

constexpr int kUsualThrust = 16;
constexpr double kArtScale = 0.6666;
constexpr double kCoilArtHeight = 60;
constexpr double kSwingSpeed = 10;

}  // namespace

JumpPad::JumpPad(Placement& record)
    : Baddies(toInt(40 * std::abs(record.scaleX())), record.integer("thrust", kUsualThrust) + 10, record.onRail()),
      moving(record.text("Status") == "Move") {
    presetFields(record);
    scaleY = 1;
    takePose(record);
    originX = x;
    // Puts the foot of an upright pad 30 below its placed y whatever its height: with isTall 26, y
    // grows by 4 and the foot lies 26 lower. It must come before plantFoot, which reads y.
    originY = y -= isTall - 30;
    plantFoot();
    BallRes = 0;
    health = 0;
    canGetShot = canBall = false;
    bounce = bounceThresh = overReach = 0;
    if (springRot == 0 || springRot == -360) springRot = toInt(rotation);

    if (moving) BaddieEnterFrame = &JumpPad::MoveEnterFrame;
    activate();
    BaddieEnterFrame();
    currentHitChar = &JumpPad::padHitChar;
    springBounce = &JumpPad::jumppadSpringBounce;
    moveSpringBounce = &JumpPad::jumppadMoveSpringBounce;

    springShadow = GpuSmoke::Spawn("springStamp", wallX, wallY, 0, scaleX * kArtScale, 0, 0, onRail);
    surfaceShadow = GpuSmoke::Spawn("surfaceStamp", x, y, 0, scaleX * kArtScale, 0, 0, onRail);
    placePlate();
    Status = moving ? "Move" : "Stomped";
    if (moving) fakeRL = moveRL = kSwingSpeed;
    visible = false;
}

void JumpPad::cleanUp() {
    giveBack(springShadow);
    giveBack(surfaceShadow);
}

void JumpPad::MoveEnterFrame() {
    moveRL += (originX - x) * 0.0015;
    // When the next step would cross the origin the speed is set back to 10, so errors cannot
    // build up and change the swing. Its reach is about 10 / sqrt(0.0015), or 258, to each side.
    if (std::abs(originX - x) < std::abs(moveRL)) moveRL = kSwingSpeed * sign(moveRL);
}

std::string_view JumpPad::padHitChar(Char& hero) {
    const Frame axes(rotation.radians());
    const int touching = hero.isTall + isTall;
    // The player must have been outside touching distance at the last position and be inside it
    // now: with 56 as the limit, going from 60 to 50 counts, while starting at 50 does not.
    const bool cameThroughPlate = hero.ay < touching && axes.fromWorld(x - hero.lastX, y - hero.lastY).into > touching;
    if (cameThroughPlate && hero.StompedOn != this && hero.Status != "Hurt" &&
        axes.fromWorld(hero.moveRL, hero.moveUD).into > 0.2 && std::abs(hero.ax) < isWide + hero.isWide) {
        catchRider(hero);
    }
    return "nothing";
}

void JumpPad::catchRider(Char& hero) {
    sound("Spring", thrust * 0.05);
    plantFoot();
    spring = -thrust * 0.8;
    // Sets the coil so that the plate meets the player's feet: at 50 from the centre, with half
    // heights of 30 and 26, it becomes 46 long.
    springTall = hero.ay - hero.isTall + isTall;
    postSpring = true;
    // A rider listed twice would have their mass counted twice in the load.
    if (!inkstride::contains(stompingOn, &hero)) stompingOn.emplace_back(&hero);

    hero.wallX = wallX;
    hero.wallY = wallY;
    hero.wallRot = rotation;
    hero.canAutoLook = false;
    // Half the turn is made at once and a third of the rest becomes spin: an upright player on a
    // pad at 30 gets a rotation of 15 and a rotter of 5.
    hero.rotation = (hero.rotation + rotation) / 2;
    hero.rotter = (rotation - hero.rotation) / 3;
    hero.StompedOn = this;
    // Keeps just the speed along the plate. It has to be read before the next line clears moveUD.
    hero.fakeRL = Frame(rotation.radians()).fromWorld(hero.moveRL, hero.moveUD).along;
    hero.fakeUD = hero.moveUD = 0;
    hero.gotoBuffer = "Stomp";
}

void JumpPad::jumppadSpringBounce() {
    constexpr double kPlateMass = 20;
    if (!stompingOn.empty()) {
        double load = kPlateMass;
        for (const Char* rider : stompingOn) load += rider ? rider->mass : 0;
        // Aiming at 1.5 times the rest length keeps the coil pushing past it. With a rest length
        // of 52, a length of 38 and a load of 60, the speed gains 6 * 40 / 60 = 4.
        spring += 6 * (1.5 * originalSpringTall - springTall) / load;
        return;
    }
    const double goal = originalSpringTall * (postSpring ? 1.2 : 1);
    const double momentum = kPlateMass * spring + 3 * (goal - springTall);
    // A negative value means the coil has begun to shorten, which ends the overshoot; later calls
    // aim at the plain rest length.
    if (momentum < 0) postSpring = false;
    spring = momentum / kPlateMass * 0.9;
}

void JumpPad::jumppadMoveSpringBounce() {
    springTall += spring * framin;
    if (moving) {
        plantFoot();
        springShadow->x = wallX;
        springShadow->y = wallY;
    }
    placePlate();
}

void JumpPad::updateRotation() {
    const Point up = Frame(rotation.radians()).toWorld(0, -isTall);
    moveTo(wallX + up.x, wallY + up.y);
    placePlate();
}

void JumpPad::plantFoot() {
    const Point down = Frame(rotation.radians()).toWorld(0, isTall);
    wallX = x + down.x;
    wallY = y + down.y;
}

void JumpPad::placePlate() {
    // The pad can be placed before its stamps have been spawned.
    if (!surfaceShadow) return;
    const Point up = Frame(rotation.radians()).toWorld(0, -springTall);
    surfaceShadow->x = wallX + up.x;
    surfaceShadow->y = wallY + up.y;
    surfaceShadow->rotation = springShadow->rotation = rotation.radians();
    springShadow->scaleY = springTall / kCoilArtHeight * kArtScale;
}

}  // namespace inkstride
