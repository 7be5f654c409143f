// Spinning down a pole. Here fakeRL is the speed of the spin, and the clip's head shows which side she is on.
#include <cmath>

#include "audio/sounds.h"
#include "objects/gpu_interact.h"
#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

// Carries her around a pole until the pole ends or she jumps. The entry step turns her running
// speed into spin, centres her on the pole and halves a downward speed. Each tick then drops her
// if the pole no longer holds her, leaps on a jump press, or spins on. SisDown stays set while
// jump is held, so one press is not taken twice.
constexpr double kLeapSpeed = 18;
constexpr double kTopSlideSpeed = 25;
constexpr double kSpinPerSpeed = 0.2;
constexpr double kTwirlPositions[] = {4, 22, 42, 62, 82};

double poleX(const Char& hero) {
    return hero.onSlidePole ? hero.onSlidePole->x : hero.x;
}

double offsetFromPole(const Char& hero) {
    return hero.charClip->part("head").x * hero.scaleX;
}

// The clip swings her around the pole while x stays put, so the head's offset is folded into x
// before she falls. Facing comes first because that offset is multiplied by scaleX.
void dropOffTheEnd(Char& hero) {
    hero.face(hero.scaleX < 0 ? -1 : 1);
    hero.fakeRL = 0;
    hero.x = poleX(hero) + offsetFromPole(hero);
    hero.fallAsJump("dropJump", 12);
    hero.Vanity();
}

// Firm steering wins, then the side her head is on. With wantRL at 0.3, scaleX 1 and the head at
// -10, she leaps left.
int leapSide(const Char& hero) {
    if (std::abs(hero.wantRL) > 0.5) return sign(hero.wantRL);
    if (offsetFromPole(hero) == 0) return sign(hero.scaleX * hero.head->scaleX);
    return sign(offsetFromPole(hero));
}

void leapOff(Char& hero) {
    const int side = leapSide(hero);
    hero.fakeRL = hero.moveRL = kLeapSpeed * side;
    hero.x = poleX(hero) + hero.fakeRL;
    hero.face(side);
    Sounds::playSound("Jump", hero.x, 0.6, hero.onRail);
    hero.Jumper = 14;
    hero.FloatUp = 4;
    hero.SisDown = true;
    hero.fallAsJump("normal");
    hero.JumpSetupFrame();
    hero.showJumpPose("normal");
    hero.placeHead(hero.pose());
    hero.Vanity();
}

void spinDown(Char& hero) {
    // Falling feeds the spin: at a steady fall of 25 it gains 1.875 a tick and loses 5%, which
    // levels out at 37.5.
    hero.fakeRL = hero.fakeRL * 0.95 + sign(hero.fakeRL) * std::abs(hero.moveUD) * 0.075;
    const double spinSpeed = std::abs(hero.fakeRL);
    for (const double twirl : kTwirlPositions) {
        // Tests whether this tick's turn crosses a mark: from 20 at spin speed 15 it reaches 23,
        // so 22 sounds.
        if (hero.spinRot < twirl && hero.spinRot + spinSpeed * kSpinPerSpeed >= twirl) {
            Sounds::playSound("Twirl", hero.x, spinSpeed * 0.05, hero.onRail);
        }
    }
    if (hero.FloatUp > 0) {
        --hero.FloatUp;
    } else if (hero.moveUD < kTopSlideSpeed) {
        hero.moveUD += 1;
    }
    hero.placeHead(*hero.charClip);
}

}  // namespace

void Char::SlidePoleSetupFrame() {
    placeHead(*charClip);
    // Must be read before moveRL is cleared on the next line.
    fakeRL = moveRL;
    moveRL = fakeUD = 0;
    rotation = rotter = 0;
    Still = TempStill = false;
    if (moveUD > 0) moveUD /= 2;
    spinRot = 0;
    setHair(kHairTrailing);
    resetPencil();
    setIsTall(kStandingHalfHeight);
    becomeBouncy();
    if (fakeRL != 0) face(sign(fakeRL));
    x = poleX(*this);
    Sounds::playSound("PoleLand", x, std::abs(fakeRL) * 0.1, onRail);
}

void Char::SlidePoleEnterFrame() {
    rotter = (rotter - rotation * 0.1) * 0.8;
    if (!JumpIsDown()) SisDown = false;
    if (canStatus != "slidePole") {
        dropOffTheEnd(*this);
    } else if (JumpIsDown() && !SisDown && charClip->currentFrame() > 2) {
        leapOff(*this);
    } else {
        spinDown(*this);
    }
}

}  // namespace inkstride
