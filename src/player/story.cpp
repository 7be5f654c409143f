// The states that the story puts her in. Their clips carry the acting; frames and labels cue the rest.
#include "audio/sounds.h"
#include "gpu/gpu_effect.h"
#include "hud/root_hud.h"
#include "levels/level_names.h"
#include "objects/ink_vein.h"
#include "objects/warp_box.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Plays the scripted scenes, from the fall with the cat to the ending. The entry steps pose her,
// set up the camera and often take her pencil away or put it in her hand; the tick steps move the
// clip on and act when it reaches a certain label or frame. Some scenes end through gotoBuffer,
// others by starting a fade, naming the next level or swapping CharEnterFrame directly. The member
// b serves as the tick counter where a scene is timed rather than cued by its clip.
constexpr int kCloseUp = 60;  // as zOffset

constexpr int kPencilFanfareTicks = 180;
constexpr double kBlockedWayBackX = -115.8;

constexpr int kFirstQuakeFrame = 111;
constexpr int kLastQuakeFrame = 186;
constexpr double kBlastOffSpeed = 60;
constexpr double kAboveTheCaveY = -4200;

constexpr int kFirstPushFrame = 69;
constexpr int kLastPushFrame = 133;

constexpr int kInkWarpTicks = 170;
// Values of b at which the black cover lifts for that tick.
constexpr int kInkWarpGlimpses[] = {5, 38, 40, 60, 65, 75, 85, 95, 100, 105, 110, 115, 118, 121, 135};

bool atLabel(const Char& hero, std::string_view label) {
    return hero.charClip->currentFrameLabel() == label;
}

void endCloseUp(Char& hero) {
    hero.zOffset = 0;
    Main::switchScroll("scrollChars");
}

// Settings are saved when hasPen first becomes true, so playing the scene again does not write
// them.
void takeThePen(Char& hero) {
    Char::givePens();
    if (!Main::localSettings.hasPen) {
        Main::localSettings.hasPen = true;
        Main::saveSettings();
    }
    hero.showPencil();
}

void finishPenScene(Char& hero) {
    endCloseUp(hero);
    hero.gotoBuffer = "Idle";
    if (WarpBox* box = WarpBox::findBox(0)) {
        box->x = kBlockedWayBackX;
        // The box's cache is refreshed after x changes, so that it matches the new place.
        box->updateCache();
        box->changeProperties("nothing", 1);
    }
    rootHUD::HUD->shoutTheBox("continuePen");
}

// May be null, so the callers check before they use it.
inkVein* findVein() {
    return staticInteractObjects::findByName<inkVein>("inkVein");
}

void stabVein(Char& hero) {
    Main::justSetShifts(hero.fakeX + 60, hero.y, 40);
    Main::setNullScroll();
    Main::switchScroll("simpleScroll");
    staticInteractObjects::clearByID(0);
    Main::shakeScreen(5, 0, true);
    GpuEffect::Spawn("Splat", hero.x + 50, hero.y + 15, 3.14 * randomUnit(), 0.5, 0, 0, hero.onRail);
    Sounds::playSound("InkRocket", hero.x, 1.5, hero.onRail);
    Sounds::fadeOutMusic("nothing", 0.1);
    if (inkVein* vein = findVein()) {
        vein->finishSound();
        vein->gotoLabel("b");
    }
}

// The shaking grows with the clip: its factor is 0.4 on frame 111 and 30.4 on frame 186, each time
// multiplied by a random share.
void quake(int frame) {
    Main::cameraShiftZ -= 1;
    Main::cameraShiftY -= 2;
    Main::shakeScreen((frame - kFirstQuakeFrame + 1) * randomUnit() * 0.4, 0, true);
}

void blastOff(Char& hero) {
    hero.moveUD = -kBlastOffSpeed;
    // Written straight into Status, which leaves CharEnterFrame alone. PenUpgradeStabEnterFrame
    // therefore keeps running while she flies up, and its height test can end the level.
    hero.Status = "Fly";
    aPlat::aPlatOnClear(&hero);
    Main::shakeScreen(40, 0, true);
    if (inkVein* vein = findVein()) vein->gotoLabel("c");
    Main::saveProgress("defeatBoss1", true);
}

void getPushedIn(Char& hero) {
    hero.rotation = 60;
    hero.moveRL = 6;
    hero.moveUD = 0;
    hero.moveTo(hero.x + 50, hero.y + 10);
    hero.gotoBuffer = "Hurt";
    // The switch is made at once because it restarts the clip at frame 1; the tumble frame and the
    // rotter set below would otherwise be lost to it or to the entry step.
    hero.coreSwitchAnim();
    hero.charClip->gotoFrame(Char::kTumbleLoopFrame);
    hero.rotter = 3;
}

}  // namespace

// Falling with the cat, and catching it

void Char::FallCatSetupFrame() {
    setHair("hurtLoop");
    placeHead(*charClip);
}

void Char::FallCatEnterFrame() {
    // The test comes before the step, so her speed may end up to 1.3 above the limit.
    if (moveUD < kTopFallSpeed) moveUD += 1.3;
    stepTumbleClip();
}

void Char::HoldCatSetupFrame() {
    zOffset = kCloseUp;
    rotation = 0;
    placeHead(*charClip);
}

void Char::HoldCatEnterFrame() {
    // On labels a and b this step leaves the clip alone, so something else has to move it on
    // before the scene can continue.
    const bool waitsForCat = atLabel(*this, "a") || atLabel(*this, "b");
    if (!waitsForCat && charClip->atLastFrame()) {
        // Starts getting up by hand instead of through coreSwitchAnim, so that the clip can join
        // at frame 5 before the entry step runs. The tick step is replaced here too, and Status is
        // not written.
        changeFrame("GetUp");
        charClip->gotoFrame(5);
        GetUpSetupFrame();
        CharEnterFrame = &Char::GetUpEnterFrame;
        endCloseUp(*this);
    } else if (!waitsForCat) {
        charClip->nextFrame();
    }
    slideSlow(2);
    placeHead(*charClip);
}

// Winning the pencil back

void Char::PencilGetSetupFrame() {
    halt();
    rotter = 0;
    setIsTall(kStandingHalfHeight);
    setHair(kHairAtRest);
    b = kPencilFanfareTicks;

    Main::localSettings.W1RProgress = 8;
    Main::localSettings.W1RContProg = 0;
    Main::saveSettings();
    Main::achievement("BeatGame");

    removeSlash();
    // Taken away for the length of the fanfare; PencilGetEnterFrame gives them back when b runs
    // out.
    takePens();
    showPencil(1);
    Sounds::playSound("fanfare", x, 1, onRail);
    // Status still names the state she comes from, which decides between the pose in the air and
    // the one on the ground.
    const bool airborne = Status == "Jump" || Status == "Hurt" || Status == "PencilAir";
    charClip->gotoFrame(airborne ? 1 : 2);
    placeHeadAndPencil(*charClip);
    downTime = 500;
}

void Char::PencilGetEnterFrame() {
    tiltChar();
    placePencil(*charClip);
    halt();
    rotter = 0;
    if (--b > 0) return;
    givePens();
    Main::leaveArcade();
    // Sets the counter far from 0 again. Left at 0, it would go negative and repeat the ending on
    // the next tick.
    b = 1000;
}

// Finding the pen

void Char::PenGetSetupFrame() {
    face(1);
    // Turned against her body. coreSwitchAnim has just lined the head up with scaleX, so this has
    // to be done in the entry step.
    head->scaleX = -1;
    setIsTall(kStandingHalfHeight);
    Main::switchScroll("hangOnCatScroll");
    zOffset = kCloseUp;
    placeHeadAndPencil(*charClip);
}

void Char::PenGetEnterFrame() {
    charClip->nextFrame();
    // Glides her to a spot 30 to the right of fakeX by a tenth of the gap each tick: 50 away gives
    // a speed of 5, and she slows as she gets there.
    fakeRL = (fakeX - x + 30) * 0.1;
    if (atLabel(*this, "a")) {
        takeThePen(*this);
    } else if (atLabel(*this, "b")) {
        setHair("turnHair");
        head->scaleX = -head->scaleX;
        Sounds::fadeOutMusic("Cave_Moving", 0.01);
    } else if (charClip->currentFrame() == 30) {
        Sounds::playSound("PenCharge", x, 1.5, onRail);
    } else if (charClip->currentFrame() == 50) {
        Sounds::playSoundSimple("success");
    } else if (charClip->atLastFrame()) {
        finishPenScene(*this);
    }
    placeHeadAndPencil(*charClip);
}

// Stabbing the ink vein

void Char::PenUpgradeStabSetupFrame() {
    face(1);
    setIsTall(kStandingHalfHeight);
    resetPencil();
    placeHeadAndPencil(*charClip);
}

void Char::PenUpgradeStabEnterFrame() {
    charClip->nextFrame();
    // The same glide at a fifth of the gap, ending at fakeX itself.
    fakeRL = (fakeX - x) * 0.2;
    const int frame = charClip->currentFrame();
    if (atLabel(*this, "a")) {
        showPencil();
    } else if (atLabel(*this, "b")) {
        stabVein(*this);
    } else if (atLabel(*this, "c") && Main::LevelLoaded == "Level2-j") {
        // In this level she waits on label c: each tick plays a frame and takes it back, so she
        // never blasts off.
        charClip->prevFrame();
    } else if (atLabel(*this, "c")) {
        blastOff(*this);
    } else if (frame >= kFirstQuakeFrame && frame <= kLastQuakeFrame) {
        quake(frame);
    }
    // Up is negative, so this becomes true once she has flown high enough.
    if (y < kAboveTheCaveY) {
        Main::LoadIt = kOutOfTheCave.level;
        Main::DoorIt = kOutOfTheCave.door;
    }
    placeHeadAndPencil(*charClip);
}

// Showing the pen to the mayor

void Char::PenShowOffSetupFrame() {
    setIsTall(kStandingHalfHeight);
    showPencil();
    placeHeadAndPencil(*charClip);
}

void Char::PenShowOffEnterFrame() {
    charClip->nextFrame();
    slideSlow(2);
    if (atLabel(*this, "a")) resetPencil();
    if (charClip->atLastFrame()) gotoBuffer = "Idle";
    // The pencil follows her hand until frame 87; after that just the head is placed.
    if (charClip->currentFrame() < 88) placePencil(*charClip);
    placeHead(*charClip);
}

// The end of a challenge

void Char::CelebrateSetupFrame() {
    resetPencil();
    placeHead(*charClip);
}

void Char::CelebrateEnterFrame() {
    charClip->nextFrame();
    placeHead(*charClip);
    slideSlow(2);
    if (charClip->currentFrame() == 10) Main::switchScroll("zoomOut");
    if (!charClip->atLastFrame()) return;
    // The idle tick step keeps the fade below from being asked for again on the next tick.
    CharEnterFrame = &Char::doNothing;
    Status = "Disabled";
    Main::FadeItOut("return", -1);
}

// Pushed into the ink, and through it

void Char::PeerAtInkSetupFrame() {
    rotation = 0;
    face(1);
    setIsTall(kStandingHalfHeight);
    resetPencil();
    placeHeadAndPencil(*charClip);
    halt();
    Main::switchScroll("peerAndPushScroll");
}

void Char::PeerAtInkEnterFrame() {
    charClip->nextFrame();
    placeHeadAndPencil(*charClip);
    const int frame = charClip->currentFrame();
    if (frame >= kFirstPushFrame && frame <= kLastPushFrame) {
        // The pusher's clip runs in step with hers, from frame 1 on her frame 69 to frame 65 on
        // her frame 133.
        charClip->part("push").gotoFrame(frame - kFirstPushFrame + 1);
    }
    // Must come before getPushedIn, whose switch to Hurt would otherwise be overwritten.
    Status = "Disabled";
    if (atLabel(*this, "a")) getPushedIn(*this);
}

void Char::InkWarpEnterFrame() {
    stepTumbleClip();
    rotation += rotter;
    // Tests for equality, so counting on past 170 does not start the save and the fade again.
    if (++b == kInkWarpTicks) {
        Main::saveProgress("realUnlocked", true);
        Main::FadeItBlack(kIntoTheCentre.level, kIntoTheCentre.door);
    } else {
        rootHUD::toggleMyBlackBlank(!inkstride::contains(kInkWarpGlimpses, b));
    }
}

// The ending

void Char::TurtleWarpSetupFrame() {
    moveTo(0, 80);
    removeMask();
    setOpacity(1);
    container->moveTo(Main::realStageX, Main::realStageY);
    container->setScale(1);
    if (container->parent()) container->parent()->addChild(container);
    fakeRL = 0;  // the shell circles her, with this as the angle
    rotter = -20;
    placeHead(*charClip);
    Vanity();
}

void Char::TurtleWarpEnterFrame() {
    charClip->nextFrame();
    // Once the camera is past -200 she fades by 0.02 a tick, which takes about fifty ticks from
    // full opacity.
    if (Main::cameraZ < -200 && alpha > 0) setOpacity(alpha - 0.02);
    if (charClip->atLastFrame()) charClip->gotoLabel("loop");
}

}  // namespace inkstride
