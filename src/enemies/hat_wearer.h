#pragma once

#include "enemies/baddies.h"

namespace inkstride {

class looseHat;

// An enemy that can wear one of the hats the player has yet to win. She bounces off it until a blow knocks it loose.
class HatWearer : public Baddies {
public:
    bool wearHat(int hat) override;
    void loseHat(double hatRL, double hatUD) override;

protected:
    using Baddies::Baddies;

    static int winnableHat(int hat);  // that hat, or 0 when it is no hat or already owned
    void putOnHat();
    // Leaving a box sweeps away every movable object, worn hats too; the wearer keeps its prize all the same.
    void replaceSweptHat();

    Handle<looseHat> myHat;
};

}  // namespace inkstride
