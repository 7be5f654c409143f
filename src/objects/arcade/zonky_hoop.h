#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// An unseen basket of the hoop game. The one right of the court's centre is player 0's, the other player 1's.
class zonkyHoop : public staticInteractObjects {
public:
    explicit zonkyHoop(Placement& placement);

    void hitBaddie(const Contact& contact, Baddies& ball) override;

    unsigned score = 0;
    static inline bool enabled = true;  // cleared by a won match

private:
    int scorer() const { return x > 0 ? 0 : 1; }
    void addPoints(unsigned points);
};

}  // namespace inkstride
