// Catching a ledge on the way past, and hanging from it.
#include "audio/sounds.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

constexpr int kArmReach = 20;     // beyond her side
constexpr int kHandsHeight = 35;  // above her centre
constexpr int kWristsHeight = 30;

// The side on which her hands would be in a wall if her centre were at that height, or 0.
int wallAtHands(const Char& hero, double centreY) {
    for (const int side : {1, -1}) {
        if (hero.wallsHitTest(hero.x + side * (hero.isWide + kArmReach), centreY - kHandsHeight)) return side;
    }
    return 0;
}

// Puts her hands on the edge. She stays where she was when the wall is too thin to hang against.
bool snapToEdge(Char& hero, int side) {
    double hangY = hero.y;
    while (wallAtHands(hero, hangY) != 0) --hangY;
    for (int moved = 0; moved <= kArmReach; ++moved) {
        const double hangX = hero.x + side * moved;
        if (hero.wallsHitTest(hangX + side * (hero.isWide + 1), hangY - kWristsHeight)) {
            hero.moveTo(hangX, hangY);
            return true;
        }
    }
    return false;
}

void letGo(Char& hero) {
    hero.Jumper = 0;
    hero.gotoBuffer = "Jump";
}

}  // namespace

void Char::checkLedgeHang() {
    if (Status != "Jump" || moveUD <= 0 || DownIsDown() || health <= 0) return;
    const int side = wallAtHands(*this, y);
    if (side == 0 || wallAtHands(*this, lastY) != 0 || side * wantRL < 0) return;
    if (!snapToEdge(*this, side)) return;
    onWall = side;
    ledgeHangIt();
}

void Char::ledgeHangIt() {
    const int side = onWallPlat != 0 ? onWallPlat : onWall;
    if (side != 0) face(side);
    resetPencil();
    resetJumpStuff();
    moveRL = moveUD = fakeRL = fakeUD = 0;
    rotation = wallRot = wallAngle = 0;
    gotoBuffer = "LedgeHang";
    coreSwitchAnim();
}

void Char::LedgeHangSetupFrame() {
    placeHead(*charClip);
    setHair(kHairLanding);
    Sounds::playSound("HangLand", x, 0.8, onRail);
}

void Char::LedgeHangEnterFrame() {
    charClip->nextFrame();
    placeHead(*charClip);
    if (JumpListener()) return;
    if (wantRL * scaleX < -0.5) {
        canLateJump = kLateJumpTicks;
        letGo(*this);
    } else if (DownIsDown()) {
        y += 10;
        SisDown = true;
        letGo(*this);
    } else if (wallRL * onWall > 0) {
        fakeRL = wallRL = 0;
        gotoBuffer = "Jump";
    }
}

}  // namespace inkstride
