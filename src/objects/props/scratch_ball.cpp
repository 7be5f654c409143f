/*
 * Flies a ball straight until an attack or an enemy sends it off under gravity, and ends it when
 * its lifetime runs out. An attack sets a new speed and a hit pause, in which the ball shakes on
 * the spot before it leaves. downTime blocks hits on enemies for a few ticks after the start and
 * after each hit.
 */
#include <algorithm>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kLastPicture = 7;
constexpr int kShrinkTicks = 20;
constexpr int kLifeAfterHit = 100;
constexpr double kSpinAfterHit = 20;

// The ball of scribble that a mouse throws. It hurts heroes; batted back, it knocks enemies over.
class ScratchGpu : public GpuInteract {
public:
    explicit ScratchGpu(std::string_view kind) : GpuInteract(kind) { killOnAttack = false; }

    void reset() override {
        // The ID carries the life of the ball in ticks.
        lifetime = ID;
        halfArray.emplace_back(this);
        canAttackArray.emplace_back(this);
        isWide = isTall = toInt(5 * scaleY);
        fall = false;
        downTime = 2;
        hitPause = 0;
        rotter = moveRL * 0.05;
    }

    bool interactsEnterFrame() override {
        if (lifetime <= 0) return true;
        // Shrinks over the last ticks: with 10 left the scale is 0.5.
        if (--lifetime < kShrinkTicks) setScale(1.0 * lifetime / kShrinkTicks);
        loopFrames(1, kLastPicture);
        if (hitPause > 0) --hitPause;
        // Waits for the end of the hit pause, so that the pause does not use up the downTime.
        if (hitPause == 0 && downTime > 0) --downTime;

        if (hitPause == 1) {
            // The last tick of the pause puts the ball back exactly where it was hit.
            x = anchorX;
        } else if (hitPause > 0) {
            x = anchorX + shakeRL;
            // Swings to the other side at half the width: offsets of 20, -10, 5.
            shakeRL *= -0.5;
        } else if (fall) {
            rotter *= 0.8;
            ++moveUD;
        }
        return halfEnterFrame();
    }

    bool halfEnterFrame() override {
        // Holds the ball still during a hit pause, whichever step calls this.
        if (hitPause > 0) return false;
        move();
        rotation += rotter * framin;
        return false;
    }

    bool hitChar(const Contact&, Char& hero) override {
        if (hero.hurtChar(20, 20, 5, moveRL * 0.5, 20)) {
            hero.rotter = moveRL * 2;
            Main::popBetween(this, &hero, 1.5);
        }
        return false;
    }

    bool hitBaddie(const Contact&, Baddies& baddie) override {
        if (downTime != 0 || baddie.BallRes <= 0) return false;
        // Must come before flyOff, because the enemy takes over the speed the ball had on impact.
        knockOver(baddie);
        downTime = 4;
        Sounds::playSound("Impact", x, 2, onRail);
        Main::popBetween(this, &baddie);
        if (baddie.ItIs == "Mouse") {
            Achievements::unlock("Play_Ball");
            Achievements::SendScore("baddieWithScratch", 1);
        }
        // The ball bounces up and away from the enemy: 30 to the right of it gives a sideways
        // speed of 6.
        flyOff((x - baddie.x) * 0.2, -16);
        return false;
    }

    bool currentGetAttacked(const Attack& attack) override {
        Sounds::playSound("Hit", x, 1, onRail);
        downTime = 6;
        const double speed = knockSpeed(attack);
        // A charge below 20 also passes on most of the attacker's own speed. Angle 0 is straight
        // up, so a charge of 10 from an attacker moving at 10 gives 8 sideways and 10 upward.
        const double carried = attack.charge < 20 ? attack.attacker->moveRL * 0.8 : 0;
        flyOff(speed * std::sin(attack.angle) + carried, -speed * std::cos(attack.angle));
        // Ball and attacker freeze for equally long: a charge of 20 gives 4 ticks.
        attack.attacker->hitPause = hitPause = toInt(attack.charge * 0.2);
        anchorX = x;
        shakeRL = 5 * hitPause;
        return true;
    }

private:
    static double knockSpeed(const Attack& attack) {
        if (attack.move == "SwipeUp") return attack.charge * 1.5;
        // Charges from 20 up to, but not including, 25 get a bonus: 20 gives 24, while 25 stays
        // 25.
        return attack.charge >= 20 && attack.charge < 25 ? attack.charge * 1.2 : attack.charge;
    }

    void knockOver(Baddies& baddie) const {
        baddie.moveRL = moveRL;
        baddie.moveUD = -10;
        baddie.hurtBaddie(40);
        baddie.rotter = 40;
        baddie.ChangeFrame("Hit");
        baddie.placeSmoke();
        baddie.shakeRL = 30;
        baddie.hitPause = 2;
    }

    void flyOff(double speedX, double speedY) {
        moveRL = speedX;
        moveUD = speedY;
        fall = true;
        rotter = moveRL > 0 ? kSpinAfterHit : -kSpinAfterHit;
        // Extends a short life and leaves a longer one alone: 30 becomes 100, 250 stays.
        lifetime = std::max(lifetime, kLifeAfterHit);
    }

    int lifetime = 0;
    int hitPause = 0;
    bool fall = false;  // it flies straight until something hits it
    double rotter = 0;
    double anchorX = 0;  // where it shakes during a hit pause
    double shakeRL = 0;
};

}  // namespace

GpuInteract* makeScratchGpu(std::string_view kind) {
    return make<ScratchGpu>(kind);
}

}  // namespace inkstride
