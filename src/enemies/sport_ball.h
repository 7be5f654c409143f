#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// What the volleyball and the snail shell share: they bounce off players, bowl enemies over and have one picture.
class SportBall : public Baddies {
protected:
    SportBall(Placement& record, std::string_view sprite);
};

}  // namespace inkstride
