// What both families of decals share: all of a family's decals stand in one list sorted by x, and only the stretch of
// it near the camera is shown, stepped and touched. A family derives from DecalFamily<itself> and says how one of its
// decals shows or hides, with `showDecal(bool)`; the steps are defined in decal_window.h.
#pragma once

#include <vector>

#include "runtime/core/object.h"

namespace inkstride {

class Char;
class collision;

template <class Decal>
class DecalFamily {
public:
    struct OnDeck {
        double ex = 0;  // x at creation
        Ref<Decal> clip;
    };

    static inline std::vector<OnDeck> staticOnDeckArray;
    // The last entry that has come in across the right edge of the window, and the last that has gone out across its
    // left edge: the active decals lie between them. Both are -1 without a level.
    static inline int onDeckN = -1;
    static inline int onDeckN2 = -1;

    static void sortByX();
    static void staticOnDeckOverlord();  // moves the active stretch with the camera
    static void InteractEnterFrames();
    static void charCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail, Char* hero);
    static void baddieCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail, collision* enemy);
};

}  // namespace inkstride
