// The zip: a dash that homes on the enemy ahead and can chain on to the next. "Zip" and "ZipAir" share their steps.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "player/char.h"

namespace inkstride {
namespace {

// By tick of the zip (smokeB). The sweep that moves her makes several moves a tick, so each gets a share.
constexpr double kZipSpeeds[] = {5, 10, 30, 60, 80, 50, 20, 20};
constexpr double kMovesPerSpeed = 5;
constexpr int kLastZipStep = 7;
constexpr int kLatestHomingStep = 5;
constexpr double kHomingSpeed = 80;
constexpr int kHomingRange = 400;
constexpr int kHomingFrame = 4;

constexpr double kZipCost = 35;
constexpr double kExitSpeed = 18;
constexpr double kExitSpeedAfterAirHit = 22;
constexpr int kSafeTicksAfter = 30;

// Facing right at speed 80, `attackRL` is 80 and each of the five moves gets 16. The rotation
// splits that share, at 30 degrees into about 13.9 along and 8 down.
void setZipSpeed(Char& hero, double speed) {
    hero.attackRL = speed * hero.facing;
    hero.fakeRL = hero.attackRL / kMovesPerSpeed;
    hero.moveRL = std::cos(hero.rotation.radians()) * hero.fakeRL;
    hero.moveUD = std::sin(hero.rotation.radians()) * hero.fakeRL;
}

void lockOn(Char& hero, bool airborne) {
    const auto target = Baddies::findClosest(hero.x, hero.y, hero.facing, hero.onRail, hero.isTall, kHomingRange);
    // Without a target her own x is stored, which targetIsAhead reads as nothing ahead.
    hero.zipToX = toInt(target.found() ? target.x : hero.x);
    if (target.found() && airborne) hero.y += target.dy;
}

bool isSpent(const Char& hero) {
    // `pencilRL` is her whole speed from before the zip, hence the division. Entering at 30 sets
    // the bar at 6 a move, so after a hit the table's 20, which is 4 a move, ends the zip.
    const bool slowerThanBefore = std::abs(hero.fakeRL) < std::abs(hero.pencilRL) / kMovesPerSpeed;
    return hero.smokeB >= kLastZipStep || hero.onWall + hero.onWallPlat != 0 ||
           (hero.justAttackHit && slowerThanBefore);
}

bool targetIsAhead(const Char& hero) {
    const double distance = (hero.zipToX - hero.x) * hero.facing;
    return distance > 0 && distance < kHomingRange;
}

void endInTheAir(Char& hero) {
    // Reads the hit flag, so endZip clears it only after this call. The speed set here replaces
    // the one endZip has just given her.
    if (hero.justAttackHit) {
        hero.fakeRL = hero.moveRL = kExitSpeedAfterAirHit * hero.facing;
        hero.FloatUp = hero.initialFloat = 2;
        hero.FloatLock = true;
    }
    hero.canZip = false;
    hero.canQuickDrop = false;
    hero.fallAsJump("runJump", 5);
    hero.placePencil(hero.pose());
}

void endZip(Char& hero) {
    hero.downTime = kSafeTicksAfter;
    hero.fakeRL = hero.moveRL = kExitSpeed * hero.facing;
    if (hero.Status == "ZipAir") {
        endInTheAir(hero);
    } else {
        hero.runtoslide = true;
        hero.gotoBuffer = "Slide";
        hero.canZip = true;
    }
    hero.moveUD = 0;
    hero.attackRL = 0;
    hero.justAttackHit = false;
}

void homeIn(Char& hero) {
    lockOn(hero, hero.Status == "ZipAir");
    hero.charClip->gotoFrame(kHomingFrame);
    // Held at 5, the next tick reaches 6 at most, short of the last step, so the zip cannot run
    // out of steps while a target stays ahead.
    hero.smokeB = std::min(hero.smokeB, kLatestHomingStep);
    setZipSpeed(hero, kHomingSpeed);
    hero.justAttackQuick = false;
}

}  // namespace

void Char::ZipSetupFrame() {
    if (attackRL * scaleX < 0) {
        turnAround();
        attackRL = 0;
    } else if (wantRL * scaleX < 0) {
        turnAround();
    }
    readyPen();
    rotation = wallRot;
    justAttackHit = false;
    justAttackQuick = false;
    canZip = false;

    // Saved before the division: entering at 20 keeps 20 here and leaves 4 a move. `facing` is
    // taken after any turn, and lockOn searches along it, so that call stays last.
    pencilRL = toInt(moveRL);
    moveRL /= kMovesPerSpeed;
    moveUD = 0;
    facing = sign(scaleX);
    updateInk(-kZipCost);
    smokeB = 0;
    Sounds::playSound("HeavySwosh", x, 1, onRail);
    lockOn(*this, gotoBuffer == "ZipAir");
}

void Char::ZipEnterFrame() {
    charClip->nextFrame();
    smokeB = std::clamp(smokeB + 1, 0, kLastZipStep);
    placeHeadAndPencil(*charClip);
    setZipSpeed(*this, kZipSpeeds[smokeB]);

    // The order matters: a jump after a hit beats the end of the zip, and a wall or the last step
    // beats homing on.
    if (justAttackHit && JumpIsDown()) {
        jumpFromZip(false);
    } else if (isSpent(*this)) {
        endZip(*this);
    } else if (justAttackQuick || targetIsAhead(*this)) {
        homeIn(*this);
    }
}

void Char::jumpFromZip(bool offEnemy) {
    attackRL = 0;
    wallRot = 0;
    fakeRL = moveRL = 4 * wantRL + 6 * scaleX;
    canQuickDrop = false;
    downTime = kSafeTicksAfter;
    canZip = true;

    if (!offEnemy) {
        FloatUp = 6;
        FloatLock = true;
        Jumper = 20;
        gotoBuffer = "Jump";
    } else if (wantRL != 0) {
        FloatUp = 0;
        Jumper = 30;
        gotoBuffer = "Jump";
    } else {
        justJump();
        FloatUp = 0;
        // Comes after justJump so that this speed stands.
        moveUD = -30;
    }
}

}  // namespace inkstride
