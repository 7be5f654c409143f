#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// Swings for ever along a straight line through its home point, like a weight on a spring.
class Bat : public Baddies {
public:
    explicit Bat(Placement& record);

private:
    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void FlyEnterFrame();
};

}  // namespace inkstride
