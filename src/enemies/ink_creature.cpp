/*
 * Gives ink creatures their common setup and the pieces from which their states are built. The
 * one-tick helpers for a throw and for the dying tumble report their end by returning true, and
 * leave the change of state, or the splat, to the caller.
 */
#include "enemies/ink_creature.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"

namespace inkstride {

InkCreature::InkCreature(Placement& record, int halfWidth, int halfHeight)
    : Baddies(halfWidth, halfHeight, record.onRail()) {
    presetFields(record);
    takePose(record);
    // The size comes from the record's height without its sign; the direction comes from facing,
    // so this must follow the calls that read the record.
    scale = scaleY = std::abs(record.scaleY());
    scaleX = scale * facing;

    inky = true;
    hatN = 0;
    bounce = 0.5;
    bounceThresh = 20;
    springy = 10;
    spring = 0;
    stunMax = 120;
    attackN = -1;
    overReach = 5;
    grounded = scale > 2;
    launchThresh = mass / 2;
    rotPerc = spinPerUnit(isTall);
    currentHitChar = &InkCreature::inkyHitChar;
    springBounce = &collision::standardSpringBounce;
}

int InkCreature::sized(const Placement& record, double halfSize) {
    // Never below 1: a half size of 20 at scale 0.02 would otherwise give 0.
    return std::max(1, toInt(halfSize * std::abs(record.scaleY())));
}

void InkCreature::diveHeadFirst() {
    wallRot = 0;
    rotation = headingOf(moveRL, moveUD);
    springBounce = &collision::standardSpringBounce;
}

void InkCreature::turnIntoFlight(double maxTurn) {
    rotter = std::clamp(rotCompare(headingOf(moveRL, moveUD), rotation), -maxTurn, maxTurn);
    if (facing * moveRL < 0) {
        facing = -facing;
        mirrorToFacing();
    }
}

bool InkCreature::dropEnds() {
    // The throw ends once it falls at 2 or more, just past its top.
    if (moveUD < 2) {
        moveUD += kEnemyGravity;
        return false;
    }
    originX = x;
    originY = y;
    return true;
}

bool InkCreature::tumbleEnds() {
    if (runsOut(FloatUp)) moveUD += kEnemyGravity;
    if (runsOut(smokeB)) return true;
    if (runsOut(smokeN)) {
        puffFromFeet(randomBetween(0, 3));
        smokeN = 2;
    }
    return false;
}

void InkCreature::burstIntoSplat(double maxTurn) {
    sound("InkBurst", 1.2 * scale);
    splat(splatSize(), moveRL, moveUD, maxTurn);
}

void InkCreature::restWhileWaiting() {
    resetScale(scale);
    spring = 0;
}

void InkCreature::wobbleInAirOnly(std::string_view state) {
    if (groundStatus(state)) {
        moveSpringBounce = nullptr;
    } else {
        moveSpringBounce = &collision::standardMoveSpringBounce;
    }
}

}  // namespace inkstride
