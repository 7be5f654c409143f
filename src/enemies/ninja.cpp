/*
 * Drives a hopping sword fighter through named states whose handlers run once a tick, count
 * baddieFrame along and change state at set frames or when a countdown ends. Idle and Land share
 * popN: checkPop counts it down, reloads it and picks a hop by the hero's distance, which leads
 * into Jump. At one frame of Land the ninja may go into Attack instead, and Attack ends by
 * returning to Land. chooseCharInteract prepares the pivot, springs, sounds and hit handler by
 * state name.
 */
#include "enemies/ninja.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"
#include "physics/a_wall.h"
#include "player/char.h"

namespace inkstride {

namespace {

constexpr int kLongestRest = 20;
constexpr int kDazeTicks = 45;
constexpr double kNinjaTumbleGravity = 2;  // a stunned ninja falls faster than other enemies
constexpr int kNobodyNear = 1000;          // Char::checkClosest's answer

// Frames within each state's own run.
constexpr int kLandLooksUp = 6, kLandEnds = 17;
constexpr int kAttackBegins = 5, kLungeBegins = 27, kSwipeSounds = 38, kLungeEnds = 42, kSwordStrikes = 44,
              kAttackEnds = 47;

}  // namespace

Ninja::Ninja(Placement& record) : Baddies(15, 15, record.onRail()) {
    presetFields(record);
    takePose(record);
    health = healthMax = 60;
    BallRes = 10;
    bounce = 0;
    bounceThresh = 100;
    launchThresh = 20;
    springy = 3;
    springDecay = 0.8;
    stunMax = 0;
    rotPerc = 0.2;
    overReach = 5;
    idleRedFrame = 169;
    popN = toInt(randomBetween(0, kLongestRest));
    currentHitChar = &Ninja::standardHitChar;
    springBounce = &collision::standardSpringBounce;
    drawAsSprite("NinjaSmoke");
    ChangeFrame("Wait");
}

std::span<const Baddies::State> Ninja::states() const {
    // The numbers are where each run starts in one long sequence, so the run-relative end
    // constants must agree with them: Land at 69 plus its end 17 gives 86, where Attack starts,
    // and 86 plus 47 gives 133 for stunJump.
    static const State kStates[] = {
        {"Wait", &Ninja::WaitEnterFrame},
        {"Idle", &Ninja::IdleEnterFrame, 0},
        {"Jump", &Ninja::JumpEnterFrame, 28},
        {"Land", &Ninja::LandEnterFrame, 69},
        {"Attack", &Ninja::AttackEnterFrame, 86},
        {"stunJump", &Ninja::stunJumpEnterFrame, 133},
        {"deadJump", &Ninja::deadJumpEnterFrame, 167},
        {"Hit", &Ninja::HitEnterFrame, 168},
        {"Stunned", &Ninja::StunnedEnterFrame},
        {"FadeIn", &Ninja::FadeInEnterFrame},
        {"Charge", &Ninja::ChargeEnterFrame},
        {"Freeze", &Ninja::doNothing},  // it stands until hit
    };
    return kStates;
}

void Ninja::chooseCharInteract(std::string_view state) {
    setSpritePivot(groundStatus(state) ? isTall : 0);
    if (state == "Wait") {
        spring = 0;
    } else if (state == "Jump") {
        if (moveUD < -5) sound("NinjaJump", 1.5);
    } else if (state == "Stomped") {
        squashOnFeet();
    } else {
        if (state == "Stunned") dazeN = kDazeTicks;
        if (state == "deadJump") {
            sound("NinjaDie");
            currentHitChar = &Ninja::ballHitChar;
        }
        resetScale();
        spring = 0;
        springTall = originalSpringTall;
        moveSpringBounce = nullptr;
    }
}

// The answer is signed, positive when she is to the right, so callers use its sign for facing and
// its absolute value for range.
int Ninja::heroDistance() const {
    return Char::checkClosest(toInt(x), toInt(y), onRail);
}

// Returns true on the tick a hop starts, which tells the caller that the state has changed and its
// own ground logic must stop. The nobody-near answer of 1000 is tested first, or it would count as
// far away and send the ninja home. A distance of 390 gives chase, while 400 turns it back.
bool Ninja::checkPop() {
    constexpr int kChaseRange = 400;
    if (!runsOut(popN)) return false;
    spring = 0;
    popN = toInt(randomBetween(0, kLongestRest));
    const int distance = heroDistance();
    if (distance == kNobodyNear) {
        simpleJump(10);
    } else if (std::abs(distance) < kChaseRange) {
        hopAt(distance);
    } else {
        hopHome();
    }
    return true;
}

// A low hop falls short of her and a high one carries over her.
void Ninja::hopAt(int distance) {
    // Four hops in five are low. At a distance of 300 a low hop sets fakeRL to 10 and a high one
    // to 15. At distance 0 the old speed and facing stay.
    const bool low = randomUnit() < 0.8;
    if (distance != 0) {
        fakeRL = distance / (low ? 30.0 : 20.0);
        scaleX = facing = sign(distance);
    }
    simpleJump(low ? 10 : 15);
}

void Ninja::hopHome() {
    // With originX 500 and x 620, home is -120, so the hop drifts left at up to 5. Already home,
    // it drifts up to 3 either way.
    const int home = toInt(originX - x);
    moveRL = home == 0 ? randomBetween(-3, 3) : sign(home) * randomBetween(0, 5);
    moveUD = -randomBetween(5, 15);
    ChangeFrame("Jump");
}

void Ninja::WaitEnterFrame() {
    if (!inRange()) return;
    tilRangeCheck = kRangeCheckTicks;
    if (freeze) return wakeFrozen();
    ChangeFrame("Idle");
}

void Ninja::IdleEnterFrame() {
    loopFrames(1, 8);
    slideSlow(1);
    if (!checkPop()) sleepWhenOutOfView();
}

void Ninja::JumpEnterFrame() {
    ++baddieFrame;
    rightItselfInAir();
    moveUD += kEnemyGravity;
    // Early in the rise the frames advance two per tick. Later, frames 35 to 40 repeat until the
    // landing.
    if (baddieFrame < 11 && moveUD < 0) ++baddieFrame;
    if (baddieFrame == 41) baddieFrame = 35;
    smokeSetFrame();
    if (runsOut(tilRangeCheck) && inRange()) tilRangeCheck = kRangeCheckTicks;
}

void Ninja::LandEnterFrame() {
    playFramesUpTo(kLandEnds);
    slopeStuff();
    slideSlow(1);
    if (!checkPop()) {
        if (baddieFrame == kLandLooksUp) drawSwordIfNear();
        // After drawSwordIfNear has switched to Attack, baddieFrame is 5, so this test cannot
        // override the new state.
        if (baddieFrame == kLandEnds) ChangeFrame("Idle");
    }
    sleepWhenOutOfView();
}

void Ninja::drawSwordIfNear() {
    constexpr int kAttackRange = 150;
    const int distance = heroDistance();
    if (distance == 0 || std::abs(distance) >= kAttackRange) return;
    scaleX = facing = sign(distance);
    ChangeFrame("Attack");
    // Set after ChangeFrame so that the state change cannot undo the skipped opening frames.
    // smokeSetFrame then shows the new frame.
    baddieFrame = kAttackBegins;
    smokeSetFrame();
}

void Ninja::AttackEnterFrame() {
    playFramesUpTo(kAttackEnds);
    if (baddieFrame == kSwipeSounds) sound("NinjaSwipe");
    if (baddieFrame == kSwordStrikes) strike();

    if (baddieFrame == kAttackEnds) {
        ChangeFrame("Land");
    } else if (baddieFrame < kLungeBegins || baddieFrame > kLungeEnds) {
        // Outside frames 27 to 42 the ninja brakes. Within them it gains 1 a tick in its facing
        // direction until its speed reaches 10, and stops dead once she is closer than 50.
        slopeStuff();
        slideSlow(2);
    } else if (std::abs(heroDistance()) < 50) {
        fakeRL = 0;
    } else if (std::abs(fakeRL) < 10) {
        fakeRL += facing;
    }
}

void Ninja::strike() {
    constexpr double kReach = 100, kKnock = 20;
    // The walls are tried only when no hero was hit, and either hit brings the short pause.
    if (Char::checkAttackFromBad(x, y, kReach, isTall, scaleX, kKnock) ||
        aWall::checkAttackFromBad(x, y, kReach, isTall, scaleX, kKnock)) {
        hitPause = 3;
    }
}

void Ninja::stunJumpEnterFrame() {
    playFramesUpTo(34);
    dampAbove(rotter, 15, 0.8);
    if (moveUD < 30) moveUD += kNinjaTumbleGravity;
    dampAbove(moveRL, 20, 0.96);
    dampAbove(moveUD, 20, 0.9);
    smokeTrail();
}

void Ninja::StunnedEnterFrame() {
    slideSlow(1);
    if (runsOut(dazeN)) ChangeFrame("Idle");
}

void Ninja::FadeInEnterFrame() {
    alpha += 0.05;
    if (alpha >= 1) ChangeFrame("Jump");
}

void Ninja::ChargeEnterFrame() {
    // Each tick closes a fifth of the gap to 12 in the facing direction: from rest 2.4, then 4.32,
    // so it nears 12 without overshooting.
    fakeRL += (12 * facing - fakeRL) / 5;
}

}  // namespace inkstride
