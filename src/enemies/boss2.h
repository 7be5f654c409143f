#pragma once

#include "enemies/ink_creature.h"

namespace inkstride {

// A flying, horned cloud of ink. In one level it only peeks at the hero; in its own it chases her. The pencil and ink
// shots merely knock it about: three moving ink balls beat it, the first two breaking a horn each.
//
// It is in the state "Fly" throughout, and the number `state` is what it is doing there.
class Boss2 : public InkCreature {
public:
    // Its phases. Any number not listed fights.
    static constexpr unsigned kWaiting = 0, kPeeking = 1, kLeaving = 2;
    static constexpr unsigned kDescending = 10, kFighting = 11;
    static constexpr unsigned kShaking = 20, kFading = 21;  // beaten; or parked, when it has never been beaten

    explicit Boss2(Placement& record);

    unsigned state = kWaiting;

    void ChangeFrame(std::string_view state) override;
    bool checkAfterMove() override;
    bool currentGetAttacked(const Attack& attack) override { return boss2GetAttacked(attack); }
    bool boss2GetAttacked(const Attack& attack);
    bool Projectile(double shotX, double shotY, double shotRL) override;

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void doEnterFrames() override;
    void cleanUp() override;
    void FlyEnterFrame();
    void stunJumpEnterFrame() override;
    void deadJumpEnterFrame() override;

    void choosePhase();
    void lurk();
    void peek();
    void flyOff();
    void descend();
    void fight();
    void shudder();
    void shudderOn();

    bool onBeat();
    void chase();
    void recoil();
    void hitByBall(Baddies& ball, int distX, int distY);
    void beaten();
    void turnTo(double direction);
    void showHorns();
    bool isBeaten() const;

    int shootN = 1;  // its animation moves on when this reaches 0
};

}  // namespace inkstride
