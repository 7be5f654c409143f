/*
 * Drives a boss as a state machine. ChangeFrame is the way from one state to the next: it picks
 * the step function, moves the clip and runs the entry action, and the steps watch the clip, a
 * countdown or the distance to the hero until they call it again. The opening runs from Wait
 * through Enter and Morph to Walk. After that intStatus holds the current tactic, which the walk,
 * dash and slide steps read to choose their next move, and chooseIntStatus draws a new one when a
 * landing or knockback ends.
 */
#include "enemies/final_boss.h"

#include "audio/sounds.h"
#include "enemies/toolkit.h"
#include "hud/root_hud.h"
#include "levels/placement.h"
#include "physics/a_plat.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kWaitTicks = 120;
constexpr double kMorphsAt = -350;  // far enough in from the right
constexpr double kWalkSpeed = 2.5, kDashSpeed = 20;

// Where the arena ends, and where a boss that fell out of it drops back in.
constexpr double kArenaHalfWidth = 600;
constexpr double kFallenOutY = 500, kDropInY = -500;
constexpr double kFinalBossGravity = 1.8;  // in its leaps

// Distances from the hero.
constexpr int kCreepsUntil = 150, kIdlesWithin = 120;
constexpr int kPunchRange = 250;
constexpr int kDashRange = 400;
constexpr int kLeapsAtWithin = 750;
constexpr double kFastestLeap = 15;

// Frames of the morph.
constexpr std::array kMorphSquelches = {22, 63, 110, 170};
constexpr int kMorphShowsBar = 161, kMorphMusic = 165;

constexpr std::string_view kTactics[] = {"approach", "jumping", "avoid"};

}  // namespace

FinalBossW4::FinalBossW4(Placement& record) : Baddies(kHalfWidth, 25, 0) {
    presetFields(record);
    takePose(record);
    originX = x;
    scaleX = facing;
    becomeInstanceOf("FinalBossW4");
    inky = true;
    BallRes = 10;
    bounce = 0;
    bounceThresh = 8;
    maxRL = kWalkSpeed;
    health = totalHealth;
    rotPerc = spinPerUnit(isTall);
    springTall = 50;
    overReach = 5;
    currentHitChar = &FinalBossW4::FinalBossW4HitChar;
    rootHUD::HUD->spawnBossHealth();
    ChangeFrame("Wait");
}

std::span<const Baddies::State> FinalBossW4::states() const {
    static const State kStates[] = {
        {"Wait", &FinalBossW4::WaitEnterFrame},
        {"Enter", &FinalBossW4::EnterEnterFrame},
        {"Morph", &FinalBossW4::MorphEnterFrame},
        {"Idle", &FinalBossW4::IdleEnterFrame},
        {"Walk", &FinalBossW4::WalkEnterFrame},
        {"Slide", &FinalBossW4::SlideEnterFrame},
        {"Knockback", &FinalBossW4::KnockbackEnterFrame},
        {"Punch", &FinalBossW4::PunchEnterFrame},
        {"Throw", &FinalBossW4::ThrowEnterFrame},
        {"Dash", &FinalBossW4::DashEnterFrame},
        {"Crouch", &FinalBossW4::CrouchEnterFrame},
        {"Jump", &FinalBossW4::JumpEnterFrame},
        {"Land", &FinalBossW4::LandEnterFrame},
        {"stunJump", &FinalBossW4::stunJumpEnterFrame},
        {"Die", &FinalBossW4::DieEnterFrame},
        {"Chase", &FinalBossW4::ChaseEnterFrame},
        {"Grab", &FinalBossW4::GrabEnterFrame},
        {"Freeze", &FinalBossW4::FreezeEnterFrame},
        {"Stunned", &FinalBossW4::StunnedEnterFrame},
        // What the base may still put it through.
        {"Stomped", &FinalBossW4::StompedEnterFrame},
        {"Hit", &FinalBossW4::HitEnterFrame},
        {"deadJump", &FinalBossW4::deadJumpEnterFrame},
    };
    return kStates;
}

// An entry action may move it straight on to another state; the name it ends in is then that one's.
void FinalBossW4::ChangeFrame(std::string_view state) {
    // Say this call counts as 7 and is for "Land" with health below zero. startLanding then asks
    // for "Die", which counts as 8 and sets Status itself. Back here 7 no longer matches 8, so
    // Status is not put back to "Land".
    const unsigned change = ++stateChanges;
    const State* row = findByName(states(), state);
    BaddieEnterFrame = row ? row->step : nullptr;
    if (frameOfLabel(state) > 0) gotoLabel(state);
    if (state == "Wait") {
        removeFirst(activeBaddieArray, this);
        removeFromParent();
    } else {
        baddie().gotoFrame(1);
        if (activate()) aPlat::resetplatSides(x, y, this);
        showAsVector();
    }
    // Comes after the step and clip are set, so that an entry action which changes state has the
    // last word.
    chooseCharInteract(state);
    if (change == stateChanges) Status = state;
}

void FinalBossW4::chooseCharInteract(std::string_view state) {
    constexpr std::string_view kLoudMoves[] = {"Punch", "Dash", "Throw", "Jump"};
    if (inkstride::contains(kLoudMoves, state)) sound("InkJump");

    if (state == "Wait") {
        resetScale();
        // Borrowed as the countdown for WaitEnterFrame; EnterEnterFrame then uses it to pace the
        // clip.
        smokeB = kWaitTicks;
    } else if (state == "Enter") {
        startEntering();
    } else if (state == "Morph") {
        startMorphing();
    } else if (state == "Walk" || state == "Knockback") {
        isWide = kHalfWidth;
        maxRL = kWalkSpeed;
    } else if (state == "Punch") {
        isWide = kHalfWidth;
        hurtPower = 20;
        baddie().part("hurtReach").visible = false;
    } else if (state == "Dash") {
        faceForDash();
        maxRL = kDashSpeed;
    } else if (state == "Land") {
        startLanding();
    } else if (state == "stunJump") {
        startTumble();
    }
}

void FinalBossW4::startEntering() {
    spring = 0.5;
    springThresh = 2;
    springy = 35;
    isWide = 40;
    springBounce = &collision::standardIdleBounce;
    moveSpringBounce = &collision::standardMoveSpringBounce;
    power = 0.4;
}

void FinalBossW4::startMorphing() {
    spring = 0;
    Main::switchScroll("customMultiScroll");
}

void FinalBossW4::startLanding() {
    if (health >= 0) {
        rumble(10);
        sound("InkLand");
        return;
    }
    rumble(60);
    sound("InkExplode", 2);
    ChangeFrame("Die");
}

bool FinalBossW4::animate() {
    baddie().nextFrame();
    return baddie().atLastFrame();
}

void FinalBossW4::animateLooping() {
    if (animate()) baddie().gotoLabel("loop");
}

void FinalBossW4::stop() {
    fakeRL *= 0.95;
    brakeBy(fakeRL, 2);
}

void FinalBossW4::glide() {
    fakeRL *= 0.95;
    slowAbove(fakeRL, 2, 2);
}

void FinalBossW4::runUp() {
    stepToward(fakeRL, facing * maxRL, maxRL / 10);
}

// It turns to her, and while it still slides the wrong way it only brakes.
void FinalBossW4::walkTowardHero() {
    changeDirection(CharDistX);
    if (fakeRL * facing < 0) {
        fakeRL *= 0.95;
        slowAbove(fakeRL, 0, 1);
    } else {
        runUp();
    }
    stopAtLedge();
}

void FinalBossW4::stopAtLedge() {
    // onLedge carries the side of the drop. At 1, a fakeRL of 3 is undone and stopped, while -3
    // leads away from the edge and is let through.
    if (onLedge * fakeRL <= 0) return;
    x -= fakeRL;
    fakeRL = 0;
}

void FinalBossW4::WaitEnterFrame() {
    if (--smokeB <= 0) ChangeFrame("Enter");
}

// It shuffles left in time with its own wobble, until it is far enough in or something shakes it up.
void FinalBossW4::EnterEnterFrame() {
    if (runsOut(smokeB)) {
        smokeB = 1;
        baddie().nextFrameLooping();
    }
    const auto morph = [this] {
        fakeRL = 0;
        facing = 1;
        scaleX = std::abs(scaleX);
        ChangeFrame("Morph");
    };
    if (std::abs(spring) > 1) {
        springThresh = 0;
        morph();
    } else if (x < kMorphsAt) {
        springThresh = 0;
        // Slows by 0.1 a tick and morphs once it no longer moves left.
        if (fakeRL < 0) {
            fakeRL += 0.1;
        } else {
            morph();
        }
    } else {
        // Heads leftward for 12 times the wobble, closing a quarter of the gap each tick. If
        // spring stayed at 0.5 the goal would be -6, so from rest it would go to -1.5 and then
        // -2.625.
        fakeRL += (-12 * std::abs(spring) - fakeRL) * 0.25;
    }
}

void FinalBossW4::MorphEnterFrame() {
    const bool done = animate();
    // The clip moves one frame a tick and the cues test for exact frames, so skipping frames would
    // lose a sound. endMorph waits until the end because it changes state.
    const int frame = baddie().currentFrame();
    if (inkstride::contains(kMorphSquelches, frame)) sound("InkJump");
    if (Clip* bar = rootHUD::HUD->myBossHealth; bar && frame >= kMorphShowsBar) {
        bar->alpha = std::min(bar->alpha + 0.05, 1.0);
    }
    if (frame == kMorphMusic) Sounds::fadeOutMusic("W4FinalBoss", 0.02);
    if (done) endMorph();
}

// The fighter stands up 25 to the right of the blob, facing left.
void FinalBossW4::endMorph() {
    power = 1;
    scaleX = -std::abs(scaleX);
    facing = -1;
    x += 25;
    // kTactics has no "creep", so once this turns to "approach" no later draw brings it back.
    intStatus = "creep";
    ChangeFrame("Walk");
    active = true;
}

void FinalBossW4::IdleEnterFrame() {
    animate();
    stop();
    changeDirection(CharDistX);
    if (intStatus == "creep" && std::abs(CharDistX) > kIdlesWithin) ChangeFrame("Walk");
}

void FinalBossW4::WalkEnterFrame() {
    animateLooping();
    walkTowardHero();
    const int distance = std::abs(CharDistX);
    // At 149 it turns to "approach", and on the next tick it punches, provided she is still within
    // kPunchRange. From there up to kDashRange an approach keeps walking.
    if (intStatus == "creep") {
        if (distance < kCreepsUntil) intStatus = "approach";
    } else if (intStatus == "approach") {
        if (distance < kPunchRange) {
            ChangeFrame("Punch");
        } else if (distance > kDashRange) {
            ChangeFrame("Dash");
        }
    }
}

void FinalBossW4::faceForDash() {
    changeDirection(intStatus == "avoid" ? -CharDistX : CharDistX);
}

void FinalBossW4::DashEnterFrame() {
    animateLooping();
    faceForDash();
    runUp();
    // The faster it runs, the sooner it lets go: at 20 the limit is 290 rather than 250. An
    // "avoid" dash matches neither tactic and runs on to the tests below.
    if (std::abs(CharDistX) < kPunchRange + 2 * std::abs(moveRL)) {
        if (intStatus == "approach") ChangeFrame("Slide");
        if (intStatus == "jumping") ChangeFrame("Crouch");
    }
    // A positive facing * x means heading outward, so a boss past the edge may still dash back in.
    // Acted on last, this turns even a "Crouch" just begun into a "Slide".
    const bool outOfArena = std::abs(x) > kArenaHalfWidth && facing * x > 0;
    const bool leavingHer = std::abs(CharDistX) > 600 && facing * CharDistX < 0;
    if (outOfArena || leavingHer) ChangeFrame("Slide");
}

void FinalBossW4::SlideEnterFrame() {
    const bool done = animate();
    glide();
    stopAtLedge();
    if (!done) return;
    if (intStatus == "approach") {
        ChangeFrame("Punch");
    } else if (intStatus == "avoid") {
        changeDirection(-facing);
        ChangeFrame("Throw");
    } else {
        chooseIntStatus();
    }
}

void FinalBossW4::KnockbackEnterFrame() {
    const bool done = animate();
    glide();
    stopAtLedge();
    if (done) chooseIntStatus();
}

void FinalBossW4::CrouchEnterFrame() {
    const bool done = animate();
    stop();
    stopAtLedge();
    if (done) leap();
}

// Aimed to come down about where she stands.
void FinalBossW4::leap() {
    // Starting at -30 with a gravity of 1.8, it is back at its own height after 60 / 1.8, about 33
    // ticks. The aim below divides her distance by that time: 300 gives 9 a tick. These numbers
    // must change together. The cap of 15 is reached at 500, and with CharX beyond kLeapsAtWithin
    // moveRL is left unaimed.
    moveUD = -30;
    if (std::abs(CharX) <= kLeapsAtWithin) moveRL = CharDistX * 1.8 / 60;
    if (std::abs(moveRL) > kFastestLeap) moveRL = kFastestLeap * sign(CharDistX);
    changeDirection(CharDistX);
    ChangeFrame("Jump");
}

void FinalBossW4::JumpEnterFrame() {
    animate();
    if (moveUD < 30) moveUD += kFinalBossGravity;
    dropBackInWhenFallen();
}

// Fallen out of the arena, it drops back in from above the side it fell off.
void FinalBossW4::dropBackInWhenFallen() {
    if (y <= kFallenOutY) return;
    // moveUD is kept, so it comes in already falling. An x of exactly 0 counts as the right side.
    moveRL = 0;
    moveTo(kArenaHalfWidth * (x < 0 ? -1 : 1), kDropInY);
}

void FinalBossW4::LandEnterFrame() {
    const bool done = animate();
    stop();
    stopAtLedge();
    if (done) chooseIntStatus();
}

void FinalBossW4::chooseIntStatus() {
    // The min guards the case of randomUnit giving 1, where 3 would index past the three tactics.
    intStatus = kTactics[std::min<std::size_t>(toUint(randomUnit() * 3), 2)];
    if (intStatus == "approach") {
        ChangeFrame("Walk");
    } else if (intStatus == "avoid" || std::abs(CharDistX) > kDashRange) {
        // A "jumping" boss more than 400 away dashes closer first; DashEnterFrame then starts the
        // crouch.
        ChangeFrame("Dash");
    } else {
        ChangeFrame("Crouch");
    }
}

// Nothing in the game stuns it; the stars shrink as the count runs down.
void FinalBossW4::StunnedEnterFrame() {
    animate();
    if (Clip* stars = baddie().child("stars")) {
        stars->nextFrameLooping();
        // With 30 left of 60 the stars show at half size; a stunMax of 0 would otherwise divide by
        // zero.
        stars->setScale(stunMax > 0 ? static_cast<double>(stunN) / stunMax : 0);
    }
    slopeStuff();
    slideSlow(1);
    skidDust();
    if (runsOut(stunN)) ChangeFrame("Walk");
}

}  // namespace inkstride
