#include "enemies/final_boss.h"

#include "audio/sounds.h"
#include "enemies/toolkit.h"
#include "hud/root_hud.h"
#include "levels/placement.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr double kArenaHalfWidth = 600;
constexpr double kMorphsAt = -350;
constexpr double kWalkSpeed = 2.5, kDashSpeed = 20;

// Distances from the hero.
constexpr int kPunchRange = 250;
constexpr int kDashRange = 400;

// Frames of the morph.
constexpr std::array kMorphSquelches = {22, 63, 110, 170};
constexpr int kMorphShowsBar = 161, kMorphMusic = 165;

}  // namespace

FinalBossW4::FinalBossW4(Placement& record) : Baddies(kHalfWidth, 25, 0) {
    presetFields(record);
    takePose(record);
    becomeInstanceOf("FinalBossW4");
    inky = true;
    BallRes = 10;
    bounce = 0;
    bounceThresh = 8;
    maxRL = kWalkSpeed;
    health = totalHealth;
    rotPerc = spinPerUnit(isTall);
    overReach = 5;
    resetOnFall = true;
    currentHitChar = &FinalBossW4::FinalBossW4HitChar;
    rootHUD::HUD->spawnBossHealth();
    ChangeFrame("Wait");
}

std::span<const Baddies::State> FinalBossW4::states() const {
    static const State kStates[] = {
        {"Wait", &FinalBossW4::WaitEnterFrame},     {"Enter", &FinalBossW4::EnterEnterFrame},
        {"Morph", &FinalBossW4::MorphEnterFrame},   {"Idle", &FinalBossW4::IdleEnterFrame},
        {"Walk", &FinalBossW4::WalkEnterFrame},     {"Dash", &FinalBossW4::DashEnterFrame},
        {"Slide", &FinalBossW4::SlideEnterFrame},   {"Knockback", &FinalBossW4::KnockbackEnterFrame},
        {"Crouch", &FinalBossW4::CrouchEnterFrame}, {"Jump", &FinalBossW4::JumpEnterFrame},
        {"Land", &FinalBossW4::LandEnterFrame},     {"Stunned", &FinalBossW4::StunnedEnterFrame},
        {"Punch", &FinalBossW4::PunchEnterFrame},   {"Throw", &FinalBossW4::ThrowEnterFrame},
        {"Die", &FinalBossW4::DieEnterFrame},       {"Chase", &FinalBossW4::ChaseEnterFrame},
        {"Grab", &FinalBossW4::GrabEnterFrame},
    };
    return kStates;
}

void FinalBossW4::chooseCharInteract(std::string_view state) {
    constexpr std::string_view kLoudMoves[] = {"Punch", "Dash", "Throw", "Jump"};
    if (state == "Wait") {
        resetScale();
        smokeB = 120;
        return;
    }
    showAnimation(state);
    if (inkstride::contains(kLoudMoves, state)) sound("InkJump");
    if (Status == "Punch") isWide = kHalfWidth;

    if (state == "Enter") {
        startEntering();
    } else if (state == "Morph") {
        springThresh = spring = fakeRL = 0;
        scaleX = facing = 1;
        Main::switchScroll("customMultiScroll");
    } else if (state == "Walk" || state == "Knockback") {
        isWide = kHalfWidth;
        maxRL = kWalkSpeed;
    } else if (state == "Punch") {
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

void FinalBossW4::startLanding() {
    if (health != kBeaten) {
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
    stopAtLedge();
}

void FinalBossW4::runUp() {
    stepToward(fakeRL, facing * maxRL, maxRL / 10);
}

void FinalBossW4::turnAndRunUp() {
    changeDirection(CharDistX);
    if (fakeRL * facing < 0) {
        fakeRL = fakeRL * 0.95 + facing;
    } else {
        runUp();
    }
    stopAtLedge();
}

void FinalBossW4::stopAtLedge() {
    if (onLedge * fakeRL <= 0) return;
    x -= fakeRL;
    fakeRL = 0;
}

void FinalBossW4::WaitEnterFrame() {
    if (runsOut(smokeB)) ChangeFrame("Enter");
}

// It shuffles left in time with its own wobble, until it is far enough in or something disturbs it.
void FinalBossW4::EnterEnterFrame() {
    if (runsOut(smokeB)) {
        smokeB = 1;
        baddie().nextFrameLooping();
    }
    if (std::abs(spring) > 1 || (x < kMorphsAt && fakeRL >= 0)) {
        ChangeFrame("Morph");
    } else if (x < kMorphsAt) {
        springThresh = 0;
        fakeRL += 0.1;
    } else {
        fakeRL += (-12 * std::abs(spring) - fakeRL) * 0.25;
    }
}

void FinalBossW4::MorphEnterFrame() {
    const bool done = animate();
    const int frame = baddie().currentFrame();
    if (inkstride::contains(kMorphSquelches, frame)) sound("InkJump");
    if (Clip* bar = rootHUD::HUD->myBossHealth; bar && frame >= kMorphShowsBar) {
        bar->alpha = std::min(bar->alpha + 0.05, 1.0);
    }
    if (frame == kMorphMusic) Sounds::fadeOutMusic("W4FinalBoss", 0.02);
    if (!done) return;
    power = 1;
    scaleX = facing = -1;
    x += 25;
    ChangeFrame("Walk");
    active = true;
}

void FinalBossW4::IdleEnterFrame() {
    animate();
    stop();
    changeDirection(CharDistX);
    if (intStatus == Tactic::Creep && std::abs(CharDistX) > 120) ChangeFrame("Walk");
}

void FinalBossW4::WalkEnterFrame() {
    animateLooping();
    turnAndRunUp();
    const int distance = std::abs(CharDistX);
    if (intStatus == Tactic::Creep) {
        if (distance < 150) intStatus = Tactic::Approach;
    } else if (intStatus == Tactic::Approach) {
        if (distance < kPunchRange) ChangeFrame("Punch");
        if (distance > kDashRange) ChangeFrame("Dash");
    }
}

void FinalBossW4::faceForDash() {
    changeDirection(intStatus == Tactic::Avoid ? -CharDistX : CharDistX);
}

void FinalBossW4::DashEnterFrame() {
    animateLooping();
    faceForDash();
    runUp();
    if (std::abs(CharDistX) < kPunchRange + 2 * std::abs(moveRL)) {
        if (intStatus == Tactic::Approach) ChangeFrame("Slide");
        if (intStatus == Tactic::Jumping) ChangeFrame("Crouch");
    }
    if (x * facing > kArenaHalfWidth || CharDistX * facing < -600) ChangeFrame("Slide");
}

void FinalBossW4::SlideEnterFrame() {
    glide();
    if (!animate()) return;
    if (intStatus == Tactic::Approach) {
        ChangeFrame("Punch");
    } else if (intStatus == Tactic::Avoid) {
        changeDirection(-facing);
        ChangeFrame("Throw");
    } else {
        chooseIntStatus();
    }
}

void FinalBossW4::KnockbackEnterFrame() {
    glide();
    if (animate()) chooseIntStatus();
}

void FinalBossW4::CrouchEnterFrame() {
    constexpr double kFastestLeap = 15;
    stop();
    stopAtLedge();
    if (!animate()) return;
    moveUD = -30;
    if (std::abs(CharX) < 750) moveRL = CharDistX * 1.8 / 60;  // comes down about where she stands
    if (std::abs(moveRL) > kFastestLeap) moveRL = kFastestLeap * sign(CharDistX);
    changeDirection(CharDistX);
    ChangeFrame("Jump");
}

void FinalBossW4::JumpEnterFrame() {
    animate();
    if (moveUD < 30) moveUD += 1.8;
    checkLeftArena();
}

void FinalBossW4::checkLeftArena() {
    if (y > 500) resetBad();
}

// It drops back in from above the side it fell off.
void FinalBossW4::resetBad() {
    moveRL = 0;
    moveTo(kArenaHalfWidth * sign(x), -500);
}

void FinalBossW4::LandEnterFrame() {
    stop();
    stopAtLedge();
    if (animate()) chooseIntStatus();
}

void FinalBossW4::chooseIntStatus() {
    intStatus = static_cast<Tactic>(toInt(randomUnit() * 3));
    if (intStatus == Tactic::Approach) {
        ChangeFrame("Walk");
    } else {
        ChangeFrame(intStatus == Tactic::Avoid || std::abs(CharDistX) > kDashRange ? "Dash" : "Crouch");
    }
}

void FinalBossW4::StunnedEnterFrame() {
    animate();
    if (Clip* stars = baddie().child("stars")) {
        stars->nextFrameLooping();
        stars->setScale(stunMax > 0 ? static_cast<double>(stunN) / stunMax : 1);
    }
    slopeStuff();
    slideSlow(1);
    skidDust();
    if (runsOut(stunN)) ChangeFrame("Walk");
}

}  // namespace inkstride
