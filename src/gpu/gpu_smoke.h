#pragma once

#include "gpu/sprite_family.h"

namespace inkstride {

// A pooled sprite, lent by name to an owner who places it, picks its frames and gives it back with goSwim().
// Alpha, pivot and smoothing stay as the last owner left them.
class GpuSmoke : public FamilySprite {
public:
    using FamilySprite::FamilySprite;

    static constexpr bool isVector = false;
    static constexpr int isWide = 15;
    static constexpr int isTall = 15;

    static inline std::vector<Ref<GpuSmoke>> smokesArray;  // those drawn through rail 0's batch, in spawn order

    static void createAtlas(gpu::TextureAtlas atlas);
    static void setColor(std::uint32_t tint);
    static void meshCache(gpu::Sprite* layer);

    // Takes the arguments of GpuEffect::Spawn(), but never drifts. `back` puts it behind the level's art.
    static GpuSmoke* Spawn(std::string_view name, double x, double y, double rotation, double scale, double moveRL,
                           double moveUD, int rail, bool back = false);
    // Shown just above the first hero's pencil, in screen pixels.
    static GpuSmoke* SpawnSlash(std::string_view name, double x, double y, double rotation, double scale, double moveRL,
                                double moveUD, int rail);
    // The last batched sprite of that name that overlaps the box, or null.
    static GpuSmoke* checkByName(std::string_view name, double x, double y, double halfWidth, double halfHeight,
                                 int rail);

    static void pressMeshes();
    // Takes back the batched sprites, and their owners' handles read empty from the next frame on; owners give back
    // the others.
    static void clearAllSmokes();
    static int pooled(std::string_view name);  // idle sprites of that name
    static void elevate();                     // puts every batched sprite on its rail's layer

    void goSwim();  // does nothing for a sprite that is back already
    void hideFromMesh();
    bool isLent() const { return lent_; }
    bool drawnInBatch() const { return visible; }

private:
    static GpuSmoke* lend(std::string_view name);

    bool lent_ = false;
};

}  // namespace inkstride
