// How an enemy moves in each state, and what follows from meeting the terrain.
#include "enemies/baddies.h"
#include "enemies/interact_objects.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_decals.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"

namespace inkstride {

// The body moves first and its health bar, stars and smoke follow, so they are placed by the
// position reached in this step and not the one before.
void Baddies::EveryCollision() {
    if (downTime == 0) CheckBadOnBad();
    moveByState();
    moveSpringBounce();
    placeHealthBar();
    if (hitPause == 0) animateStars();
    placeSmoke();
}

// The order of the tests matters. Flying, probeless and dead bodies are taken out before the state
// is looked at, so a swinging JumpPad, whose BallRes is 0, is moved by movePastTerrain and does
// not reach the Move branch. States not named here, such as Idle and Land, are moved along the
// ground.
void Baddies::moveByState() {
    if (Status == "Wait") return;
    if (Status == "Fly" || BallRes == 0 || health == 0) {
        if (hitPause == 0) movePastTerrain();
    } else if (hitPause > 0) {
        CheckAllPaused();
    } else if (Status == "Move" || Status == "Bullet") {
        moveFreely(rotter);
    } else if (Status == "Stomped") {
        CheckAllGrounds();
    } else if (Status == "Roll") {
        moveRolling();
    } else if (Status == "Jump" || Status == "stunJump" || Status == "Hit" || Status == "Drop") {
        moveThroughAir();
    } else {
        moveAlongGround();
    }
}

void Baddies::moveFreely(double spin) {
    x += moveRL * framin;
    y += moveUD * framin;
    rotation += spin * framin;
}

void Baddies::movePastTerrain() {
    const bool flying = Status == "Fly";
    // With a rotter of 10 and a full step, Fly and Roll turn by 10 here, while Hit turns by 5 and
    // deadJump by 10 after the contact checks. Other states do not turn.
    moveFreely(flying || Status == "Roll" ? rotter : 0);
    checkAfterMove();
    if (flying) return;
    if (Status == "Hit") rotation += rotter * 0.5 * framin;
    if (Status == "deadJump") rotation += rotter * framin;
}

void Baddies::moveRolling() {
    CheckAllAir();
    if (!onGround) {
        wallRot = wallAngle = 0;
        if (almostPlat || almostGround) {
            rotter = rotPerc * fakeRL;
        } else {
            // In free air the spin drifts slowly toward three times moveRL: at a speed of 10 and
            // no spin, a full step adds 30 / 50 = 0.6. Near the ground it is tied to the speed
            // directly.
            rotter += (moveRL * 3 - rotter) / 50 * framin;
        }
    }
    checkFallOut();
}

void Baddies::moveThroughAir() {
    CheckAllAir();
    // A body in Hit does not land or bounce; it can still fall out of the level.
    if (Status != "Hit") landOrBounce();
    checkFallOut();
}

void Baddies::landOrBounce() {
    // Landing needs contact, no remaining fakeUD and a surface tilted by less than 90; anything
    // else is treated as still in the air.
    if (onGround && fakeUD == 0 && std::abs(wallRot) < 90) {
        rotation = wallRot;
        JumpLand();
        return;
    }
    wallRot = wallAngle = 0;
    // With a bounce of 0.5 and a threshold of 8, an impact has to be faster than 16. At 20 the
    // spin becomes 20 in the direction of travel and the spring 4.
    if (!onGround && landSpeed * bounce > bounceThresh) {
        rotter = landSpeed * sign(moveRL);
        spring = landSpeed * 0.2;
        sound("Impact", landSpeed * 0.03);
        // Cleared so that one impact does not set off the bounce again in the next step.
        landSpeed = 0;
        baddieFrame = 1;
    }
}

void Baddies::JumpLand() {
    downTime = 0;
    const bool stunned = !inky && stunN > 0;
    // Just a stunned body that rolls keeps its spin on landing.
    if (!(stunned && rollsWhenStunned)) rotter = 0;
    if (stunned) {
        becomeStunned();
        animateStars();
    } else {
        ChangeFrame("Land");
    }
}

void Baddies::checkFallOut() {
    constexpr int kBelowLevel = 400;
    if (y <= MaxY + kBelowLevel) return;
    resetCombo();
    resetOrRemove();
}

void Baddies::moveAlongGround() {
    constexpr double kTooSteep = 120;
    CheckAllGrounds();
    if (onGround && Status != "Attack") turnAtObstacles();
    // Stun is tested first, so a stunned body leaving the ground goes to stunJump and not to Jump.
    // One that is not stunned lets go of surfaces steeper than 120 even while touching them.
    if (!onGround && stunN > 0) {
        ChangeFrame("stunJump");
    } else if (!onGround || std::abs(wallRot) > kTooSteep) {
        rotter = fakeRL * rotPerc * 0.5;
        ChangeFrame("Jump");
    }
    // A third of the way in each tick, however the tick is split into steps.
    rotation += rotCompare(wallRot, rotation) * (1 - std::pow(2.0 / 3, framin));
}

void Baddies::turnAtObstacles() {
    const auto turnFrom = [this](int side) {
        changeDirection(-side);
        moveSpringBounce();
        fakeRL = 0;
    };
    // A positive product means the obstacle is on the side the body faces. One behind it is
    // ignored, so it can walk away from a wall it still touches.
    if (onWall * scaleX > 0) turnFrom(onWall);
    if (onWallPlat * scaleX > 0) turnFrom(onWallPlat);
    // Inky enemies walk off ledges. Others turn back only when moving toward the edge faster than
    // 1: a speed of 3 turns them, 0.5 does not.
    if (!inky && onLedge * scaleX > 0 && fakeRL * scaleX > 1) turnFrom(onLedge);
}

bool Baddies::checkAfterMove() {
    const int wide = sweptWide();
    const int tall = sweptTall();
    InteractObjects::baddieCheckObjects(x, y, wide, tall, onRail, this);
    GpuInteract::baddieCheckObjects(x, y, wide, tall, onRail, this);
    staticInteractObjects::baddieCheckObjects(x, y, wide, tall, onRail, this);
    if (onRail == 0) GpuDecals::baddieCheckObjects(x, y, wide, tall, onRail, this);
    return false;
}

// A tie keeps the facing: a facing of 0 would flatten the body to nothing.
void Baddies::faceToward(double direction) {
    if (direction != 0) facing = sign(direction);
}

void Baddies::mirrorToFacing() {
    // Flips the sign alone, so a squashed or enlarged body keeps its size.
    if (scaleX * facing < 0) scaleX = -scaleX;
}

void Baddies::changeDirection(double direction) {
    faceToward(direction);
    mirrorToFacing();
}

bool Baddies::setFacing(int direction) {
    constexpr int kQuickestTurn = 5;
    // A reversal while ledgeTimer is still below 5 becomes a hop, and the result is then true.
    // This gets the body out of a narrow spot where it would keep turning back and forth.
    if (ledgeTimer < kQuickestTurn && direction * facing < 0) {
        // Moves the origin to the other side of the body at half the distance: with x at 100 and
        // the origin at 300, it becomes 0.
        if (onWall != 0 || onLedge != 0) originX = x + (x - originX) * 0.5;
        simpleJump(16);
        return true;
    }
    ledgeTimer = 0;
    Baddies::changeDirection(direction);
    return false;
}

void Baddies::simpleJump(double speed) {
    const double tilt = rotation.radians();
    // Turns a speed along the ground and one away from it into world axes: on the level, a fakeRL
    // of 5 and a speed of 16 give (5, -16). ChangeFrame comes last, once the launch speed is in
    // place.
    moveRL = std::cos(tilt) * fakeRL + std::sin(tilt) * speed;
    moveUD = -std::cos(tilt) * speed + std::sin(tilt) * fakeRL;
    ChangeFrame("Jump");
}

void Baddies::slopeStuff() {
    constexpr double kTopSpeed = 40;
    RotToAccel(wallRot);
    // The slope cannot push it past 40: at 39 with a gain of 2 it is held at 40, with the sign of
    // its present direction.
    fakeRL = std::abs(fakeRL + rotAccel) < kTopSpeed ? fakeRL + rotAccel : kTopSpeed * sign(fakeRL);
}

bool Baddies::slopeJustSteepened() const {
    constexpr double kSteep = 50;
    const double before = facing * oldWallRot;
    const double now = facing * wallRot;
    // True only in the step that crosses 50 either way: facing right, 45 to 55 counts, while 55 to
    // 60 does not.
    return (before >= -kSteep && now < -kSteep) || (before <= kSteep && now > kSteep);
}

// The spin of a hop dies away, and late in it the body comes upright.
void Baddies::rightItselfInAir() {
    rotter *= 0.92;
    if (std::abs(rotter) < 5 && baddieFrame > 10) {
        rotter = 0;
        rotation *= 0.9;
    }
}

// On the ground it squashes down onto its feet; in the air it wobbles about its centre.
void Baddies::squashAsIn(std::string_view state) {
    if (groundStatus(state)) {
        squashOnFeet();
        return;
    }
    springy = 3;
    springDecay = 0.85;
    moveSpringBounce = &collision::standardMoveSpringBounce;
    // Drops the slope it last stood on, which has no bearing in the air.
    wallRot = 0;
}

void Baddies::squashOnFeet() {
    springy = 5;
    springDecay = 0.92;
    resetScale();
    moveSpringBounce = &collision::stompedMoveSpringBounce;
}

void Baddies::resetScale(double size) {
    // The sign carries the facing and is kept: a scaleX of -1.3 reset to size 1 becomes -1.
    scaleX = sign(scaleX) * size;
    scaleY = size;
}

}  // namespace inkstride
