#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class aGround;

// The scripts of single levels. The level set-up makes one, shows it and keeps it in Main::Overlord.

class Level3Overlord : public staticInteractObjects {
public:
    Level3Overlord();

    Handle<aGround> callBack;  // the pillar whose `step` the eraser advances
};

class Level6Overlord : public staticInteractObjects {
public:
    Level6Overlord();
};

class Arena5Overlord : public staticInteractObjects {
public:
    Arena5Overlord();
};

}  // namespace inkstride
