// Fatal hazards: pits, spikes, deep ink. They cost health and send her back to somewhere safe.
#include <algorithm>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "objects/arcade/progress_node.h"
#include "objects/checkpoint.h"
#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "player/entrance.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Turns a fatal hazard into lost health or lives and a new starting place. superHurtChar sends her
// straight back to her own door in Smash and otherwise hurts her where she is. waitToRespawn then
// decides whether she joins a grounded partner, waits unseen or returns alone. superHurtReset
// makes the move itself: it drops her rail and surfaces, places her, and then settles position and
// camera, which depend on where she ended up.
constexpr double kPitDamage = 30;
constexpr double kTumbleSpin = 20;
constexpr int kTicksForCameraToArrive = 15;
constexpr int kAboveRoomMargin = 50;

void knockOutOfOwnDoor(Char& hero) {
    // The counter springs back from the damage she had, so a heavy fall flips it before it settles on 0%.
    const int lostDamage = hero.smashDamage;
    // This zeroes smashDamage, so the damage has to be copied before it.
    hero.resetChar();
    Sounds::playSound("Ow", hero.x, 0.4, hero.onRail);
    rootHUD::updateCounter(0, -lostDamage, hero.ID);
    // The count drops on each knockout, but the display is updated only down to 0: going from 0 to
    // -1 leaves it alone.
    if (--hero.smashLives >= 0) rootHUD::updateLives(hero.ID, hero.smashLives);

    // Opacity, downTime, moveUD and rotter are all cleared by resetChar, so the knockout values
    // have to be set after it.
    hero.setOpacity(Char::kHurtOpacity);
    hero.downTime = 100;
    hero.gotoBuffer = "Hurt";
    hero.moveUD = -20;
    hero.FloatUp = 0;
    hero.rotter = -kTumbleSpin * hero.scaleX;

    const Entrance door = entranceAt(hero.ID);
    // isTall is half her height and y grows downward, so subtracting it puts her feet level with
    // the door's y.
    hero.moveTo(door.x + 25 * door.facing, door.y - hero.isTall);
    hero.face(door.facing);
    hero.changeRails(door.rail);
}

// With no health left, or while she is already in "Hurt", only flags are set and hurtChar is not
// called, so one fall is not charged twice. The backward spin is applied in all cases.
void takeFatalHurt(Char& hero, double damage, bool bounceUp, double shake) {
    if (hero.health <= 0) {
        hero.Still = hero.superHurt = true;
    } else if (hero.Status == "Hurt") {
        hero.superHurt = true;
    } else if (bounceUp) {
        hero.hurtChar(damage, shake, 5, 0, 20, false, true);
    } else {
        const bool dropsInFromAbove = entranceAt(0).y < Main::MinY;
        hero.hurtChar(damage, 0, 0, 0, dropsInFromAbove ? 0 : 20, false, true);
    }
    hero.rotter = -kTumbleSpin * hero.scaleX;
}

// The places she can be put back at

void placeBesidePartner(Char& hero, const Char& partner) {
    hero.changeRails(partner.onRail);
    hero.moveTo(partner.x, partner.y);
    // The offset is behind and above the partner: for a scaleX of 1 it is 50 to the left and 100
    // up.
    hero.JustMove(-50 * partner.scaleX, -100);
    hero.springBounce = &Char::charSpringBounce;
    // resetChar halts her and clears rotter and myNode, so the speeds, spin and node below must
    // come after it. Taking over the partner's node gives her the same progress in findWinner.
    hero.resetChar();
    hero.moveRL = 0.5 * partner.moveRL;
    hero.moveUD = -15;
    hero.setOpacity(Char::kHurtOpacity);
    hero.FloatUp = 0;
    hero.rotter = -kTumbleSpin * hero.scaleX;
    hero.Status = "Hurt";
    hero.myNode = partner.myNode;
}

void placeAtChallengeStart(Char& hero) {
    const Entrance door = entranceAt(0);
    hero.landQuick = true;
    // She starts 100 above standing height with no vertical speed, and so falls into the
    // challenge.
    hero.moveTo(door.x + 80 * door.facing, door.y - hero.isTall - 100);
    hero.moveUD = 0;
    hero.face(door.facing);
    hero.rotter = kTumbleSpin * door.facing;
    hero.changeRails(door.rail);
    hero.myNode = 0;
}

void placeAtCheckpoint(Char& hero) {
    hero.moveTo(Checkpoint::checkpointX(), Checkpoint::checkpointY() - hero.isTall - 50);
    hero.face(Checkpoint::checkpointScaleX());
    // Makes the spin run against her facing: with a scaleX of 1, a rotter of 20 becomes -20, while
    // -20 stays as it is.
    if (hero.rotter * hero.scaleX > 0) hero.rotter = -hero.rotter;
    hero.changeRails(Checkpoint::checkpointRail());
}

void placeBySpawnHook(Char& hero) {
    const Entrance door = entranceAt(0);
    hero.moveTo(door.x, door.y - hero.isTall);
    hero.runSpawnHook();
    hero.changeRails(door.rail);
}

void placeAtEnteredDoor(Char& hero) {
    const Entrance door = entranceAt(Main::DoorLoaded);
    hero.changeRails(door.rail);
    hero.moveTo(door.x + (door.quickDrop ? 0 : 40 * door.facing), door.y - hero.isTall - 50);
    hero.face(door.facing);
    hero.rotter = -10 * door.facing;
    // The door's jumper acts as a minimum. With a Jumper of 10 and a door value of 25 she is
    // launched at -25; a Jumper of 30 is kept and moveUD is left alone.
    if (hero.Jumper < door.jumper) {
        hero.FloatUp = 6;
        hero.Jumper = door.jumper;
        hero.moveUD = -hero.Jumper;
    }
    hero.myNode = 0;
}

void placeAlone(Char& hero) {
    // The order sets the priority: a bonus level overrides a checkpoint, and a checkpoint
    // overrides a spawn hook. A negative checkpoint index means that none has been reached.
    if (Char::inBonus) {
        placeAtChallengeStart(hero);
    } else if (Checkpoint::getcurrentCheckpoint() >= 0) {
        placeAtCheckpoint(hero);
    } else if (Char::hasSpawnHook()) {
        placeBySpawnHook(hero);
    } else {
        placeAtEnteredDoor(hero);
    }
}

void resetLevelForAnotherTry() {
    if (Main::DirIt == "World 1" && Main::LevelLoaded == "Level3") {
        Main::quickResetLevel = true;
    } else {
        aPlat::resetAllPlats(aPlat::Reset::Respawn);
        aGround::resetAllGrounds();
    }
    if (Char::inBonus || Main::LevelLoaded == "Lockd1") Main::quickResetObjects = true;
}

void respawnAlone(Char& hero) {
    hero.superHurt = false;
    hero.Status = "Hurt";
    hero.moveRL = 0;
    hero.FloatUp = 0;
    hero.superHurtReset();
    // Asked after superHurtReset, since both the range and popUpSpeed depend on where she was
    // placed. The speed set here replaces whatever the placement gave her.
    if (hero.inRange()) {
        hero.moveUD = -hero.popUpSpeed();
    } else {
        hero.moveUD = 0;
        hero.rampN = kTicksForCameraToArrive;
        hero.hideAll();
    }
}

void waitUnseen(Char& hero) {
    hero.Status = "Disabled";
    hero.hideAll();
}

}  // namespace

void Char::superHurtChar(double damage, bool bounceUp, double shake) {
    if (Main::LevelStatus == "Smash") {
        knockOutOfOwnDoor(*this);
    } else {
        takeFatalHurt(*this, damage, bounceUp, shake);
    }
    Status = "Disabled";  // ends the move that she is in the middle of
}

void Char::fallInPit() {
    superHurtChar(kPitDamage);
}

// Returns true only when the pit has been charged to her, so leaving a vase still returns false.
bool Char::checkPit() {
    // A room inside a box has no pits, and its way out is up.
    if (Main::gameMode == "vase") {
        // With a relativeStageY of 100 she must be rising and above -150 before she leaves.
        if (y < -(relativeStageY + kAboveRoomMargin) && moveUD < 0) {
            if (Sounds::musicPlaying == "Cave_Wah") Sounds::fadeOutMusic("Cave_Mystery", 0.2);
            Main::exitVase(this);
        }
        return false;
    }
    if (onRail < 0 || !Main::checkPitY(y, onRail, ratio)) return false;
    fallInPit();
    return true;
}

void Char::waitToRespawn() {
    sitOut();
    if (Main::pauseStatus == "finishRace") {
        waitUnseen(*this);
        superHurt = false;
        return;
    }
    // In a race she may only come back beside the leader.
    const bool racing = useNodes && ActiveCharArray.size() > 1;
    const int partner = racing ? findWinner() : findGroundedPartner();
    // The index is tested first because it can be -1. A partner who is not on the ground does not
    // count, so a racer then waits unseen.
    if (partner >= 0 && ActiveCharArray[partner]->onGround) {
        superHurtReset(partner);
    } else if (racing || hasPartnerWithHealthAbove(0)) {
        waitUnseen(*this);
    } else {
        respawnAlone(*this);
    }
}

double Char::popUpSpeed() const {
    // Outside a race a Jumper above 10 is used as it is: 12 gives 12, but 8 falls back to 20.
    if (Main::LevelStatus == "Race") return 10;
    return Jumper > 10 ? Jumper : 20;
}

void Char::superHurtReset(int partner) {
    // With onRail at -1, the changeRails call in each placement sees a new rail and restacks her,
    // even when she returns to the one she left.
    onRail = toOnRail = -1;
    aPlat::aPlatOnClear(this);
    aWall::aWallOnClear(this);
    if (hasIndex(ActiveCharArray, partner)) {
        placeBesidePartner(*this, *ActiveCharArray[partner]);
    } else {
        resetLevelForAnotherTry();
        placeAlone(*this);
    }
    rejoin();
    if (health == 0) Still = true;
    forgetCarriedSpeeds();
    // Has to follow the placement, because it records the current x and y as her last position.
    settleAtNewPlace();
    resetCamera();
    Main::lockShiftBack();
    removeMask();
}

void Char::respawnChar(int partner) {
    if (Main::LevelStatus == "Smash" || !hasIndex(ActiveCharArray, partner)) {
        charOutDoor(ID);
        return;
    }
    const Char* guide = ActiveCharArray[partner];
    resetChar();
    gotoBuffer = "Jump";
    coreSwitchAnim();
    // Forces changeRails to do its full work even if the guide is on the same rail.
    onRail = -1;
    changeRails(guide->onRail);
    moveTo(guide->x, guide->y);
    face(guide->scaleX);
    if (puppet) {
        x += 50 * scaleX;
        resetPuppetRecord();
    } else {
        // Spreads players out by ID: facing right, ID 1 is offset 60 to the left and ID 2 by 120.
        JustMove(-60 * ID * scaleX, -200);
    }
    settleAtNewPlace();
    resetCamera();
}

int Char::findWinner() {
    const auto standing = [](const Char* player) {
        // Pairs compare the node first and then the negated distance to the next one. At node 4, a
        // distance of 50 beats 80, and a player at node 5 beats both.
        return std::pair(player->myNode, -progressNode::findNextDist(player->x, player->y, player->myNode + 1));
    };
    // Looking for the winner also takes cameraMaster from every active player, so this is more
    // than a query.
    for (Char* player : ActiveCharArray) player->cameraMaster = false;
    if (ActiveCharArray.empty()) return -1;
    // The empty list has returned above, so there is an element to dereference. On a tie the
    // player listed first wins.
    return indexOf(ActiveCharArray, *std::ranges::max_element(ActiveCharArray, {}, standing));
}

}  // namespace inkstride
