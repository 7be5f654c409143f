/*
 * Fades a sign in while the hero touches its box and out once he is gone. Each tick uses up the
 * hitting flag, so hitChar has to raise it anew for the sign to stay.
 */
#include "objects/story/fade_in_spurt.h"

#include <algorithm>

#include "objects/placed.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

fadeInSpurt::fadeInSpurt(Placement& placement)
    : staticInteractObjects(placedWithBox(placement, "fadeInSpurt", "fadeInSpurt", 300, 200)),
      disabled(!Char::hasShoot) {
    scaleX = placement.scaleX();
    scaleY = placement.scaleY();
    showOnRail();
    gotoLabel(Main::localSettings.language);
    joinTicks();
}

void fadeInSpurt::hitChar(const Contact&, Char&) {
    if (!disabled) hitting = true;
}

bool fadeInSpurt::InteractEnterFrame() {
    // Fading in closes a tenth of the gap, so 0.5 becomes 0.55; fading out takes at most five
    // ticks.
    alpha = std::clamp(alpha + (hitting ? (1 - alpha) * 0.1 : -0.2), 0.0, 1.0);
    hitting = false;
    return false;
}

}  // namespace inkstride
