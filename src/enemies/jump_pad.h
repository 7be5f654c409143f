#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// A plate on a spring that launches the players who land on it. It stands still or swings sideways.
class JumpPad : public Baddies {
public:
    explicit JumpPad(Placement& record);

    void updateRotation();  // after `rotation` has changed: turns the pad about its foot

    void ChangeFrame(std::string_view) override {}  // nothing knocks it out of its one state
    bool currentGetAttacked(const Attack&) override { return false; }

private:
    void cleanUp() override;
    void MoveEnterFrame();
    std::string_view padHitChar(Char& hero);
    void catchRider(Char& hero);
    void jumppadSpringBounce();
    void jumppadMoveSpringBounce();
    void plantFoot();
    void placePlate();

    bool postSpring = false;  // still overshooting after a launch
    bool moving = false;
    Handle<GpuSmoke> springShadow, surfaceShadow;
};

}  // namespace inkstride
