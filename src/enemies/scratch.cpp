/*
 * Moves a shot at constant speed until its 300 ticks run out or it is knocked into deadJump, where
 * gravity takes it offscreen.
 */
#include "enemies/scratch.h"

#include "enemies/toolkit.h"
#include "player/char.h"

namespace inkstride {

Scratch::Scratch(double startX, double startY, double speed, double degrees) : Baddies(10, 10, 0) {
    ItIs = "Scratch";
    becomeInstanceOf("ScratchShot");
    moveTo(startX, startY);
    moveRL = rotX(speed, degrees);
    moveUD = rotY(speed, degrees);
    mass = 15;
    currentHitChar = &Scratch::standardBeAFireball;
    ChangeFrame("Bullet");
}

std::span<const Baddies::State> Scratch::states() const {
    static const State kStates[] = {{"Bullet", &Scratch::BulletEnterFrame}};
    return kStates;
}

void Scratch::chooseCharInteract(std::string_view state) {
    // Only a knocked shot becomes an aggressor; in flight it reaches the hero through its hit
    // handler.
    if (state == "deadJump") setAggressor(true);
}

void Scratch::BulletEnterFrame() {
    baddie().nextFrameLooping();
    if (runsOut(lifetimeN)) remove();
}

void Scratch::deadJumpEnterFrame() {
    moveUD += kEnemyGravity;
    if (fallOffscreen()) remove();
}

std::string_view Scratch::standardBeAFireball(Char& hero) {
    if (!touches(hero)) return "nothing";
    // The sideways push follows the flight, so a shot moving left passes -10.
    hero.hurtChar(20, 10, 5, 10 * sign(moveRL), 20, true);
    return "Attack";
}

}  // namespace inkstride
