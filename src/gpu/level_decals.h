#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gpu/decal_family.h"
#include "gpu/grass_sway.h"
#include "runtime/display/clip.h"
#include "runtime/sprites/frame_clip.h"

namespace inkstride {

class Char;
class collision;
class Placement;

// A decal kept on a rail's vector layer: a hidden clip that carries the GPU art of its kind and keeps its behaviour
// in swappable steps. Like the GPU decals, all of them stand in one list sorted by x, of which only the stretch near
// the camera is shown, stepped and touched.
class levelDecals : public Clip, public DecalFamily<levelDecals> {
public:
    // Grass that bends as the GPU grass does, a frame at each step.
    static levelDecals* doodleGrass(const Placement& record);
    // Ink waves, always on rail 0, that do nothing but show.
    static levelDecals* inkWaves(const Placement& record);

    static void clearAllInteracts();

    std::string ItIs;
    int onRail = 0;
    int isWide = 0;  // half sizes for the broad contact test
    int isTall = 0;
    Ref<gpu::FrameClip> effect;  // what shows of it

    void showDecal(bool shown) { effect->visible = shown; }

    // `at` is the point that was tested.
    std::function<void(Point at, Char& hero)> hitChar = [](Point, Char&) {};
    std::function<void(Point at, collision& enemy)> hitBaddie = [](Point, collision&) {};
    std::function<void()> decalEnterFrame = [] {};
    std::function<void()> cleanUp = [] {};

    // Use the kinds above.
    levelDecals(std::string_view kind, const Placement& record, int rail, int halfWidth, int halfHeight);

private:
    void bend(const collision& body);

    GrassSway sway_;
};

}  // namespace inkstride
