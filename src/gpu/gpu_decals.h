#pragma once

#include <string_view>
#include <vector>

#include "gpu/decal_family.h"
#include "gpu/sprite_family.h"

namespace inkstride {

class Char;
class collision;
class Placement;

// A small ornament or hazard: grass, an ink bubble, a spike. All decals of a level stand in one list sorted by x, and
// only the stretch of it that is near the camera is shown, stepped and touched.
class GpuDecals : public FamilySprite, public DecalFamily<GpuDecals> {
public:
    static inline double framin = 1;

    int isWide = 0;  // half sizes for the broad contact test
    int isTall = 0;

    static void createAtlas(gpu::TextureAtlas atlas);
    static const gpu::TextureList& framesOf(std::string_view kind);
    // The decal of the record's kind; null when that is no decal kind.
    static GpuDecals* create(const Placement& record);
    static std::vector<std::string_view> kinds();
    static void shiftAllDecals(double y);
    static void clearAllInteracts();
    static void elevate();  // puts every decal on rail 0's layer

    bool inRange() const;  // near the middle of the view
    void showDecal(bool shown) { visible = shown; }

    // `at` is the point that was tested.
    virtual void hitChar(Point /*at*/, Char& /*hero*/) {}
    virtual void hitBaddie(Point /*at*/, collision& /*enemy*/) {}
    virtual void decalEnterFrame() {}

protected:
    GpuDecals(std::string_view kind, const Placement& record);
};

// Loops on the surface of an ink pool, each time at a new size and place.
class inkBubbleDecalGpu : public GpuDecals {
public:
    explicit inkBubbleDecalGpu(const Placement& record);
    void decalEnterFrame() override;

private:
    void reset();

    int anchorX_ = 0;
    double realCurrent_ = 1;
};

}  // namespace inkstride
