#pragma once

#include "enemies/ink_creature.h"

namespace inkstride {

// The ink blob. It stares, patrols round its home point, pounces, and leaps off ledges after the hero. When its life
// span ends, or a big one is badly hurt, it sinks into the ground and slides away to come up elsewhere.
//
// Placed as "Baddie1XL" it is the same creature, drawn from the level's own atlas so that it stays sharp when huge.
class Baddie1 : public InkCreature {
public:
    explicit Baddie1(Placement& record);

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void changeDirection(double direction) override;
    void WaitEnterFrame();
    void IdleEnterFrame();
    void WalkEnterFrame();
    void CrouchEnterFrame();
    void JumpEnterFrame();
    void DropEnterFrame();
    void LandEnterFrame();
    void SinkEnterFrame();
    void unSinkEnterFrame();
    void deadJumpEnterFrame() override;

    void start();
    void standUp();
    void startTumbling();
    void backAwayFromLedge();
    bool stare();
    void capSpeed(double easing);
    void steer();
    void meetLedge();
    void decide();
    void slideUnderground();
    void leavePuddle() const;
    void resurface();
    bool isBeyondTether() const { return std::abs(x - originX) > tether; }
    bool seesHeroWithin(double reach) const { return CharRail == onRail && std::abs(CharX - x) < reach; }

    int lifetimeN = -1;  // walking ticks left, or -1 for no limit; while sunk it counts on down from -1
};

}  // namespace inkstride
