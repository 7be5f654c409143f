#pragma once

#include "enemies/ink_creature.h"

namespace inkstride {

// A rolling ball of ink. It hurts at a touch, bowls lighter enemies over, and can be batted about; it is the only
// thing that harms the second boss.
class InkBall : public InkCreature {
public:
    explicit InkBall(Placement& record);

    void resetBad() override;

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void RollEnterFrame();
    void DropEnterFrame();
    void deadJumpEnterFrame() override;
};

}  // namespace inkstride
