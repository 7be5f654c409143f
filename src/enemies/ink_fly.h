#pragma once

#include "enemies/ink_creature.h"

namespace inkstride {

// The ink fly. It hovers at home ("Jump") until player 0 comes near, then keeps its distance and spits ink ("Fly").
class InkFly : public InkCreature {
public:
    explicit InkFly(Placement& record);

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void JumpEnterFrame();
    void FlyEnterFrame();
    void DropEnterFrame();
    void IdleEnterFrame();
    void stunJumpEnterFrame() override { ChangeFrame("Fly"); }
    void deadJumpEnterFrame() override;

    void flap();
    void flyToTether(double stiffness);
    void tetherAtHome();
    void pickNewSpot(int distX, int distY, int dist);
    void spit(int distX, int distY, int dist);
    void reload();

    double tetherX = 0, tetherY = 0;  // the point it springs toward
    int b = 0;                        // ticks until it picks another
    int shootN = 0;
    bool hasEngaged = false;
};

}  // namespace inkstride
