#pragma once

#include "runtime/display/clip.h"

namespace inkstride {

class Placement;

// A decoration of the menu levels: the frame of its clip that the record's `reallyIs` names.
class InterDecal : public Clip {
public:
    explicit InterDecal(const Placement& record);

    static inline Handle<InterDecal> theThing;  // the last one made
};

}  // namespace inkstride
