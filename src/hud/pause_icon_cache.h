#pragma once

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

// One icon of the wardrobe, drawn from a stamp that all icons share.
class PauseIconCache : public Clip {
public:
    // Frame 2 shows trousers, with the children "pants" and "pattern". Null until the HUD has made it.
    static inline Ref<Clip> stamp;
};

}  // namespace inkstride
