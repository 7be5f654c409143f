#include "enemies/ink_ball.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"

namespace inkstride {

namespace {

constexpr int kTicksBetweenRangeChecks = 300;

}  // namespace

InkBall::InkBall(Placement& record) : InkCreature(record, sized(record, 20), sized(record, 20)) {
    scaleX = scale * record.scaleX();
    BallRes = 10;
    bounce = 0.8;
    bounceThresh = 5;
    health = healthMax = std::max(1, isTall * isWide / 10);
    power = 0.5 + scale;
    attentionRange = 300 + 2 * isWide;
    if (tether == -1) tether = kFreeRange;
    maxRL = 6 / ((scale - 1) * 0.5 + 1);
    idleRedFrame = jumpRedFrame = hitRedFrame = sinkRedFrame = 7;
    isABall = true;
    setAggressor(!resetOnFall);
    drawAsSprite("InkBallSmoke");
    ChangeFrame(moveUD == 0 ? "Wait" : "Drop");
    spring = 5 * scale;
}

std::span<const Baddies::State> InkBall::states() const {
    static const State kStates[] = {
        {"Wait", &InkBall::WaitEnterFrame},
        {"Roll", &InkBall::RollEnterFrame, 0},
        {"Drop", &InkBall::DropEnterFrame},
        {"Hit", &InkBall::HitEnterFrame, 2},
        {"deadJump", &InkBall::deadJumpEnterFrame, 4},
        // The physics alone moves it in these. Thrown, it floats on through terrain. Once it lands from a drop or a
        // jump, or comes to rest after a blow, it has no gravity of its own and does not roll again: it lies where it
        // stops until something strikes it.
        {"Fly", &InkBall::doNothing},
        {"Idle", &InkBall::doNothing},
        {"Land", &InkBall::doNothing},
        {"Jump", &InkBall::doNothing},
    };
    return kStates;
}

void InkBall::chooseCharInteract(std::string_view state) {
    wobbleInAirOnly(state);
    if (state == "Wait" || state == "Roll") {
        restWhileWaiting();
    } else if (state == "Drop") {
        diveHeadFirst();
    } else if (state == "deadJump") {
        currentHitChar = nullptr;
        wallRot = 0;
        spring = 5 * scale;
    }
}

void InkBall::resetBad() {
    moveTo(originX, originY);
    moveRL = moveUD = fakeRL = fakeUD = 0;
    health = healthMax;
    hideHealthBar();
    explode = false;
    currentHitChar = &InkBall::inkyHitChar;
    ChangeFrame("Roll");
}

void InkBall::WaitEnterFrame() {
    if (!inRange()) return;
    tilRangeCheck = kTicksBetweenRangeChecks;
    ChangeFrame("Roll");
}

void InkBall::RollEnterFrame() {
    moveUD += kEnemyGravity;
    slowAbove(moveRL, 3, 0.05);
    smokeSetFrame();
}

void InkBall::DropEnterFrame() {
    turnIntoFlight(10);
    if (dropEnds()) ChangeFrame("Fly");
}

void InkBall::deadJumpEnterFrame() {
    rotter *= 0.95;
    if (!tumbleEnds()) return;
    burstIntoSplat(kPi);
    resetOrRemove();
}

}  // namespace inkstride
