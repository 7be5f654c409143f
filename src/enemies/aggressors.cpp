// Enemies that fly or roll as balls, and what they do to the enemies they meet.
#include "enemies/baddies.h"
#include "enemies/toolkit.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

// Keeps the flag and AggressorArray in step; the check before adding means a repeated call cannot
// list the same enemy twice.
void Baddies::setAggressor(bool aggressor) {
    canAggressor = aggressor;
    if (!aggressor) {
        removeFirst(AggressorArray, this);
    } else if (!inkstride::contains(AggressorArray, this)) {
        AggressorArray.emplace_back(this);
    }
}

// Walks a copy, so AggressorArray may change during the walk, and looks each aggressor up again so
// that one taken off meanwhile is passed over.
void Baddies::CheckBadOnBad() {
    constexpr double kBowlingSpeed = 5;
    if (!canBall) return;
    for (Baddies* aggressor : std::vector<Baddies*>(AggressorArray.begin(), AggressorArray.end())) {
        if (aggressor == this || aggressor->downTime > 0 || !inkstride::contains(AggressorArray, aggressor)) continue;
        // A victim of mass 30 is bowled over by an aggressor of mass above 60 that moves faster
        // than 5; otherwise one of the gentler cases below applies.
        if (aggressor->mass > 2 * mass && std::abs(aggressor->moveRL) > kBowlingSpeed) {
            if (ballCollision(this, aggressor)) bowledOverBy(*aggressor);
        } else if (!canAggressor) {
            hitByAggressor(*aggressor);
        } else if (downTime == 0) {
            solveBalls(this, aggressor);
        }
    }
}

void Baddies::bowledOverBy(Baddies& aggressor) {
    const int direction = sign(aggressor.moveRL);
    sound("Hit", 2);
    hitPause = aggressor.hitPause = 7;
    downTime = 5;
    shakeRL = aggressor.shakeRL = 20;
    rumble(10);
    stunN = stunMax;
    moveRL = 10 * direction;
    moveUD = -20;
    rotter = -10 * direction;

    // The aggressor's share is a fifth of the victim's health, so it is worked out before the
    // victim loses its own 100: at health 40 the aggressor is hurt by 8.
    const bool aggressorDied = aggressor.hurtBaddie(0.2 * health);
    hurtBaddie(100);
    if (aggressor.ItIs == "Mouse") {
        Achievements::unlock("Mouse_Bowling");
        Achievements::SendScore("Mouse_Bowling", 1);
    }
    if (aggressorDied) {
        aggressor.moveUD = -(std::abs(aggressor.moveRL) + 5);
        aggressor.moveRL *= 0.5;
        aggressor.ChangeFrame("deadJump");
    }
    Main::popBetween(&aggressor, this, 1.5);
    // A victim already in deadJump stays there; entering Hit would cut its death short.
    if (Status != "deadJump") ChangeFrame("Hit");
}

void Baddies::hitByAggressor(Baddies& aggressor) {
    if (!solveUneven(&aggressor, this)) return;
    hitPause = aggressor.hitPause = 3;
    shakeRL = aggressor.shakeRL = 10;
    rumble(10);
    sound("Hit");
    Main::popBetween(&aggressor, this);
    stunN = stunMax;
    spring = 10;
    hurtBaddie(10);
    showAsVector();
    if (Status != "deadJump") ChangeFrame("Hit");
}

}  // namespace inkstride
