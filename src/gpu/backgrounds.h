#pragma once

#include <vector>

#include "runtime/display/clip.h"

namespace inkstride {

// A rail's layer of the vector display list. Objects that are drawn as clips add themselves to it.
class Backgrounds : public Clip {
public:
    explicit Backgrounds(int rail);

    // By rail. Far rails have a layer only in levels that ask for it; the last entry is the innermost open box.
    static inline std::vector<Ref<Backgrounds>> backgroundsArray;

    Ref<Clip> container;
    Ref<Clip> backContainer;  // beneath every object

    static Backgrounds* layerOf(int rail);  // null for a rail without one
    // Puts the clip on top of the rail's layer; on a rail without one it is not shown.
    static void addTo(int rail, Clip* clip);

    static void flushOne(int rail);  // empties and detaches the layer; its entry stays
    static void flushBackgrounds();
    // Removes the objects' clips from the level's layers, and keeps the plain holders.
    static void flushStranglers();
};

}  // namespace inkstride
