/*
 * Bobs by accelerating back towards its home point, and after a burst counts down on one timer to
 * form there again. A blow leads through "Hit" to the dying tumble, whose splat calls resetBad,
 * which starts the countdown instead of removing the creature. Its touch and its health come back
 * at different moments of that countdown.
 */
#include "enemies/ink_float.h"

#include "enemies/toolkit.h"

namespace inkstride {

namespace {

constexpr int kBobFrames = 4;

// Ticks before it bobs again.
constexpr int kVanishes = 60;
constexpr int kReforms = 30;
constexpr int kTakesBlows = 28;

}  // namespace

InkFloat::InkFloat(Placement& record) : InkCreature(record, sized(record, 20), sized(record, 35)) {
    health = 1;
    resetOnFall = true;
    idleRedFrame = 7;
    moveSpringBounce = &collision::standardMoveSpringBounce;
    drawAsSprite("InkFloatSmoke");
    ChangeFrame("Wait");
}

std::span<const Baddies::State> InkFloat::states() const {
    static const State kStates[] = {
        {"Wait", &InkFloat::WaitEnterFrame},        {"Fly", &InkFloat::FlyEnterFrame, 0},
        {"return", &InkFloat::returnEnterFrame, 0}, {"deadJump", &InkFloat::deadJumpEnterFrame, 4},
        {"Hit", &InkFloat::HitEnterFrame, 5},
    };
    return kStates;
}

void InkFloat::chooseCharInteract(std::string_view state) {
    if (state == "Wait") {
        restWhileWaiting();
    } else if (state == "Fly") {
        moveSpringBounce = &collision::standardMoveSpringBounce;
        // The pull is zero at the home point, so without this push it would hang still.
        moveUD = 2;
        health = 1;
        spring = 0;
    } else if (state == "Hit") {
        currentHitChar = nullptr;
    } else if (state == "return") {
        b = kVanishes;
        moveRL = moveUD = rotter = 0;
        setScale(0);
        moveSpringBounce = &collision::standardMoveSpringBounce;
        explode = false;
    }
}

bool InkFloat::Projectile(double shotX, double shotY, double shotRL) {
    return health > 0 && Baddies::Projectile(shotX, shotY, shotRL);
}

void InkFloat::WaitEnterFrame() {
    if (inRange()) ChangeFrame("Fly");
}

void InkFloat::FlyEnterFrame() {
    loopFrames(1, kBobFrames);
    // At 10 below home the pull is -0.5 a step, and the body is stretched by 5.
    moveUD += (originY - y) * 0.05;
    springTall = originalSpringTall - (originY - y) * 0.5;
}

void InkFloat::deadJumpEnterFrame() {
    rotter *= 0.95;
    if (!tumbleEnds()) return;
    burstIntoSplat(6);
    resetBad();
}

void InkFloat::returnEnterFrame() {
    // From 60, the first 29 steps do nothing. At 30 it forms, at 28 it gets its health back, and
    // at 0 it flies.
    if (--b > kReforms) return;
    if (b == kReforms) {
        reform();
    } else if (b == kTakesBlows) {
        health = 1;
    } else if (b > 0) {
        loopFrames(1, kBobFrames);
    } else {
        ChangeFrame("Fly");
    }
}

void InkFloat::reform() {
    moveTo(originX, originY);
    rotation = moveRL = moveUD = rotter = 0;
    springTall = 0;
    // "Hit" cleared this, so it can touch the hero again from here on.
    currentHitChar = &InkFloat::inkyHitChar;
    moveSpringBounce = &collision::wholeMoveSpringBounce;
}

}  // namespace inkstride
