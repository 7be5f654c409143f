/*
 * Places the button where its level says and shows it through showOnRail(0).
 */
#include "levels/placement.h"
#include "objects/arcade/portal_buttons.h"

namespace inkstride {

buttonNudlo::buttonNudlo(Placement& placement)
    : staticInteractObjects({.ItIs = "buttonNudlo", .art = "buttonNudlo", .x = placement.x(), .y = placement.y()}) {
    showOnRail(0);
}

}  // namespace inkstride
