#pragma once

#include "enemies/sport_ball.h"

namespace inkstride {

// The ball of golf and of the hoop game. It only remembers being struck; holes and hoops do the scoring.
class SnailShell : public SportBall {
public:
    explicit SnailShell(Placement& record);

    int hitAtX = 0;  // where it was last struck

    void ChangeFrame(std::string_view state) override;
    void resetBad() override;
    bool hurtBaddie(double damage, double hatRL = 0, double hatUD = 0) override;

private:
    std::span<const State> states() const override;
    void WaitEnterFrame();
    void RollEnterFrame();
    void slowDown();
};

}  // namespace inkstride
