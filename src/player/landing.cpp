// Coming down: which state a landing leads to, and the three that get her back on her feet.
#include <cmath>

#include "audio/sounds.h"
#include "player/char.h"
#include "player/motion.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The frame after which a move lets her act again. Moves that are not listed never do.
struct Recovery {
    std::string_view name;
    // Frames that must be passed, not reached: with 10 she is free from frame 11. justAttackHit
    // picks between this and afterHit.
    int afterMiss;
    int afterHit;
};

constexpr Recovery kRecoveries[] = {
    {"Swipe1", 10, 10},  {"Swipe2", 10, 10},  {"Swipe3", 10, 10},  {"Swipe4", 10, 10},
    {"SwipeUp", 10, 10}, {"Medium1", 20, 16}, {"Medium2", 20, 16}, {"Heavy1", 25, 18},
    {"HeavyUp", 25, 18}, {"Rising", 0, 0},    {"BuzzSaw", 0, 0},   {"PokeDown", 16, 16},
};
// Stands in for both columns of Medium1 and Medium2 while justAttackQuick is set.
constexpr int kMediumRecoveryAfterQuickHit = 8;
// Replaces the 16 of PokeDown when it is done on the ground, in the state "Pencil".
constexpr int kGroundPokeRecovery = 25;

// Volume follows the speed of the fall: a landSpeed of 10 plays at 0.3.
void thud(const Char& hero, std::string_view sound) {
    Sounds::playSound(sound, hero.x, hero.landSpeed * 0.03, hero.onRail);
}

// Death comes before the two flags, and landQuick before landSlow. The exchange clears just the
// flag that is used, so with both set landSlow remains for a later landing.
void landHurt(Char& hero) {
    hero.rotation = hero.wallRot;
    Main::shakeScreen(5, 0, true);
    if (hero.health <= 0 || hero.smashLives < 0) {
        thud(hero, "Land");
        hero.gotoBuffer = "Die";
    } else if (std::exchange(hero.landQuick, false)) {
        thud(hero, "Land");
        hero.gotoBuffer = "LandQuick";
    } else if (std::exchange(hero.landSlow, false)) {
        Sounds::playSound("JustHurtLand", hero.x, 1, hero.onRail);
        hero.gotoBuffer = "LandSlow";
    } else {
        thud(hero, "HurtLand");
        hero.gotoBuffer = "GetUp";
    }
}

// The speed of the fall goes into the slide.
void landSliding(Char& hero) {
    hero.RotToAccel(hero.wallRot);
    // A slide already as fast as the fall is left alone: landSpeed 12 against a fakeRL of 15
    // changes nothing.
    if (hero.landSpeed > std::abs(hero.fakeRL)) {
        hero.fakeRL = Char::getSpeed(hero.fakeRL, 0.8 * hero.landSpeed) * hero.scaleX;
    }
    thud(hero, "Footstep");
    hero.gotoBuffer = "DownSlide";
}

// Walking on needs steering and speed in the same direction. No steering, no speed or opposite
// signs lead to "Land".
void landOnFeet(Char& hero) {
    thud(hero, "Land");
    if (hero.sliding) {
        hero.skid();
    } else if (hero.wantRL * hero.fakeRL > 0) {
        if (hero.landSpeed > 5) hero.justLanded = true;
        hero.gotoBuffer = "Walk";
    } else {
        hero.gotoBuffer = "Land";
    }
}

// The first match wins, so the order is a ranking. A rail needs health, which leaves a dying
// character to the hurt branch, and being hurt outranks hanging or finishing an attack.
void chooseLanding(Char& hero) {
    const int frame = hero.charClip->currentFrame();
    if (hero.canStatus == "Grind" && hero.health > 0) {
        // Without sideways speed she sets off the way she faces.
        hero.mountGrindRail(sign(hero.moveRL != 0 ? hero.moveRL : hero.scaleX));
    } else if (hero.Status == "Hurt") {
        landHurt(hero);
    } else if (hero.canStatus == "Hang") {
        hero.fakeRL = hero.moveRL;
        hero.gotoBuffer = "Hang";
    } else if (hero.Status == "ShootAir" && frame < kShotRecoveryFrame) {
        hero.continueAs("Shoot");
    } else if (hero.Status == "PencilAir" && !hero.canMoveAgain(hero.subStatus, frame)) {
        // Reached while the air attack is still short of its recovery frame. Once past it, she
        // falls through to the ordinary landings below.
        hero.pencilAirToGround();
    } else if (hero.Status == "FallCat") {
        hero.gotoBuffer = "HoldCat";
    } else if (hero.Status == "Skateboard") {
        // Queues nothing, and JumpLandFrame checks for that before it ends attacks.
        return;
    } else if (hero.DownIsDown() && !hero.Still && hero.fakeRL * hero.scaleX > -kSkidSpeed) {
        // Going backwards at 5 or more rules this out, and she lands on her feet instead.
        landSliding(hero);
    } else {
        landOnFeet(hero);
    }
}

// Strength of steering counts too: at full steering an opposing speed over 5 is a skid, at half
// steering it takes more than 10.
bool skidsAgainstSteering(const Char& hero) {
    return hero.fakeRL * hero.wantRL < -kSkidSpeed;
}

// Each choice has its own window of frames. Outside it the landing plays on, except that steering
// backwards without a skid leads to "Backpeddle" at any frame.
void steerOutOfLanding(Char& hero) {
    const int frame = hero.charClip->currentFrame();
    if (hero.wantRL == 0) {
        if (frame >= 4 && frame <= 10 && std::abs(hero.fakeRL) > kSkidSpeed) hero.charClip->gotoLabel("landToSlide");
    } else if (skidsAgainstSteering(hero)) {
        if (frame >= 6 && frame <= 10) hero.charClip->gotoLabel("landToSlide");
    } else if (hero.wantRL * hero.scaleX < 0) {
        hero.gotoBuffer = "Backpeddle";
    } else if (frame < 7) {
        hero.walkOnFromLanding(frame);
    }
}

// An action takes her somewhere other than the walk that walkOnFromLanding prepared, so its marks
// are withdrawn.
void allowActions(Char& hero) {
    if (hero.ActionStuff()) hero.justLanded = hero.alreadyLanded = false;
}

}  // namespace

void Char::JumpLand() {
    // Landing on a slope she is steering up costs her none of her speed.
    if (wantRL * wallRot < 0 && std::abs(wallRot) < 60 && !DownIsDown()) {
        fakeRL = cheatSpeed * wantRL > 0 ? cheatSpeed : fakeRL * 0.52112;
        fakeUD = 0;
    }
    clearStompedOn();
    JumpLandFrame();
}

void Char::JumpLandFrame() {
    // A fast spin is finished in its own direction by the tilt of the next state.
    if (std::abs(rotter) > 20 && rotation != wallRot) rotation = wallRot - 100 * sign(rotter);
    Achievements::clearTracked("Floor_Is_Lava");
    resetJumpStuff();
    // Status is still the one she fell in. "Jump" has no slope rule, so the slope pulls as if she
    // were running, and chooseLanding then decides by the changed fakeRL.
    slopeStuff(true);
    setIsTall(kStandingHalfHeight);
    smokeN = 0;
    setHair(kHairLanding);
    chooseLanding(*this);
    // With no new state queued the current move goes on, and its attack and slash must survive.
    if (gotoBuffer == "nothing") return;
    stopAttacking();
    removeSlash();
}

void Char::mountGrindRail(double direction) {
    // Seven tenths of the fall can become speed along the rail: landSpeed 20 gives 14, which
    // replaces a moveRL of 10 but not one of 15.
    if (0.7 * landSpeed > std::abs(moveRL)) fakeRL = 0.7 * landSpeed * direction;
    rotation += rotCompare(wallRot, rotation) * 0.5;
    gotoBuffer = "GrindSlide";
}

// The two exceptions are tested before the table. Heavy1 frees her at frame 19 after a hit and 26
// after a miss; a move without an entry gives false.
bool Char::canMoveAgain(std::string_view attack, int frame) const {
    if ((attack == "Medium1" || attack == "Medium2") && justAttackQuick) return frame > kMediumRecoveryAfterQuickHit;
    if (attack == "PokeDown" && Status == "Pencil") return frame > kGroundPokeRecovery;
    const Recovery* recovery = findByName(kRecoveries, attack);
    return recovery && frame > (justAttackHit ? recovery->afterHit : recovery->afterMiss);
}

void Char::walkOnFromLanding(int torsoFrame) {
    justLanded = alreadyLanded = true;
    landFrame = torsoFrame;
    gotoBuffer = "Walk";
}

void Char::LandSetupFrame() {
    placeHeadAndPencil(*charClip);
    smokeN = 5;
    moveSound = 0;
    fadeInSlideSound();
}

void Char::LandEnterFrame() {
    charClip->nextFrame();
    controlGround();
    steerOutOfLanding(*this);
    skidDust();
    fadeInSlideSound();
    // Read afresh, since steerOutOfLanding may have moved the clip to landToSlide. An ordinary
    // landing ends at 10, and the later cases serve the slide.
    switch (charClip->currentFrame()) {
        case 10: gotoBuffer = "Idle"; break;
        case 13: hairRL = 0; break;
        case 18:
            setIsTall(kStandingHalfHeight - 1);  // so that the skid starts as it does out of a crouch
            gotoBuffer = "Slide";
            break;
        default: break;
    }
    placeHeadAndPencil(*charClip);
    // Comes last so that an action replaces whatever state was queued above.
    allowActions(*this);
}

void Char::LandQuickSetupFrame() {
    placeHead(*charClip);
    smokeN = 5;
}

void Char::LandQuickEnterFrame() {
    charClip->nextFrame();
    const int frame = charClip->currentFrame();
    // For the first five frames she just slows down; steering counts from the sixth.
    if (frame < 6) {
        slideSlow(2);
    } else if (controlGround() != 0 && !skidsAgainstSteering(*this)) {
        if (wantRL * scaleX > 0) {
            // This clip is taken at half its frame number: leaving at frame 6 hands on 3.
            walkOnFromLanding(frame / 2);
        } else {
            gotoBuffer = "Backpeddle";
        }
    }
    skidDust();
    if (charClip->atLastFrame()) gotoBuffer = "Idle";
    placeHead(*charClip);
    allowActions(*this);
}

void Char::LandSlowSetupFrame() {
    placeHead(*charClip);
}

// Takes no steering and no actions, so she is held until the last frame.
void Char::LandSlowEnterFrame() {
    charClip->nextFrame();
    placeHead(*charClip);
    slideSlow(1.5);
    if (charClip->atLastFrame()) gotoBuffer = "Idle";
}

}  // namespace inkstride
