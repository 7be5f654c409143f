#pragma once

#include "gpu/sprite_family.h"

namespace inkstride {

class Clip;

// A sprite over the loaded level's own atlas. Objects address it by its index, which counts from 0 in order of
// creation and is good until the next teardown or quick reset.
class GpuTemporary : public FamilySprite {
public:
    using FamilySprite::FamilySprite;

    static inline std::vector<Ref<GpuTemporary>> TempArray;

    // Builds the level's atlas, unless it still exists from the last load of the same level.
    static void createCache(Clip& container, double scale, bool packed, bool wide = false);
    // Draws the level's atlas again into its texture, if there is one. Nothing in the game calls it.
    static void updateCache(Clip& container, double scale, bool packed, bool wide = false);
    static bool alreadyCached();
    static void wipeAtlas();

    // Rail -1 leaves it on no layer. An animated one loops, resting on frame 1 for up to `loopRand` ticks.
    static int Spawn(std::string_view name, double x, double y, double rotation, double scale, int rail,
                     bool animate = false, int loopRand = 0, bool back = false);

    // Never null: an index that names no sprite gives a blank one that nothing shows.
    static GpuTemporary* justGetWithN(int index);
    static void placeTemp(int index, double x, double y, double rotation);
    // At its centre while its vertical pivot is 0, else at its feet.
    static void placeTempBaddie(int index, double centreX, double centreY, double feetX, double feetY, double rotation,
                                double scaleX, double scaleY);
    static void setScales(int index, double scaleX, double scaleY);
    static void setFrame(int index, int frame);  // from 1
    static void setVisible(int index, bool visible);
    static void setPivotY(int index, double pivotY);

    static void tempEnterFrames();
    static void clearAll();

    void cleanUp() { dispose(); }

    int loopRand = 0;  // the longest rest on frame 1, in ticks
    int rand = 0;      // ticks of rest still to come

private:
    void stepLoop();
};

}  // namespace inkstride
