#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class aGround;

// The scripts of single levels. The level set-up makes one, shows it and keeps it in Main::Overlord.

// An eraser that rubs a pillar out, step by step.
class Level3Overlord : public staticInteractObjects {
public:
    Level3Overlord();

    Handle<aGround> callBack;  // the pillar whose `step` the eraser advances

    bool InteractEnterFrame() override;
};

// A pencil that draws the way ahead as the players come.
class Level6Overlord : public staticInteractObjects {
public:
    Level6Overlord();

    bool InteractEnterFrame() override;

private:
    int step = 0;  // waiting for a stage on even steps, drawing it on odd ones
};

// Keeps an arena full of blobs.
class Arena5Overlord : public staticInteractObjects {
public:
    Arena5Overlord();

    bool InteractEnterFrame() override;
};

}  // namespace inkstride
