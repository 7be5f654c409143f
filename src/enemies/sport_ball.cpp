/*
 * Sets up a ball's measurements and bounce once, then swaps the step it runs each time its state
 * changes. The steps come from the table that a derived ball returns from states(), while waking,
 * sleeping and drawing are handled here for all of them.
 */
#include "enemies/sport_ball.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"
#include "physics/a_plat.h"
#include "runtime/core/lists.h"

namespace inkstride {

SportBall::SportBall(Placement& record, std::string_view sprite) : Baddies(15, 15, record.onRail()) {
    presetFields(record);
    takePose(record);
    originX = x;
    scaleX = facing = 1;
    BallRes = 10;
    bounce = 0.8;
    bounceThresh = 4;
    springy = 5;
    springDecay = 0.7;
    rotPerc = spinPerUnit(isTall);
    overReach = 4;
    healthMax = 0;
    isABall = true;
    setAggressor(true);
    currentHitChar = &SportBall::ballHitChar;
    springBounce = &collision::standardSpringBounce;
    moveSpringBounce = &collision::standardMoveSpringBounce;
    drawAsSprite(sprite);
}

void SportBall::ChangeFrame(std::string_view state) {
    // A ball that is not in BaddieArray ignores the call, so its state and step stay as they were.
    if (!inkstride::contains(BaddieArray, this)) return;
    const State* row = findByName(states(), state);
    BaddieEnterFrame = row ? row->step : nullptr;
    // "Wait" is the one state that puts the ball to sleep; a name without a table row still wakes
    // it, with a null step.
    if (state == "Wait") {
        removeFirst(activeBaddieArray, this);
        cleanUp();
    } else {
        if (activate()) aPlat::resetplatSides(x, y, this);
        showBody();
        placeSmoke();
    }
    Status = state;
}

}  // namespace inkstride
