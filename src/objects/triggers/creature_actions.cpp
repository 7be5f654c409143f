/*
 * Holds the trigger boxes that release creatures and the count that ties creatures back to their
 * box. baddieCount is the number of free places: a release takes one and countCreatureBackIn()
 * returns one. A roomSpawner also has a fixed total to release, and when that is used up and its
 * places are free again, the room is cleared, its paired gate breaks and the earlier music
 * returns.
 */
#include <algorithm>

#include "audio/sounds.h"
#include "enemies/factory.h"
#include "objects/gate.h"
#include "objects/triggers/trigger_action.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kContactsBeforeFirstBlob = 30;

// A "roomSpawner" locks the camera on its room and rains a wave of blobs into it. Its propX is both how many may be
// alive at once and the contacts between two.
void setUpRoomSpawner(WarpBox& box) {
    box.baddieN = kContactsBeforeFirstBlob;
    box.ratioX = halfWidthOf(box) / Main::relativeStageX;
    box.ratioY = halfHeightOf(box) / Main::relativeStageY;
    // baddieCount starts as the free places, baddieTotal as the blobs still to come.
    box.baddieCount = toInt(box.propX);
    box.baddieTotal = toInt(box.propY);
    // propZ arrives as the gate's number and must be saved before the next line reuses it for the
    // camera depth.
    box.pairGate = box.propZ;
    box.propZ = toInt(depthToFit(std::max(box.ratioX, box.ratioY)) - Main::zOffset);
}

bool isCleared(const WarpBox& box) {
    // With propX 3 and a total of 5, three releases leave 0 places and 2 to come. The room is
    // cleared only when those 2 are out and the places are back at 3.
    return box.baddieCount == box.propX && box.baddieTotal == 0;
}

void releaseRoomBlob(WarpBox& box) {
    box.baddieN = toInt(box.propX);
    --box.baddieCount;
    --box.baddieTotal;
    const int side = randomUnit() < 0.5 ? -1 : 1;
    const double x = box.x + side * box.isWide * randomUnit();
    // An unset propB is NaN and would spoil the size; it counts as 0, giving 0.5. A propB of 1
    // gives 0.5 to 1.3.
    const double spread = std::isnan(box.propB) ? 0 : box.propB;
    const double size = 0.5 + randomUnit() * 0.8 * spread;
    spawnEnemy({{"ItIs", "Baddie1"},
                {"x", x},
                {"y", box.y - box.isTall - 50},
                {"rotation", 0},
                {"scaleX", -side},
                {"scaleY", size},
                {"onRail", 0},
                {"hatN", 0},
                {"moveRL", 0},
                {"moveUD", 1},
                {"autopilot", true},
                {"originX", box.x},
                {"tether", 400}},
               &box);
}

void roomSpawner(WarpBox& box, const Contact& at, Char& hero) {
    if (box.fireOnce() && box.stringVar != "nothing") {
        // The current track is noted before the fade, for countCreatureBackIn() to restore.
        box.oldMusic = Sounds::musicPlaying;
        Sounds::fadeOutMusic(box.stringVar, 0.03, "crossSync", 1);
    }
    // The wait between blobs runs only while a place is free, so a full room holds it still.
    if (box.baddieCount > 0) {
        if (box.baddieN > 0) {
            --box.baddieN;
        } else if (box.baddieTotal > 0) {
            releaseRoomBlob(box);
        }
    }
    // A cleared room stops renewing the camera lock and the bounds, which lets the player move on.
    if (isCleared(box)) return;

    const bool takesLock = Main::lockShiftRatio == 0;
    aimLockAt(box, {box.x, box.y}, at, hero, takesLock ? 1 : 0.02, takesLock ? 1 : 0.05);
    Main::startShiftBounds(toInt(at.x - box.x), 0, box.boundsShiftX, box.boundsShiftY);
}

// A "dropBaddie" box drops creatures in from above the view: spiders for a propX of 0, blobs for 1.
void setUpDropBaddie(WarpBox& box) {
    box.baddieCount = toInt(box.propY);
    box.baddieN = box.propZ;
}

void dropCreature(WarpBox& box) {
    constexpr double kClearOfSides = 500;
    constexpr double kScatter = 450;
    // The scatter of 450 is less than the 500 kept from the sides, so drops land inside a wide
    // enough box. With the box at 0, isWide 2000 and the camera at 1900, the middle is 1500 and x
    // falls between 1050 and 1950. If isWide is under 500 the limits cross and the outer min
    // decides.
    const double middle =
        std::min(std::max(Main::cameraX, box.x - box.isWide + kClearOfSides), box.x + box.isWide - kClearOfSides);
    const double x = middle + (randomUnit() * 2 - 1) * kScatter;
    const double y = Main::cameraY - Main::stageY - 50;

    if (box.propX == 0) {
        spawnEnemy({{"ItIs", "Spider"},
                    {"x", x},
                    {"y", y},
                    {"rotation", 0},
                    {"scaleX", 1},
                    {"onRail", 0},
                    {"hatN", 0},
                    {"moveRL", 0},
                    {"moveUD", 15}},
                   &box);
    } else if (box.propX == 1) {
        const double size = 0.3 + randomUnit() * 0.5;
        spawnEnemy({{"ItIs", "Baddie1"},
                    {"x", x},
                    {"y", y},
                    {"rotation", 0},
                    {"scaleX", 1},
                    {"scaleY", size},
                    {"onRail", 0},
                    {"hatN", 0},
                    {"moveRL", 0},
                    {"moveUD", 20},
                    {"autopilot", true},
                    {"lifetimeN", 60},
                    {"temporary", true}},
                   &box);
    }
}

void dropBaddie(WarpBox& box, const Contact&, Char&) {
    if (box.baddieCount <= 0) return;
    // The screen shakes on every contact while places remain, also during the wait between drops.
    Main::shakeScreen(1, randomUnit() * 3.14);
    if (box.baddieN > 0) {
        --box.baddieN;
        return;
    }
    // With propZ 10, ten contacts count down and the eleventh drops.
    box.baddieN = box.propZ;
    --box.baddieCount;
    dropCreature(box);
}

constexpr TriggerAction kActions[] = {
    {"roomSpawner", setUpRoomSpawner, roomSpawner},
    {"dropBaddie", setUpDropBaddie, dropBaddie},
};

}  // namespace

void countCreatureBackIn(WarpBox& box) {
    // The place is returned before the test, as the last creature is the one that completes the
    // count.
    ++box.baddieCount;
    aWall* gate = pairedGate(box.pairGate, box.baddieGate);
    if (!gate || !isCleared(box)) return;
    if (box.oldMusic != "nothing") Sounds::fadeOutMusic(box.oldMusic, 0.015, "crossFade", 1);
    // Resetting the name keeps the old track from being faded in a second time.
    box.oldMusic = "nothing";
    gate->inkGateBreak();
}

std::span<const TriggerAction> creatureActions() {
    return kActions;
}

}  // namespace inkstride
