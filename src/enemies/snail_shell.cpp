#include "enemies/snail_shell.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"

namespace inkstride {

namespace {

constexpr int kNoKeptPlace = -20000;
constexpr int kAwakeTicks = 40;

}  // namespace

SnailShell::SnailShell(Placement& record) : SportBall(record, "SnailShellSmoke") {
    if (record.integer("keepShellX", kNoKeptPlace) > kNoKeptPlace) {
        moveTo(record.integer("keepShellX"), record.integer("keepShellY"));
    }
    springThresh = 0;
    health = 10000;
    resetOnFall = true;
    ChangeFrame("Wait");
}

std::span<const Baddies::State> SnailShell::states() const {
    static const State kStates[] = {
        {"Wait", &SnailShell::WaitEnterFrame},
        {"Roll", &SnailShell::RollEnterFrame},
    };
    return kStates;
}

void SnailShell::ChangeFrame(std::string_view state) {
    if (state == "Wait" || state == "Roll") SportBall::ChangeFrame(state);
}

bool SnailShell::hurtBaddie(double /*damage*/, double /*hatRL*/, double /*hatUD*/) {
    inPlay = true;
    hitAtX = toInt(x);
    return false;
}

void SnailShell::resetBad() {
    rotation = moveRL = moveUD = fakeRL = fakeUD = rotter = spring = 0;
    moveTo(originX, originY);
    springTall = originalSpringTall;
}

void SnailShell::WaitEnterFrame() {
    if (!inRange()) return;
    tilRangeCheck = 60;
    ChangeFrame("Roll");
}

void SnailShell::RollEnterFrame() {
    slowDown();
    moveUD += kEnemyGravity;
    // Below the level's lower bound no view can come to wake it again: it stays awake and falls on until it is put
    // back at its place, rather than sleeping in the pit for good.
    if (moveUD < -10 || y > MaxY) tilRangeCheck = kAwakeTicks;
    sleepWhenOutOfView(kAwakeTicks);
}

void SnailShell::slowDown() {
    const bool rough = std::exchange(inTheRough, 0) > 0;
    bounce = rough ? 0.4 : 0.8;
    if (rough && (onGround || almostPlat || almostGround)) {
        slowAbove(moveRL, 0.2, 0.2);
        moveRL *= 0.95;
    } else {
        slowAbove(moveRL, 2, 0.1);
    }
}

}  // namespace inkstride
