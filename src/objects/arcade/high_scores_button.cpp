/*
 * Places the button where its level says and stores the placement's `level` number, with 0 as the
 * fallback.
 */
#include "levels/placement.h"
#include "objects/arcade/portal_buttons.h"

namespace inkstride {

highScoresButton::highScoresButton(Placement& placement)
    : staticInteractObjects(
          {.ItIs = "highScoresButton", .art = "highScoresButton", .x = placement.x(), .y = placement.y()}),
      level(toUint(placement.number("level", 0))) {
    showOnRail(0);
}

}  // namespace inkstride
