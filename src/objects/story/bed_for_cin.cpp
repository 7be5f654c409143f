#include "objects/placed.h"
#include "objects/story/story_kinds.h"

namespace inkstride {

// Marks where the bed stands in the opening scene, and does nothing else.
staticInteractObjects* makeBedForCin(Placement& placement) {
    auto* bed = make<staticInteractObjects>(movedToRail(placedWithBox(placement, "bedForCin", {}, 120, 40), 0));
    bed->showOnRail();
    bed->visible = false;
    return bed;
}

}  // namespace inkstride
