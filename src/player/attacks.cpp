// The melee moves. "Pencil" and "PencilAir" share their steps; subStatus names the move, and the frames and labels of
// its clip time everything.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Runs the melee moves from button press to recovery. PencilAttackStuff turns a press into a
// pending state, PencilSetupFrame picks the opening move, and PencilEnterFrame then advances the
// clip one frame per tick and reacts to its frames and labels. An opening is usually a charge, and
// how long the button is held decides whether it ends as a tap or a heavy blow. attackN carries
// the place in the chain between moves, and gotoBuffer holds the next state, with "nothing"
// meaning she stays. Landing or leaving the ground in mid-move swaps the state but keeps the move
// where possible.
struct Move {
    std::string_view name;
    int chainAfterHit;  // the next move may start on any later frame
    int chainAfterMiss;
    // Zero does not mean standing still: inside a chain, lunge falls back to kChainLunge.
    double lunge = 0;
    std::string_view swingSound = "Swosh";
};

// A chain value has to be passed, so Swipe1 can chain from frame 6. Charges and "BuzzSaw" have no
// row, which makes canAttackAgain false for them.
constexpr Move kMoves[] = {
    {"Swipe1", 5, 5},
    {"Swipe2", 6, 6},
    {"Swipe3", 8, 8},
    {"Swipe4", 10, 10},
    {"SwipeUp", 10, 15},
    {"Medium1", 10, 15, 10, "MedSwosh"},
    {"Medium2", 10, 15, 10, "MedSwosh"},
    {"Heavy1", 15, 20, 18, "HeavySwosh"},
    {"HeavyUp", 15, 20, 0, "HeavySwosh"},
    {"HeavyDown", 15, 20},
    {"PokeDown", 18, 18},
    {"Rising", 10, 15},
};
constexpr int kGroundPokeChainFrame = 32;  // the tip has to be pulled out first

// Places in the chain (attackN) after the four swipes.
constexpr int kLastSwipe = 4;
constexpr int kFirstMedium = 5;
constexpr int kSecondMedium = 6;

constexpr int kChargedFrame = 8;  // an earlier release is a tap
constexpr int kFullyChargedFrame = 40;
// Ticks the button must stay down through a strike before the next move becomes a charge.
constexpr int kChargeHoldTicks = 8;

constexpr int kTapPower = 15;
constexpr int kMediumPower = 20;
constexpr int kAirTapPower = 30;
constexpr int kStabPower = 40;
constexpr int kChargeBasePower = 20;
constexpr int kFullChargePower = 70;

constexpr double kChainLunge = 6;
constexpr double kAirLungeShare = 0.75;
constexpr double kChargedAirLunge = 13.5;
constexpr int kJumpCancelLead = 4;  // a jump cancels a move this many frames before anything else can
constexpr int kWeaponOutTicks = 15;
constexpr int kAttackHairFrame = 2;
constexpr std::string_view kSlashLabelPrefix = "effect";

bool isAttackState(std::string_view state) {
    return state == "Pencil" || state == "PencilAir";
}

bool isGrounded(const Char& hero) {
    return hero.Status == "Pencil";
}

bool isCharging(const Char& hero) {
    return hero.subStatus.starts_with("Charge");
}

// attackUD is a stored aim, negative for up and positive for down. The branches that act on it
// zero it, so one aim does not steer two moves.
bool aimsUp(const Char& hero) {
    return hero.UpIsDown() || hero.attackUD < 0;
}

bool aimsAPokeDown(const Char& hero) {
    return !isGrounded(hero) && hero.canPokeDown && (hero.DownIsDown() || hero.attackUD > 0);
}

int moveFrame(const Char& hero) {
    return hero.charClip->currentFrame();
}

// Keeps the current Status, so a caller changing between ground and air has to set that first.
void startMove(Char& hero, std::string_view move, int fromFrame = 1) {
    hero.changeSubFrame(hero.Status, move);
    hero.charClip->gotoFrame(fromFrame);
}

void forgetHits(Char& hero) {
    hero.justAttackHit = false;
    hero.justAttackQuick = false;
}

// Choosing the move

std::string nextSwipe(Char& hero) {
    // After the fourth swipe, or after a medium at 5 or 6, the count starts again at 1.
    hero.attackN = hero.attackN < kLastSwipe ? hero.attackN + 1 : 1;
    return "Swipe" + std::to_string(hero.attackN);
}

std::string_view nextMedium(Char& hero) {
    // A medium after the third swipe is the second one; after that the two alternate, 5 and 6.
    const bool second = hero.attackN == 3 || hero.attackN == kFirstMedium;
    hero.attackN = second ? kSecondMedium : kFirstMedium;
    hero.chargePower = kMediumPower;
    return second ? "Medium2" : "Medium1";
}

std::string_view nextCharge(Char& hero) {
    if (!aimsUp(hero)) return "Charge1";
    hero.attackUD = 0;
    return "Charge2";
}

std::string openingMove(Char& hero) {
    // Reads the state she comes from, so it has to run before Status changes to the attack.
    if (hero.Status == "DownSlide" && hero.canRising) {
        hero.dontLand = true;
        hero.moveUD = -18;
        hero.chargePower = kStabPower;
        return "Rising";
    }
    // With no chain running, a tap and a hold look the same at first. She starts a charge, and
    // stepCharge turns an early release into a swipe.
    if (aimsUp(hero) || hero.attackN == 0) return std::string(nextCharge(hero));
    if (hero.justAttackHit && hero.attackN >= kFirstMedium) return std::string(nextMedium(hero));
    return nextSwipe(hero);
}

void releaseTap(Char& hero) {
    const bool airborne = !isGrounded(hero);
    // The order is the priority: an upward aim beats a downward one, and the speed tests come
    // last. Charge2 still counts as up after the button is let go.
    if (hero.subStatus == "Charge2" || aimsUp(hero)) {
        hero.attackUD = 0;
        hero.chargePower = kTapPower;
        startMove(hero, "SwipeUp");
    } else if (aimsAPokeDown(hero)) {
        hero.attackUD = 0;
        hero.chargePower = kStabPower;
        startMove(hero, "PokeDown");
    } else if (airborne && hero.canRising && hero.moveUD < -12) {
        hero.FloatLock = true;
        hero.canQuickDrop = false;
        hero.chargePower = kAirTapPower;
        startMove(hero, "Rising");
    } else if (airborne && hero.moveUD > 15) {
        hero.chargePower = kAirTapPower;
        // Starting at frame 5 skips the wind-up, and also the lunge, which happens only on frame
        // 2.
        startMove(hero, "Medium1", 5);
    } else {
        hero.chargePower = kTapPower;
        startMove(hero, nextSwipe(hero));
    }
}

void releaseCharge(Char& hero) {
    // Frame 8 gives 28 and frame 39 gives 59; from frame 40 the power jumps to 70.
    hero.chargePower = moveFrame(hero) < kFullyChargedFrame ? moveFrame(hero) + kChargeBasePower : kFullChargePower;
    if (hero.subStatus == "Charge2" || aimsUp(hero)) {
        hero.attackUD = 0;
        startMove(hero, "HeavyUp");
    } else if (aimsAPokeDown(hero)) {
        hero.attackUD = 0;
        startMove(hero, "HeavyDown");
    } else if (isGrounded(hero) || hero.canBuzzSaw) {
        startMove(hero, "Heavy1", 2);
    } else {
        // Multiplying by scaleX measures speed along her facing. Facing left with moveRL -5 gives
        // 5, which is raised to 13.5 and turned back to -13.5; -20 stays as it is.
        hero.moveRL = std::max(hero.moveRL * hero.scaleX, kChargedAirLunge) * hero.scaleX;
        startMove(hero, "Medium1", 4);
    }
}

void chainNextMove(Char& hero) {
    // She turns before the move is chosen, so its lunge goes the new way.
    if (hero.wantRL != 0) hero.face(sign(hero.wantRL));
    const bool held = hero.chargeN > kChargeHoldTicks;
    if (held) {
        hero.attackN = 0;
        hero.stopAttacking();
    }
    if (hero.attackN == 0) {
        Sounds::playSound("PenCharge", hero.x, 0.75, hero.onRail);
        // A button already held long enough enters the charge at frame 8, past the tap stage, so
        // letting go now gives a charged blow.
        startMove(hero, nextCharge(hero), held ? kChargedFrame : 1);
    } else if (aimsUp(hero)) {
        hero.attackN = 0;
        startMove(hero, nextCharge(hero));
    } else if (hero.justAttackHit && hero.attackN > 1) {
        startMove(hero, nextMedium(hero));
    } else {
        hero.setHair(kAttackHairFrame);
        startMove(hero, nextSwipe(hero));
    }
    // Marks the present press as used. readButtons lifts the mark on release, and only then can a
    // new press be queued.
    hero.AisDown = true;
    hero.quickAttack = false;
    forgetHits(hero);
}

// One tick of a move

void readButtons(Char& hero) {
    if (hero.AttackIsDown()) {
        ++hero.chargeN;
    } else {
        hero.chargeN = 0;
        hero.AisDown = false;
    }
    if (!hero.JumpIsDown()) hero.SisDown = false;
}

void stepCharge(Char& hero) {
    // In the middle of a chain a tap is not enough: the charge runs on until it counts as one.
    const bool charged = moveFrame(hero) >= kChargedFrame;
    if (!hero.AttackIsDown() && (charged || hero.attackN == 0)) {
        if (charged) {
            releaseCharge(hero);
        } else {
            releaseTap(hero);
        }
        forgetHits(hero);
        hero.placeHeadAndPencil(*hero.charClip);
    }
    if (isGrounded(hero)) hero.slideSlow(moveFrame(hero) > kChargedFrame ? 2 : 1);
}

bool cancelIntoJump(Char& hero) {
    // The slash goes even when no jump follows, because the caller then tries to cancel into
    // movement.
    hero.removeSlash();
    if (!hero.JumpListener()) return false;
    // A fifth of the slide is kept: fakeRL 15 with wantRL 1 becomes 8.
    hero.fakeRL = 0.2 * hero.fakeRL + 5 * hero.wantRL;
    hero.stopAttacking();
    return true;
}

void cancelIntoMovement(Char& hero) {
    // A queued attack outranks walking, so the move goes on until it may chain.
    if (hero.quickAttack) return;
    hero.pencilOut = kWeaponOutTicks;
    if (!hero.ActionStuff()) hero.walkOrTurn();
}

// False when she jumped out of the move.
bool stepStrike(Char& hero) {
    const int frame = moveFrame(hero);
    const bool wantsToMove = std::abs(hero.wantRL) > 0.5 || hero.JumpIsDown() || hero.DownIsDown();
    // The order matters: a pending state ends the attack, then chaining is tried, then movement. A
    // press that fits none of these is queued in the last branch and picked up once the chain
    // frame has passed.
    if (hero.gotoBuffer != "nothing") {
        hero.stopAttacking();
    } else if (hero.canAttackAgain(hero.subStatus, frame) && (hero.quickAttack || hero.chargeN > kChargeHoldTicks)) {
        chainNextMove(hero);
    } else if (isGrounded(hero) && wantsToMove && hero.canMoveAgain(hero.subStatus, frame)) {
        if (cancelIntoJump(hero)) return false;
        cancelIntoMovement(hero);
    } else if (isGrounded(hero) && hero.JumpIsDown() && hero.canMoveAgain(hero.subStatus, frame + kJumpCancelLead)) {
        if (cancelIntoJump(hero)) return false;
    } else if (frame > 2 && hero.AttackIsDown() && !hero.AisDown) {
        hero.AisDown = true;
        hero.quickAttack = true;
    }

    if (isGrounded(hero)) {
        // The frame is read again because chaining may have started another move since the top.
        hero.slideSlow(moveFrame(hero) > 5 && !hero.isAttacking ? 2 : 1);
    } else {
        hero.controlAir();
    }
    return true;
}

void lunge(Char& hero) {
    // Upward moves do not lunge. In the air they brake her to 0.4 of her speed and ensure a rise
    // of at least 8: a fall of 5 becomes -8, while -12 stays.
    if (hero.subStatus == "SwipeUp" || hero.subStatus == "HeavyUp") {
        if (isGrounded(hero)) return;
        hero.moveRL *= 0.4;
        hero.moveUD = std::min(hero.moveUD, -8.0);
        return;
    }
    const Move* move = findByName(kMoves, hero.subStatus);
    double speed = move ? move->lunge : 0;
    // Medium1 gives 10 on the ground and 7.5 in the air; a chained swipe gives 6 and 4.5.
    if (speed == 0 && hero.attackN > 0) speed = kChainLunge;
    if (!isGrounded(hero)) speed *= kAirLungeShare;
    double& velocity = isGrounded(hero) ? hero.fakeRL : hero.moveRL;
    // Only a slower hero is pushed, so a fast run is not cut down to the lunge speed.
    if (std::abs(velocity) < speed) velocity = speed * hero.scaleX;
}

void playSwing(const Char& hero) {
    const Move* move = findByName(kMoves, hero.subStatus);
    Sounds::playSound(move ? move->swingSound : "Swosh", hero.x, 1.5, hero.onRail);
}

void fallOutOfMove(Char& hero) {
    hero.removeSlash();
    if (hero.subStatus == "PokeDown") {
        hero.fallAsJump("dropJump", 3);
    } else {
        hero.fallAsJump("runJump", 16);
    }
    if (hero.Pencil->scaleY < 0.01) {
        hero.resetPencil();
    } else {
        hero.placePencil(hero.pose());
    }
}

// The charges and the spin hold their last frame. False when she has left the attack states.
bool finishMove(Char& hero) {
    // Reaching the last frame breaks the chain. For a held charge it also means that stepCharge
    // accepts the release at once.
    hero.attackN = 0;
    if (isCharging(hero)) return true;
    if (isGrounded(hero)) {
        hero.pencilOut = kWeaponOutTicks;
        hero.gotoBuffer = "Idle";
        return true;
    }
    if (hero.subStatus == "BuzzSaw") return true;
    fallOutOfMove(hero);
    return false;
}

void obeySlashLabel(Char& hero) {
    const std::string_view label = hero.charClip->currentFrameLabel();
    // What follows the prefix names the slash to spawn. The list of things hit is emptied first,
    // so each slash starts with a fresh one.
    if (label.starts_with(kSlashLabelPrefix)) {
        hero.justHitArray.clear();
        hero.isAttacking = true;
        hero.spawnSlash(label.substr(kSlashLabelPrefix.size()));
    } else if (label == "toBuzzSaw" && hero.canBuzzSaw) {
        startMove(hero, "BuzzSaw");
        hero.spawnSlash("BuzzSaw");
        hero.rotter = 80 * hero.scaleX;
    }
}

void keepSpinning(Char& hero) {
    // The spin starts at 80 and loses 1 per tick until it settles at 30, in either direction.
    if (std::abs(hero.rotter) > 30) hero.rotter -= sign(hero.rotter);
    // The product is negative when the next turn carries her through zero: -40 with a rotter of 60
    // gives -40 * 20, and the sound plays.
    if (hero.rotation * (hero.rotation + hero.rotter) < 0) Sounds::playSound("Swosh", hero.x, 1, hero.onRail);
    hero.holdSlash();
}

void keepUpright(Char& hero) {
    hero.rightChar();
    const bool rising = hero.subStatus == "Rising";
    const bool backTurned = rising && moveFrame(hero) >= 9 && moveFrame(hero) <= 17;
    hero.head->scaleX = backTurned ? -hero.scaleX : hero.scaleX;
    // Rising cannot land through frame 24. For the other moves this same line clears the flag.
    hero.dontLand = rising && moveFrame(hero) <= 24;
}

}  // namespace

bool Char::PencilAttackStuff() {
    // One press starts one attack: AisDown stays set until the button is let go, even while she is
    // too busy to strike.
    if (!AttackIsDown()) AisDown = false;
    const bool busy = isAttackState(Status) || Status == "Hurt" || Status == "GetUp" || toOnRail != -1 || Still;
    if (!AttackIsDown() || AisDown || busy) return false;

    AisDown = true;
    const bool crouched = isTall < 20;
    // A crouched hero takes the air version although she may be on the ground. Only gotoBuffer is
    // written; the state itself changes later.
    if (Status != "Jump" && Status != "ShootAir" && !crouched) {
        gotoBuffer = "Pencil";
        return true;
    }
    rotter = 0;
    if (charClip->currentFrameLabel() == "Matrix" && std::abs(rotation) > 90) {
        turnAround();
        rotation += 180;
    }
    rotation /= 2;
    gotoBuffer = "PencilAir";
    return true;
}

bool Char::canAttackAgain(std::string_view move, int frame) const {
    // Status tells the two pokes apart: after landing it is "Pencil", and the wait grows from
    // frame 18 to 32.
    if (move == "PokeDown" && Status == "Pencil") return frame > kGroundPokeChainFrame;
    const Move* row = findByName(kMoves, move);
    return row && frame > (justAttackHit ? row->chainAfterHit : row->chainAfterMiss);
}

void Char::PencilSetupFrame() {
    wallHanging = false;
    if (std::abs(wantRL) > 0.5) face(sign(wantRL));
    const bool chainSurvives = Status == "Idle" || Status == "Walk" || Status == "Backpeddle";
    // A full set of four swipes or an interrupting state starts the chain over, and openingMove
    // then begins with a charge unless she comes out of a slide.
    if (attackN == kLastSwipe || !chainSurvives) attackN = 0;
    // The argument is worked out before the call, so openingMove still sees the old Status and can
    // recognise "DownSlide".
    changeSubFrame(gotoBuffer, openingMove(*this));

    AisDown = true;
    setHair(kAttackHairFrame);
    quickAttack = false;
    forgetHits(*this);
    setIsTall(kStandingHalfHeight);
    showPencil();
    placeHeadAndPencil(*charClip);
    drawWeaponOnTop();
}

void Char::PencilEnterFrame() {
    // The clip moves first, so every test below sees the new frame.
    charClip->nextFrame();
    readButtons(*this);
    if (isCharging(*this)) {
        stepCharge(*this);
    } else if (!stepStrike(*this)) {
        // She has jumped out of the attack, and the steps below would act on a state that is no
        // longer one.
        return;
    }
    // A move started at frame 2 in this tick, as Heavy1 is, still lunges. One entered at frame 4
    // or 5 does not.
    if (charClip->currentFrame() == 2) lunge(*this);
    if (charClip->currentFrameLabel() == "Swosh") playSwing(*this);
    if (!isGrounded(*this)) zonkyGravity();

    if (charClip->atLastFrame()) {
        // When finishMove has dropped her into a fall, the attack's poses and slash must not be
        // applied any more.
        if (!finishMove(*this)) return;
    } else if (charClip->currentFrameLabel() == "stopAttack") {
        stopAttacking();
    }

    if (gotoBuffer == "nothing" || isAttackState(gotoBuffer)) {
        stepSlash();
    } else {
        removeSlash();
    }
    // Checked again because finishMove may have queued "Idle" just above, and no new slash should
    // start then.
    if (gotoBuffer == "nothing") obeySlashLabel(*this);
    if (gotoBuffer == "nothing" && !isGrounded(*this)) {
        if (subStatus == "BuzzSaw") {
            keepSpinning(*this);
        } else {
            keepUpright(*this);
        }
    }
    if (SpecialStuff()) removeSlash();
    placeHeadAndPencil(*charClip);
}

void Char::pencilGroundToAir() {
    // Has to come before startMove, which passes Status on.
    Status = "PencilAir";
    // The name is copied so that it does not refer to subStatus while the move is being changed. A
    // level charge has no air form without the spin and becomes Swipe1.
    startMove(*this, subStatus == "Charge1" && !canBuzzSaw ? "Swipe1" : std::string(subStatus));
    hideExtraBlades();
    placeHeadAndPencil(*charClip);
}

void Char::pencilAirToGround() {
    // Read before the move is restarted, so the ground version goes on from the same frame. A
    // landing poke jumps to frame 6 instead.
    int frame = charClip->currentFrame();
    if (subStatus == "PokeDown") {
        stopAttacking();
        Main::shakeScreen(10, wallAngle, false);
        frame = 6;
    }
    Status = "Pencil";
    startMove(*this, std::string(subStatus), frame);
    hideExtraBlades();
    placeHeadAndPencil(*charClip);
}

}  // namespace inkstride
