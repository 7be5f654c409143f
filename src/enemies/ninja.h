#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// A small sword fighter that never walks. It hops after the hero and strikes whenever it lands near her.
class Ninja : public Baddies {
public:
    explicit Ninja(Placement& record);

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void IdleEnterFrame();
    void JumpEnterFrame();
    void LandEnterFrame();
    void AttackEnterFrame();
    void StunnedEnterFrame();
    void FadeInEnterFrame();
    void ChargeEnterFrame();
    void stunJumpEnterFrame() override;

    bool checkPop();
    void hopAt(int distance);
    void hopHome();
    void drawSwordIfNear();
    void strike();
    int heroDistance() const;

    int popN = 0;   // ticks on the ground until the next hop
    int dazeN = 0;  // ticks left in "Stunned"
};

}  // namespace inkstride
