#pragma once

#include "enemies/interact_objects.h"

namespace inkstride {

// A vector-drawn drop that falls, while it is made visible, to a given height. No level uses it: the drops in play
// are GPU objects.
class inkDrop : public InteractObjects {
public:
    inkDrop(double startX, double startY, int rail, double landingY, GpuInteract* maker);

private:
    void InteractEnterFrame() override;
    void hitChar(Char& hero) override;

    double groundY = 0;
    Handle<GpuInteract> spawner;
};

}  // namespace inkstride
