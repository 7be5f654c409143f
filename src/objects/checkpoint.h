#pragma once

#include <vector>

#include "objects/static_interact_objects.h"

namespace inkstride {

class Placement;

// An invisible respawn point. The one touched last, by any player, is the current one.
class Checkpoint : public staticInteractObjects {
public:
    explicit Checkpoint(Placement& placement);

    void hitChar(const Contact& contact, Char& hero) override;
    void cleanUp() override;

    static int getcurrentCheckpoint() { return currentCheckpoint; }  // -1 for none
    static void resetCurrent() { currentCheckpoint = -1; }
    static void resetCheckpoints();

    // These need a current checkpoint.
    static int checkpointX();
    static int checkpointY();  // the floor under it
    static int checkpointRail();
    static int checkpointScaleX();  // the way the player was heading: 1 or -1

private:
    static const Checkpoint& current();

    static inline std::vector<Ref<Checkpoint>> checkpointArray;
    static inline int currentCheckpoint = -1;
    static inline int currentScaleX = 1;

    int otherTall = 0;  // from the centre down to the floor
};

}  // namespace inkstride
