// Pencil blows, ink shots, health and the health bar.
#include "enemies/baddies.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_smoke.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr double kHealthBarHalfWidth = 24;

}  // namespace

AttackTarget Baddies::target() const {
    return {x, y, static_cast<double>(isWide), static_cast<double>(isTall), health, backEffect, inky};
}

bool Baddies::standardGetAttacked(const Attack& attack) {
    constexpr double kTooBigToLaunch = 4;
    Char& hero = *attack.attacker;
    // A charge of 20 pauses the first victim for 4 ticks. A later victim asks for 2, but does not
    // cut short a longer pause the hero still has.
    const double strength = attack.charge;

    // A swing that has already struck something pauses only briefly for each further victim.
    hero.hitPause =
        hero.justAttackHit ? std::max(hero.hitPause, toUint(strength * 0.06 + 1)) : toUint(strength * 0.15 + 1);
    hitPause = hero.hitPause;
    lastStomped = &hero;
    faceToward(attack.x - x);
    moveSpringBounce();
    // Turning toward the blow came first because the hat flies the other way: a strength of 20
    // throws it at 22 away from the attacker and 14 up.
    hurtBaddie(strength * attack.power, -(12 + 0.5 * strength) * facing, -(4 + 0.5 * strength));
    getAttackedShared(attack.x, attack.y, attack.angle, &hero, attack.move, strength);
    countHit();
    sound(inky ? "InkHurt" : "Hit");
    recoilAttacker(attack);

    // Read after the damage, so a fatal blow falls through to "Hit", unless the enemy is already
    // in "deadJump".
    const bool alive = health > 0;
    if (Status == "Fly" && alive) {
        rotter *= 0.1;
        redHurtFrame();
    } else if (Status == "deadJump") {
        restartAnimation();
    } else if (alive && (onGround || scale >= kTooBigToLaunch) && strength < launchThresh) {
        // Doubles the enemy's pause alone; the hero's keeps its own length.
        hitPause *= 2;
        moveUD = 0;
        redHurtFrame();
    } else if (Status == "Roll" && alive) {
        redHurtFrame();
    } else {
        leaveRides();
        ChangeFrame("Hit");
    }
    return true;
}

void Baddies::recoilAttacker(const Attack& attack) const {
    constexpr double kStrongBlow = 20;
    if (attack.charge <= kStrongBlow) return;
    Char& hero = *attack.attacker;
    if (hero.Status == "Pencil" || grounded) {
        hero.fakeRL = hero.moveRL = 4 * scaleX;
    } else {
        hero.moveRL = 2 * hero.scaleX;
    }
}

bool Baddies::Projectile(double shotX, double /*shotY*/, double shotRL) {
    const int direction = sign(shotRL);
    const double nearEdge = x - direction * isWide;
    // A hit means the shot crossed the near edge during this step. With the edge at 80, a move
    // from 75 to 85 gives -5 times 5, below zero, so it lands; from 85 to 95 the product is
    // positive and it misses. Height plays no part.
    if ((shotX - shotRL * framin - nearEdge) * (shotX - nearEdge) > 0) return false;

    const double push = scale > 1 ? 30.0 / mass * 60 * direction : shotRL;
    downTime = 1;
    hurtBaddie(10);
    shakeRL = 10;
    // Closes four fifths of the gap to a fifth of the push: at rest, a push of 30 gives 4.8.
    moveRL += (0.2 * push - moveRL) * 0.8;
    fakeRL = moveRL;
    rotter = 2 * moveRL;
    flinchFromShot();
    faceToward(-direction);
    if (!onGround && rotation * facing < 0) rotation = -rotation;
    sound("InkBurst", 0.8);
    sound("InkSpit", 0.8);
    reactToShot(push);
    return true;
}

void Baddies::flinchFromShot() {
    moveUD = -5;
    spring = scale > 1 ? 2 * 20.0 / mass : spring + 2 * scale;
    startSmokeTrail();
}

void Baddies::reactToShot(double push) {
    const bool alive = health > 0;
    if (Status == "deadJump") return restartAnimation();
    if (keepsStateWhenHit()) return redHurtFrame();
    if (inky && alive && onGround) {
        moveUD = rotter = 0;
        return redHurtFrame();
    }

    if (inky) {
        spring = 0;
        if (!alive) {
            Achievements::track("Inkinator", 300, 10);
            explode = true;
            hitPause = 3;
        }
    } else {
        // Replaces the speeds that Projectile and flinchFromShot set. A push of 30 gives a living
        // enemy 3 across and a rotter of 6, a dead one 9 and 36.
        moveRL = (alive ? 0.1 : 0.3) * push;
        moveUD = -15;
        rotter = (alive ? 0.2 : 1.2) * push;
        hitPause = 4;
        if (alive) {
            stunN = stunMax;
        } else {
            shakeRL += 20;
        }
    }
    ChangeFrame("Hit");
}

bool Baddies::keepsStateWhenHit() const {
    return health > 0 && (Status == "Roll" || Status == "Fly");
}

// True comes back for the blow that takes the last health. An enemy already dead leaves at the
// first test, so it is not counted in baddiesSession again. A hat speed of zero stands for half
// the enemy's own speed.
bool Baddies::hurtBaddie(double damage, double hatRL, double hatUD) {
    if (health <= 0) return false;
    if (hatN > 0) loseHat(hatRL == 0 ? moveRL / 2 : hatRL, hatUD == 0 ? moveUD / 2 : hatUD);

    // A fraction of a point is no health at all.
    if (const int left = toInt(health - damage); left > 0) {
        health = left;
        // showHealth divides by healthMax, so an enemy without one gets no bar.
        if (healthMax > 0) showHealth();
        return false;
    }
    dropDead();
    aPlatOn = nullptr;
    ++Main::baddiesSession;
    if (inky) Achievements::track("Untouchable", -1, 20, true);
    return true;
}

void Baddies::dropDead() {
    health = 0;
    hideHealthBar();
}

void Baddies::countHit() {
    constexpr unsigned kLongJuggle = 20;
    if (++combo >= kLongJuggle) Achievements::unlock("combo20");
    startSmokeTrail();
}

void Baddies::leaveRides() {
    aPlat::aPlatOnClear(this);
    aWall::aWallOnClear(this);
}

void Baddies::restartAnimation() {
    baddieFrame = 1;
    smokeSetFrame();
}

// The red frame stays until the state's step next picks a frame, after the hit pause.
void Baddies::redHurtFrame() {
    if (Status == "Idle" || Status == "Sink") return showSpriteFrame(sinkRedFrame);
    if (Status == "Walk" || Status == "Crouch") return showSpriteFrame(idleRedFrame);
    showSpriteFrame(Status == "Jump" ? jumpRedFrame : hitRedFrame);
}

void Baddies::showHealth() {
    constexpr int kOutlineFrame = 2;
    // The two pieces are made at the first wound and kept until hideHealthBar; later calls just
    // change the fill, 30 of 40 giving 0.75.
    if (!showHealthBar) {
        healthBarSmoke = GpuSmoke::Spawn("healthBar", x - kHealthBarHalfWidth, y - 30, 0, 1, 0, 0, onRail);
        healthBarOutlineSmoke = GpuSmoke::Spawn("healthBar", x, y - 30, 0, 1, 0, 0, onRail);
        healthBarOutlineSmoke->gotoFrame(kOutlineFrame);
        showHealthBar = true;
    }
    healthBarSmoke->scaleX = static_cast<double>(health) / healthMax;
}

void Baddies::placeHealthBar() {
    if (!showHealthBar) return;
    healthBarSmoke->x = x - kHealthBarHalfWidth;
    healthBarOutlineSmoke->x = x;
    healthBarSmoke->y = healthBarOutlineSmoke->y = y - 1.8 * isTall - 10;
}

void Baddies::hideHealthBar() {
    giveBack(healthBarSmoke);
    giveBack(healthBarOutlineSmoke);
    // Lets a later showHealth make new pieces, and stops placeHealthBar from using those given
    // back.
    showHealthBar = false;
}

}  // namespace inkstride
