#pragma once

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// Buttons of the web portal's edition. Their clips only carry the named button that the shell's pointer handler
// reacts to: `Nudlo` opens the portal's home page, `highscores` its score table.
class buttonNudlo : public staticInteractObjects {
public:
    explicit buttonNudlo(Placement& placement);
};

class highScoresButton : public staticInteractObjects {
public:
    explicit highScoresButton(Placement& placement);

    unsigned level = 0;
};

}  // namespace inkstride
