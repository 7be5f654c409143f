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

// Clips of the display list with a world position and a depth of their own, placed in perspective like the GPU's
// scroll objects but through a focal length of their own.
class BackgroundObjects {
public:
    BackgroundObjects() = delete;

    struct ScrollingClip {
        Ref<Clip> clip;
        int theX = 0;
        int theY = 0;
        int theZ = 0;  // negative is nearer than rail 0
    };

    static constexpr double cameraFocalLength = 200;
    static inline std::vector<ScrollingClip> backgroundObjectssArray;
    static inline double originalStageX = 0;  // the point of the screen that the camera looks at
    static inline double originalStageY = 0;

    // Keeps the clip where it stands now, at that depth.
    static void addObject(Clip* clip, int z);
    // Hides those at or behind the camera.
    static void scrollBackgroundObjects(double camX, double camY, double camZ);
};

}  // namespace inkstride
