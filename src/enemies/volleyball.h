#pragma once

#include "enemies/sport_ball.h"

namespace inkstride {

// The volleyball runs its own match between player 0, on the left of x = 0, and player 1. The court's floor belongs to
// the walls layer.
class Volleyball : public SportBall {
public:
    explicit Volleyball(Placement& record);

    std::array<int, 2> scores{};  // by player

    void resetCombo() override;  // the physics calls this at every bounce

private:
    std::span<const State> states() const override;
    void FlyEnterFrame();
    void RollEnterFrame();
    void resetVolley();
    void awardPoint(int player);
    void setOpacity(double opacity);

    bool active = true;  // a rally is live
    bool end = false;
    int b = 0;     // ticks until the serve drops
    int side = 1;  // its x when it last flew higher than the net
};

}  // namespace inkstride
