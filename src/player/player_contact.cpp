// Players meeting each other: weapon hits, bouncing off one who is curled up, tackles and head stomps.
#include <cmath>

#include "audio/sounds.h"
#include "physics/frame.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kPencilLength = 50;
// Added to the widths only, so players count as touching a little before their sides meet, but not
// above or below each other.
constexpr double kContactMargin = 20;
constexpr double kUnstoppableTackleSpeed = 15;
// A player in one of these states is met as a ball through hitAsBall, not tackled or stomped.
constexpr std::string_view kBallStates[] = {"Roll", "Duck", "Hurt"};
constexpr std::string_view kStatesThatCannotStomp[] = {"Hurt", "enterBox", "Pencil", "PencilAir", "ShootAir", "ZipAir"};

// False when the move's clip has no weapon to attack with.
bool trackPencilTip(Char& hero) {
    const Clip* pencil = hero.charClip->child("pencil");
    if (!pencil) {
        logDebug("no pencil {}", hero.Status);
        hero.stopAttacking();
        return false;
    }
    // With the pencil at x 10 and turned by 90 degrees the tip lies at 10 + 50 = 60. A scaleX of
    // -1 then puts it 60 to the left of the clip.
    const double tipX = pencil->x + kPencilLength * std::sin(pencil->rotation.radians());
    hero.pencilTipX = toInt(hero.charClip->x + tipX * hero.scaleX);
    return true;
}

// A target already in justHitArray is passed over, so one attack does not hit the same player on
// each sub-step.
void strike(Char& hero, Char* other) {
    if (contains(hero.justHitArray, other) || !hero.CheckAttack(*other)) return;
    hero.justHitArray.emplace_back(other);
    // A hit in the air gives a small lift and halves her sideways speed. If she already rises at 5
    // or faster she keeps her speed, as setting it to -5 would slow her.
    if (hero.Status == "PencilAir" && hero.moveUD > -5) {
        hero.moveRL /= 2;
        hero.moveUD = -5;
        hero.initialFloat = hero.FloatUp = 4;
        hero.FloatStill = true;
    }
    hero.justAttackHit = true;
}

// isWide and isTall reach from the middle to the edge: two players with isWide 20 overlap when
// less than 60 apart sideways.
bool overlap(const Char& hero, const Char& other) {
    return std::abs(hero.x - other.x) < hero.isWide + other.isWide + kContactMargin &&
           std::abs(hero.y - other.y) < hero.isTall + other.isTall;
}

void curlUp(Char& ducking) {
    ducking.bounce = 0.5;
    ducking.bounceThresh = 10;
    ducking.Status = "Roll";
    ducking.changeFrame("Roll");
    ducking.CharEnterFrame = &Char::RollEnterFrame;
    // Comes after changeFrame, so that the head is placed on the clip of the rolling state.
    ducking.placeHead(*ducking.charClip);
}

// The answer "nothing" clears the mark for this hero, "Hit" sets it and plays out the blow, and
// any other answer leaves it as it was.
void hitAsBall(Char& hero, Char& ball) {
    const std::string_view answer = ball.standardBeABall(hero.x, hero.y, hero.moveRL, hero.moveUD, &hero);
    if (answer == "nothing") ball.justHitChars[hero.ID] = false;
    if (answer != "Hit") return;
    Main::popBetween(&hero, &ball);
    ball.springBounce();
    ball.smokeN = 0;
    ball.smokeB = 20;
    ball.canQuickDrop = true;
    Sounds::playSound("BadStomp", ball.x, 0.03 * ball.nowSpeed(), hero.onRail);
    if (ball.Status == "Duck") curlUp(ball);
    ball.justHitChars[hero.ID] = true;
}

// Works out the knock (in tempRL and tempUD) without applying it: head-on, each needs the other's speed as it was.
void prepareTackleKnock(Char& victim, const Char& slider) {
    // At a fakeRL of 10 the force is 5 + 15 = 20. The sideways knock is 5 whatever the speed; only
    // its direction follows the slider.
    const double force = 5 + 1.5 * std::abs(slider.fakeRL);
    victim.angle = slider.wallAngle * 0.5;
    victim.tempRL = 5 * sign(slider.fakeRL);
    victim.tempUD = -victim.smashKnockback(force);
    victim.shakeRL = -victim.tempUD;
    // The damage is dealt at once, unlike the knock, which is why applyTackleKnock passes 0 to
    // hurtChar.
    victim.damageChar(force);
    victim.rotter = -slider.fakeRL * slider.rotPerc;
    victim.downTime = 5;
    if (victim.tempUD > -30) victim.landQuick = true;
}

// Turns the knock from the slope's axes to the world's. The y part is negated because hurtChar
// takes the upward knock as positive.
void applyTackleKnock(Char& victim, unsigned pause) {
    const Point knock = Frame(victim.angle).toWorld(victim.tempRL, victim.tempUD);
    victim.hurtChar(0, 20, pause, knock.x, -knock.y, true, false, false);
}

void tackle(Char& slider, Char& victim) {
    prepareTackleKnock(victim, slider);
    Main::shakeScreen(-victim.tempUD / 5, 0, true);
    Sounds::playSound("BadStomp", slider.x, 0.2 * std::abs(slider.fakeRL), slider.onRail);
    // Both are sliding, so the slider is knocked as well. Its knock must be worked out before the
    // victim's is applied at the end, as it reads the victim's fakeRL.
    if (victim.Status == "DownSlide") {
        prepareTackleKnock(slider, victim);
        applyTackleKnock(slider, 0);
    } else {
        Main::shakeScreen(12, 0, true);
        // A slower slider bounces back with a jump, at 4 against the way she faces; from 15 on she
        // slides through.
        if (std::abs(slider.fakeRL) < kUnstoppableTackleSpeed) {
            slider.Jumper = 10;
            slider.fakeRL = -4 * slider.scaleX;
            slider.FloatUp = 4;
            slider.gotoBuffer = "Jump";
        }
    }
    Main::popBetween(&slider, &victim);
    applyTackleKnock(victim, 1);
}

bool isHeld(const Char& player) {
    return player.Still && !player.TempStill;
}

// Her feet have crossed the other's head line since all players last moved.
bool comesDownOn(const Char& hero, const Char& other) {
    if ((hero.onGround && other.onGround) || isHeld(hero) || isHeld(other)) return false;
    if (contains(kStatesThatCannotStomp, hero.Status)) return false;
    // Takes each one's own movement back out to get the earlier positions. Her feet at 120 with
    // moveUD 10 were at 110; against a resting head line at 115 she was above it and is now below,
    // so she stomps.
    const bool wasAbove = hero.tickY + hero.isTall - hero.moveUD < other.tickY - other.isTall - other.moveUD;
    return wasAbove && hero.y + hero.isTall > other.y - other.isTall;
}

// False when she is done with the other players for this sub-step.
bool meet(Char& hero, Char& other) {
    if (hero.Status == "PencilAir" && hero.subStatus == "Rising") return false;
    if (hero.Status == "Roll") {
        if (other.Status == "Duck") curlUp(other);
        if (other.Status != "Roll") return true;
        collision::solveBalls(&hero, &other);
        return false;
    }
    // prepareTackleKnock sets downTime, so one just tackled is not hit again on the next sub-step.
    // A rolling hero has been dealt with above and does not heed it.
    if (other.downTime > 0) return true;
    if (hero.Status != "enterBox" && hero.Status != "Hurt" && contains(kBallStates, other.Status)) {
        hitAsBall(hero, other);
    } else if (hero.Status == "DownSlide") {
        tackle(hero, other);
    } else if (comesDownOn(hero, other)) {
        hero.charStompChar(&other);
    }
    return true;
}

}  // namespace

void Char::charCheckChars() {
    if (isAttacking && !trackPencilTip(*this)) return;
    for (std::size_t i = 0; i < ActiveCharArray.size(); ++i) {
        Char* other = ActiveCharArray[i];
        if (other == this || other->onRail != onRail || other->Status == "Disabled") continue;
        // Comes before the overlap test because the weapon reaches further than the body.
        if (isAttacking) strike(*this, other);
        if (!overlap(*this, *other)) {
            // Once the two are apart the mark is cleared, so the next touch counts as a new one.
            other->justHitChars[ID] = false;
        } else if (!meet(*this, *other)) {
            return;
        }
    }
}

void Char::charStompChar(Char* other) {
    other->spring = -15;
    other->wallX = other->x;
    other->wallY = other->y + other->isTall;

    if (Status == "Skateboard") {
        charClip->gotoLabel("ollie");
        placeHead(*charClip);
    } else {
        gotoBuffer = "Jump";
    }
    FloatUp = 4;
    // Half the other's speed goes into the jump: with a thrust of 15, one rising at 10 gives 20
    // and one falling at 10 gives 10. It must be read before moveUD is changed below.
    Jumper = other->thrust - other->moveUD * 0.5;
    moveRL = fakeRL = (moveRL + other->moveRL) * 0.5;
    moveUD = -Jumper;
    canQuickDrop = FloatLock = false;
    wallRot = wallAngle = 0;

    other->springBounce();
    if (other->moveUD < 0) other->moveUD += 5;
    // Sets her feet on the top of the other, measured by springTall up from its feet. With the
    // other at 100, isTall 30 and springTall 50, the top is at 80, and she, with isTall 30, goes
    // to 50.
    y = other->y + other->isTall - other->springTall - isTall;
    Sounds::playSound("BadStomp", x, 2, onRail);
}

}  // namespace inkstride
