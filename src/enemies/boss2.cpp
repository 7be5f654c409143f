/*
 * Runs a boss whose whole fight happens inside one creature state: FlyEnterFrame looks up the step
 * for the phase number `state`, and the steps set speeds and move that number on. choosePhase
 * picks the first phase from the level and the saved progress. During the fight checkAfterMove
 * looks for ink balls and hitByBall counts them in attackN, which decides the horns, the end of
 * the fight, and whether a shaking boss is beaten or merely parked. shootN paces the animation,
 * and smokeB switches the fight between recoiling and chasing.
 */
#include "enemies/boss2.h"

#include <algorithm>

#include "audio/sounds.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "hud/map_screen.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"
#include "objects/map_icon.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kHitsToBeat = 3;

// Frames of the body.
constexpr int kPeekLast = 20, kFightFirst = 21, kBeatenFrame = 35;

}  // namespace

Boss2::Boss2(Placement& record) : InkCreature(record, 220, 160) {
    becomeInstanceOf("Boss2");
    health = isTall * isWide / 20;
    attackN = 0;  // ink balls taken
    launchThresh = 1000;
    backEffect = false;
    explode = false;  // its hit pauses end in no burst, whatever the record says
    moveSpringBounce = &collision::standardMoveSpringBounce;
    ChangeFrame("Fly");
    choosePhase();
    springThresh = spring = 1.5;
    currentSound = Sounds::playSoundContinuous("LowRumble", x, 0, 0);
}

// In Level3-j the peek happens once: either saved flag parks the boss there, and a defeat also
// adds a map icon. Elsewhere a defeated boss is parked unseen.
void Boss2::choosePhase() {
    const Progress& story = Main::world4Progress;
    if (Main::LoadIt == "Level3-j") {
        state = story.defeatBoss2 || story.peekBoss2 ? kShaking : kWaiting;
        if (!story.defeatBoss2) return;
        make<MapIcon>(
            *make<Placement>(Record{{"ItIs", "MapIcon"}, {"x", 1616}, {"y", 198}, {"onRail", 0}, {"select", 4}}));
    } else if (story.defeatBoss2) {
        state = kShaking;
        visible = false;
        x -= 1000;
    } else {
        state = kDescending;
        // descend plays the peeking frames backwards, so it has to start from the last of them.
        baddie().gotoFrame(kPeekLast);
    }
}

std::span<const Baddies::State> Boss2::states() const {
    static const State kStates[] = {{"Fly", &Boss2::FlyEnterFrame}};
    return kStates;
}

// While it lives nothing takes it out of "Fly", for there is no way back into the fight.
void Boss2::ChangeFrame(std::string_view state) {
    // Here `state` is the name passed in, and hides the phase number of the same name.
    if (Status != "Fly" || health <= 0) Baddies::ChangeFrame(state);
}

void Boss2::chooseCharInteract(std::string_view newState) {
    if (newState == "Wait") return;
    showAnimation(newState);
    if (newState == "Fly") rotter = 0;
}

void Boss2::cleanUp() {
    // The exchange empties currentSound, so a second call no longer holds the old sound.
    Sounds::stopSound(std::exchange(currentSound, {}));
}

void Boss2::doEnterFrames() {
    // hitByBall sets RedHurt to 3. That tick turns the hit's first tint red, 2 leaves it alone,
    // and 1 clears it before the count reaches 0.
    if (RedHurt == 3) tintRed(*this);
    if (RedHurt == 1) colorTransform = {};
    runsOut(RedHurt);
    Baddies::doEnterFrames();
}

void Boss2::FlyEnterFrame() {
    struct Phase {
        unsigned state;
        void (Boss2::*step)();
    };
    static constexpr Phase kPhases[] = {
        {kWaiting, &Boss2::lurk},       {kPeeking, &Boss2::peek},    {kLeaving, &Boss2::flyOff},
        {kDescending, &Boss2::descend}, {kShaking, &Boss2::shudder}, {kFading, &Boss2::shudderOn},
    };
    rotter *= 0.5;
    // A phase without a row in the table falls through to fight, which is how kFighting gets its
    // step. A new phase needs a row here.
    const auto* phase = std::ranges::find(kPhases, state, &Phase::state);
    (this->*(phase == std::end(kPhases) ? &Boss2::fight : phase->step))();
}

// True on every second tick.
bool Boss2::onBeat() {
    if (!runsOut(shootN)) return false;
    shootN = 1;
    return true;
}

void Boss2::lurk() {
    if (mainPlayer().x <= x - 600) return;
    state = kPeeking;
    shootN = 20;
    // Saved as the peek begins, so the boss is parked on the next load even if the hero leaves
    // before it has flown off.
    Main::saveProgress("peekBoss2", true);
    Sounds::fadeOutMusic("BossMusic", 0.1);
}

void Boss2::peek() {
    onBeat();
    moveUD = (70 - y) * 0.08;
    if (shootN > 0) return;
    if (baddie().currentFrame() < kPeekLast) return baddie().nextFrame();
    state = kLeaving;
    // flyOff only multiplies the speed, so it needs a start other than 0. From -0.1 it takes about
    // 56 ticks to pass -20.
    moveUD = -0.1;
}

void Boss2::flyOff() {
    moveUD = -std::abs(moveUD);  // a blow from above must not send it down for ever
    if (moveUD > -20) moveUD *= 1.1;
    if (y >= -1000) return;
    moveUD = 0;
    remove();
}

void Boss2::descend() {
    moveRL = 1;
    moveUD = 6;
    // onBeat is not asked until y reaches 600, so the frames start to run back only then, while
    // the boss goes on sinking.
    if (y < 600 || !onBeat()) return;
    baddie().prevFrame();
    if (baddie().currentFrame() > 1) return;
    state = kFighting;
    baddie().gotoFrame(kFightFirst);
}

void Boss2::fight() {
    if (onBeat()) {
        baddie().nextFrame();
        if (baddie().atLastFrame()) baddie().gotoFrame(kFightFirst);
    }
    rotter -= rotation * 0.05;
    if (runsOut(smokeB)) return chase();
    recoil();
}

// Steers by easing 5% of the way to a wanted velocity each tick. With the hero 1000 to the right,
// the wanted speed of 20 is cut to 8, so from rest the first tick adds 0.4.
void Boss2::chase() {
    constexpr double kTopSpeed = 8;
    constexpr int kFeltFrom = 800, kFeltMost = 200;
    const double toHeroX = mainPlayer().x - x;
    const double toHeroY = mainPlayer().y - y;

    int wantedRL = toInt(toHeroX * 0.02);
    int wantedUD = toInt(toHeroY * 0.02);
    if (const int speed = toInt(getSpeed(wantedRL, wantedUD)); speed > kTopSpeed) {
        wantedRL = toInt(wantedRL * kTopSpeed / speed);
        wantedUD = toInt(wantedUD * kTopSpeed / speed);
    }
    moveRL += (wantedRL - moveRL) * 0.05;
    moveUD += (wantedUD - moveUD) * 0.05;

    const int distance = toInt(getSpeed(toInt(toHeroX), toInt(toHeroY)));
    if (distance >= kFeltFrom) return;
    // Distances below 200 count as 200, which caps the effect. At 500 the nearness is 300, giving
    // a rumble of 6; at 200 or less it is 600, giving 12.
    const int nearness = kFeltFrom - std::max(distance, kFeltMost);
    rumble(nearness * 0.02);
    Sounds::updateSound(currentSound, x, nearness * 0.01, 0);
}

void Boss2::recoil() {
    constexpr double kTopSpeed = 20;
    const int speed = toInt(nowSpeed());
    // A speed above 20 is cut to 20 at once and then loses a tenth like any other, so 100 becomes
    // 18 in one tick.
    const double share = (speed > kTopSpeed ? kTopSpeed / speed : 1) * 0.9;
    moveRL *= share;
    moveUD *= share;
}

// The shake changes side each tick and only a swing to the positive side can pass 60. From 2,
// undisturbed, that happens on the 70th tick. Moving on to kFading keeps the shaking but stops the
// save and the fade from being repeated.
void Boss2::shudder() {
    shudderOn();
    if (fakeRL <= 60) return;
    state = kFading;
    Main::saveProgress("defeatBoss2", true);
    MapScreen::revealVolcano = true;
    Main::FadeItOut("MapScreen");
}

// A beaten boss shakes ever wider; a parked one rests where it is, however it is knocked.
void Boss2::shudderOn() {
    moveRL *= 0.5;
    moveUD *= 0.5;
    // Must come before shudder tests fakeRL: Projectile also writes that field, and a knocked but
    // parked boss could otherwise reach the defeat.
    if (!isBeaten()) fakeRL = 0;
    fakeRL *= -1.05;
    moveRL = fakeRL;
}

bool Boss2::isBeaten() const {
    return attackN >= kHitsToBeat;
}

bool Boss2::checkAfterMove() {
    constexpr int kReach = 230;
    constexpr double kSlowestBall = 5;
    GpuInteract::baddieCheckObjects(x, y, sweptWide(), sweptTall(), onRail, this);
    // Parked, it takes no part in a fight.
    if (state >= kShaking && !isBeaten()) return false;

    for (Baddies* ball : activeBaddieArray) {
        if (ball->ItIs != "InkBall") continue;
        const int distX = toInt(ball->x - x);
        const int distY = toInt(ball->y - y);
        // Each axis is tested by itself, so a ball moving at 4 and 4 does not count although its
        // combined speed is above 5.
        const bool moving = std::abs(ball->moveRL) >= kSlowestBall || std::abs(ball->moveUD) >= kSlowestBall;
        if (moving && toInt(getSpeed(distX, distY)) < kReach) hitByBall(*ball, distX, distY);
    }
    return false;
}

void Boss2::hitByBall(Baddies& ball, int distX, int distY) {
    GpuEffect::Spawn("Splat", ball.x, ball.y, randomBetween(0, kPi), 2, 0, 0, onRail);
    Sounds::playSound("InkExplode", ball.x, 3, onRail);
    ball.remove();

    // Thrown away from the ball at half the distance: a ball 100 to the right gives -50. For the
    // 60 ticks of smokeB fight calls recoil, so chase cannot steer against the throw.
    moveRL = -distX * 0.5;
    moveUD = -distY * 0.5;
    smokeB = 60;
    hitPause = 4;
    shakeRL = 60;
    rotter = moveRL * 0.2;
    RedHurt = 3;
    colorTransform = Main::getTint(1, 1, 1);
    // The count goes up before showHorns reads it, so the horn disappears with the same hit.
    if (++attackN >= kHitsToBeat) beaten();
    showHorns();
}

void Boss2::beaten() {
    state = kShaking;
    baddie().gotoFrame(kBeatenFrame);
    springBounce = nullptr;
    moveSpringBounce = &collision::wholeMoveSpringBounce;
    spring = 0;
    // A seed for shudderOn, which multiplies it by -1.05; 0 would never grow.
    fakeRL = 2;
    currentHitChar = nullptr;
    Sounds::fadeOutMusic("nothing", 0.02);
}

// The last horn stays on the same side of the screen whichever way the body is mirrored.
void Boss2::showHorns() {
    baddie().part("horn1").visible = attackN == 0 || (attackN == 1 && facing > 0);
    baddie().part("horn2").visible = attackN == 0 || (attackN == 1 && facing < 0);
}

void Boss2::turnTo(double direction) {
    faceToward(direction);
    scaleX = scale * facing;
    showHorns();
}

bool Boss2::Projectile(double shotX, double /*shotY*/, double shotRL) {
    rotter += shotRL * 0.05;
    sound("InkSplat");
    // Moves 80% of the way to a fifth of the shot's speed: from rest, a shot at 50 gives 8. A boss
    // already doing 20 or more the same way is not slowed.
    if (std::abs(moveRL) < 20 || moveRL * shotRL < 0) moveRL += (shotRL * 0.2 - moveRL) * 0.8;
    fakeRL = moveRL;
    flinchFromShot();
    // On the ground it faces where the shot was one step earlier. A shot at 50 that is already 10
    // past the centre still counts as coming from behind, at -40.
    turnTo(onGround ? shotX - shotRL - x : moveRL);
    if (!onGround && rotation * facing < 0) rotation = -rotation;
    return true;
}

bool Boss2::boss2GetAttacked(const Attack& attack) {
    if (isBeaten()) return false;
    // Both sides freeze equally long, and longer for a stronger charge: 30 gives 4.
    hitPause = attack.attacker->hitPause = toUint(attack.charge * 0.1 + 1);
    turnTo(attack.x - x);
    getAttackedShared(attack.x, attack.y, attack.angle, attack.attacker, attack.move, attack.charge);
    Sounds::playSound("InkSplat", x);
    recoilAttacker(attack);
    // Comes last, so that it also damps any spin the calls above have given.
    rotter *= 0.1;
    return true;
}

void Boss2::stunJumpEnterFrame() {
    rotter = (rotter - rotation * 0.5) * 0.5;
    moveRL *= 0.9;
    moveUD *= 0.9;
}

void Boss2::deadJumpEnterFrame() {
    rotter *= 0.95;
    if (!tumbleEnds()) return;
    splat(splatSize() - 0.2, moveRL, moveUD, kPi);
    remove();
}

}  // namespace inkstride
