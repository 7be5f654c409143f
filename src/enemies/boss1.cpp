/*
 * Runs the giant's fight as a chain of states, each with its own body animation. Wait leads to
 * Emerge, which makes the two hands at its end; Idle then counts down to a Swipe or a Pound, and
 * both return to Idle. Hurt is entered by a hand that has been beaten, and Smashed shrinks the
 * giant away and opens the arena. The body clip paces most states and guides a swiping hand, while
 * the hands move and strike by themselves. `bossTimer` counts the ticks of the fight for the
 * score.
 */
#include "enemies/boss1.h"

#include "audio/sounds.h"
#include "enemies/boss1_hand.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_temporary.h"
#include "levels/placement.h"
#include "objects/ink_vein.h"
#include "objects/warp_box.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kHeadRail = 1;
constexpr int kHeadHeight = 342;
constexpr int kRightHandLag = 10;  // starts the two idle loops out of step
constexpr int kRushTicks = 900;

// Frames of the body's animations.
constexpr int kEmergeMusic = 418, kRoarFirst = 422, kRoarLast = 455;
constexpr int kSwipeBoom = 56;
constexpr int kFlinchFrames = 34;
constexpr std::array kEyesShut = {238, 242};
constexpr std::array kEyesOpen = {240, 245};

}  // namespace

Boss1::Boss1(Placement& record) : Baddies(2000, 1000, kHeadRail) {
    presetFields(record);
    takePose(record);
    becomeInstanceOf("Boss1");
    onRail = record.integer("onRail", kHeadRail);  // picks the vector layer; it fights from its own rail
    springTall = originalSpringTall = kHeadHeight;
    springy = 20;
    springThresh = 3;
    springDecay = 1;
    overReach = 5;
    canBall = canGetShot = false;
    attackN = -1;

    handRCacheN = GpuTemporary::Spawn("Boss1Hand", 0, 1000, 0, -1, 0);
    handLCacheN = GpuTemporary::Spawn("Boss1Hand", 0, 1000, 0, 1, 0);
    bodyCacheN = GpuTemporary::Spawn("Boss1Body", 0, 1000, 0, 1, kHeadRail);
    // The sprite stays hidden until the emerging animation reaches its label "c".
    GpuTemporary::setVisible(bodyCacheN, false);
    ChangeFrame("Wait");
}

std::span<const Baddies::State> Boss1::states() const {
    static const State kStates[] = {
        {"Wait", &Boss1::WaitEnterFrame},       {"Emerge", &Boss1::EmergeEnterFrame}, {"Idle", &Boss1::IdleEnterFrame},
        {"Swipe", &Boss1::SwipeEnterFrame},     {"Pound", &Boss1::PoundEnterFrame},   {"Hurt", &Boss1::HurtEnterFrame},
        {"Smashed", &Boss1::SmashedEnterFrame},
    };
    return kStates;
}

void Boss1::chooseCharInteract(std::string_view state) {
    if (state == "Wait") return;
    showAnimation(state);
    // The eyes and hands are not set up until finishEmerging, so Emerge must not get as far as the
    // code below.
    if (state == "Emerge") return;
    if (state == "Smashed") return startSmashed();
    if (state == "Hurt") {
        for (boss1Hand* hand : hands()) {
            if (hand->status != "shake") hand->goIdle();
        }
        return;
    }

    const bool heroOnLeft = CharX < 0;
    if (state == "Idle") {
        // `facing` mirrors the right hand's swipe path and its shrinking. This line needs the hand
        // to exist, so Idle can't be entered before finishEmerging has made it.
        handR->facing = -1;
        attackN = toInt(randomBetween(20, 100));
    }
    // The pound comes from the hand on the hero's side, the swipe from the opposite one, so that
    // it sweeps across. With the hero at -100, the left hand pounds or the right hand swipes.
    if (state == "Pound") (heroOnLeft ? handL : handR)->goPound();
    if (state == "Swipe") {
        (heroOnLeft ? handR : handL)->goSwipe();
        // This part is only the path that boss1Hand::swipe follows; the real hand is drawn
        // separately.
        baddie().part("hand").visible = false;
    }
    placeEyes();
    keepSquash();
}

// A new body clip starts out unsquashed.
void Boss1::keepSquash() {
    Clip& body = baddie();
    // Width gains what height loses. With `scale` at 1 and springTall at 171, half of 342, the
    // body is 0.5 high and 1.5 wide, and it sits 85.5 lower.
    body.scaleY = springTall / originalSpringTall * scale;
    body.scaleX = (2 * scale - body.scaleY) * sign(body.scaleX);
    body.y = (originalSpringTall - springTall) / 2;
}

void Boss1::resetHands() {
    if (!hasHands()) return;
    ChangeFrame("Idle");
    for (boss1Hand* hand : hands()) hand->goIdle();
    // Must come after ChangeFrame("Idle"), which draws a shorter wait of its own.
    attackN = 130;
}

void Boss1::moveEyes(double towardX, double towardY) {
    const auto follow = [&](Eye& eye, double socketX, double socketY) {
        // The eye goes a fifth of the way to its goal each tick, and the goal leans 8% of the
        // hero's distance from the socket. With the head at 0 and the hero at 320, the left eye's
        // goal is -80 + 400 * 0.08 = -48.
        eye.x = toInt(eye.x + (socketX + (towardX - (x + socketX)) * 0.08 - eye.x) * 0.2);
        eye.y = toInt(eye.y + (socketY + (towardY - y) * 0.05 - eye.y) * 0.2);
    };
    // Counted here because the fighting states call this once a tick; a state that leaves the eyes
    // alone has to count for itself.
    ++bossTimer;
    follow(eyeL, -80, 0);
    follow(eyeR, 80, -10);
    placeEyes();
}

// The head is on a rail of its own, so a touch from the hero is only something to look at.
std::string_view Boss1::boss1HitChar(Char& hero) {
    targetX = toInt(hero.x);
    targetY = toInt(hero.y);
    return "";
}

void Boss1::placeEyes() {
    baddie().part("eyeL").moveTo(eyeL.x, eyeL.y);
    baddie().part("eyeR").moveTo(eyeR.x, eyeR.y);
}

void Boss1::WaitEnterFrame() {
    // y grows downward, so the giant sleeps until the hero is lower than its head.
    if (CharY <= y) return;
    ChangeFrame("Emerge");
    springBounce = &collision::bossHeadSpringBounce;
}

void Boss1::EmergeEnterFrame() {
    Clip& body = baddie();
    // Tested before the clip advances, so this runs on the first tick of the animation.
    if (body.currentFrame() == 1) {
        onRail = kHeadRail;
        Sounds::fadeOutMusic("Wind_Cave", 0.02);
    }
    body.nextFrame();

    const std::string& label = body.currentFrameLabel();
    if (label == "a" || label == "b") {
        Sounds::playSound("InkBoom", label == "a" ? -300 : 300, 2, onRail);
        rumble(80);
    }
    if (label == "c") GpuTemporary::setVisible(bodyCacheN, true);
    const int frame = body.currentFrame();
    if (frame == kEmergeMusic) Sounds::fadeOutMusic("BossMusic", 5);
    if (frame >= kRoarFirst && frame <= kRoarLast) rumble(randomBetween(0, 60));
    if (body.atLastFrame()) finishEmerging();
}

void Boss1::finishEmerging() {
    spring = 2;
    eyeL = {-54, 10};
    eyeR = {62, 0};
    handL = make<boss1Hand>(-337, -50, *this, handLCacheN);
    handR = make<boss1Hand>(358, -48, *this, handRCacheN);
    handR->scaleX = -1;
    // Entering Idle uses both hands and the eye positions, so all of them have to be set first.
    ChangeFrame("Idle");
    onRail = kHeadRail;
    currentHitChar = &Boss1::boss1HitChar;
    handR->gotoFrame(kRightHandLag);
}

void Boss1::IdleEnterFrame() {
    moveEyes(CharX, CharY);
    if (runsOut(attackN)) ChangeFrame(randomUnit() > 0.5 ? "Swipe" : "Pound");
}

void Boss1::SwipeEnterFrame() {
    baddie().nextFrame();
    moveEyes(CharX, CharY);
    const bool booms = baddie().currentFrame() == kSwipeBoom;
    // Read before ChangeFrame below puts another body clip in place.
    const bool ends = baddie().atLastFrame();
    if (booms) rumble(80);
    for (boss1Hand* hand : hands()) {
        if (hand->status != "swipe") continue;
        if (booms) Sounds::playSound("InkBoom", hand->x, 1.5, onRail);
        if (ends) {
            hand->goIdle();
            // Moves the clip off the "swiping" frame, on which swipe() holds it.
            hand->nextFrame();
        }
    }
    if (ends) ChangeFrame("Idle");
}

// The hand ends this state.
void Boss1::PoundEnterFrame() {
    baddie().nextFrame();
    const Char& hero = mainPlayer();
    targetX = toInt(hero.x);
    targetY = toInt(hero.y);
    moveEyes(targetX, targetY);
}

void Boss1::HurtEnterFrame() {
    Clip& body = baddie();
    body.nextFrame();
    const int frame = body.currentFrame();
    // During the flinch the eyes are left to the clip, so moveEyes is skipped and the tick is
    // counted here.
    if (frame <= kFlinchFrames) {
        ++bossTimer;
    } else {
        moveEyes(CharX, CharY);
    }
    // Two blinks: the eyes are hidden on frames 238 and 239, and again from 242 to 244.
    if (const bool open = inkstride::contains(kEyesOpen, frame); open || inkstride::contains(kEyesShut, frame)) {
        body.part("eyeL").visible = body.part("eyeR").visible = open;
    }
    if (!body.atLastFrame()) return;
    handR->gotoFrame(kRightHandLag);
    handL->gotoLabel("idle");
    // This is also what releases hands that have been lowered, since lower() has no end of its
    // own.
    for (boss1Hand* hand : hands()) hand->status = "idle";
    ChangeFrame("Idle");
}

void Boss1::startSmashed() {
    // 0 lets the first splash come as soon as the shrinking starts.
    handB = 0;
    faceN = 60;
    spring = -100;
    // "dead" has no entry in the hands' table of moves, so from here on only shrink() moves them.
    for (boss1Hand* hand : hands()) hand->goDead();
    make<inkVein>(*make<Placement>(Record{{"ItIs", "inkVein"}, {"x", 2}, {"y", 142}, {"scaleX", 1}, {"scaleY", 1}}));
    if (bossTimer < kRushTicks) Achievements::unlock("Boss_Rush");
    // Whole-number division drops the remainder: 899 ticks send 29.
    Achievements::SendScore("defeatBoss1", bossTimer / 30);
}

// `faceN` holds it still while the squash plays out; after that `scale` is the rate at which it shrinks.
void Boss1::SmashedEnterFrame() {
    // shrink() leaves exactly 0 here when it is done, which ends all further work in this state.
    if (scaleY == 0) return;
    if (faceN == 0) return shrink();
    if (--faceN > 0) return;
    springBounce = nullptr;
    // Cleared because shrink() builds its rate up from 0.
    scale = 0;
}

void Boss1::shrink() {
    constexpr double kFloor = 170;
    // The rate itself grows, so the giant shrinks slowly at first and then faster. From a size of
    // 1 it is gone on the 141st tick, when the steps add up to 1.0011.
    scale += 0.0001;
    scaleX -= scale;
    scaleY -= scale;
    if (scaleY < 0) {
        openArena();
        scale = scaleX = scaleY = 0;
        remove();
    }

    // Keeps the point 170 below the centre still, so the giant sinks into the floor as it shrinks:
    // y is 0 at full size, 85 at half and 170 at the end.
    y = kFloor - kFloor * scaleY;
    for (boss1Hand* hand : hands()) {
        // Draws the hands in towards the head at twice the shrinking rate.
        hand->theX *= 1 - 2 * scale;
        hand->theY = y + (hand->theY - y) * (1 - 2 * scale);
        hand->scaleX = scaleY * hand->facing;
        hand->scaleY = scaleY;
    }
    GpuTemporary::setScales(bodyCacheN, scaleX, scaleY);
    GpuTemporary::justGetWithN(bodyCacheN)->y = y;

    if (!runsOut(handB)) return;
    handB = 3;
    Sounds::playSound("InkJump", x);
    // Spread, size and speed of the splash all follow the giant's remaining size.
    const double splashX = randomBetween(-200, 200) * scaleY;
    const double splashY = y + randomBetween(-150, 150) * scaleY;
    GpuEffect::Spawn("Splat", splashX, splashY, randomBetween(0, 6), 2 * scaleY, 0, -20 * scaleY, onRail);
}

// Where the head was there is now a vein of ink, with a floor to stand on and a camera that looks at it.
void Boss1::openArena() {
    // Has to come before the new box is made, as that one bears the same name and would be cleared
    // too.
    staticInteractObjects::clearByName("TriggerBox");
    if (auto* vein = staticInteractObjects::findByName<inkVein>("inkVein")) vein->start();
    make<WarpBox>(*make<Placement>(Record{{"ItIs", "TriggerBox"},
                                          {"x", 0},
                                          {"y", 80},
                                          {"scaleX", 5.4},
                                          {"scaleY", 2.3},
                                          {"warpLevel", "cameraShift"},
                                          {"propY", 50},
                                          {"propZ", 30},
                                          {"removeID", 0}}));
    make<aPlat>(*make<Placement>(
        Record{{"ItIs", "aPlat"}, {"x", 12}, {"y", 165}, {"scaleX", 2.350845}, {"status", "Invisible"}}));
    Char& hero = mainPlayer();
    aPlat::resetplatSides(hero.x, hero.y, &hero);
    Main::switchScroll("scrollChars");
}

}  // namespace inkstride
