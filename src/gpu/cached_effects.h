#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/clip.h"

namespace inkstride {

// An effect that has to sit among vector clips, such as the slash of a hero on rail 0. It shows prepared bitmaps of
// the library clip "effect" + its name, one a tick.
class cachedEffects : public Clip {
public:
    cachedEffects();

    static constexpr bool isVector = true;

    static inline std::vector<Ref<cachedEffects>> effectsArray;  // those that play by themselves

    std::string ItIs;
    int frame = 0;  // counted from 0
    int totalBitmaps = 0;
    double moveRL = 0;  // drift per tick
    double moveUD = 0;

    static void cacheMe(std::string_view effect);
    // Without a parent it joins the rail's layer. Without `animate` its owner steps it and ends it with goSwim().
    static cachedEffects* spawnCachedEffect(std::string_view effect, double x, double y, double radians, double scale,
                                            double moveRL, double moveUD, int rail, Clip* parent = nullptr,
                                            bool animate = true);
    static void EffectEnterFrames();

    bool EffectEnterFrame();  // true once it has passed its last frame
    void changeFrame(int shown);
    void goSwim();

private:
    Ref<Clip> myBitmap_;
};

}  // namespace inkstride
