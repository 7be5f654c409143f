#pragma once

#include "enemies/interact_objects.h"

namespace inkstride {

// A hat outside the hero's wardrobe: on an enemy's head, where its wearer places it, or knocked loose for her to take.
class looseHat : public InteractObjects {
public:
    looseHat(double startX, double startY, int rail, int hat, bool worn = false);

    void detach(double rl, double ud);

private:
    void hitChar(Char& hero) override;
    void hitBaddie(Baddies& enemy) override;
    void InteractEnterFrame() override;
    void kickedBy(Char& hero);
    bool canBeTaken() const { return !onBad && !isLeaving(); }

    int hatN = 0;
    bool onBad = false;
};

}  // namespace inkstride
