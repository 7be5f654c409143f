#pragma once

#include "objects/static_interact_objects.h"
#include "runtime/sound/sound.h"

namespace inkstride {

// A pirate who is held until the ink valve of the same number is bent.
class Captive : public staticInteractObjects {
public:
    using staticInteractObjects::staticInteractObjects;

    virtual void finish() = 0;
    virtual SoundChannel rumble() const { return {}; }  // the rumble of the freeing, while it plays
};

}  // namespace inkstride
