// Clinging to a wall and jumping off it.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

constexpr double kLateWallJumpTicks = 6;
constexpr double kPushOffSpeed = 16;
constexpr double kImpactReturned = 0.9;  // of the speed she hit the wall with
constexpr int kClingFrame = 20;

// Without this she is at the top of the wall, where the ledge takes over.
bool wallReachesAboveHead(const Char& hero) {
    const double height = hero.y - 35;
    return hero.wallsHitTest(hero.x + hero.isWide + 5, height) || hero.wallsHitTest(hero.x - hero.isTall - 5, height);
}

// A push above 0.5 towards the wall holds on. With the stick near the middle she holds on only
// after a wall jump, while `onWallN` is above zero. On a right wall (side 1), wantRL 1 holds, 0
// needs that grace and -1 lets go.
bool holdsOn(const Char& hero, int side) {
    const double push = side * hero.wantRL;
    return push > 0.5 || (push >= -0.5 && hero.wallJumped && hero.onWallN > 0);
}

void letGoOfWall(Char& hero) {
    hero.wallHanging = hero.wallJumped = false;
    Clip& pose = hero.pose();
    if (pose.currentFrame() < kClingFrame) {
        pose.gotoLabel("wallFrontFall");
    } else if (pose.currentFrameLabel() == "end") {
        hero.showJumpPose("dropJump", 10);
    } else {
        pose.nextFrame();
    }
}

void pushOffSideways(Char& hero, int side) {
    const double carried = hero.wallRL + hero.platRL;
    hero.moveRL = -side * kPushOffSpeed + 0.6 * hero.moveRL;
    if (carried * hero.scaleX < 0) hero.moveRL += 0.5 * carried;
    // A hard impact outweighs the fixed push. With no speed of her own she leaves a right wall at
    // -16; had she hit it at 20, 0.9 * 20 = 18 is more, so she leaves at -18.
    if (std::abs(hero.moveRL) < kImpactReturned * std::abs(hero.landSpeed)) {
        hero.moveRL = -kImpactReturned * hero.landSpeed;
    }
    hero.landSpeed = 0;
}

void pushOffUpwards(Char& hero) {
    const double kept = 0.25 * (hero.moveUD + hero.platUD + hero.wallUD);
    if (hero.DownIsDown()) {
        hero.moveUD = kept;
        hero.FloatUp = 0;
        hero.pose().gotoFrame(6);
    } else if (kept - kJumpSpeed < hero.moveUD) {
        hero.moveUD = kept - kJumpSpeed;
        hero.FloatUp = kJumpFloatTicks;
    }
}

void jumpOffWall(Char& hero, int side) {
    // Marks this press as used; checkWallJump clears it once the button is up, so holding it gives
    // one jump.
    hero.SisDown = true;
    hero.rotter = 0;
    hero.predictGround();
    if (hero.head->currentFrame() > 20) hero.setHair(kHairTurning);
    hero.showJumpPose("wallJump");
    // Both pushes read the wall and platform speeds, so they come before forgetCarriedSpeeds.
    pushOffSideways(hero, side);
    pushOffUpwards(hero);

    hero.face(-side);
    hero.Still = hero.TempStill = true;  // so that she cannot steer straight back and climb a single wall
    hero.canQuickDrop = hero.wallHanging = false;
    hero.wallJumped = true;
    hero.onWallN = kWallGripTicks;
    hero.forgetCarriedSpeeds();
    hero.resetPencil();
    Sounds::playSound("Jump", hero.x, 0.6, hero.onRail);
    if (hero.aPlatOn) {
        hero.aPlatOn->springY -= 30;
        aPlat::aPlatOnClear(&hero);
    }
    if (hero.aWallOn) aWall::aWallOnClear(&hero);
    hero.Vanity();
}

}  // namespace

bool Char::checkLateWallJump() const {
    if (Status == "PencilAir" || canLateJump > 0) return false;
    return onWallPlat != 0 || (onWall != 0 && wallReachesAboveHead(*this));
}

bool Char::canWallHang() {
    if (Status == "PencilAir") return false;
    if (onWallPlat != 0) return platWall && holdsOn(*this, onWallPlat);
    return onWall != 0 && !almostPlat && wallReachesAboveHead(*this) && holdsOn(*this, onWall);
}

void Char::startWallHang() {
    Sounds::playSound("Land", x, std::abs(landSpeed) * 0.05, onRail);
    if (onWall == 0) onWall = onWallPlat;
    // Needs `fliprot` before it is zeroed below.
    if (std::abs(rotation) > 45) rotation = -90 * sign(fliprot);
    moveUD -= 0.5 * platUD;
    if (moveUD > 0) moveUD = onWallPlat != 0 ? 0 : moveUD * 0.5;

    wallHanging = true;
    Still = FloatLock = FloatStill = TempStill = canAutoLook = false;
    rotter = fliprot = 0;
    face(onWall);
    resetPencil();
    showJumpPose("wallOn");
    placeHead(pose());
    Vanity();
}

void Char::stepWallHang() {
    moveSound = -1;
    stopMoveSound();
    // Any steering ends the grace in holdsOn, so this comes before canWallHang: from now on she
    // must press towards the wall to stay.
    if (wantRL != 0 || wantUD != 0) wallJumped = false;
    if (canWallHang()) {
        const int frame = pose().currentFrame();
        // Moves the clip towards frame 20 by at most one frame forward or two back: 15 gives 16,
        // 25 gives 23, and 20 stays.
        pose().gotoFrame(std::clamp(kClingFrame, frame - 2, frame + 1));
    } else {
        letGoOfWall(*this);
    }
    if (std::abs(landSpeed) > 1) slowBy(landSpeed, 1);
    wallRot = 0;
    tiltChar();
}

void Char::checkWallJump() {
    if (checkLateWallJump()) {
        wasOnWall = onWall + onWallPlat;
        canLateWallJump = kLateWallJumpTicks;
    }
    const int sides = onWall + onWallPlat + wasOnWall;
    // After jumping off a right wall she faces left, so 1 * -1 is negative and the remembered wall
    // gives no second jump during that pose.
    const bool justLeftIt = charClip->currentFrameLabel() == "wallJump" && sides * scaleX <= 0;
    if (sides == 0 || canLateJump > 0 || justLeftIt) return;

    if (!JumpIsDown() && !(isTouchScreen && DownIsDown())) {
        SisDown = false;
    } else if (!SisDown && !suppressJump) {
        // The wall touched now wins over the remembered one. `sign` is needed because `wasOnWall`
        // is a sum of two sides and can be 2.
        const int touched = onWall != 0 ? onWall : onWallPlat;
        jumpOffWall(*this, touched != 0 ? touched : sign(wasOnWall));
    }
}

}  // namespace inkstride
