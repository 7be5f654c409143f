// What the play loop runs for every player in a full tick and in a half step.
#include <cmath>

#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kLastHurtHairFrame = 157;
constexpr int kOffScreenGraceTicks = 30;
constexpr int kOffScreenGraceAfterHurt = 100;

// A step may move its player to another list, so the length is read afresh each time round.
template <class Action>
void forEachIn(const std::vector<Ref<Char>>& players, Action action) {
    // An index stays usable when the list changes during a step, where an iterator might not.
    // std::invoke lets the action be a free function, a lambda or a member of Char.
    for (std::size_t i = 0; i < players.size(); ++i) std::invoke(action, *players[i]);
}

bool isSwinging(const Char& hero) {
    return hero.Status == "Pencil" || hero.Status == "PencilAir";
}

// CharEnterFrame holds the member function for her current state and must be set before any tick.
void runStateStep(Char& hero) {
    (hero.*hero.CharEnterFrame)();
}

void fadeRedTint(Char& hero) {
    if (hero.RedHurt <= 0) return;
    // On the last tick the body goes back to the colour for pantsN and the head to none, then the
    // count reaches 0.
    if (hero.RedHurt == 1) {
        hero.colorTransform = Main::getColorTransform(hero.pantsN);
        hero.head->colorTransform = {};
    }
    --hero.RedHurt;
}

void tickPuppet(Char& hero) {
    hero.springBounce();
    if (hero.hitPause == 0 && hero.downTime > 0) --hero.downTime;
}

void tickInHitPause(Char& hero) {
    // The shake swings to the other side and loses a fifth each tick: 10, -8, 6.4. Once it is 1 or
    // less it rests, and tickFreely clears the remainder.
    if (std::abs(hero.shakeRL) > 1) {
        if (hero.Status == "Hurt" && hero.hairGel < kLastHurtHairFrame) {
            hero.head->gotoFrame(++hero.hairGel);
            hero.charClip->nextFrame();
        }
        hero.charClip->x = hero.shakeRL;
        hero.placeHead(*hero.charClip);
        // Added after placeHead so that the head shakes along with the body.
        hero.headx += hero.shakeRL;
        hero.shakeRL *= -0.8;
    }
    // A new press during the pause is remembered as a quick attack; a button held from before does
    // not count.
    if (isSwinging(hero) && hero.AttackIsDown() && !hero.AisDown) hero.quickAttack = true;
}

void tickFreely(Char& hero) {
    if (hero.shakeRL != 0) {
        hero.charClip->x = hero.shakeRL = 0;
        hero.placeHead(*hero.charClip);
    }
    hero.controlStuff();
    const bool onSurface = hero.cameraEnterFrame();
    hero.slopeStuff(onSurface);
    // The state step is skipped only when both calls return true, and ActionStuff is not called at
    // all if SuperAction returns false.
    if (!(hero.SuperAction() && hero.ActionStuff())) runStateStep(hero);
    if (onSurface) hero.tiltChar();
    hero.springBounce();
    if (hero.downTime > 0) --hero.downTime;
}

// She cannot be hurt while she is see-through, so this is also how long a hit protects her.
void fadeBackIn(Char& hero) {
    // From 0.5 it takes about 70 ticks to pass 0.85, where she jumps to fully opaque. At 0.3 or
    // below nothing happens, so a hidden player stays hidden.
    if (hero.Status == "Hurt" || hero.alpha <= 0.3 || hero.alpha >= 1) return;
    hero.alpha += 0.005;
    hero.head->alpha += 0.005;
    if (hero.alpha > 0.85) hero.alpha = hero.head->alpha = 1;
}

// Being seen refills the count to 30. Out of view it runs down to 0 and the next tick hurts her,
// unless a fade is on, which refills it instead. After a hurt she gets 100 ticks before the next.
void hurtIfLeftBehind(Char& hero) {
    const bool seen = !Char::pushingScreen || Main::isOnStage(toInt(hero.x), toInt(hero.y), hero.onRail);
    if (!seen && hero.offScreenCounter > 0) {
        --hero.offScreenCounter;
    } else if (seen || Main::FadeClip) {
        hero.offScreenCounter = kOffScreenGraceTicks;
    } else {
        hero.offScreenCounter = kOffScreenGraceAfterHurt;
        hero.superHurtChar(0);
    }
}

void myEnterFrames(Char& hero) {
    fadeRedTint(hero);
    if (hero.puppet) {
        tickPuppet(hero);
    } else if (hero.hitPause > 0) {
        tickInHitPause(hero);
    } else {
        tickFreely(hero);
    }
    fadeBackIn(hero);
    hurtIfLeftBehind(hero);
}

// The half step adds a second round of controls, but not in a hit pause. The slash follows her
// either way.
void myHalfMoves(Char& hero) {
    if (hero.hitPause == 0) hero.controlStuff();
    if (isSwinging(hero)) hero.followWithSlash();
}

}  // namespace

void Char::CharsCheckMoving() {
    forEachIn(CharArray, &Char::CheckMovingStuff);
}

void Char::CharEnterFrames() {
    forEachIn(ActiveCharArray, myEnterFrames);
    forEachIn(InactiveCharArray, runStateStep);
}

void Char::HalfMoves() {
    forEachIn(ActiveCharArray, myHalfMoves);
}

void Char::EveryCollisions() {
    forEachIn(ActiveCharArray, &Char::myCollisions);
    // A separate loop, so positions are noted only after every active player has been through her
    // collisions.
    for (Char* hero : ActiveCharArray) {
        hero->tickX = hero->x;
        hero->tickY = hero->y;
    }
}

void Char::saveWallRots() {
    for (Char* hero : ActiveCharArray) {
        // Kept from the last tick on the ground, so a late jump can still use that slope.
        if (hero->onGround) hero->oldWallRot = hero->wallRot;
    }
}

void Char::CharsFinishUp() {
    // Two passes: all the switches are done before the first player is finished up.
    forEachIn(ActiveCharArray, &Char::coreSwitchAnim);
    forEachIn(ActiveCharArray, &Char::charFinishUp);
}

void Char::HalfCharSwitchAnims() {
    forEachIn(ActiveCharArray, [](Char& hero) { hero.Vanity(hero.coreSwitchAnim()); });
}

}  // namespace inkstride
