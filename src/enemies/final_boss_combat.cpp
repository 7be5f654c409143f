// The last boss: its attacks, the damage it takes, and its defeat.
#include "audio/sounds.h"
#include "enemies/final_boss.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {

namespace {

// Below zero, so that the touch handler can tell the tumble and all that follows from health that
// has just reached 0.
constexpr int kBeaten = -1;       // its health from the tumble on
constexpr int kPunchIsOut = 100;  // a reach beyond this hurts as a punch
constexpr unsigned kDefeatPause = 20;
constexpr double kStrongBlow = 20;            // harder blows knock it back
constexpr double kTumbleRisingGravity = 0.5;  // its tumble hangs at the top

// Frames of its animations.
constexpr int kPunchSounds = 15, kPunchStrongFirst = 17, kPunchStrongLast = 22;
constexpr int kThrowSwooshes = 12;
constexpr int kGrabSlams = 6, kGrabThrows = 84;
constexpr std::array kGrabTwirls = {40, 50, 60};

}  // namespace

void FinalBossW4::PunchEnterFrame() {
    const bool done = animate();
    stop();
    Clip& reach = baddie().part("hurtReach");
    // The half width doubles as the punch's reach. With the hero on the facing side it follows the
    // marker's x; with her behind, it stays at 15, so the arm cannot hurt backwards.
    isWide = CharDistX * facing < 0 ? kHalfWidth : toInt(reach.x);
    reach.visible = false;

    const int frame = baddie().currentFrame();
    if (frame == kPunchSounds) sound("InkSpit");
    // Set on each step from the frame: 40 from frame 17 to 22, otherwise 20.
    hurtPower = frame >= kPunchStrongFirst && frame <= kPunchStrongLast ? 40 : 20;
    if (done) chooseIntStatus();
}

void FinalBossW4::ThrowEnterFrame() {
    constexpr int kShotLife = 50;
    const bool done = animate();
    brakeBy(fakeRL, 2);
    // Turning comes before the shot is spawned, since facing sets both its rotation and its
    // direction: at facing -1 it leaves at -30.
    changeDirection(CharDistX);
    if (baddie().currentFrame() == kThrowSwooshes) {
        sound("HeavySwosh");
    } else if (baddie().currentFrameLabel() == "throw") {
        sound("InkSpit");
        GpuInteract::Spawn("inkShotBad", x, y - 25, -1.57 * facing, 1.5, 1.5, 30 * facing, 0, onRail, kShotLife);
    }
    if (done) ChangeFrame("Crouch");
}

// Handles contact with the hero. Once beaten, the boss can do nothing here but grab, and that
// needs "Chase" and a hero.ax smaller than its own speed, so a boss at rest cannot grab.
std::string_view FinalBossW4::FinalBossW4HitChar(Char& hero) {
    if (health < 0) {
        if (Status == "Chase" && std::abs(hero.ax) < std::abs(fakeRL)) grab(hero);
        return "";
    }
    if (!touches(hero)) return "nothing";

    // A reach over 100 means that the arm is out and strikes her. Otherwise this is body contact,
    // where a result of "Hit" costs the boss hurtPower health: 20, or 40 in the punch's strong
    // frames.
    if (isWide > kPunchIsOut) {
        punch(hero);
    } else {
        if (inkyHitChar(hero) == "Hit") {
            const bool beaten = takeDamage(hurtPower, 3);
            hurtPower = 20;
            sound("InkHurt");
            if (beaten) {
                hero.hitPause = kDefeatPause;
                defeat();
            }
        }
        spring = 0;
    }
    rotter = 0;
    return "Boss";
}

void FinalBossW4::punch(Char& hero) {
    // A blow that hurtChar turns down causes no pause, sound or splat. The push points away from
    // the boss: at power 40 with her on its left, it is -40.
    if (!hero.hurtChar(hurtPower, 40, 10, hurtPower * sign(hero.x - x), 16, true)) return;
    hitPause = 10;
    sound("InkBurst", 2);
    GpuEffect::Spawn("Splat", (x + hero.x) / 2, hero.y, randomBetween(0, 3.14), 0.8, scaleX * 40, 0, onRail);
}

bool FinalBossW4::FinalBossW4GetAttacked(const Attack& attack) {
    if (!active) return false;
    const double p = attack.charge;
    shakeRL = p + 10;
    downTime = 4;
    // Both sides freeze for the same time, longer for a harder blow: a charge of 30 gives 30 * 0.1
    // + 1 = 4.
    hitPause = attack.attacker->hitPause = toUint(p * 0.1 + 1);
    const bool beaten = takeDamage(p, 4);
    sound("InkHurt");
    // Defeat returns before the recoil below, whose change to "Knockback" would replace the tumble
    // that defeat starts.
    if (beaten) {
        attack.attacker->hitPause = kDefeatPause;
        defeat();
        return true;
    }
    const int away = sign(x - attack.x);
    // A charge of 30 throws it back at 30 and into "Knockback"; one of 15 only slides it at 0.4 *
    // 15 = 6. In "Jump" even a strong blow takes the gentler way, so the jump goes on.
    if (p > kStrongBlow && Status != "Jump") {
        fakeRL = moveRL = p * away;
        if (std::abs(fakeRL) > 10) ChangeFrame("Knockback");
    } else {
        fakeRL = moveRL = 0.4 * p * away;
    }
    return true;
}

bool FinalBossW4::Projectile(double shotX, double /*shotY*/, double shotRL) {
    // Looks at where the shot was one step earlier. With isWide 15, a shot that was already within
    // 30 of x is ignored, so it counts on entering and not again while inside.
    const bool wasInside = std::abs(shotX - shotRL * framin - x) < isWide + 15;
    if (!active || wasInside) return false;
    const bool beaten = takeDamage(5, 2);
    sound("InkBurst", 0.8);
    sound("InkSpit", 0.8);
    if (beaten) {
        // Gives moveRL the shot's direction, because startTumble keeps the sign of moveRL and sets
        // the speed itself.
        moveRL = 0.4 * shotRL;
        defeat();
    } else {
        // Goes half the way to a twentieth of the shot's speed: with fakeRL 10 and a shot at 40,
        // the target is 2 and the result 6.
        fakeRL += (0.05 * shotRL - fakeRL) * 0.5;
    }
    return true;
}

// The bar shows what is left, and the body flushes red and then blinks back.
bool FinalBossW4::takeDamage(double damage, int blinks) {
    hurtBaddie(damage);
    // The cast keeps the fraction: 600 of 1000 gives 0.6, where whole numbers would give 0.
    rootHUD::HUD->updateBossHealth(static_cast<double>(health) / totalHealth);
    RedHurt = blinks;
    tintRed(*this);
    return health == 0;
}

// No aggressor can knock it over; the blink runs here because this comes in every step.
void FinalBossW4::CheckBadOnBad() {
    blinkRed(*this);
}

void FinalBossW4::defeat() {
    RedHurt = 10;
    hitPause = kDefeatPause;
    // From here blows and shots are refused, so the boss cannot be beaten twice.
    active = false;
    Sounds::fadeOutMusic("nothing", 0.08);
    ChangeFrame("stunJump");
}

void FinalBossW4::startTumble() {
    health = kBeaten;
    shakeRL = 120;
    rumble(80);
    fakeRL = moveRL = 5 * sign(moveRL);
    changeDirection(moveRL);
    moveUD = -25;
    // Defeat can come in the middle of a punch, which would leave the long reach in place.
    isWide = kHalfWidth;
    sound("InkBurst", 2);
    b = 5;
}

// Whatever the tumble flies over, it comes back down into the arena, so that the chase and the throw still come.
void FinalBossW4::stunJumpEnterFrame() {
    animate();
    // From -25, at 0.5 a step, it rises for 50 steps before the stronger gravity takes over.
    moveUD += moveUD < 0 ? kTumbleRisingGravity : kEnemyGravity;
    rotter = -40 * facing;
    if (runsOut(b)) {
        b = 4;
        sound("Twirl", 0.3);
    }
    dropBackInWhenFallen();
}

void FinalBossW4::DieEnterFrame() {
    const bool done = animate();
    stop();
    stopAtLedge();
    if (!done) return;
    maxRL = 30;
    ChangeFrame("Chase");
}

void FinalBossW4::ChaseEnterFrame() {
    // Nothing here ends the chase: the touch handler does, by way of grab.
    baddie().nextFrameLooping();
    walkTowardHero();
}

void FinalBossW4::grab(Char& hero) {
    // Turns it towards the middle of the arena, and the throw follows facing: at x = 200 she is
    // flung left.
    facing = x > 0 ? -1 : 1;
    scaleX = facing * std::abs(scaleX);
    fakeRL = 0;
    held = &hero;
    hero.StompedOn = this;
    ChangeFrame("Grab");
    hero.gotoBuffer = "Grabbed";
}

void FinalBossW4::GrabEnterFrame() {
    animate();
    baddie().part("char").visible = false;
    stop();
    const int frame = baddie().currentFrame();
    if (frame == kGrabSlams) {
        sound("PillarImpact", 2);
        rumble(40);
    }
    if (inkstride::contains(kGrabTwirls, frame)) sound("Twirl");
    // The handle is emptied before the throw, so she is thrown once, and not at all if the handle
    // has become null.
    if (frame == kGrabThrows && held) throwAway(*std::exchange(held, nullptr));
}

// She is flung up and out, past the arena's floor, and the camera lets the boss go.
void FinalBossW4::throwAway(Char& hero) {
    hero.changeFrame("Hurt");
    // This and Status are set after changeFrame, so they hold whatever that call chose for "Hurt".
    hero.CharEnterFrame = &Char::SuperFallEnterFrame;
    hero.scaleX = hero.facing = 1;
    hero.moveRL = 2 * facing;
    hero.moveUD = -20;
    hero.rotter = 40 * facing;
    hero.Status = "Fly";
    Main::switchScroll("scrollChars");
    hero.resetCamera();
    rumble(60);
    sound("Hit", 2);
    hero.wallX = hero.x;
    hero.wallY = hero.y + 50;
    hero.landPuffs(10, 0, 1.5);
    if (Clip* bar = rootHUD::HUD->myBossHealth) bar->visible = false;
}

}  // namespace inkstride
