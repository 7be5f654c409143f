// Surfing the pen through an ink zone. Headings are in degrees: 0 is up and 90 is right.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/root_hud.h"
#include "objects/ink_board.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr double kCruisingSpeed = 25;
constexpr double kSharpestTurn = 11;
constexpr double kFullTurnSpeed = 23;    // slower than this she turns less than asked, faster more
constexpr double kHeadingInertia = 1.5;  // weight of the wanted heading against new steering
constexpr int kSharpTurnCounts = 3;

constexpr int kLastSparklessFrame = 8;
constexpr int kTouchDownFrame = 3;
constexpr Point kNib = {30, 15};
constexpr int kSplatFrames = 35;
constexpr double kSplatScale = 0.6666;

void flickerSparks(Clip& sparks) {
    sparks.nextFrameLooping();
    sparks.rotation = randomUnit() * 360;
}

double nextSpeed(double speed) {
    // Speeds up five times as fast as it slows down, so a fast entry is kept for a long while:
    // from 30 it takes some 50 ticks to fall back to 25.
    if (speed < kCruisingSpeed) return speed + 0.5;
    return speed > kCruisingSpeed ? speed - 0.1 : speed;
}

// Uses up the steering, which a touch drag adds to between ticks. Returns the change of the wanted heading.
double steer(Char& hero) {
    const double before = hero.wantRot;
    // Adds the steering to the old heading taken as an arrow of length 1.5. Heading up and
    // steering right by 1.5 gives 45 degrees; without steering the heading stays the same.
    hero.wantRot = headingOf(collision::rotX(kHeadingInertia, before) + hero.wantRL,
                             collision::rotY(kHeadingInertia, before) + hero.wantUD);
    // Cleared once used, or a drag would be counted again on the next tick.
    hero.wantRL = hero.wantUD = 0;
    return collision::rotCompare(hero.wantRot, before);
}

// A sharp turn is held for a while, so that circling the stick keeps her looping the same way round.
double chooseTurn(Char& hero, double heading, double steered) {
    const double toWanted = collision::rotCompare(hero.wantRot, heading);
    if (hero.holdInkRot > 0) {
        const double held = hero.lastInkboardRot;
        // The hold weakens when she steers the other way, or steers gently while the wanted
        // heading still lies on the held side.
        const bool easesOff = steered * held < 0 || (std::abs(steered) < kSharpestTurn && toWanted * held > 0);
        // Counts down only within 80 degrees of the wanted heading, so a large turn is not dropped
        // halfway.
        if (std::abs(toWanted) < 80 && easesOff) --hero.holdInkRot;
        return held;
    }
    const double turn = std::clamp(toWanted * 0.1, -kSharpestTurn, kSharpestTurn);
    // Turning covers a tenth of the gap, up to 11 degrees, so a sharp turn needs a gap above 110
    // degrees as well as hard steering.
    const bool sharp = std::abs(toWanted * 0.1) > kSharpestTurn && std::abs(steered) > kSharpestTurn;
    if (sharp) hero.holdInkRot = kSharpTurnCounts;
    // A sharp turn is stored as the clamped turn, which is what the held branch above repeats on
    // the following ticks.
    hero.lastInkboardRot = sharp ? turn : steered;
    return turn;
}

void surf(Char& hero) {
    double heading = headingOf(hero.moveRL, hero.moveUD);
    const double speed = nextSpeed(hero.nowSpeed());
    const double steered = steer(hero);
    // At speed 23 the turn applies in full; at 25 a turn of 11 becomes nearly 12.
    heading += chooseTurn(hero, heading, steered) * speed / kFullTurnSpeed;
    hero.moveRL = collision::rotX(speed, heading);
    hero.moveUD = collision::rotY(speed, heading);
    // Her tilt is measured from the level heading on the side she faces: 90 while facing right
    // gives 0.
    hero.wallRot = collision::rotCompare(heading, 90 * hero.scaleX);
    hero.wallAngle = hero.wallRot * kRadiansPerDegree;
    hero.fakeRL = speed * hero.scaleX;
}

void stampInk(Char& hero, inkBoard& zone) {
    const Point nib = Frame(hero.rotation.radians()).toWorld(kNib.x * hero.scaleX, kNib.y);
    // Measured from the middle of the zone, which is why the bounds test uses absolute values and
    // half sizes.
    const Point point = {hero.x + nib.x - zone.x, hero.y + nib.y - zone.y};
    const int frame = hero.charClip->currentFrame();
    if (std::abs(point.x) >= zone.isWide || std::abs(point.y) >= zone.isTall || frame < kTouchDownFrame) return;
    // On the touch-down frame the point is only remembered: the first splat needs an earlier point
    // to take its direction from.
    if (frame > kTouchDownFrame) {
        const Matrix placement =
            Matrix::scaling(kSplatScale, kSplatScale)
                .then(Matrix::turning(-std::atan2(hero.lastInkPointX - point.x, hero.lastInkPointY - point.y)))
                .then(Matrix::translation(point.x + zone.isWide, point.y + zone.isTall));
        GpuBackgrounds::stampInkSplat(zone.inkBitmap, toInt(randomUnit() * kSplatFrames) + 1, placement);
    }
    hero.lastInkPointX = point.x;
    hero.lastInkPointY = point.y;
}

}  // namespace

void Char::InkBoardSetupFrame() {
    if (moveRL != 0) face(sign(moveRL));
    showPencil(1);
    placeHeadAndPencil(*charClip);
    rotter = fakeUD = 0;
    removeSlash();
    setHair(kHairTrailing);

    // The wanted heading starts as the present one, so she goes straight on until steered.
    wantRot = headingOf(moveRL, moveUD);
    cameraThresh = 30;
    // Without this a sharp turn held at the end of the last ride would go on into this one.
    holdInkRot = 0;
    lastInkboardRot = 0;
    inkboardPointer->moveTo(x, y);
    inkboardPointer->rotation = wantRot;
    inkboardPointer->visible = true;

    resetJumpStuff();
    Sounds::playSound("InkBoardStart", x, 1, onRail);
    moveSound = 0.5;
    fadeInSlideSound();
    rootHUD::HUD->switchInkboard(true);
}

void Char::InkBoardEnterFrame() {
    charClip->nextFrame();
    pencilOut = 1;
    placeHeadAndPencil(*charClip);
    if (charClip->currentFrame() > kLastSparklessFrame) flickerSparks(charClip->part("sparks"));
    surf(*this);
    fadeInSlideSound();

    // The ride lasts only while both hold; when either ends, the lines below put the board away
    // and queue a jump in the same tick.
    if (canStatus == "inkBoard" && JumpIsDown()) {
        // She can surf with no zone under her; then no ink is stamped.
        if (onInkBoard) stampInk(*this, *onInkBoard);
        return;
    }
    leaveInkBoard();
    FloatUp = 0;
    FloatStill = false;
    canQuickDrop = false;
    Sounds::playSound("PenCharge", x, 1, onRail);
    gotoBuffer = "Jump";
}

// Undoes what InkBoardSetupFrame switched on, the pointer and the HUD, so a way out that skips
// this would leave both showing.
void Char::leaveInkBoard() {
    inkboardPointer->visible = false;
    rootHUD::HUD->switchInkboard(false);
}

}  // namespace inkstride
