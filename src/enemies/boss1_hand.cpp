/*
 * Moves one of the giant's hands by its `status`, which picks a step function each tick. The moves
 * work on theX and theY, and show() then derives the drawn x and y from them, adds the shake and
 * chooses between clip and sprite. Boss1 starts a swipe or a pound; a hand that loses all its
 * health goes through shake, slap and lower while the head is in Hurt. hitChar deals with touching
 * the hero, currentGetAttacked with being hit, and both depend on how fast the hand is moving.
 */
#include "enemies/boss1_hand.h"

#include "audio/sounds.h"
#include "enemies/boss1.h"
#include "enemies/toolkit.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_temporary.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kFullHealth = 100;
// Below this on both axes a hand can be hit and can push the hero back; falling faster than this
// makes its blow harder.
constexpr double kFastSpeed = 20;
constexpr double kFistDepth = 80;  // from the hand's centre to what meets the ground
constexpr double kPalmDepth = 20;
constexpr unsigned kStrikePause = 7;
constexpr double kHandRisingGravity = 2, kHandFallingGravity = 3;  // a fist dropped on the hero
constexpr double kSlamAcceleration = 10, kTopSlamSpeed = 50;

// The sprite stands in for the clip in the frames that are held longest. Gives 0 for any other.
int spriteFrameFor(int frame, bool raised) {
    constexpr int kIdleFrames = 43, kSwipingFrame = 78, kPoundingFrame = 156;
    if (frame == kSwipingFrame) return 23;
    if (frame == kPoundingFrame) return 24;
    // Two clip frames share one sprite frame: 2 and 3 both give 2, and 43 gives 22, just before
    // the two held poses above.
    return frame <= kIdleFrames && raised ? frame / 2 + 1 : 0;
}

}  // namespace

boss1Hand::boss1Hand(double startX, double startY, Boss1& boss, int sprite) : myBoss1(&boss), myCacheN(sprite) {
    ItIs = "boss1Hand";
    becomeInstanceOf(ItIs);
    onRail = 0;
    isWide = 60;
    isTall = 50;
    theX = x = startX;
    theY = y = startY;
    health = kFullHealth;
    inky = true;
    // show() decides each tick whether the clip or the sprite is seen.
    visible = false;
    canAttackArray.emplace_back(this);
    Backgrounds::addTo(onRail, this);
}

void boss1Hand::enter(std::string_view newStatus) {
    // The status names double as clip labels. Code that sets only `status` lets the clip run on
    // instead of jumping.
    status = newStatus;
    gotoLabel(newStatus);
}

// The clip runs on to the end of whatever it was showing.
void boss1Hand::goIdle() {
    status = "idle";
    rotation = 0;
}

void boss1Hand::goSwipe() {
    enter("swipe");
}

void boss1Hand::goPound() {
    moveUD = -30;
    // 0 tells pound() that the fist has not landed yet.
    attackN = 0;
    enter("pound");
}

void boss1Hand::goDead() {
    rotation = 0;
    enter("dead");
}

void boss1Hand::InteractEnterFrame() {
    struct Move {
        std::string_view name;
        void (boss1Hand::*step)();
    };
    static constexpr Move kMoves[] = {{"idle", &boss1Hand::hover},  {"swipe", &boss1Hand::swipe},
                                      {"pound", &boss1Hand::pound}, {"shake", &boss1Hand::shake},
                                      {"slap", &boss1Hand::slap},   {"lower", &boss1Hand::lower}};
    const Move* move = findByName(kMoves, status);
    // The pause comes first in the condition so that it runs down each tick. A status without a
    // move, such as "dead", skips the step but is still shown.
    if (runsOut(hitPause) && move && myBoss1) (this->*move->step)();
    show();
}

void boss1Hand::moveHeld() {
    theX += moveRL;
    theY += moveUD;
}

void boss1Hand::glideTo(double outward, double toY) {
    // A fifth of the remaining way each tick, so the hand slows as it arrives and doesn't
    // overshoot: 200 away gives steps of 40, 32, 25.6.
    moveRL = (ownSide(outward) - x) * 0.2;
    moveUD = (toY - y) * 0.2;
    moveHeld();
}

void boss1Hand::hover() {
    constexpr std::string_view kEndsOfMoves[] = {"loopidle", "pounded", "swiped", "shook"};
    nextFrame();
    if (runsOut(waveB)) {
        // A new anchor is drawn time and again, and the weak spring chases it, so the hand floats
        // without settling.
        waveB = 10;
        anchorX = ownSide(randomBetween(320, 380));
        anchorY = -randomBetween(20, 80);
    }
    springToward(moveRL, anchorX - x, 0.02);
    springToward(moveUD, anchorY - y, 0.02);
    moveHeld();
    // Whatever move the clip was finishing, it joins the idle loop here once it reaches the end.
    if (inkstride::contains(kEndsOfMoves, currentFrameLabel())) gotoLabel("idle");
}

// The head's own animation carries the path, drawn for the left hand.
void boss1Hand::swipe() {
    if (currentFrameLabel() != "swiping") nextFrame();
    const Clip& guide = myBoss1->baddie().part("hand");
    // The place is known, yet it is reached through a speed, because isSlow() and strike() read
    // that speed. A guide at -100 mirrored to 100, with the hand at 130, gives -30.
    moveRL = guide.x * facing - x;
    moveUD = guide.y - theY;
    rotation = guide.rotation * facing;
    moveHeld();
}

void boss1Hand::pound() {
    if (currentFrameLabel() == "pounding") {
        moveUD = 0;
    } else {
        nextFrame();
    }
    // 0 means still in the air. Landing sets 50, and when that has run down the hand sends both
    // itself and the head back to idle.
    if (attackN == 0) return fallOnHero();
    if (--attackN > 0) return;
    status = "idle";
    moveUD = 0;
    myBoss1->ChangeFrame("Idle");
}

void boss1Hand::fallOnHero() {
    // The fist follows the hero less closely once it comes down, which leaves room to dodge: from
    // 100 away it moves 10 while rising but 6 while falling.
    moveRL = (mainPlayer().x - x) * (moveUD > 0 ? 0.06 : 0.1);
    // At 2 a tick, the -30 from goPound is used up after 15 ticks; the fall then gathers speed
    // faster.
    moveUD += moveUD < 0 ? kHandRisingGravity : kHandFallingGravity;
    moveHeld();
    if (!myBoss1->groundHitTest(x, theY + kFistDepth)) return;
    theY = raisedOutOfGround(*myBoss1, x, theY, kFistDepth - 1);
    boom();
    attackN = 50;
}

void boss1Hand::boom() {
    Sounds::playSound("InkBoom", x, 2, onRail);
    rumble(200);
}

void boss1Hand::shake() {
    nextFrame();
    springToward(moveRL, ownSide(350) - x, 0.05);
    springToward(moveUD, -100 - y, 0.05);
    moveHeld();
    if (currentFrameLabel() == "shook") {
        attackN = 20;
        // Only the status changes, so the clip plays on from the shake into the slap.
        status = "slap";
    }
}

void boss1Hand::slap() {
    if (currentFrameLabel() == "slapping") moveUD = 0;
    nextFrame();
    // attackN is the phase of the slap: from 20 down to 2 the hand rises and tilts, at 1 it comes
    // down, and at 0 it has landed.
    if (attackN > 1) {
        --attackN;
        glideTo(350, -300);
        rotation += (40 - rotation) * 0.2;
    } else if (attackN == 1) {
        slam();
    }

    if (currentFrameLabel() == "lower") status = "lower";
    if (currentFrameLabel() != "slapped") return;
    for (boss1Hand* hand : myBoss1->hands()) {
        // The other hand joins in, so both lie low together until Boss1 makes them idle.
        if (hand->status != "slap") hand->enter("lower");
    }
}

void boss1Hand::slam() {
    if (moveUD < kTopSlamSpeed) moveUD += kSlamAcceleration;
    // The hand covers twice moveUD in a tick, so the ground is tested where the step would end. At
    // a speed of 30 that is 60 further down, and the hand is set on the ground instead of going
    // through it.
    if (!myBoss1->groundHitTest(x, theY + kPalmDepth + 2 * moveUD)) {
        rotation *= 0.5;
        theX += moveRL;
        theY += 2 * moveUD;
        return;
    }
    theY = loweredOntoGround(*myBoss1, x, theY, kPalmDepth - 1);
    attackN = 0;
    boom();
    aPlat::forceAllWaits(toInt(x));
}

void boss1Hand::lower() {
    glideTo(60, 200);
}

void boss1Hand::show() {
    blinkRed(*this);
    // The shake is added to the held position afresh each tick, so it never moves the hand for
    // good. From 120 it reaches up to 60 either way, and it drops below 1 after 14 ticks.
    x = theX + shakeRL * randomBetween(0.5, -0.5);
    y = theY + shakeRL * randomBetween(0.5, -0.5);
    shakeRL *= 0.7;

    const int spriteFrame = spriteFrameFor(currentFrame(), y < 0);
    visible = spriteFrame == 0 || RedHurt > 0;  // only the clip can blink
    GpuTemporary::setVisible(myCacheN, spriteFrame > 0);
    if (spriteFrame > 0) {
        GpuTemporary::placeTemp(myCacheN, x, y, rotation.radians());
        GpuTemporary::setFrame(myCacheN, spriteFrame);
    }
}

bool boss1Hand::isSlow() const {
    return std::abs(moveRL) < kFastSpeed && std::abs(moveUD) < kFastSpeed;
}

void boss1Hand::hitChar(Char& hero) {
    constexpr int kWindUpFrames = 6;  // of her attack clips
    // Shrunk away with the giant, it lies unseen by the vein and must not stop her there.
    if (status == "dead") return;
    distRL = theX - hero.x;
    distUD = theY - hero.y;
    const bool reeling = std::abs(shakeRL) > 1;
    const bool swinging =
        (hero.Status == "Pencil" || hero.Status == "PencilAir") && hero.charClip->currentFrame() > kWindUpFrames;
    // Comes before the damage below, so a hero who is swinging at a slow hand is held off by it
    // and not hurt.
    if ((swinging || reeling) && isSlow()) {
        hero.ax = hero.distRL = distRL;
        hero.ay = hero.distUD = distUD;
        return hero.pushBack(this);
    }
    // A hand reeling from a blow can't hurt, nor can one that is not attacking.
    if (reeling || (status != "swipe" && status != "pound" && status != "slap")) return;
    // Box overlap: the centres must be closer than the two half sizes added together, on both
    // axes.
    const bool touching = std::abs(distRL) < isWide + hero.isWide && std::abs(distUD) < isTall + hero.isTall;
    if (touching && hero.alpha == 1 && hero.health > 0) strike(hero);
}

void boss1Hand::strike(Char& hero) {
    const auto hurt = [&hero](double shake, double knockRL, double knockUp) {
        hero.hurtChar(10, shake, 10, knockRL, knockUp);
        rumble(120);
    };
    const int away = sign(hero.x - x);
    const bool falling = moveUD > kFastSpeed;
    hitPause = kStrikePause;
    if (status == "swipe") {
        // The head has to pause as well, because its clip carries the swipe's path and would
        // otherwise run ahead of the waiting hand.
        myBoss1->hitPause = kStrikePause;
        // The knock follows the hand's own speed, so a sweep at -30 throws the hero at -45.
        hurt(20, 1.5 * moveRL, 30);
    } else if (status == "slap") {
        if (falling) hurt(50, away * 30, 10);
    } else if (!falling) {
        hurt(20, away * 15, 20);
    } else if (hero.onGround) {
        hurt(50, away * 5, 50);
    } else {
        // Caught in the air under a falling fist, the hero is driven down; on the ground the same
        // fist throws the hero up.
        hurt(40, away * 20, -80);
    }
}

AttackTarget boss1Hand::target() const {
    return {x, y, static_cast<double>(isWide), static_cast<double>(isTall), health, true, inky};
}

bool boss1Hand::currentGetAttacked(const Attack& attack) {
    // Refused while an earlier blow still counts, while the hand is fast, and in the moves that
    // must play to their end.
    if (downTime > 0 || !isSlow() || status == "lower" || status == "slap" || status == "dead") return false;
    Char& hero = *attack.attacker;
    Main::shakeScreen(20, attack.angle);
    shakeRL = 120;
    hero.hitPause = toUint(attack.charge * 0.2 + 1);
    // Hand and head stop for the same time, twice the hero's pause, so they go on together. A
    // charge of 30 gives the hero 7 and them 14, and downTime of 16 outlasts both.
    hitPause = myBoss1->hitPause = 2 * hero.hitPause;
    downTime = hitPause + 2;
    RedHurt = 4;
    tintRed(*this);
    health = toInt(health - attack.charge * attack.power);

    Sounds::playSound("InkExplode", x, 1, onRail);
    Sounds::playSound("Impact", x, 2, onRail);
    GpuEffect::Spawn("Splat", 0.5 * x + 0.5 * attack.x, 0.2 * y + 0.8 * attack.y, randomBetween(0, kPi), 0.6,
                     (attack.x - x) * 0.08, -5, onRail);
    hero.fakeRL = hero.moveRL = (attack.charge > 20 ? -15 : -2) * hero.scaleX;
    if (health <= 0) beaten(attack.angle);
    return true;
}

void boss1Hand::beaten(double radians) {
    constexpr double kThrow = 200;
    // Both hands are restored, so damage done to the other one is lost: each time, a single hand
    // has to take the full 100.
    for (boss1Hand* hand : myBoss1->hands()) hand->health = kFullHealth;
    // An angle of 0 throws the hand straight up, and a quarter turn throws it to the right. The
    // springs in shake() then bring it back.
    moveRL = kThrow * std::sin(radians);
    moveUD = -kThrow * std::cos(radians);
    rotation = 0;
    // Must come before ChangeFrame("Hurt"), which sends any hand that isn't in "shake" back to
    // idle.
    enter("shake");
    myBoss1->ChangeFrame("Hurt");
}

}  // namespace inkstride
