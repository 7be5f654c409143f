#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// Sits where it is placed and fires scratches along the ground. Knocked about, it curls into a heavy ball.
class Mouse : public Baddies {
public:
    explicit Mouse(Placement& record);

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void IdleEnterFrame();
    void RollEnterFrame();
    void JumpEnterFrame();
    void LandEnterFrame();
    void curlUp(bool curled);
    void shoot();

    int rootShootN = 0;  // ticks between shots
    int shootN = 0;      // ticks until the next
    int shotSpeed = 0;
};

}  // namespace inkstride
