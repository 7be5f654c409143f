#pragma once

#include "hud/key_repeat.h"
#include "runtime/display/clip.h"

namespace inkstride {

// The paged tutorial card.
class tutorialPopup : public Clip {
public:
    tutorialPopup(int centerX, int centerY, double scale, int firstPage);

    // Turns the page for a press on an arrow; any other press answers true, which closes the card.
    bool clickTutorial(Clip* target);
    // Once per display frame; it also plays the page's demonstration.
    void menuKeys(double direction);

private:
    void showPage(int page);

    KeyRepeat repeat_;
    double demoTicks_ = 0;
};

}  // namespace inkstride
