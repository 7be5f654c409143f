/*
 * Drives a stationary shooter that turns into a rolling ball when knocked about. Wait and Idle
 * swap as the mouse goes out of and into range, and Idle counts shootN down to each shot. Jump
 * leads straight into Roll and Land straight into Idle, so the shared movement code can ask for
 * either state without the mouse staying in it. curlUp switches size and contact handler between
 * the two shapes.
 */
#include "enemies/mouse.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"
#include "player/char.h"

namespace inkstride {

namespace {

constexpr int kIdleLast = 30;
constexpr int kShootFirst = 32, kShootLast = 71;
constexpr int kShootWindUp = 10;

// A negative setting, like a missing one, asks for the usual value.
int setting(const Placement& record, std::string_view key, int usual) {
    const int value = record.integer(key, usual);
    // Zero is not negative, so a setting of 0 is kept as it is.
    return value < 0 ? usual : value;
}

}  // namespace

// The first shot comes after a third of the interval, 30 ticks for the usual 90. The member order
// in the class matters here, as rootShootN must be initialised before shootN is derived from it.
Mouse::Mouse(Placement& record)
    : Baddies(30, 20, record.onRail()),
      rootShootN(setting(record, "interval", 90)),
      shootN(rootShootN / 3),
      shotSpeed(setting(record, "shotSpeed", 10)) {
    ItIs = "Mouse";
    takePose(record);
    scaleX = facing;
    mass = 65;
    health = healthMax = 60;
    BallRes = 10;
    bounce = 0.5;
    bounceThresh = 8;
    stunMax = 120;
    rollsWhenStunned = true;
    rotPerc = spinPerUnit(isWide);
    overReach = 10;
    currentHitChar = &Mouse::standardHitChar;
    springBounce = &collision::standardSpringBounce;
    drawAsSprite("MouseSmoke");
    ChangeFrame("Wait");
}

std::span<const Baddies::State> Mouse::states() const {
    static const State kStates[] = {
        {"Wait", &Mouse::WaitEnterFrame},
        {"Idle", &Mouse::IdleEnterFrame, 0},
        {"Jump", &Mouse::JumpEnterFrame},
        {"Land", &Mouse::LandEnterFrame},
        {"Roll", &Mouse::RollEnterFrame, 72},
        {"stunJump", &Mouse::stunJumpEnterFrame, 72},
        {"deadJump", &Mouse::deadJumpEnterFrame, 73},
        {"Hit", &Mouse::HitEnterFrame, 74},
    };
    return kStates;
}

void Mouse::chooseCharInteract(std::string_view state) {
    squashAsIn(state);
    // Standing, it is drawn about its feet; a rolling or airborne body has to turn about its
    // centre.
    setSpritePivot(groundStatus(state) && state != "Roll" ? isTall : 0);
    if (state == "deadJump") sound("MouseDie");
    if (state == "Idle" || state == "Jump") {
        curlUp(false);
        rotter = 0;
    } else if (state == "Roll" || state == "stunJump" || state == "deadJump") {
        curlUp(true);
        wallRot = 0;
    }
}

void Mouse::curlUp(bool curled) {
    isWide = curled ? 15 : 30;
    isABall = curled;
    currentHitChar = curled ? &Mouse::ballHitChar : &Mouse::standardHitChar;
    setAggressor(curled);
}

void Mouse::WaitEnterFrame() {
    if (inRange()) ChangeFrame("Idle");
}

void Mouse::IdleEnterFrame() {
    constexpr double kBlindSpot = 50;
    if (!inRange()) {
        // Coming back into range starts the short first count again.
        shootN = rootShootN / 3;
        return ChangeFrame("Wait");
    }
    baddieFrame = baddieFrame == kIdleLast || baddieFrame == kShootLast ? 1 : baddieFrame + 1;
    // She must be more than 50 behind before it turns: at 40 it keeps its facing, at 60 it flips.
    // This stops it from twitching while she is right above it.
    if (facing * (mainPlayer().x - x) < -kBlindSpot) changeDirection(-facing);
    brakeBy(fakeRL, 2);
    if (runsOut(shootN)) {
        shoot();
    } else if (shootN == kShootWindUp) {
        // Set after the frame has been advanced above, so smokeSetFrame shows the first shooting
        // frame in this same tick.
        baddieFrame = kShootFirst;
    }
    smokeSetFrame();
}

void Mouse::shoot() {
    constexpr double kMuzzle = 40;
    constexpr int kShotLife = 100;
    sound("MouseShoot", 2);
    // Aims along the ground: on the level, facing 1 gives an angle of -1.57, so across is 1 and
    // down about 0. On a slope wallAngle tilts the shot with it.
    const double aim = wallAngle - 1.57 * facing;
    const double across = -std::sin(aim);
    const double down = std::cos(aim);
    GpuInteract::Spawn("Scratch", x + across * kMuzzle, y + down * kMuzzle - 10, 0, 1, 1, across * shotSpeed,
                       down * shotSpeed, onRail, kShotLife);
    shootN = rootShootN;
}

void Mouse::RollEnterFrame() {
    smokeSetFrame();
    moveUD += kEnemyGravity;
    dampAbove(moveRL, 15, 0.96);
    dampAbove(moveUD, 20, 0.9);
    // It uncurls only when the stun has run out and ground is at hand, so a ball in mid-air goes
    // on rolling.
    if (!runsOut(stunN) || !(onGround || almostGround || almostPlat)) return;
    rotation = wallRot;
    // Idle moves along the ground, and moveAlongGround sends a body without contact to Jump, which
    // would curl it up again. Marking contact and sinking it by 2 helps the next probe find the
    // floor.
    onGround = true;
    y += 2;
    ChangeFrame("Idle");
}

void Mouse::JumpEnterFrame() {
    ChangeFrame("Roll");
    // Runs the roll's tick at once, so the change of state does not cost a tick of gravity.
    RollEnterFrame();
}

void Mouse::LandEnterFrame() {
    ChangeFrame("Idle");
    IdleEnterFrame();
}

}  // namespace inkstride
