#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// A vector-drawn shot that flies straight and can be knocked back into other enemies. No level places one; the mouse
// fires the GPU object of the same name.
class Scratch : public Baddies {
public:
    Scratch(double startX, double startY, double speed, double degrees);

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void BulletEnterFrame();
    void deadJumpEnterFrame() override;
    std::string_view standardBeAFireball(Char& hero);

    int lifetimeN = 300;
};

}  // namespace inkstride
