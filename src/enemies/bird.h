#pragma once

#include "enemies/hat_wearer.h"

namespace inkstride {

// Swoops in when it comes into view, levels out and flies on to the left for good.
class Bird : public HatWearer {
public:
    explicit Bird(Placement& record);

    bool checkAfterMove() override;

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void WaitEnterFrame();
    void JumpEnterFrame();
};

}  // namespace inkstride
