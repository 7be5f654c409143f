#pragma once

#include "runtime/core/numbers.h"

namespace inkstride {

// Turns a held key or stick into single moves that repeat, the faster the further the stick is pushed.
// A direction that is held from the start does nothing until it has been released.
class KeyRepeat {
public:
    // -1, 0 or 1.
    static int direction(double push);

    // Once per display frame; true when a move is due. The next one follows after `frames` at a full push.
    bool due(double push, double frames);

private:
    double menuKeyThresh = kNaN;
};

}  // namespace inkstride
