/*
 * Runs a door as a strip of numbered pictures, where the picture shown is also the door's state.
 * DoorReset sets up a new or reused door and picks its look from the player's progress and the
 * kind of level. After that openDoor starts the strip, interactsEnterFrame moves it on a picture
 * at a time, and hitChar answers a hero who touches the door. Entering is just requested here: the
 * destination goes into the hero's own fields. Doors on the play rails also stand in a table by
 * number, which they share with other doorways.
 */
#include "objects/door_gpu.h"

#include <fmt/core.h>
#include <algorithm>

#include "audio/sounds.h"
#include "gpu/backgrounds.h"
#include "levels/placement.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kIdlePicture = 1;
constexpr int kCreakPicture = 4;
constexpr int kSlamPicture = 38;
constexpr int kShutAgainPicture = 42;
constexpr int kFirstVanishingPicture = 44;
constexpr int kVanishedPicture = 120;
constexpr int kLockedPicture = 123;
constexpr int kFinishPicture = 124;
constexpr int kBonusPicture = 125;
constexpr int kWonBonusPicture = 126;  // the next one is for a mirrored door

constexpr int kHighestDoorNumber = 999;
constexpr double kThresholdReach = 20;  // how far the feet may be from the door's base
constexpr int kSquigglesToFinish = 86;  // in the "Collect" mode
constexpr double kFinishZoom = 80;
constexpr std::uint32_t kDarkRoomTint = 0x00141E;

// The digit after the family, as in "Level3"; NaN for a name without one.
double worldNumberOf(std::string_view level) {
    const bool hasDigit = level.size() > 5 && level[5] >= '0' && level[5] <= '9';
    return hasDigit ? level[5] - '0' : kNaN;
}

bool wantsToEnter(const Char& hero) {
    if (hero.UpIsDown()) return true;
    // Holding down would otherwise ask for as long as the crouch lasts; frame 2 limits it to the
    // start.
    const bool hasJustCrouched =
        (hero.Status == "Duck" || hero.Status == "DownSlide") && hero.charClip->currentFrame() == 2;
    return Main::localSettings.oneHanded && hero.DownIsDown() && hasJustCrouched;
}

}  // namespace

void Doorway::enterDoorTable() {
    // A placement without an ID gets -1 and stays out of the table.
    if (ID < 0) return;
    if (ID > kHighestDoorNumber) {
        logError("{}: the door number {} is above {}", Main::LoadIt, ID, kHighestDoorNumber);
        return;
    }
    // The gap is filled with nulls: door 7 in a table of 3 grows it to 8 and leaves 3 to 6 empty.
    // A later doorway with the same number replaces the earlier one.
    if (!hasIndex(DoorGpu::DoorArray, ID)) DoorGpu::DoorArray.resize(ID + 1);
    DoorGpu::DoorArray[ID] = this;
}

void Doorway::takePlace(const Placement& placement) {
    x = placement.x();
    y = placement.y();
    ID = placement.integer("ID", -1);
    // A reused door may come back from the pool partly faded.
    alpha = 1;
    disabled = placement.flag("disabled");
}

DoorGpu::DoorGpu(std::string_view kind) : Doorway(kind) {
    isWide = 35;
    isTall = 200;
}

Doorway* DoorGpu::doorAt(int number) {
    return hasIndex(DoorArray, number) ? DoorArray[number].get() : nullptr;
}

int DoorGpu::findLevelDoor(std::string_view level) {
    for (int number = 0; number < countOf(DoorArray); ++number) {
        if (DoorArray[number] && DoorArray[number]->warpLevel == level) return number;
    }
    // 0 also stands for no match, so the caller cannot tell that from door 0.
    return 0;
}

void DoorGpu::DoorReset(Placement& placement) {
    takePlace(placement);
    warpLevel = placement.text("warpLevel", "nothing");
    warpDoor = placement.integer("warpDoor");
    delay = placement.integer("delay", -1);
    jumper = placement.integer("jumper");
    vanish = placement.flag("vanish");
    quickDrop = placement.flag("quickDrop");
    tumble = placement.flag("tumble");
    startDisabled = placement.flag("startDisabled");
    finishDoor = false;
    // A reused door still holds the heroes of its last race, who would count as finished in this
    // one.
    charsFinished.clear();
    // Rails from backgroundsN up are rooms inside boxes. Their doors stay out of the table, so
    // their numbers cannot displace those of the play rails.
    if (onRail < Main::backgroundsN) enterDoorTable();

    // This overrules the placement's own flag and lasts until openDoor.
    if (vanish) disabled = true;
    showFrame(vanish ? kHiddenPicture : ordinaryPicture());
    if (Main::LevelStatus != "Normal" && Main::LevelStatus != "Smash") {
        chooseChallengeLook();
    } else if (!vanish) {
        chooseStoryLook();
    }
    tint = Main::LoadIt == "Lockd3" ? kDarkRoomTint : gpu::kNoTint;
}

void DoorGpu::chooseStoryLook() {
    if (isLocked()) {
        disabled = true;
        showFrame(kLockedPicture);
    } else if (Main::LoadIt == "Menus3" && warpLevel.starts_with("Level")) {
        showBestTime();
    } else if (warpLevel == "startorcontinue") {
        // Progress 0 leads to Level1, and 9 would lead to Level6.
        warpLevel = fmt::format("Level{}", std::clamp(Main::localSettings.W1RContProg, 1, 6));
    }
}

void DoorGpu::chooseChallengeLook() {
    if (ID == 0) {
        quickDrop = true;
    } else if (warpLevel == "finish" || warpLevel.starts_with("Trans") || warpLevel == "Level6") {
        finishDoor = true;
        showFrame(kFinishPicture);
    }
}

// "Menus1" leads to the levels reached so far, and "Menus3" to races through the levels already beaten.
bool DoorGpu::isLocked() const {
    // With 3 reached, Menus1 opens Level1 to Level3, and Menus3 opens Level1 and Level2.
    const int reached = Main::localSettings.W1RProgress;
    if (warpLevel == "Menus1") return reached == 0;
    if (warpLevel == "Menus3") return reached < 2;
    if (!warpLevel.starts_with("Level")) return false;
    // A name without a digit gives NaN, which fails both comparisons and leaves the door unlocked.
    const double world = worldNumberOf(warpLevel);
    return (Main::LoadIt == "Menus1" && world > reached) || (Main::LoadIt == "Menus3" && world >= reached);
}

bool DoorGpu::isIdle() const {
    return currentFrame() == kIdlePicture || currentFrame() >= kBonusPicture;
}

int DoorGpu::ordinaryPicture() const {
    return Main::DirIt != "World 1" && warpLevel == "bonus" ? bonusPicture() : kIdlePicture;
}

int DoorGpu::bonusPicture() const {
    // What follows the five-letter family names the reward, so "Level3" asks for "Bonus3".
    const std::string suffix = Main::LoadIt.size() > 5 ? Main::LoadIt.substr(5) : "";
    if (!Main::hasReward("Bonus" + suffix)) return kBonusPicture;
    return scaleX > 0 ? kWonBonusPicture : kWonBonusPicture + 1;
}

// The sign is a clip on the rail's vector layer, so that it reads the same on a mirrored door.
void DoorGpu::showBestTime() {
    myText = library().create("DoorText");
    myText->moveTo(x, y);
    myText->setScale(std::abs(scaleY));
    const double best = Main::localScores.best(warpLevel + "_Time");
    if (best > 0) myText->part("Text").setText(Main::formatSeconds(best));
    Backgrounds::addTo(onRail, myText);
}

// leavePlay calls this on the way to the pool. The sign is a separate clip, so it would stay on
// its layer if it were not removed here.
void DoorGpu::cleanUp() {
    if (myText) myText->removeFromParent();
    myText = nullptr;
}

void DoorGpu::openDoor() {
    showFrame(kOpeningPicture);
    disabled = false;
    // A vanishing door was kept out of the mesh while hidden. For a door that is already drawn
    // this changes nothing.
    returnToMesh();
}

bool DoorGpu::interactsEnterFrame() {
    if (disabled || currentFrame() == kIdlePicture) return false;
    // The count stays at 0 once it is used up, so later openings start at once.
    if (delay > 0) {
        --delay;
    } else {
        animate();
    }
    return false;
}

void DoorGpu::animate() {
    const int picture = currentFrame();
    // Both sounds play once in a pass, since the picture moves on within the same call.
    if (picture == kCreakPicture) Sounds::playSound("DoorOpen", x, 1, onRail);
    if (picture == kSlamPicture) Sounds::playSound("DoorClose", x, 1, onRail);

    if (picture == kVanishedPicture) {
        disabled = true;
        alpha -= 0.02;
    } else if (picture == kShutAgainPicture && vanish) {
        // A vanishing door jumps from 42 to 44 and runs on to 120, where an ordinary one goes back
        // to its resting picture.
        showFrame(kFirstVanishingPicture);
    } else if (picture == kShutAgainPicture) {
        showFrame(warpLevel == "bonus" ? bonusPicture() : kIdlePicture);
    } else if (picture < kHiddenPicture) {
        showFrame(picture + 1);
    }
}

bool DoorGpu::hitChar(const Contact& contact, Char& hero) {
    if (disabled) return false;
    // A finish door counts at any height, but an ordinary one wants the feet near its base.
    // contact.y is the hero's centre, so her half height is added: 450 and 40 put the feet at 490,
    // within reach of a base at 500.
    if (finishDoor) {
        finish(hero);
    } else if (isIdle() && hero.Status != "DoorIn" && std::abs(contact.y + hero.isTall - y) <= kThresholdReach) {
        offerEntry(hero);
    }
    return false;
}

void DoorGpu::offerEntry(Char& hero) {
    Main::showDoorIcon = true;
    hero.startDoorIcon(x, y, onRail);
    // The icon shows even to a hero in mid-air, but the request itself needs ground under her or a
    // rotItems above 0.
    if (!wantsToEnter(hero) || !(hero.onGround || hero.rotItems > 0)) return;
    hero.warpDoor = this;
    hero.gotoBuffer = "DoorIn";
    hero.LoadIt = warpLevel;
    hero.DoorIt = warpDoor;
}

void DoorGpu::finish(Char& hero) {
    if (contains(charsFinished, &hero)) return;
    // Leaving before the hero is listed lets her come back later with more squiggles.
    if (Main::LevelStatus == "Collect" && Char::Squiggles < kSquigglesToFinish) return;
    charsFinished.emplace_back(&hero);

    // With three players, the first ends the race and draws the camera, the second just gets the
    // sound, and the third turns the camera back to the first and disables the door. A lone player
    // is handled as the first.
    if (charsFinished.size() == 1) {
        Main::setScrollAfterRace(&hero, kFinishZoom);
        Main::stageRoot->finishRace();
        Sounds::playSoundSimple("success");
    } else if (charsFinished.size() < Char::ActiveCharArray.size()) {
        Sounds::playSoundSimple("success");
    } else {
        Main::setScrollAfterRace(charsFinished.front(), kFinishZoom);
        disabled = true;
    }
}

}  // namespace inkstride
