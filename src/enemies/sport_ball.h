#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// What the volleyball and the snail shell share: they bounce off players, bowl enemies over and have one picture.
class SportBall : public Baddies {
public:
    // A ball only swaps its step, wakes or sleeps and shows its picture: it never shows stun stars, keeps its frame
    // and has no entry actions. A state without a step of the ball's own runs none.
    void ChangeFrame(std::string_view state) override;

protected:
    SportBall(Placement& record, std::string_view sprite);
};

}  // namespace inkstride
