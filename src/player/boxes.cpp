// Sinking into a box or a tear and being thrown out of one. Both happen in the box's own frame, where `ay` grows
// into it, and under the state name "enterBox".
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "objects/portal.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// She sinks until ay passes aTall plus this depth. There reachBottom() parks her, leaves the
// level, enters a room or hands over to exitBox(), which mirrors her depth and speed, places her
// in the exit and lets awaitThrow() pick the next step. From then on each stage replaces
// CharEnterFrame, until comeFree() puts her into "Roll", "Hurt" or "Jump".
constexpr int kDepthPastMouth = 50;  // where she turns round, or is gone
constexpr double kTopSinkSpeed = 20;
constexpr double kFunnelWidth = 40;
constexpr int kLongestWaitForCamera = 60;
constexpr int kExtraWaitWhenFar = 10;
constexpr double kFarFromView = 500;
constexpr int kTicksBetweenPlayers = 10;

// Reads her half height rather than Status, which is "enterBox" all the while: 12 when crouched
// counts as curled, 25 when standing does not.
bool isCurled(const Char& hero) {
    return hero.isTall <= 15;
}

// Needs outBox to be set. exitBox() stores it before choosing a pose, and exitBoxEnterFrame()
// tests it before asking.
bool leavesTumbling(const Char& hero) {
    return hero.outBox->tumble || hero.superTumble || hero.health <= 0;
}

// Through a box that hangs upside down she goes upright.
double bodyAngleIn(const Portal& box) {
    // A bigRot of 170 gives 350, ten degrees from upright. The limit is just past 90, so a box
    // lying exactly on its side still turns her with it.
    return std::abs(box.bigRot) > 91 ? box.bigRot + 180 : box.bigRot;
}

// placeInBox() and exitBoxEnterFrame() must both use this angle, or she would start on one line
// and be thrown along another.
double exitAngle(const Portal& box) {
    return box.stayStraight ? 0 : box.angle;
}

void moveInFrame(Char& hero, double radians) {
    const Point velocity = Frame(radians).toWorld(hero.aRL, hero.aUD);
    hero.moveRL = velocity.x;
    hero.moveUD = velocity.y;
}

// Going in

void sink(Char& hero, const Portal& box) {
    const Frame frame(box.angle);
    const Framed offset = frame.fromWorld(hero.x - box.centre().x, hero.y - box.centre().y);
    const Framed velocity = frame.fromWorld(hero.moveRL, hero.moveUD);
    hero.aRL = velocity.along;
    // Near the rim her sideways speed is halved and bent toward the middle. With aWide 60, an
    // offset of 40 and a speed of 4, it becomes (4 - 40 / 8) * 0.5 = -0.5.
    if (std::abs(offset.along) > box.aWide - kFunnelWidth) hero.aRL = (hero.aRL - offset.along / 8) * 0.5;
    // Gravity pulls into the box here, whichever way the box points. A speed already at the limit
    // or above is kept, not cut down.
    hero.aUD = velocity.into + (velocity.into < kTopSinkSpeed ? kGravity : 0);
    // ax and ay are where she will be after this tick's move, so the depth test in
    // enterBoxEnterFrame() looks one step ahead.
    hero.ax = offset.along + hero.aRL;
    hero.ay = offset.into + hero.aUD;
}

void stayInBox(Char& hero, const Portal& box) {
    hero.gotoBuffer = "Disabled";
    if (box.stringVar != "EndGame") return;
    Main::lockShiftX = toInt(box.centre().x);
    Main::lockShiftY = toInt(box.centre().y);
    Main::lockShiftZ = 88;
    Main::switchScroll("EndGameLockScroll");
}

// Her step becomes doNothing(), so that she does not sink on and reach the bottom again while the
// level fades out.
void leaveLevel(Char& hero, const Portal& box) {
    hero.setOpacity(0);
    if (Main::crossLevelStatus == "fromLevelBonus5") {
        Main::FadeItOut("Bonus5", 0);
    } else {
        Main::FadeItOut(box.stringVar, box.numVar);
    }
    hero.CharEnterFrame = &Char::doNothing;
}

void enterRoom(Char& hero, Portal& box) {
    if (Sounds::musicPlaying == "Cave_Mystery") Sounds::fadeOutMusic("Cave_Wah", 0.2);
    hero.removeMask();
    Main::enterVase(&hero, &box);
}

// Frees the entrance first, then lets its Status decide. Any Status other than the three named
// here makes it a passage to another box.
void reachBottom(Char& hero, Portal& box) {
    box.clearChar();
    if (box.Status == "trigger") {
        stayInBox(hero, box);
    } else if (box.Status == "door") {
        leaveLevel(hero, box);
    } else if (box.Status == "vase") {
        enterRoom(hero, box);
    } else {
        // Without an exit she comes back out of the box she went into.
        hero.exitBox(hero.outBox ? hero.outBox.get() : &box, false);
    }
}

// Coming out

// She starts as far short of the turning depth as she sank past it, and rises as fast as she sank.
void reverse(Char& hero, const Portal& box) {
    const double turningDepth = box.aTall + kDepthPastMouth;
    hero.ax = 0;
    // With aTall 30 the turning depth is 80, so a depth of 92 becomes 68. If the exit is deeper
    // than she sank, the overshoot counts as 0 and she starts at the turning depth itself.
    hero.ay = turningDepth - std::max(hero.ay - turningDepth, 0.0);
    hero.fakeUD = hero.aUD = -hero.aUD;
}

// Out of a level box she drifts aside, so as not to fall straight back in.
void chooseDrift(Char& hero, const Portal& box) {
    // Relies on reverse() having made aUD negative. A throw faster than 25 carries her clear, so
    // it goes straight out; a vase gets sideways speed at any throw speed.
    if (box.Status != "vase" && hero.aUD < -25) {
        hero.aRL = 0;
    } else if (std::abs(box.bigRot) < 12 && hero.wantRL == 0) {
        // A box tilted by 8 gives a drift of 4 toward its tilt; one tilted by 3 is as good as
        // level, and the way she faces decides.
        hero.aRL = 4 * (std::abs(box.bigRot) < 6 ? hero.scaleX : sign(box.bigRot));
        hero.angle = 0;
    } else {
        hero.aRL = 5 * hero.wantRL;
    }
}

void placeInBox(Char& hero, const Portal& box) {
    const Point offset = Frame(exitAngle(box)).toWorld(hero.ax, hero.ay);
    hero.moveTo(box.centre().x + offset.x, box.centre().y + offset.y);
    hero.settleAtNewPlace();
    // Must come before resetCamera(): in the state "enterBox" the camera takes wallY for the
    // height of the ground line.
    hero.wallX = box.centre().x;
    hero.wallY = box.centre().y;
    hero.resetCamera();
    Main::lockShiftBack();
}

void chooseExitPose(Char& hero) {
    const bool tumbling = leavesTumbling(hero);
    if (tumbling) {
        hero.changeFrame("Hurt");
        hero.placeHead(*hero.charClip);
        hero.rotter = hero.outBox->tumble ? -50 : 34;
    } else if (isCurled(hero)) {
        // A curled hero keeps the clip and frame she sank with.
        return;
    } else {
        hero.setHair(kHairJumping);
        if (hero.Status != "Jump") {
            hero.resetPencil();
            hero.changeFrame("Jump");
        }
        hero.showJumpPose("normal");
        hero.placeHead(hero.pose());
        hero.rotter = limited(1.5 * hero.moveRL, 15);
    }
    hero.resetJumpStuff();
    hero.FloatLock = true;
    hero.Still = tumbling;
}

bool exitIsOnScreen(const Char& hero) {
    return Main::isOnStage(toInt(hero.outBox->centre().x), toInt(hero.outBox->centre().y), hero.onRail);
}

// True when the exit lies at least 500 beyond the rail's stage size, across or down, measured from
// the camera.
bool exitIsFar(const Char& hero) {
    const Point fromCamera = hero.outBox->centre() - Point{Main::cameraX, Main::cameraY};
    return std::abs(fromCamera.x) >= Main::stageXs.at(hero.onRail) + kFarFromView ||
           std::abs(fromCamera.y) >= Main::stageYs.at(hero.onRail) + kFarFromView;
}

void startThrow(Char& hero) {
    if (hero.outBox && hero.outBox->isCardboard()) hero.outBox->spring = 10;
    hero.CharEnterFrame = &Char::exitBoxEnterFrame;
}

// Hides her and chooses what she waits for, in order of priority: her turn among several players,
// the box's own delay, or the camera. Someone who arrived on this rail, or whose exit is in view,
// is thrown without waiting.
void awaitThrow(Char& hero, bool arriving) {
    hero.container->visible = false;
    if (Char::CharN > 1) {
        // Spaces the players out so that they do not leave on top of each other: ID 0 goes at the
        // first call, ID 2 after 20 ticks of waiting.
        hero.b = kTicksBetweenPlayers * hero.ID;
        hero.CharEnterFrame = &Char::waitForTurnInBox;
    } else if (hero.outBox->waitN > 0) {
        hero.b = hero.outBox->waitN;
        hero.CharEnterFrame = &Char::waitForBoxDelay;
    } else if (arriving || exitIsOnScreen(hero)) {
        startThrow(hero);
    } else {
        hero.setOpacity(0);
        hero.b = kLongestWaitForCamera;
        hero.rampN = exitIsFar(hero) ? kExtraWaitWhenFar : 0;
        hero.CharEnterFrame = &Char::waitForBoxOnScreen;
    }
}

void comeFree(Char& hero, bool tumbling) {
    // In a room she is drawn by her own clip, as on the level's front rail: out of a box in a room, she stays in view.
    hero.setupVisibles(hero.onRail >= Main::backgroundsN ? 0 : hero.onRail);
    if (isCurled(hero)) {
        hero.Status = "Roll";
    } else if (tumbling) {
        // Used up by this exit, so that the next box does not throw her out tumbling as well.
        hero.superTumble = false;
        hero.Status = "Hurt";
    } else {
        hero.rightChar();
        hero.Status = "Jump";
    }
    // Takes the per-tick step directly and skips the state's entry step, so she flies on with the
    // speed the box gave her instead of making a fresh start.
    hero.CharEnterFrame = Char::tickStepOf(hero.Status);
    hero.placeHead(hero.Status == "Jump" ? hero.pose() : *hero.charClip);
    hero.removeMask();
}

void animateThrow(Char& hero) {
    constexpr int kHeldRiseFrame = 6;
    if (isCurled(hero) || leavesTumbling(hero)) {
        if (!isCurled(hero)) hero.charClip->nextFrame();
        hero.placeHead(*hero.charClip);
        return;
    }
    hero.pose().nextFrame();
    hero.placeHead(hero.pose());
    Clip* body = hero.pose().child("body");
    // The pose has stopped advancing the movement by itself here, so the clip nested in it is
    // looped to keep her body moving while she rises.
    if (body && hero.pose().currentFrame() == kHeldRiseFrame) body->nextFrameLooping();
}

}  // namespace

// The entrance must exist; the exit may be null, which reachBottom() takes as the way back out. A
// jump or a roll keeps its clip, while other states are first changed into a standing-height drop.
void Char::enterBox(Portal* entrance, Portal* exit) {
    if (Status != "Jump" && Status != "Roll") {
        setIsTall(kStandingHalfHeight);
        resetPencil();
        changeFrame("Jump");
        showJumpPose("dropJump", 3);
        placeHead(pose());
        attackRL = 0;
        getRunningFloatUp();
    }
    Jumper = 0;
    // Drops a state that was already asked for, which would otherwise pull her out of the box at
    // the next switch.
    gotoBuffer = "nothing";
    Status = "enterBox";
    inBox = entrance;
    outBox = exit;
    if (!isCurled(*this)) wallRot = bodyAngleIn(*entrance);
    setupVisibles(0);  // only clips can be masked
    Sounds::playSound(entrance->isCardboard() ? "EnterBox" : "TearWrap", x, 1, onRail);
    CharEnterFrame = &Char::enterBoxEnterFrame;
    stopMoveSound();
}

// Sinks her by one tick. An entrance that is gone lets her free as an ordinary jump.
void Char::enterBoxEnterFrame() {
    if (!inBox) return comeFree(*this, false);
    sink(*this, *inBox);
    if (ay > inBox->aTall + kDepthPastMouth) return reachBottom(*this, *inBox);

    // sink() worked in the box's frame, so the result has to be turned back into level speeds for
    // her to move by.
    moveInFrame(*this, inBox->angle);
    if (isCurled(*this)) return placeHead(*charClip);
    rotter = -0.2 * rotation;
    pose().nextFrame();
    placeHead(pose());
}

// Also used without sinking first, as when she leaves a room. The order matters: the reversed
// speed decides the drift, and both the pose and the wait read outBox.
void Char::exitBox(Portal* box, bool alreadyOnItsRail) {
    if (box->Status == "vase") {
        Sounds::playSound("ExitBox", x, 1, onRail);
        // Nobody sinks into a vase on the way out, so a depth and a speed are made up for
        // reverse() to turn round. She leaves it at -20.
        ay = 100;
        aUD = kTopSinkSpeed;
    }
    outBox = box;
    smoothScroll = smoothScrollX = smoothScrollY = 0;
    moveRL = moveUD = groundYUD = 0;
    canQuickDrop = onGround = false;
    box->setChar(this);
    // Done before chooseDrift(), which may take its direction from the way she faces.
    if (wantRL != 0) face(sign(wantRL));

    reverse(*this, *box);
    chooseDrift(*this, *box);
    const bool paired = inBox && box->Status != "door" && box->Status != "vase";
    // Two boxes tilted to the same side, say 40 and 30, turn her round; 40 and -30 do not, nor
    // does a level one.
    if (paired && inBox->bigRot * box->bigRot > 0) turnAround();
    rotation = bodyAngleIn(*box);
    initialFloat = 0;
    // Half the ticks she had been falling at full speed, at most 4: 6 ticks give 3, and 20 give 4.
    FloatUp = std::min(terminalVelocity / 2, 4);
    FloatLock = true;

    placeInBox(*this, *box);
    if (!alreadyOnItsRail) changeRails(box->rail(), true, false);
    chooseExitPose(*this);
    awaitThrow(*this, alreadyOnItsRail);
}

void Char::waitForTurnInBox() {
    if (b-- <= 0) startThrow(*this);
}

void Char::waitForBoxDelay() {
    if (b-- > 0) return;
    if (superTumble) turnAround();
    if (outBox && !outBox->isCardboard()) Sounds::playSound("TearWrap", x, 1, onRail);
    container->visible = true;
    startThrow(*this);
}

// Gives up on the camera at the 60th call. The extra ticks for a far exit are counted after that,
// or once the exit is in view.
void Char::waitForBoxOnScreen() {
    if (--b > 0 && outBox && !exitIsOnScreen(*this)) return;
    if (rampN > 0) {
        --rampN;
        return;
    }
    setOpacity(1);
    startThrow(*this);
}

void Char::exitBoxEnterFrame() {
    if (!outBox) return comeFree(*this, false);
    const double radians = exitAngle(*outBox);
    // Slows a fast upright throw down to about 20 and then leaves it alone, so she cannot stall
    // before the mouth. Out of a sideways box the cosine is near 0 and the speed holds.
    if (aUD < -kTopSinkSpeed) aUD += kGravity * std::cos(radians);
    fakeUD = aUD;
    if (ay + isTall < 20) ax += aRL;
    ay += aUD;
    moveInFrame(*this, radians);
    setupVisibles(0);

    // With aTall 30 and isTall 25 she is free once ay drops below -95. Touching ground or starting
    // to fall back ends the throw early.
    if (ay < -outBox->aTall - isTall - 40 || aUD > 0 || onGround) {
        outBox->clearChar();
        comeFree(*this, leavesTumbling(*this));
    } else {
        animateThrow(*this);
    }
}

// Brings a partner along to the player who has entered a room, copying place, scale and rail, and
// clearing her speeds.
void Char::AllInBox(Char* other) {
    if (other == this) return;
    inVase = other->inVase;
    container->moveTo(other->container->x, other->container->y);
    container->setScale(other->container->scaleX);
    ratio = other->ratio;
    // Side by side by ID: player 1 stands 60 to the left, player 2 stands 120.
    moveTo(other->x - 60 * ID, other->y);
    lastY = y;
    rotation = rotter = 0;
    fakeRL = fakeUD = moveRL = moveUD = 0;
    hitPause = 15;
    Jumper = -20;
    face(1);
    onRail = other->onRail;
    setGroundRail();
    gotoBuffer = "Jump";
}

// Boxes and pools share one mask slot. Clearing maskedByPool marks this mask as not the pool's to
// take away.
void Char::setMask(double maskX, double maskY, double degrees, double maskScaleX, double maskScaleY) {
    updateMask(maskX, maskY);
    boxMask->rotation = degrees;
    boxMask->scaleX = maskScaleX;
    boxMask->scaleY = maskScaleY;
    container->setMask(boxMask);
    maskedByPool = false;
}

void Char::updateMask(double maskX, double maskY) {
    boxMask->moveTo(maskX, maskY);
}

void Char::removeMask() {
    container->setMask(nullptr);
    maskedByPool = false;
}

}  // namespace inkstride
