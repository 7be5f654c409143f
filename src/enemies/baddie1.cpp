/*
 * Runs an ink blob as a set of named states, each with a step for the tick. The constructor
 * derives the values that depend on size and enters a first state; ChangeFrame() then looks steps
 * up in states() and calls chooseCharInteract() to fit springs, sprite and touch rule to the state
 * being entered. Waiting leads to idling or walking, and walking steers first and then decides
 * whether to crouch for a pounce, sink or idle. Walking and sinking share lifetimeN: 0 sends the
 * blob underground, and values below that time its stay there.
 */
#include "enemies/baddie1.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"

namespace inkstride {

namespace {

// Frames within each state's own run.
constexpr int kWalkFrames = 81;
constexpr int kMidStrideFirst = 37, kMidStrideLast = 63;  // it cannot start to sink from these
constexpr int kRestingFrame = 20;                         // frame 1 is the full stare
constexpr int kLandFrames = 12;
constexpr int kDropFrames = 36;
constexpr int kPlummetFrame = 37;
constexpr int kSunkFrame = 34;

constexpr double kFootPivot = 20;
constexpr double kTopFall = 15;
constexpr int kSleeplessTether = 800;
constexpr int kShortestStayUnder = 15;
constexpr int kOtherRailDistance = 2000;

}  // namespace

Baddie1::Baddie1(Placement& record) : InkCreature(record, sized(record, 30), sized(record, 20)) {
    armKillHooks({record.spawner, record.integer("gateID", -1), record.text("onKilled")});
    lifetimeN = record.integer("lifetimeN", -1);
    y = originY = raisedOutOfGround(*this, x, y, 0.8 * isTall);

    BallRes = 6;
    // At half sizes 30 by 20, health is 600 / 15 = 40 and attentionRange is 360. Growth slows it:
    // maxRL is 6 at scale 1 and 3 at scale 3.
    health = healthMax = std::clamp(isTall * isWide / 15, 1, 500);
    power = std::min(scale + 0.5, 2.5);
    maxRL = 6 / ((scale - 1) * 0.5 + 1);
    retreatThresh = scale > 4 ? toInt(health - randomBetween(50, 100)) : 0;
    launchThresh = toUint(mass * 0.6);
    attentionRange = 300 + 2 * isWide;
    // The order matters: -1 becomes 10000 first, which then exceeds 800 and sets insomnia, so a
    // blob with free range does not go back to waiting.
    if (tether == -1) tether = kFreeRange;
    if (tether > kSleeplessTether) insomnia = true;
    backEffect = false;

    idleRedFrame = 211;
    jumpRedFrame = 212;
    hitRedFrame = 117;
    sinkRedFrame = 213;
    if (ItIs == "Baddie1XL") {
        drawAsLevelSprite("Baddie1XL");
    } else {
        drawAsSprite("Baddie1Smoke");
    }
    // Comes last, since entering a state takes a sprite of the family chosen above, and the choice
    // of state reads insomnia.
    start();
}

void Baddie1::start() {
    if (moveUD != 0) {
        ChangeFrame("Drop");
        // Follows ChangeFrame(), which resets the frame to 1. Frame 37 lies past 36, the last one
        // DropEnterFrame() advances to, so the pose holds through the fall.
        if (moveUD > 10) baddieFrame = kPlummetFrame;
    } else if (insomnia) {
        ChangeFrame("Walk");
    } else {
        ChangeFrame("Wait");
        if (autopilot) fakeRL = maxRL * randomUnit() * facing;
    }
}

std::span<const Baddies::State> Baddie1::states() const {
    static const State kStates[] = {
        {"Wait", &Baddie1::WaitEnterFrame, 190},
        {"Idle", &Baddie1::IdleEnterFrame, 190},
        {"Walk", &Baddie1::WalkEnterFrame, 0},
        {"Crouch", &Baddie1::CrouchEnterFrame, 0},
        {"Freeze", &Baddie1::doNothing, 0},
        {"Jump", &Baddie1::JumpEnterFrame, 82},
        {"Land", &Baddie1::LandEnterFrame, 104},
        {"Hit", &Baddie1::HitEnterFrame, 116},
        {"stunJump", &Baddie1::stunJumpEnterFrame, 117},
        {"deadJump", &Baddie1::deadJumpEnterFrame, 118},
        {"Drop", &Baddie1::DropEnterFrame, 119},
        {"Sink", &Baddie1::SinkEnterFrame, 156},
        {"unSink", &Baddie1::unSinkEnterFrame, 156},
    };
    return kStates;
}

void Baddie1::chooseCharInteract(std::string_view state) {
    ledgeTimer = 10;
    moveSpringBounce = groundStatus(state) ? &collision::standardIdleMoveBounce : &collision::standardMoveSpringBounce;

    if (state == "Wait") {
        restWhileWaiting();
        baddieFrame = kRestingFrame;
    } else if (state == "Jump" || state == "Drop") {
        sound("InkJump");
        diveHeadFirst();
        setSpritePivot(0);
    } else if (state == "Crouch" || state == "Idle" || state == "Land") {
        if (state == "Crouch") springTall = 2 * isTall;
        // ChangeFrame() has set frame 1, which stare() takes for a full stare and answers by
        // walking. From rest the frame goes 20, 18 and so on down to 1 in ten ticks while the hero
        // is near; after Land or unSink it stays 1, so the blob sets off at once if she is near.
        if (state == "Idle" && (Status == "Idle" || Status == "Wait")) baddieFrame = kRestingFrame;
        sound("InkLand");
        standUp();
    } else if (state == "Walk" || state == "Freeze") {
        standUp();
    } else if (state == "Sink" || state == "unSink") {
        if (state == "unSink") {
            sound("InkJump");
            baddieFrame = kSunkFrame;
        }
        hideHealthBar();
    } else if (!groundStatus(state)) {
        startTumbling();
    }
}

void Baddie1::standUp() {
    rotter = 0;
    springBounce = &collision::standardIdleBounce;
    setSpritePivot(kFootPivot);
    currentHitChar = &Baddie1::inkyHitChar;
}

void Baddie1::startTumbling() {
    wallRot = 0;
    if (rotter * facing > 0) {
        facing = -facing;
        scaleX = -scaleX;
    }
    springBounce = &collision::standardSpringBounce;
    currentHitChar = nullptr;
    setSpritePivot(0);
}

// After a wall it walks out a full stretch before it turns again.
void Baddie1::changeDirection(double direction) {
    Baddies::changeDirection(direction);
    // With a tether of 200, a blob at x 1000 facing right gets its home at 1300. steer() lets it
    // walk toward home even from beyond the tether, so it turns back only after 1500.
    originX = x + (tether + 100) * facing;
}

void Baddie1::WaitEnterFrame() {
    if (!inRange()) return;
    tilRangeCheck = kRangeCheckTicks;
    if (freeze) {
        wakeFrozen();
    } else if (autopilot) {
        ChangeFrame("Walk");
        baddieFrame = toInt(randomBetween(0, 50));
    } else {
        ChangeFrame("Idle");
    }
}

void Baddie1::IdleEnterFrame() {
    if (autopilot) {
        ChangeFrame("Walk");
    } else {
        spring *= 0.9;
        if (onLedge * fakeRL > 0) {
            backAwayFromLedge();
        } else {
            fakeRL = fakeRL * facing > 0.2 ? fakeRL - 0.2 * facing : 0;
        }
        if (slopeJustSteepened()) facing = -facing;
        // A hop has already changed the state, so the frame and the sleep check below must not act
        // on it.
        if (!stare()) return;
        smokeSetFrame();
    }
    if (!insomnia) sleepWhenOutOfView();
}

void Baddie1::backAwayFromLedge() {
    if (std::abs(fakeRL) > 2) {
        fakeRL -= sign(fakeRL);
        return;
    }
    facing = -facing;
    scaleX = -scaleX;
    fakeRL = -fakeRL;
}

// It rouses while the hero is near and dozes off when she is not. False when it jumped in surprise.
bool Baddie1::stare() {
    if (!seesHeroWithin(attentionRange) || std::abs(CharY - y) >= 1.5 * attentionRange) {
        if (baddieFrame < kRestingFrame) ++baddieFrame;
    } else if (baddieFrame == 1) {
        ChangeFrame("Walk");
    } else {
        if (setFacing(sign(CharX - x))) return false;
        baddieFrame = std::max(1, baddieFrame - 2);
    }
    return true;
}

void Baddie1::WalkEnterFrame() {
    loopFrames(1, kWalkFrames);
    // A hero on another rail counts as 2000 away for the rest of this tick, which normally rules
    // out a pounce or a leap; doEnterFrames() measures afresh next tick.
    if (CharRail != onRail) CharDistX = kOtherRailDistance;
    runsOut(lifetimeN);
    capSpeed(0.5);
    if (slopeJustSteepened()) facing = -facing;
    steer();
    if (fakeRL * facing < 0) fakeRL *= 0.8;
    decide();
    if (!insomnia) sleepWhenOutOfView();
    mirrorToFacing();
    ++ledgeTimer;
}

// Speed far over the limit is eased off, and the last stretch is cut at once. At scale 1, maxRL 6
// and easing 0.5, a speed of 9 falls by 0.5 a tick to 7.5 and then drops to 6.
void Baddie1::capSpeed(double easing) {
    if (std::abs(fakeRL) > maxRL + scale + easing) {
        fakeRL -= easing * scale * sign(fakeRL);
    } else {
        fakeRL = std::clamp(fakeRL, -maxRL, maxRL);
    }
}

// Beyond the tether and heading away, it brakes almost to a stop before turning. Heading home it
// keeps accelerating, so it does not turn back and forth outside the tether.
void Baddie1::steer() {
    const double acceleration = maxRL / 20;
    if (onLedge * fakeRL > 0) {
        meetLedge();
    } else if (!isBeyondTether() || (originX - x) * facing >= 0) {
        stepToward(fakeRL, facing * maxRL, acceleration);
    } else if (std::abs(fakeRL) > acceleration) {
        brakeBy(fakeRL, acceleration);
    } else {
        setFacing(sign(originX - x));
    }
}

// On autopilot it leaps off regardless. Otherwise it leaps only when the hero is close beyond the
// edge and home is within the tether; failing that it brakes by a fifth of maxRL a tick, then
// turns and creeps inward at speed 1.
void Baddie1::meetLedge() {
    const bool heroBeyond = CharDistX * fakeRL > 0 && std::abs(CharDistX) < 0.8 * attentionRange;
    if (autopilot || (heroBeyond && std::abs(x - originX) < tether)) {
        aPlatOn = nullptr;
        moveRL = 8 * onLedge;
        moveUD = -randomBetween(8, 14);
        ChangeFrame("Jump");
    } else if (std::abs(fakeRL) > maxRL / 5) {
        fakeRL -= maxRL * onLedge / 5;
    } else {
        fakeRL = -onLedge;
        setFacing(-onLedge);
    }
}

void Baddie1::decide() {
    const double across = std::abs(CharDistX);
    const double above = std::abs(CharY - y);
    if (retreatThresh > health) lifetimeN = 0;

    if (lifetimeN == 0) {
        if (baddieFrame < kMidStrideFirst || baddieFrame > kMidStrideLast) ChangeFrame("Sink");
    } else if (across < 0.5 * attentionRange && above < 100 + isTall && CharDistX * facing > 0) {
        // The heavier it is, the longer it takes to make up its mind.
        if (attackN < 0) {
            // Mass 30 gives a delay of 1.5 to 3 ticks before rounding, mass 300 one of 15 to 30.
            attackN = toInt(mass * randomBetween(0.05, 0.1));
        } else if (runsOut(attackN)) {
            spring = -8 * scale;
            ChangeFrame("Crouch");
            attackN = -1;
        }
    } else if (!autopilot && across > 1.5 * attentionRange && above < 2 * attentionRange && isBeyondTether()) {
        ChangeFrame("Idle");
    } else {
        attackN = -1;
    }
}

// The squash is all the spring's doing; it pounces as the body comes back through its full height.
void Baddie1::CrouchEnterFrame() {
    smokeSetFrame();
    if (std::abs(fakeRL) > maxRL) {
        capSpeed(0.25);
    } else {
        fakeRL = fakeRL * facing > 0.1 * maxRL ? fakeRL - 0.1 * maxRL * facing : 0;
    }
    if (spring > 0) spring += 1;
    if (springsBack()) {
        spring = 0;
        fakeRL = facing * (10 + 2 * scale);
        simpleJump(8);
    }
}

void Baddie1::JumpEnterFrame() {
    loopFrames(11, 21);
    turnIntoFlight(180);
    if (moveUD < kTopFall) moveUD += kEnemyGravity;
}

void Baddie1::DropEnterFrame() {
    if (baddieFrame < kDropFrames) ++baddieFrame;
    // While it still rises, frames 3 to 20 repeat; the rest of the run waits until it is no longer
    // moving up.
    if (moveUD < 0 && baddieFrame == 21) baddieFrame = 3;
    smokeSetFrame();
    turnIntoFlight(10);
    if (moveUD < kTopFall) {
        moveUD += kEnemyGravity;
    } else {
        slowAbove(moveRL, 4, 0.5);
    }
}

void Baddie1::LandEnterFrame() {
    playFramesUpTo(kLandFrames);
    slopeStuff();
    slideSlow(2);
    if (baddieFrame == kLandFrames) ChangeFrame("Idle");
}

void Baddie1::SinkEnterFrame() {
    playFramesUpTo(kSunkFrame);
    hideHealthBar();
    if (baddieFrame == kSunkFrame) {
        if (temporary) return remove();
        slideUnderground();
    } else if (onLedge * fakeRL > 0) {
        backAwayFromLedge();
    } else {
        brakeBy(fakeRL, 0.1);
    }
}

void Baddie1::slideUnderground() {
    constexpr double kPuddleChance = 0.05;
    fakeRL += (50 * facing - fakeRL) * 0.1;
    if (randomUnit() < kPuddleChance) leavePuddle();

    // The first tick underground ends its contact with the hero and starts the count at -1. The
    // count reaches -15 after 14 more ticks and stays there until she is no longer within 0.6 of
    // attentionRange on the same rail.
    if (lifetimeN == 0) {
        currentHitChar = nullptr;
        lifetimeN = -1;
    } else if (lifetimeN > -kShortestStayUnder || seesHeroWithin(0.6 * attentionRange)) {
        lifetimeN = std::max(lifetimeN - 1, -kShortestStayUnder);
        if (onWall != 0 || onWallPlat != 0) facing = -facing;
    } else {
        resurface();
    }
    downTime = 10;
}

void Baddie1::leavePuddle() const {
    GpuInteract::SpawnWithObject(*make<Placement>(Record{{"ItIs", "baddiePuddle"},
                                                         {"x", footX()},
                                                         {"y", footY()},
                                                         {"scaleX", 6},
                                                         {"scaleY", 3},
                                                         {"rotation", rotation.degrees()},
                                                         {"onRail", onRail},
                                                         {"badArray", ValueList{1, 1, 1}},
                                                         {"baddieN", 3}}));
}

void Baddie1::resurface() {
    // Moves the threshold 80 to 100 below the present health: at 200 it becomes 100 to 120. Left
    // where it was, it would send the blob down again on its next walk.
    if (retreatThresh > health) retreatThresh = toInt(health - randomBetween(80, 100));
    // The base version is named because this class's own would also move the home point.
    Baddies::changeDirection(CharX - x);
    ChangeFrame("unSink");
}

void Baddie1::unSinkEnterFrame() {
    constexpr int kSlowFrames = 8;
    slowAbove(fakeRL, 5, 5);
    if (baddieFrame == 1) return ChangeFrame("Idle");
    // Runs the sinking frames backward, two a tick down to 8 and then one: 34, 32 and so on to 8,
    // then 7 to 1, 20 ticks in all.
    if (--baddieFrame > kSlowFrames) --baddieFrame;
    smokeSetFrame();
}

void Baddie1::deadJumpEnterFrame() {
    dampAbove(rotter, 40, 0.95);
    if (!tumbleEnds()) return;
    burstIntoSplat(3.14);
    rumble(6 * scale);
    remove();
}

}  // namespace inkstride
