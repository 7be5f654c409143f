/*
 * Flies an enemy's ball and ends it in one of four ways: its lifetime runs out, a hero's shot
 * comes near, it hurts the hero, or she strikes it and a new inkShot leaves in its place. Each way
 * splashes and answers true, which removes the ball.
 */
#include "audio/sounds.h"
#include "objects/gpu_kinds.h"
#include "objects/ink/ink_flight.h"
#include "player/char.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr double kCancelReach = 20;
constexpr double kReturnSpeed = 40;
constexpr int kReturnLifetime = 20;
constexpr double kInkForReturn = 20;

// An enemy's ink ball. A shot of the hero's cancels it, and her pencil sends it back as her own.
class inkShotBadGpu : public InkFlight {
public:
    explicit inkShotBadGpu(std::string_view kind) : InkFlight(kind) { inky = true; }

    void reset() override {
        // The base set-up must still run: it reads the lifetime and joins the half steps.
        InkFlight::reset();
        canAttackArray.emplace_back(this);
        isWide = isTall = toInt(5 * std::abs(scaleY));
    }

    bool interactsEnterFrame() override {
        if (lifetime <= 0) {
            splat(0.2, 0.25);
            return true;
        }
        --lifetime;
        loopFrames(1, kLastPicture);
        return halfEnterFrame();
    }

    bool halfEnterFrame() override {
        move();
        // Tested after each move, in full and half steps alike. A ball with half sizes of 9 looks
        // for shots in a box of 29.
        if (!checkByName("inkShot", {x, y, isWide + kCancelReach, isTall + kCancelReach, onRail})) return false;
        splat(0.2, 0.5);
        return true;
    }

    bool hitChar(const Contact&, Char& hero) override {
        // If the hero takes no hurt, the ball flies on. At scale 1.8 the damage is 54.
        if (!hero.hurtChar(30 * std::abs(scaleX), 20, 4, moveRL, 20)) return false;
        hero.rotter = moveRL * 3;
        burst(0.4);
        return true;
    }

    bool currentGetAttacked(const Attack& attack) override {
        // The angle opposite to the flight, give or take 0.1. A ball moving right at (20, 0) gives
        // about half pi, which inkDirection turns into (-1, 0), so the shot leaves leftward at 40.
        const double back = -std::atan2(-moveRL, -moveUD) + 0.1 - randomUnit() * 0.2;
        burst(-0.4);
        const Point speed = inkDirection(back) * kReturnSpeed;
        Spawn("inkShot", x, y, back, scaleX, scaleY, speed.x, speed.y, onRail, kReturnLifetime);
        attack.attacker->hitPause = toUint(attack.charge * 0.2);
        attack.attacker->updateInk(kInkForReturn);
        return true;
    }

private:
    void burst(double carry) const {
        Sounds::playSound("InkBurst", x, std::abs(scaleX) * 1.2, onRail);
        splat(0.3, carry);
    }
};

}  // namespace

GpuInteract* makeInkShotBadGpu(std::string_view kind) {
    return make<inkShotBadGpu>(kind);
}

}  // namespace inkstride
