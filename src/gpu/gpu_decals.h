#pragma once

#include "gpu/sprite_family.h"

namespace inkstride {

class Char;
class collision;
class Placement;

// A small ornament or hazard: grass, an ink bubble, a spike. All decals of a level stand in one list sorted by x, and
// only the stretch of it that is near the camera is shown, stepped and touched.
class GpuDecals : public FamilySprite {
public:
    struct OnDeck {
        double ex = 0;  // x at creation
        Ref<GpuDecals> clip;
    };

    static inline double framin = 1;
    static inline std::vector<OnDeck> staticOnDeckArray;
    // The last entry that has come in across the right edge of the window, and the last that has gone out across its
    // left edge: the active decals lie between them. Both are -1 without a level.
    static inline int onDeckN = -1;
    static inline int onDeckN2 = -1;

    int isWide = 0;  // half sizes for the broad contact test
    int isTall = 0;

    static void createAtlas(gpu::TextureAtlas atlas);
    static const gpu::TextureList& framesOf(std::string_view kind);
    // The decal of the record's kind; null when that is no decal kind.
    static GpuDecals* create(const Placement& record);
    static void sortByX();

    static void staticOnDeckOverlord();  // moves the active stretch with the camera
    static void InteractEnterFrames();
    static void charCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail, Char* hero);
    static void baddieCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail, collision* enemy);
    static void shiftAllDecals(double y);
    static void clearAllInteracts();
    static void elevate();  // puts every decal on rail 0's layer

    bool inRange() const;  // near the middle of the view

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
