#pragma once

#include "runtime/display/clip.h"

namespace inkstride {

// The paged tutorial card.
class tutorialPopup : public Clip {
public:
    tutorialPopup(int centerX, int centerY, double scale, int firstPage);

    // Turns the page for a press on an arrow; any other press answers true, which closes the card.
    bool clickTutorial(Clip* target);
    void menuKeys(double direction);
};

}  // namespace inkstride
