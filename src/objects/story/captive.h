#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

// A pirate who is held until the ink valve of the same number is bent.
class Captive : public staticInteractObjects {
public:
    using staticInteractObjects::staticInteractObjects;

    virtual void finish() = 0;
};

}  // namespace inkstride
