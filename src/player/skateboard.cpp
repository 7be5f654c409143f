// The skateboard has no exit of its own: only damage, a door, a trigger box or a prize taken on it ends the ride.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

// The clip's frames: a scale of crouches, then a few that play through on the ground, then the air poses.
constexpr int kRidingFrame = 4;
constexpr int kRestingFrame = 17;
constexpr int kFirstPlayedFrame = 25;
constexpr int kLastGroundFrame = 29;
constexpr int kRidingHair = 122;

constexpr int kBoardHalfWidth = 30;
constexpr double kPushSpeed = 20;
constexpr double kOllieSpeed = 16;
constexpr int kFloatTicks = 6;

void ollie(Char& hero) {
    hero.charClip->gotoLabel("ollie");
    hero.SisDown = true;
    hero.moveRL += kOllieSpeed * std::sin(hero.wallAngle);
    hero.moveUD -= kOllieSpeed * std::cos(hero.wallAngle);
    hero.fromLedge = false;
    hero.FloatUp = kFloatTicks;
    hero.FloatLock = false;
    Sounds::playSound("Jump", hero.x, 0.6, hero.onRail);
}

void showGroundPose(Char& hero) {
    Clip& clip = *hero.charClip;
    if (clip.currentFrame() > kLastGroundFrame) {
        clip.gotoFrame(kRidingFrame);
        hero.setHair(kRidingHair);
    } else if (clip.currentFrame() < kFirstPlayedFrame) {
        const int crouch = kRestingFrame - toInt(roundHalfUp(std::abs(hero.fakeRL) * 0.5));
        clip.gotoFrame(std::clamp(crouch, clip.currentFrame() - 2, clip.currentFrame() + 2));
    } else {
        clip.nextFrame();
    }
}

void rollOnGround(Char& hero) {
    if (!hero.JumpIsDown()) hero.SisDown = false;
    if (hero.JumpIsDown() && !hero.SisDown) {
        ollie(hero);
    } else {
        showGroundPose(hero);
        hero.moveUD += hero.moveUD > 0 ? 2 : 1;  // keeps the board pressed to the ground
        if (hero.FloatUp == 0) hero.fromLedge = true;
    }
    hero.rotter = collision::rotCompare(hero.wallRot, hero.rotation) / 2;
}

void showAirPose(Clip& clip) {
    if (clip.currentFrame() < kFirstPlayedFrame) {
        clip.gotoLabel("rollOff");
        return;
    }
    clip.nextFrame();
    if (clip.currentFrameLabel() == "1" || clip.currentFrameLabel() == "2") clip.gotoLabel("loop");
}

void fly(Char& hero) {
    if (hero.fromLedge && hero.moveUD < 0) {
        hero.FloatUp = kFloatTicks;
        hero.FloatLock = true;
        hero.fromLedge = false;
    }
    showAirPose(*hero.charClip);
    if (hero.FloatUp > 0) {
        hero.FloatUp = hero.JumpIsDown() || hero.FloatLock ? hero.FloatUp - 1 : 0;
    } else {
        hero.moveUD += kGravity;
    }
    hero.fakeRL = hero.moveRL;
    hero.fakeUD = hero.moveUD;
    hero.rotter = collision::rotCompare(hero.wallRot, hero.rotation) / 10;
}

}  // namespace

void Char::SkateboardSetupFrame() {
    setIsTall(kStandingHalfHeight);
    setHair(kRidingHair);
    face(1);
    placeHead(*charClip);
    charClip->gotoFrame(kRidingFrame);
    isWide = kBoardHalfWidth;
    fromLedge = true;
    rotter = 0;
    resetPencil();
}

void Char::SkateboardEnterFrame() {
    if (wantRL != 0 && (std::abs(moveRL) < maxRL || moveRL * wantRL < 0)) {
        moveRL += (wantRL * kPushSpeed - moveRL) * 0.025;
    }
    if (onGround || almostGround || almostPlat) {
        rollOnGround(*this);
        // What an object offers her for when she next stands (a prize's cheer) she takes once the board is down,
        // since the ride itself never stands her still.
        if (crossStatus != "nothing") gotoBuffer = crossStatus;
    } else {
        fly(*this);
    }
    placeHead(*charClip);
}

}  // namespace inkstride
