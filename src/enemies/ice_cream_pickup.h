#pragma once

#include "enemies/interact_objects.h"

namespace inkstride {

// An upgrade thrown out of the shop. The shop saves the purchase; this only gives its effect to a player.
class iceCreamPickup : public InteractObjects {
public:
    iceCreamPickup(double startX, double startY, double rl, double ud, int rail, int upgrade);

    void updateStats(Char& hero);  // gives the upgrade, once

private:
    void hitChar(Char& hero) override;
    void InteractEnterFrame() override;

    static inline bool first = true;  // none has been collected since the game started
    int ID = 0;
};

}  // namespace inkstride
