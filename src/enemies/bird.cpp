/*
 * Holds the bird in Wait until it is in range, then gives it one push down and to the left and
 * lets the downward part die away in Jump. chooseCharInteract puts the hat on as the flight
 * starts, and checkAfterMove carries that hat along on the nodding head.
 */
#include "enemies/bird.h"

#include "enemies/loose_hat.h"
#include "enemies/toolkit.h"
#include "levels/placement.h"

namespace inkstride {

namespace {

constexpr int kWingFrames = 16;

// How far the head has dipped in each frame; the wings beat twice in a loop.
constexpr std::array bodyArray = {2.8, 3.2, 4.3, 5.45, 5.8, 5.45, 4.3, 3.2};

}  // namespace

Bird::Bird(Placement& record) : HatWearer(40, 15, record.onRail()) {
    ItIs = "Bird";
    moveTo(record.x(), record.y());
    scaleX = facing = -1;
    hatN = winnableHat(record.integer("hatN"));
    health = 1;
    bounce = 0.9;
    bounceThresh = 2;
    springy = 4;
    springDecay = 0.9;
    stunMax = 120;
    rotPerc = spinPerUnit(isWide);
    overReach = 10;
    currentHitChar = &Bird::standardHitChar;
    springBounce = &collision::standardSpringBounce;
    moveSpringBounce = &collision::standardMoveSpringBounce;
    drawAsLevelSprite("BirdSmoke");
    ChangeFrame("Wait");
    showAsVector();  // hidden: it only stands in for the sprite on its rail's layer
}

std::span<const Baddies::State> Bird::states() const {
    static const State kStates[] = {
        {"Wait", &Bird::WaitEnterFrame},
        {"Jump", &Bird::JumpEnterFrame, 0},
        {"Stomped", &Bird::StompedEnterFrame, 0},
        {"Hit", &Bird::HitEnterFrame, 16},
        {"stunJump", &Bird::stunJumpEnterFrame, 17},
        {"deadJump", &Bird::deadJumpEnterFrame, 17},
    };
    return kStates;
}

void Bird::chooseCharInteract(std::string_view state) {
    if (state == "Jump") {
        putOnHat();
    } else if (state == "Stomped") {
        // The jump states below have to undo this, or they would keep the stomp's value.
        springDecay = 1;
    } else if (state == "stunJump" || state == "deadJump") {
        springDecay = 0.9;
        currentHitChar = &Bird::ballHitChar;
    }
}

void Bird::WaitEnterFrame() {
    if (!inRange()) return;
    // Set once: the flight code changes only moveUD, so the bird keeps this pace to the left.
    moveRL = -3;
    moveUD = 20;
    ChangeFrame("Jump");
}

void Bird::JumpEnterFrame() {
    loopFrames(1, kWingFrames);
    // The fall goes 20, 18.5, 17.08 and so on. The fixed 0.5 brings it past zero on the 22nd tick,
    // and the next tick sets it to exactly 0.
    moveUD = moveUD > 0 ? moveUD * 0.95 - 0.5 : 0;
}

bool Bird::checkAfterMove() {
    constexpr double kHatSize = 0.68;
    Baddies::checkAfterMove();
    if (myHat) {
        // Done after the base class has had its turn, so the hat goes by the bird's latest
        // position. Frames count from 1 and the table covers half a loop, so frames 1 and 9 both
        // read entry 0.
        myHat->moveTo(x + 16 * scaleX, y + (-13 + bodyArray[(baddieFrame - 1) % bodyArray.size()]) * scaleY);
        myHat->rotation = -21 * facing;
        myHat->scaleX = kHatSize * scaleX;
        myHat->scaleY = kHatSize * scaleY;
    }
    return false;
}

}  // namespace inkstride
