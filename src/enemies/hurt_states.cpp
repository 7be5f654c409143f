// The states that every kind shares: squashed, struck, flying stunned and flying dead; their stars and their smoke.
#include "enemies/baddies.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

// Once the squash has sprung back, throws the enemy up and backwards: at facing 1 it moves at -5
// and spins at -50. The full stun time is set here, before the flight starts.
void Baddies::StompedEnterFrame() {
    if (!springsBack()) return;
    stunN = stunMax;
    moveRL = fakeRL = -5 * facing;
    rotter = 10 * fakeRL;
    moveUD = -12;
    mirrorToFacing();
    downTime = 30;
    ChangeFrame(health > 0 ? "stunJump" : "deadJump");
}

// No step runs during a hit pause, so "Hit" is the frozen pose and this is what follows it.
void Baddies::HitEnterFrame() {
    // Death is tested first, so a dead enemy never recovers. The others go by vertical speed:
    // nearly still, an inky one rests in "Idle" and another is stunned on the spot; faster, they
    // fly off in "stunJump".
    if (health <= 0) {
        ChangeFrame("deadJump");
    } else if (inky) {
        ChangeFrame(std::abs(moveUD) < 0.5 ? "Idle" : "stunJump");
    } else if (std::abs(moveUD) < 2 || CheckHead()) {
        canAggressor = false;
        becomeStunned();
    } else {
        ChangeFrame("stunJump");
    }
}

void Baddies::stunJumpEnterFrame() {
    loopFrames(1, stunFrameTotal - 1);
    dampAbove(rotter, 40, 0.95);
    fallWithDrag(kKnockedGravity, 0.96);
    smokeTrail();
    removeWhenOffScreen();
}

void Baddies::deadJumpEnterFrame() {
    loopFrames(1, deadFrameTotal - 1);
    dampAbove(rotter, 15, 0.95);
    // Until FloatUp runs out there is neither gravity nor drag, so the body keeps the speed of the
    // blow.
    if (runsOut(FloatUp)) fallWithDrag(kEnemyGravity, 0.98);
    smokeTrail();
    removeWhenOffScreen();
}

void Baddies::loopFrames(int first, int last) {
    // With first 1 and last 4 it runs 1, 2, 3, 4, 1. A frame beyond last, left by another state,
    // also returns to first.
    baddieFrame = baddieFrame >= last ? first : baddieFrame + 1;
    smokeSetFrame();
}

void Baddies::playFramesUpTo(int last) {
    if (baddieFrame < last) ++baddieFrame;
    smokeSetFrame();
}

void Baddies::fallWithDrag(double gravity, double drag) {
    constexpr double kTopFall = 20;
    // Gravity stops at 20 instead of clamping, so a faster fall from a blow is kept and then eased
    // by the drag below.
    if (moveUD < kTopFall) moveUD += gravity;
    dampAbove(moveRL, 4, drag);
    dampAbove(moveUD, kTopFall, 0.9);
}

void Baddies::removeWhenOffScreen() {
    const double ratio = hasIndex(Main::stageRatios, onRail) ? Main::stageRatios[onRail] : 1;
    const double halfView = hasIndex(Main::stageYs, onRail) ? Main::stageYs[onRail] : Main::stageY;
    // The limits are divided by the rail's ratio: at 0.5, a MaxX of 1000 becomes 2000. There is no
    // test above the view, since what flies up can still fall back.
    if (y > Main::cameraY + halfView + 50 || x < Main::MinX / ratio || x > Main::MaxX / ratio) {
        resetCombo();
        remove();
    }
}

void Baddies::becomeStunned() {
    ChangeFrame(rollsWhenStunned ? "Roll" : "Stunned");
    comaStars = GpuSmoke::Spawn("comaStars", x, y, 0, 1, 0, 0, onRail);
}

// The stars shrink and sink as the stun wears off.
void Baddies::animateStars() {
    constexpr int kStarFrames = 16;
    if (!comaStars || (rollsWhenStunned && stunN == 0)) return;
    // The share of the stun that is left, or 1 when stunMax is 0, which avoids dividing by zero.
    // At one half, the stars sit 15 away at half size.
    const double left = stunMax > 0 ? static_cast<double>(stunN) / stunMax : 1;
    const double height = 10 + 10 * left;
    if (rollsWhenStunned) {
        comaStars->x = x;
        comaStars->y = y - height - 20;
    } else {
        // Offsets them along the surface's normal: at angle 0 they are straight above.
        comaStars->x = x + height * std::sin(wallAngle);
        comaStars->y = y - height * std::cos(wallAngle);
        comaStars->rotation = wallAngle;
    }
    comaStars->setScale(left);
    comaStars->gotoFrame(comaStars->currentFrame() % kStarFrames + 1);
}

void Baddies::startSmokeTrail() {
    smokeN = 0;
    smokeB = 20;
}

void Baddies::smokeTrail() {
    // smokeB falls only on the steps between puffs, two for each puff, so a trail of 20 gives 10
    // puffs over 30 steps.
    if (smokeB <= 0) return;
    if (smokeN > 0) {
        --smokeN;
        --smokeB;
    } else {
        puffFromFeet(randomBetween(0, 6));
        smokeN = 2;
    }
}

void Baddies::skidDust() {
    if (smokeN > 0) {
        // Counts down by speed, which spaces the puffs by distance: at speed 5 the 20 lasts four
        // steps.
        smokeN -= std::abs(fakeRL);
    } else {
        puffFromFeet(wallAngle - randomBetween(0, 0.2) * scaleX);
        smokeN = 20;
    }
}

void Baddies::puffFromFeet(double radians) {
    const double size = randomBetween(0.5, 1);
    GpuEffect::Spawn("smokePuff", footX(), footY(), radians, -scaleX * size, UDx(-2 * size), UDy(-2 * size), onRail);
}

void Baddies::splat(double size, double rl, double ud, double maxTurn) const {
    GpuEffect::Spawn("Splat", x, y, randomBetween(0, maxTurn), size, rl, ud, onRail);
}

}  // namespace inkstride
