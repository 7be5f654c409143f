// The camera engines of scripted moments, and the table through which all engines are installed.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "hud/root_hud.h"
#include "levels/camera.h"
#include "objects/fades.h"
#include "objects/portal.h"
#include "objects/story/story_kinds.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace camera {
namespace {

// Gliding and holding

void glideTo(Point target, double depth, double rate) {
    // One rate for all three values makes the scroll point travel in a straight line, since each
    // covers the same fraction of its way.
    approach(Main::charScrollX, target.x, rate);
    approach(Main::charScrollY, target.y, rate);
    approach(Main::charScrollZ, depth, rate);
}

// The scroll point is taken as it is, without focusScroll(), so the lock blend neither advances
// nor shows while these engines run.
void glideToAnchor(double rate) {
    glideTo({static_cast<double>(Main::cameraShiftX), static_cast<double>(Main::cameraShiftY)}, Main::cameraShiftZ,
            rate);
    takeScrollPoint();
}

void simpleScroll() {
    glideToAnchor(0.05);
}

void quickScroll() {
    glideToAnchor(0.2);
}

// The anchor runs back from the lock depth, faster the farther it has got. It never runs forward: an anchor that
// a released lock has left ahead of the lock depth would otherwise race into the scene without end.
void zoomOut() {
    constexpr double kTopSpeed = 10;
    // The extra 0.1 gets an anchor moving that stands exactly at the lock depth: its lead is -0.1
    // and the first step -0.01 per tick. At a lead of -50 the step is -5, and from -100 on it
    // stays at -10.
    const double lead = Main::cameraShiftZ - (Main::lockShiftZ + 0.1);
    Main::cameraShiftZ += std::clamp(lead * 0.1, -kTopSpeed, 0.0) * Main::framin;
    quickScroll();
}

// While the hero is active and not above the scroll point, x follows only forward and y is copied
// outright. Otherwise the view glides to a fixed spot.
void peerAndPushScroll() {
    if (Char::CharArray.empty()) return;
    const Char& hero = *Char::CharArray.front();
    if (hero.y < Main::charScrollY || hero.Status == "Disabled") {
        glideTo({2540 + Main::stageX, -1940}, 85, 0.05);
    } else {
        Main::charScrollX = std::max(Main::charScrollX, hero.x);
        Main::charScrollY = hero.y;
    }
    quickStages(Main::charScrollZ);
    takeScrollPoint();
}

// Drives the camera's depth directly and leaves the scroll point alone. At one tick a step it
// speeds up until depth 5, then keeps 90% of its speed each step; from full speed that adds up to
// about 45 more units.
void introScroll() {
    constexpr double kTopSpeed = 5;
    constexpr double kBrakingDepth = 10;
    if (Main::cameraZ + kTopSpeed * Main::framin < kBrakingDepth) {
        script.speed = std::min(script.speed + 0.05 * Main::framin, kTopSpeed);
    } else {
        script.speed *= std::pow(0.9, Main::framin);
    }
    Main::cameraZ += script.speed * Main::framin;
}

// The opening pan out of the house

// The pan's depths are the same on every device: they leave out the level's offset.
double housePanDepthOffset() {
    // Main::setTempCameras() adds this offset and panOutScroll() subtracts it again, so both must
    // use the same value or the pan starts with a jump.
    return Main::zOffset + 10;
}

void fadeHousePiece(ScrollingObject* piece, double alpha) {
    if (piece) piece->alpha = alpha;
}

// The limit is tested before the gain, so the speed may pass it once: at 79 with a limit of 80 it
// gains 4.05 and ends at 83.05.
void speedUpPan(double topSpeed) {
    if (script.speed < topSpeed) script.speed += (0.1 + 0.05 * script.speed) * Main::framin;
}

void closeInOnWindow() {
    approach(Main::tempCameraX, -320, 0.1);
    approach(Main::tempCameraY, -375, 0.1);
    approach(Main::tempCameraZ, 80, 0.1);
    // The ease only nears 80 and does not arrive, so the next stage starts a little short of it.
    // The change of stage also keeps the sound from starting again.
    if (Main::tempCameraZ <= 79.8) return;
    script.housePan = Script::HousePan::pullingBack;
    Sounds::playOnce("Intro_Zoom");
}

// Gathers speed until depth -4700, then brakes until the speed is below 1, which starts the way
// back.
void pullBackFromHouse() {
    if (Main::tempCameraZ > -4700) {
        speedUpPan(80);
    } else {
        approach(script.speed, 0, 0.05);
        if (script.speed < 1) script.housePan = Script::HousePan::comingForward;
    }
    // The front is invisible at depth 80 and fully opaque from -100 on; at -10 it stands at 0.5.
    fadeHousePiece(Main::stageRoot->houseFront, std::min(1 - (Main::tempCameraZ + 100) / 180, 1.0));
    Main::tempCameraY += 1.1 * script.speed * Main::framin;
    Main::tempCameraZ -= script.speed * Main::framin;
}

// Runs once, because it replaces the engine that leads here. panOutScroll() still hands over the
// last pan position afterwards, and scrollChars() eases on from there.
void finishHousePan() {
    fadeHousePiece(Main::stageRoot->houseFront, 0);
    fadeHousePiece(Main::stageRoot->houseFrontDoor, 0);
    cutieBobLeaves();
    GpuTemporary::setVisible(0, false);
    rootHUD::tempShowControls();
    if (Clip* walls = collision::findLayer("walls", 0)) {
        if (Clip* doorWall = walls->child("doorWall")) doorWall->removeFromParent();
    }
    Main::switchScroll("scrollChars");
    Main::saveProgress("cutieLeftWindow", true);
}

// Depth alone changes up to -500; then y drops by 60 a tick while the depth eases toward 0. The
// pan ends on y, not on depth.
void comeForwardToHouse() {
    if (Main::tempCameraZ < -600) {
        speedUpPan(50);
    } else {
        approach(script.speed, 0, 0.1);
    }
    Main::tempCameraZ += script.speed * Main::framin;
    if (Main::tempCameraZ > -500) {
        Main::tempCameraY -= 60 * Main::framin;
        approach(Main::tempCameraZ, 0, 0.005);
    }
    if (Main::tempCameraY < 300) finishHousePan();
}

void panOutScroll() {
    // The scroll point this sets is overwritten below, so it has to come first. What remains are
    // its other effects, such as the progress of shift blends and moving bounds.
    CharCameras();
    switch (script.housePan) {
        case Script::HousePan::closingIn: closeInOnWindow(); break;
        case Script::HousePan::pullingBack: pullBackFromHouse(); break;
        case Script::HousePan::comingForward: comeForwardToHouse(); break;
    }
    Main::charScrollX = Main::tempCameraX;
    Main::charScrollY = Main::tempCameraY;
    Main::charScrollZ = Main::tempCameraZ - housePanDepthOffset();
    takeScrollPoint();
}

// Following one body

constexpr double kAimAboveBody = 60;

// With nobody in play the scroll point rests, but focusScroll() still runs so that a lock can go
// on blending.
void hangOnCatScroll() {
    if (const Char* hero = leadPlayer()) {
        approach(Main::charScrollX, hero->x, 0.1);
        approach(Main::charScrollY, hero->y - kAimAboveBody, 0.2);
        approach(Main::charScrollZ, hero->zOffset, 0.05);
        quickStages(Main::charScrollZ);
    }
    focusScroll();
}

void scrollOther() {
    constexpr double kLookAheadTicks = 6;
    // The point holds still during a hit pause, and also once the followed body is gone. Otherwise
    // it aims six ticks ahead: a moveRL of 10 puts the aim 60 units further along.
    if (const collision* body = script.followed; body && body->hitPause == 0) {
        const Point target =
            keepViewInBounds({body->x + kLookAheadTicks * body->moveRL, body->y + kLookAheadTicks * body->moveUD});
        approach(Main::charScrollX, target.x, 0.4);
        approach(Main::charScrollY, target.y, 0.4);
        approach(Main::charScrollZ, Main::lockShiftZ, 0.1);
        quickStages(Main::charScrollZ);
    }
    focusScroll();
}

// The callers' lock depth serves as the zoom goal here, whether or not a lock is held.
void closeInAbove(const collision& body, double height) {
    glideTo(keepViewInBounds({body.x, body.y - height}), Main::lockShiftZ, 0.2);
    quickStages(Main::charScrollZ);
}

void scrollAfterRace() {
    if (const collision* winner = script.followed) closeInAbove(*winner, winner->vOffset);
    focusScroll();
}

void scrollAfterGolf() {
    if (const collision* ball = script.followed) closeInAbove(*ball, kAimAboveBody);
    focusScroll();
}

// The depth is passed on through lockShiftZ, which the following engines read as their goal. A
// null body is accepted: the engine then runs focusScroll() only.
void follow(collision* body, double depth, std::string_view engine) {
    script.followed = body;
    Main::lockShiftZ = depth;
    Main::switchScroll(engine);
}

// The ending

void EndGameLockScroll() {
    constexpr double kEndingDepth = 90;
    // The lock is asserted anew in each step while its depth creeps forward by 0.1 a tick, even
    // after the fade has begun.
    Main::lockShift = true;
    Main::lockShiftZ += 0.1 * Main::framin;
    focusScroll();
    if (script.endingStarted || kEndingDepth - Main::lockShiftZ >= 0.15 * Main::framin) return;
    Main::boundsShiftX = Main::boundsShiftY = 0;
    // A fade already on screen delays the ending; the test is repeated in the next step, and
    // endingStarted is set only once the new fade can be shown.
    if (Main::FadeClip) return;
    script.endingStarted = true;
    Main::showFade(make<FadeOut>("TurtleWarp", 0, "FadeOutWhite"));
}

void turtleWarpScroll() {
    Main::cameraZ -= 3 * Main::framin;
    Char::scrollChars(0, 0, Main::cameraZ + Main::zOffset, 0, 0);
    // The clip is pushed on only from its "wait" label, and only after the camera has passed depth
    // -400.
    if (Main::cameraZ < -400 && Main::FadeClip && Main::FadeClip->currentFrameLabel() == "wait")
        Main::FadeClip->nextFrame();
}

// Into and out of a box: the camera stands still while the room and the level cross-fade

void fadeBackgroundAlphas(int rail, double alpha) {
    GpuBackgrounds::BackgroundArray[rail]->alpha = alpha;
    GpuBackgrounds::BackgroundObjArray[rail]->alpha = alpha;
}

// Room and level share one full alpha: a room at 0.3 leaves the level's background at 0.7. A
// change of 0.1 takes ten ticks from end to end, and -0.2 takes five.
void fadeRoom(Backgrounds& room, int rail, double change) {
    room.alpha = std::clamp(room.alpha + change * Main::framin, 0.0, 1.0);
    fadeBackgroundAlphas(rail, room.alpha);
    Backgrounds::backgroundsArray[0]->alpha = 1 - room.alpha;
}

// Main::b first counts down as a delay in steps, and the room starts to appear once it reaches 0.
// The shake runs in both cases.
void scrollInVase() {
    const Char* hero = leadPlayer();
    if (Main::b > 0) {
        --Main::b;
    } else if (Backgrounds* room = hero ? Backgrounds::layerOf(hero->onRail) : nullptr; room && room->alpha < 1) {
        fadeRoom(*room, hero->onRail, 0.1);
    }
    Main::cameraShake();
}

// The stages of leaving, counted down in Main::b.
constexpr int kFadingRoom = 2;
// Set when the room has faded out, so the heroes leave the box in the step after that.
constexpr int kLeavingRoom = 1;

void fadeInnermostRoom() {
    Backgrounds& room = *Backgrounds::backgroundsArray.back();
    fadeRoom(room, static_cast<int>(Backgrounds::backgroundsArray.size()) - 1, -0.2);
    fadeBackgroundAlphas(0, 1 - room.alpha);
    if (room.alpha <= 0) Main::b = kLeavingRoom;
}

void popOutOfBox() {
    constexpr double kExitSpeed = 26;
    Main::getOutOfBox();
    // Cleared before the early returns, so that scrollOutVase() moves on even when there is no box
    // to leave.
    Main::b = 0;
    if (Main::boxception.empty()) return;
    const auto box = Main::boxception.back();
    Main::boxception.pop_back();
    if (!box) return;
    for (Char* hero : Char::ActiveCharArray) {
        hero->aUD = kExitSpeed;
        hero->exitBox(box, true);
    }
}

void resumeFollowing() {
    Main::gameMode = "level";
    Main::switchScroll("scrollChars");
    // The scroll point and the heroes' targets start from where the camera stands, so that
    // following resumes without a jump.
    Main::charScrollX = Main::cameraX;
    Main::charScrollY = Main::cameraY;
    for (Char* hero : Char::ActiveCharArray) {
        hero->cameraX = Main::cameraX;
        hero->cameraY = Main::cameraY;
        hero->groundY = hero->y;
        hero->reCalCamera(Main::cameraX, Main::cameraY);
    }
}

void scrollOutVase() {
    if (Main::b == kFadingRoom) {
        fadeInnermostRoom();
    } else if (Main::b == kLeavingRoom) {
        popOutOfBox();
    } else if (const Char* hero = leadPlayer(); hero && hero->onRail >= Main::backgroundsN) {
        Main::gameMode = "vase";
        Main::switchScroll("scrollInVase");
    } else {
        resumeFollowing();
    }
}

struct Engine {
    std::string_view name;
    void (*step)();
};

// Engines are found by exact name, so a name changed here must change wherever it is passed to
// switchScroll(). "nullScroll" just takes the scroll point as it stands.
constexpr Engine kEngines[] = {
    {"scrollChars", scrollChars},
    {"customMultiScroll", customMultiScroll},
    {"simpleScroll", simpleScroll},
    {"quickScroll", quickScroll},
    {"zoomOut", zoomOut},
    {"nullScroll", takeScrollPoint},
    {"peerAndPushScroll", peerAndPushScroll},
    {"introScroll", introScroll},
    {"panOutScroll", panOutScroll},
    {"hangOnCatScroll", hangOnCatScroll},
    {"scrollOther", scrollOther},
    {"scrollAfterRace", scrollAfterRace},
    {"scrollAfterGolf", scrollAfterGolf},
    {"EndGameLockScroll", EndGameLockScroll},
    {"turtleWarpScroll", turtleWarpScroll},
    {"scrollInVase", scrollInVase},
    {"scrollOutVase", scrollOutVase},
};

}  // namespace
}  // namespace camera

using namespace camera;

void Main::switchScroll(std::string_view engine) {
    const Engine* found = std::ranges::find(kEngines, engine, &Engine::name);
    // An unknown name is logged and the present engine stays installed.
    if (found == std::end(kEngines)) {
        logError("There is no camera engine named \"{}\"", engine);
        return;
    }
    stageRoot->scrollEngine = found->step;
}

// Starts the pan at the current scroll point, so it has to run before panOutScroll() takes its
// first step.
void Main::setTempCameras() {
    tempCameraX = charScrollX;
    tempCameraY = charScrollY;
    tempCameraZ = charScrollZ + housePanDepthOffset();
}

void Main::setScrollOther(collision* body, double depth) {
    follow(body, depth, "scrollOther");
}

void Main::setScrollAfterRace(collision* body, double depth) {
    // scrollAfterRace() reads vOffset as the height to aim above the winner. Setting the goal as
    // well keeps the two equal from the start.
    if (body) body->vOffset = body->toVOffset = 40;
    follow(body, depth, "scrollAfterRace");
}

void Main::setScrollAfterGolf(collision* ball, double depth) {
    follow(ball, depth, "scrollAfterGolf");
}

}  // namespace inkstride
