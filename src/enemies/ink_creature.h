#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// What the creatures made of ink share: they come in any size, hurt at a touch, cannot be stomped, and die in a tumble
// that ends with a splat.
class InkCreature : public Baddies {
protected:
    InkCreature(Placement& record, int halfWidth, int halfHeight);

    // A half size of the creature at the record's size.
    static int sized(const Placement& record, double halfSize);

    void diveHeadFirst();                 // points it along its flight
    void turnIntoFlight(double maxTurn);  // keeps it so, by at most this many degrees a tick
    bool dropEnds();                      // one tick of a throw; true at its top, which becomes home
    bool tumbleEnds();                    // one tick of the dying tumble; true once its smoke has run out
    void burstIntoSplat(double maxTurn);
    void restWhileWaiting();
    void wobbleInAirOnly(std::string_view state);
};

}  // namespace inkstride
