#pragma once

#include "enemies/ink_creature.h"

namespace inkstride {

// The ink float. It bobs at its home point, bursts at any blow, and forms again two seconds later.
class InkFloat : public InkCreature {
public:
    explicit InkFloat(Placement& record);

    void resetBad() override { ChangeFrame("return"); }
    bool Projectile(double shotX, double shotY, double shotRL) override;

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void FlyEnterFrame();
    void returnEnterFrame();
    void deadJumpEnterFrame() override;
    void reform();

    int b = 0;  // ticks until it bobs again
};

}  // namespace inkstride
