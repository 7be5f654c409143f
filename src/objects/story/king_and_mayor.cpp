#include "gpu/gpu_temporary.h"
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "objects/story/story_tools.h"
#include "shell/main.h"

namespace inkstride {

// The two who are overheard in the distance, for as long as the big blob lives.
staticInteractObjects* makeKingAndMayor(Placement& placement) {
    auto* pair = make<staticInteractObjects>(movedToRail(placedWithBox(placement, "kingAndMayor", {}, 0, 0), 3));
    if (!Main::world4Progress.defeatBigBad1) {
        GpuTemporary::Spawn("kingAndMayor", pair->x, pair->y, 0, 1, 4);
        buildTrigger("triggerText", {-915, 440, 27.4, 4.44}, {{"onRail", 2}, {"propX", 0}});
    }
    return pair;
}

}  // namespace inkstride
