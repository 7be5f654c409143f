/*
 * Looks a door up in the level and hands back what a player needs to come in by it, falling back
 * first to door 0 and then to a default entrance with no doorway.
 */
#include "player/entrance.h"

#include "objects/door_gpu.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {

Entrance entranceAt(int door) {
    Doorway* doorway = DoorGpu::doorAt(door);
    if (!doorway) doorway = DoorGpu::doorAt(0);
    if (!doorway) {
        logError("Level \"{}\" has no door 0", Main::LoadIt);
        return {};
    }
    return {.doorway = doorway,
            .x = doorway->x,
            .y = doorway->y,
            .facing = doorway->scaleX < 0 ? -1 : 1,
            .rail = doorway->onRail,
            .jumper = doorway->jumper,
            .quickDrop = doorway->asDoor() && doorway->asDoor()->quickDrop};
}

}  // namespace inkstride
