#pragma once

#include "enemies/interact_objects.h"

namespace inkstride {

// A vector-drawn squiggle flung out to bounce about. Those that play throws out are GPU objects.
class looseSquiggle : public InteractObjects {
public:
    looseSquiggle(double startX, double startY, double rl, double ud, int rail, double spin = 0);

private:
    void InteractEnterFrame() override;
    void hitChar(Char& hero) override;
};

}  // namespace inkstride
