// Placing her in a level: at a door, a portal or a drop point, or across a seamless level change.
#include <cmath>

#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "objects/door_gpu.h"
#include "objects/portal.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "player/entrance.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Puts a hero into a level and picks the state she starts in. charOutDoor looks up the entrance,
// lets a portal take over completely, and otherwise places her, stores the chosen state in
// gotoBuffer and then enters it. transOffset instead carries her current state across a seamless
// level change, corrects her height and keeps her moving. Both paths can leave her hidden for a
// hit pause, with WaitAfterTransLevel standing in for her normal step until it ends.
constexpr int kTicksBetweenPlayers = 5;
constexpr double kLeastTransOffset = 10;
constexpr double kTransSpeed = 15;
constexpr int kFarthestFit = 1000;

void leaveAnyRoom() {
    // Outside the "vase" mode there is no room to leave and nothing is touched.
    if (Main::gameMode != "vase") return;
    Main::getOutOfBox();
    Main::gameMode = "level";
    if (Backgrounds* front = Backgrounds::layerOf(0)) front->alpha = 1;
    for (const auto* layers :
         {&GpuBackgrounds::BackContainerArray, &GpuBackgrounds::BackgroundArray, &GpuBackgrounds::BackgroundObjArray}) {
        if (!layers->empty() && layers->front()) layers->front()->alpha = 1;
    }
}

void comeOutOfPortal(Char& hero, Portal& portal, int speed) {
    hero.ax = hero.aRL = 0;
    hero.ay = 100;
    hero.aUD = speed;
    hero.Status = "enterBox";
    hero.gotoBuffer = "nothing";
    hero.exitBox(&portal, true);
    hero.FloatUp = 0;
}

// The players stand side by side, centred on the door.
double placeInRow(const Char& hero, const DoorGpu& door, double spacing) {
    // With three players and a spacing of 60 the offsets are 60, 0 and -60 for IDs 0, 1 and 2.
    return door.x + ((Char::CharN - 1) / 2.0 - hero.ID) * spacing;
}

void launch(Char& hero, const DoorGpu& door, bool tumbling) {
    hero.FloatUp = 6;
    if (tumbling) {
        // A tumbling player's launch speed drops by her ID, so the players do not fly out in one
        // clump.
        hero.moveRL = collision::rotXRand(door.jumper - hero.ID, door.rotation);
        hero.moveUD = collision::rotYRand(door.jumper - hero.ID, door.rotation);
    } else {
        // Only the two parts of the launch are stored here; takeArrivalState compares them to
        // choose between an ordinary and a long jump.
        hero.fakeRL = std::sin(door.rotation) * door.jumper;
        hero.Jumper = std::cos(door.rotation) * door.jumper;
    }
    hero.gotoBuffer = tumbling ? "Hurt" : "Jump";
    hero.Still = true;
    hero.canQuickDrop = false;
    // A delay of 20 holds players 0, 1 and 2 for 20, 25 and 30 ticks. A negative delay counts as
    // none.
    hero.hitPause = std::max(door.delay, 0) + hero.ID * kTicksBetweenPlayers;
    // Replaces the wider spacing of 60 that dropIn has just used.
    hero.x = placeInRow(hero, door, 20);
}

void dropIn(Char& hero, const DoorGpu& door) {
    hero.moveTo(placeInRow(hero, door, 60), door.y - hero.isTall);
    hero.moveUD = 10;
    const bool tumbling = door.tumble || hero.landSlow;
    // The first case that fits wins, so a door that starts her disabled ignores its jumper and its
    // delay.
    if (door.startDisabled) {
        hero.gotoBuffer = "Disabled";
    } else if (door.jumper > 0) {
        launch(hero, door, tumbling);
    } else if (Main::LoadIt == "Menus0-a" && Main::DoorIt == 1) {
        hero.gotoBuffer = "SitIntro";
    } else if (hero.testAllGrounds(hero.x, hero.y + hero.isTall + 10)) {
        hero.gotoBuffer = "Idle";
    } else if (door.delay > 0) {
        hero.gotoBuffer = "Delay";
        hero.b = door.delay;
    } else {
        hero.gotoBuffer = tumbling ? "Hurt" : "Jump";
        hero.Still = true;
    }
}

void chooseArrival(Char& hero, const Entrance& entrance) {
    // warpDoor must already be set for this entrance. Without a door she simply jumps in at the
    // entrance's own position.
    if (!hero.warpDoor) {
        hero.moveTo(entrance.x, entrance.y - hero.isTall);
        hero.gotoBuffer = "Jump";
    } else if (entrance.quickDrop) {
        dropIn(hero, *hero.warpDoor);
    } else {
        hero.moveTo(entrance.x + 40 * hero.warpDoor->scaleX, entrance.y - hero.isTall);
        hero.gotoBuffer = "DoorOut";
    }
}

void waitOutPauseUnseen(Char& hero) {
    hero.hideAll();
    hero.CharEnterFrame = &Char::WaitAfterTransLevel;
}

// Unlike an ordinary switch this sets Status before the entry step, which may then change it for good.
void takeArrivalState(Char& hero) {
    const std::string state = hero.gotoBuffer;
    hero.stopMoveSound();
    hero.changeFrame(state);
    hero.Status = state;
    // For a launched hero this holds once the door leans more than 45 degrees. Jumper 20 at 1
    // radian gives about 16.8 sideways against 10.8 up, so she leaves in the long pose with
    // exactly those speeds and the entry step is skipped.
    if (state == "Jump" && std::abs(hero.fakeRL) > hero.Jumper) {
        hero.showJumpPose("longJump");
        hero.placeHead(hero.pose());
        hero.moveRL = hero.fakeRL;
        hero.moveUD = -hero.Jumper;
    } else {
        (hero.*Char::entryStepOf(state))();
    }
    hero.CharEnterFrame = Char::tickStepOf(state);
    // Must follow the assignment above, because it replaces that step with the waiting one. The
    // real step is found again later from Status.
    if (hero.hitPause > 0) waitOutPauseUnseen(hero);
    hero.gotoBuffer = "nothing";
}

// Seamless level changes

// Moves her in unit steps for as long as the test holds, and counts them. A search that finds nothing is undone.
template <class Test>
int nudgeWhile(Char& hero, Point step, Test test) {
    const Point start = {hero.x, hero.y};
    for (int steps = 0; steps < kFarthestFit; ++steps) {
        if (!test()) return steps;
        hero.moveTo(hero.x + step.x, hero.y + step.y);
    }
    hero.moveTo(start.x, start.y);
    return 0;
}

// The ground on the two sides of a level change rarely lines up exactly.
void fitToGround(Char& hero) {
    // Ground is searched along her own up and down axis, walls straight along y. A unit step makes
    // each count a distance.
    const Point down = {hero.UDx(1), hero.UDy(1)};
    const double feet = hero.isTall;
    const auto groundAt = [&](double depth) {
        return hero.groundHitTest(hero.x + down.x * depth, hero.y + down.y * depth);
    };
    const auto wallAt = [&](double depth) { return hero.wallsHitTest(hero.x, hero.y + depth); };

    // sunk is the net shift, negative for up. First she is lifted until her feet are free, then
    // lowered until her head is, and the same is repeated for walls.
    int sunk = -nudgeWhile(hero, down * -1, [&] { return groundAt(feet); });
    sunk += nudgeWhile(hero, down, [&] { return groundAt(-feet); });
    sunk -= nudgeWhile(hero, {0, -1}, [&] { return wallAt(feet); });
    sunk += nudgeWhile(hero, {0, 1}, [&] { return wallAt(-feet); });
    const double below = feet + 30;
    // She is lowered only if ground shows at 30, 130, 230 or 330 below her feet. The descent ends
    // with ground 1 unit beneath them.
    if (groundAt(below) || groundAt(below + 100) || groundAt(below + 200) || groundAt(below + 300)) {
        sunk += nudgeWhile(hero, down, [&] { return !groundAt(feet + 1); });
    }
    if (wallAt(below)) sunk += nudgeWhile(hero, {0, 1}, [&] { return !wallAt(feet + 1); });
    if (std::abs(sunk) > 5) logDebug("off by {}", sunk);
}

void keepMovingOn(Char& hero, int direction) {
    const bool tooSlow = std::abs(hero.fakeRL) < kTransSpeed && hero.Status != "Roll";
    // A hero who is fast enough, or rolling, keeps her speed as long as it does not point back the
    // way she came.
    if (!tooSlow && hero.moveRL * direction >= 0) return;
    // IDs 0, 1 and 2 get 15, 13 and 11, which draws the players apart.
    hero.moveRL = (kTransSpeed - 2 * hero.ID) * direction;
    if (hero.onGround) hero.fakeRL = hero.moveRL;
}

}  // namespace

void Char::charOutDoor(int door) {
    if (health <= 0) return;
    const Entrance entrance = entranceAt(door);
    if (entrance.doorway) entrance.doorway->alpha = 1;
    face(entrance.facing);
    FloatUp = initialFloat = 0;
    leaveAnyRoom();
    changeRails(entrance.rail);
    resetChar();
    inBonus = (Main::LoadIt.starts_with("Bonus") && Main::DirIt == "World 4") || Main::LevelStatus == "Race";

    // A portal runs its own exit, so none of the door placement and state entry below applies to
    // it.
    if (Portal* portal = entrance.doorway ? entrance.doorway->asPortal() : nullptr) {
        comeOutOfPortal(*this, *portal, entrance.jumper);
        return;
    }
    // chooseArrival branches on this, so it is renewed for each arrival, and is null at an
    // entrance without a door.
    warpDoor = entrance.doorway ? entrance.doorway->asDoor() : nullptr;
    chooseArrival(*this, entrance);
    settleAtNewPlace();
    runSpawnHook();
    takeArrivalState(*this);
    resetCamera();
    Vanity(false);
}

void Char::transOffsets(double boxX, double boxY, int rail, int delay, double offsetX, double offsetY) {
    for (Char* player : ActiveCharArray) player->transOffset(boxX, boxY, rail, delay, offsetX, offsetY);
}

void Char::transOffset(double boxX, double boxY, int rail, int delay, double offsetX, double offsetY) {
    // A small offset is widened to 10 on its own side: 3 becomes 10 and -4 becomes -10.
    if (std::abs(offsetX) < kLeastTransOffset) offsetX = kLeastTransOffset * sign(offsetX);
    hitPause = delay < 0 ? 10 : delay;
    const bool crossedHerself = myTransLevelOffsetX != 0 || myTransLevelOffsetY != 0;
    if (crossedHerself) {
        moveTo(boxX + myTransLevelOffsetX, boxY + myTransLevelOffsetY);
        hitPause += toUint(myTransLevelOffsetDelay);
        // Her own crossing offset is cleared after use, so it cannot be applied to the next
        // change.
        myTransLevelOffsetX = myTransLevelOffsetY = myTransLevelOffsetDelay = 0;
    } else {
        moveTo(boxX + offsetX, boxY + offsetY);
        // The others follow later: with delay 0, player 2 waits 40 + 10 = 50 ticks.
        hitPause += 40 + ID * kTicksBetweenPlayers;
    }
    downTime = 10;
    onRail = toOnRail = -1;
    changeRails(rail);
    waitOutPauseUnseen(*this);

    aPlat::resetplatSides(x, y, this);
    zipToX = toInt(x);
    keepMovingOn(*this, sign(offsetX));
    if (onGround) fitToGround(*this);
    // Recorded after the height correction, so the last position is where she really ended up and
    // the move across the levels does not show in it.
    lastX = x;
    lastY = y;
}

// No state step runs during a hit pause, so the first run of this one is the end of the wait.
void Char::WaitAfterTransLevel() {
    setupVisibles(onRail);
    CharEnterFrame = tickStepOf(Status);
    (this->*CharEnterFrame)();
}

}  // namespace inkstride
