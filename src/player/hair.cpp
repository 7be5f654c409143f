// Her hair is one long clip: a range of frames for each way it can blow, joined by short transitions.
//
//   1-47     sideways: streaming back (2), trailing (13), at rest (24), blown forward (35, 46)
//   48-100   up and down: falling (48, 55), hanging (63), rising (75, 84)
//   101-120  a jump     121-136  a landing     137-153  a turn     154-162  a hit     163-178  getting up
#include <cmath>

#include "player/char.h"
#include "player/motion.h"

namespace inkstride {
namespace {

constexpr int kHairHanging = 63;
// A frame inside the landing clip, so after a cut here aimInLanding plays the rest of that clip
// out to 136.
constexpr int kHairSettling = 130;

// With goal and frame equal the gap is zero, so hairGuide shows this very frame instead of
// stepping, unless the caller sets a new goal afterwards.
void cutTo(Char& hero, int frame) {
    hero.hairGel = hero.hairGoTo = frame;
}

bool inWind(const Char& hero) {
    return std::abs(hero.hairRL) > 5;
}

void aimAfterGettingUp(Char& hero) {
    if (hero.hairGel == 178) cutTo(hero, kHairSettling);
    // Read after the cut, so 178 becomes 130 with a goal of 131, and the hair moves on in the same
    // tick.
    hero.hairGoTo = hero.hairGel + 1;
}

void aimInTurn(Char& hero) {
    hero.hairGoTo = hero.hairGel + 1;
    if (hero.hairGel == 142 && inWind(hero)) cutTo(hero, 19);
    if (hero.hairGel == 153) cutTo(hero, kHairAtRest);
}

void aimInLanding(Char& hero) {
    hero.hairGoTo = hero.hairGel + 1;
    if (hero.hairGel == 136 || (hero.hairGel == 128 && inWind(hero))) cutTo(hero, kHairAtRest);
}

void aimInJump(Char& hero) {
    if (hero.charClip->currentFrameLabel() == "wallOn") {
        cutTo(hero, kHairHanging);
    } else if (hero.hairUD >= 0) {
        hero.hairGoTo = 119;
    } else if (hero.hairGel < 107) {
        // Rising hair climbs to 107 and waits. Frames 107 and 108 match no branch here, so the
        // goal set earlier stands.
        hero.hairGoTo = 107;
    } else if (hero.hairGel > 108) {
        cutTo(hero, kHairJumping);
    }
}

void aimSideways(Char& hero) {
    const double speed = std::abs(hero.hairRL);
    if (hero.hairGel == 62) {
        cutTo(hero, kHairAtRest);
    } else if (hero.hairGel == 65) {
        cutTo(hero, kHairSettling);
    } else if (hero.hairGel > 47) {
        hero.hairGoTo = kHairHanging;
    } else if (speed < 2) {
        hero.hairGoTo = kHairAtRest;
    } else if (hero.head->scaleX * hero.hairRL > 0) {
        hero.hairGoTo = speed < 15 ? kHairTrailing : 2;
    } else {
        hero.hairGoTo = speed < 15 ? 35 : 46;
    }
}

int frameForVerticalSpeed(double speed) {
    if (speed > 2) return speed > 15 ? 48 : 55;
    if (speed < -2) return speed < -15 ? 84 : 75;
    return kHairHanging;
}

void aimUpOrDown(Char& hero) {
    if (hero.hairGel == 17 && hero.hairUD > 10) {
        cutTo(hero, 115);
    } else if (hero.hairGel == kHairAtRest && hero.hairUD < 10) {
        cutTo(hero, kHairHanging);
    } else {
        // From the sideways frames the hair first returns to rest, where a hairUD under 10 cuts it
        // over to hanging. Only beyond them does the vertical speed pick the frame.
        hero.hairGoTo = hero.hairGel < 47 ? kHairAtRest : frameForVerticalSpeed(hero.hairUD);
    }
}

void aimHair(Char& hero) {
    // Tested from the highest range down, so each lower bound is enough. The one-off clips come
    // before the wind, which only matters once they are over or at the few frames where they look
    // at it.
    if (hero.hairGel > 162) {
        aimAfterGettingUp(hero);
    } else if (hero.hairGel >= 154) {
        hero.hairGoTo = 162;
    } else if (hero.hairGel >= kHairTurning) {
        aimInTurn(hero);
    } else if (hero.hairGel >= kHairLanding) {
        aimInLanding(hero);
    } else if (hero.hairGel >= kHairJumping) {
        aimInJump(hero);
    } else if (std::abs(hero.hairRL) >= std::abs(hero.hairUD) || std::abs(hero.hairUD) < 4) {
        aimSideways(hero);
    } else {
        aimUpOrDown(hero);
    }
}

}  // namespace

void Char::hairGuide() {
    hairRL = fakeRL + carriedRL();
    hairUD = fakeUD + platUD + wallUD;
    aimHair(*this);
    const int gap = hairGoTo - hairGel;
    // A gap of 22 moves two frames, a gap of 15 one. The single steps near the goal matter: the
    // aim functions test for exact frames, which a double step could jump over.
    hairGel += sign(gap) * (std::abs(gap) > 15 ? 2 : 1);
    head->gotoFrame(hairGel);
    for (const std::string_view loop : {"hair", "head"}) {
        if (Clip* inner = head->child(loop)) inner->nextFrameLooping();
    }
}

void Char::setHair(int frame) {
    cutTo(*this, frame);
    head->gotoFrame(frame);
}

void Char::setHair(std::string_view label) {
    // A label the head lacks leaves the hair as it was.
    if (head->gotoLabel(label)) cutTo(*this, head->currentFrame());
}

void Char::trailHairOnSlope() {
    if (std::abs(rotation) <= 15) return;
    // Along a steep slope only her own speed counts, without the platform's. hairGuide computes
    // both values afresh, so these last until its next call.
    hairRL = fakeRL;
    hairUD = 0;
}

}  // namespace inkstride
