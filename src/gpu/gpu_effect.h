#pragma once

#include "gpu/sprite_family.h"

namespace inkstride {

// A short-lived effect, spawned by name and forgotten: it drifts, slows, plays its frames and returns to its pool.
// Positions are world units, rotations radians and drifts units per tick; a negative scale mirrors the art.
class GpuEffect : public FamilySprite {
public:
    using FamilySprite::FamilySprite;

    static inline std::vector<Ref<GpuEffect>> effectsArray;  // the live ones, in spawn order
    static inline double framin = 1;

    double moveRL = 0;
    double moveUD = 0;

    static void createAtlas(gpu::TextureAtlas atlas);
    static void setColor(std::uint32_t tint);
    static void meshCache(gpu::Sprite* layer);

    static void Spawn(std::string_view kind, double x, double y, double rotation, double scale, double moveRL,
                      double moveUD, int rail);
    // One of the kind's first four frames, turned at random, that fades out.
    static void SpawnFadeEffect(std::string_view kind, double x, double y, double scale, int rail);
    // One frame of the kind that spins and falls out of the level.
    static void SpawnShrapnel(std::string_view kind, double x, double y, double rotation, double scale, double moveRL,
                              double moveUD, int rail, int frame);
    static GpuEffect* GrabLastEffect();  // null when none is live

    static void effectsEnterFrames(double stepFactor);
    static void pressMeshes();
    static void clearAllEffects();
    static void elevate();  // puts every live effect on rail 0's layer

    void goSwim();  // ends it now
    bool drawnInBatch() const { return onRail == 0; }

protected:
    virtual void setupEffect() {}
    virtual bool effectsEnterFrame();  // true once it has finished
    void drift();

private:
    void launch(double driftRL, double driftUD);
};

}  // namespace inkstride
