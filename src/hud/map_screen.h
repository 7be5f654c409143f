#pragma once

#include "runtime/display/clip.h"

namespace inkstride {

// The world map, from which the player picks an area to travel to.
class MapScreen : public Clip {
public:
    explicit MapScreen(int select = -1);

    // Once per display frame.
    void InteractEnterFrame();
    // A press at the pointer; true when it chose an area.
    bool clickX();

    static inline bool revealVolcano = false;  // the next map to open plays the volcano's reveal
};

}  // namespace inkstride
