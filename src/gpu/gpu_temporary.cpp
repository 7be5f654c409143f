/*
 * Keeps the sprites drawn from the loaded level's atlas and steps those that loop. createCache()
 * has to build the atlas before Spawn() can take frames from it. Spawn() appends to TempArray and
 * returns the position, which the setters resolve through justGetWithN(). Animated sprites are
 * listed a second time, for tempEnterFrames(). clearAll() empties both lists but leaves the atlas
 * for the next load.
 */
#include "gpu/gpu_temporary.h"

#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_root.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

NamedFrames levelFrames;
std::vector<Ref<GpuTemporary>> tempEnterFrameArray;

}  // namespace

// Checks only that an atlas exists, not what it was built from, so another level's container takes
// effect only after wipeAtlas().
void GpuTemporary::createCache(Clip& container, double scale, bool packed, bool wide) {
    if (alreadyCached()) return;
    levelFrames.reset(FrameSheetBuilder::fromClipContainer(
        container, {.scale = scale, .packed = packed, .wide = wide, .largestSide = largestTextureSide()}));
}

void GpuTemporary::updateCache(Clip& container, double scale, bool packed, bool wide) {
    if (!alreadyCached()) return;
    const Bitmap* canvas = FrameSheetBuilder::justGetCanvas(
        container, {.scale = scale, .packed = packed, .wide = wide, .largestSide = largestTextureSide()});
    // Only the pixels change while the frames' regions stay, so container and options have to
    // match those given to createCache().
    gpu::Texture texture = levelFrames.atlas().texture();
    if (canvas) texture.replacePixels(*canvas);
}

bool GpuTemporary::alreadyCached() {
    return static_cast<bool>(levelFrames.atlas());
}

void GpuTemporary::wipeAtlas() {
    levelFrames.reset();
    tempEnterFrameArray.clear();
}

int GpuTemporary::Spawn(std::string_view name, double x, double y, double rotation, double scale, int rail,
                        bool animate, int loopRand, bool back) {
    auto* sprite = make<GpuTemporary>(name, levelFrames.of(name));
    sprite->place(x, y, rotation, scale, rail);
    sprite->loopRand = loopRand;
    if (animate) tempEnterFrameArray.emplace_back(sprite);
    TempArray.emplace_back(sprite);
    (back ? GpuBackgrounds::addObjectBack : GpuBackgrounds::addObject)(sprite, rail);
    // Sprites are only appended, and clearAll() drops them together, so an index keeps its meaning
    // until then.
    return countOf(TempArray) - 1;
}

// The setters write through this without checking: for an unknown index the values land on a
// throwaway sprite that no list holds.
GpuTemporary* GpuTemporary::justGetWithN(int index) {
    return hasIndex(TempArray, index) ? TempArray[index].get() : make<GpuTemporary>("", gpu::TextureList{});
}

void GpuTemporary::placeTemp(int index, double x, double y, double rotation) {
    GpuTemporary* sprite = justGetWithN(index);
    sprite->x = x;
    sprite->y = y;
    sprite->rotation = rotation;
}

void GpuTemporary::placeTempBaddie(int index, double centreX, double centreY, double feetX, double feetY,
                                   double rotation, double scaleX, double scaleY) {
    const bool byCentre = justGetWithN(index)->pivotY == 0;
    placeTemp(index, byCentre ? centreX : feetX, byCentre ? centreY : feetY, rotation);
    setScales(index, scaleX, scaleY);
}

void GpuTemporary::setScales(int index, double scaleX, double scaleY) {
    GpuTemporary* sprite = justGetWithN(index);
    sprite->scaleX = scaleX;
    sprite->scaleY = scaleY;
}

void GpuTemporary::setFrame(int index, int frame) {
    justGetWithN(index)->gotoFrame(frame);
}

void GpuTemporary::setVisible(int index, bool visible) {
    justGetWithN(index)->visible = visible;
}

void GpuTemporary::setPivotY(int index, double pivotY) {
    justGetWithN(index)->pivotY = toInt(pivotY);
}

void GpuTemporary::tempEnterFrames() {
    for (int i = countOf(tempEnterFrameArray) - 1; i >= 0; --i) tempEnterFrameArray[i]->stepLoop();
}

// Counts down the rest, plays to the last frame, then wraps to frame 1 and draws a new rest. With
// loopRand 10 and a draw of 0.42, rand becomes 4: frame 1 stays for four more ticks and the fifth
// shows frame 2. A loopRand of 0 loops without resting.
void GpuTemporary::stepLoop() {
    if (rand > 0) {
        --rand;
    } else if (currentFrame() < numFrames()) {
        gotoFrame(currentFrame() + 1);
    } else {
        gotoFrame(1);
        rand = toInt(randomUnit() * loopRand);
    }
}

void GpuTemporary::clearAll() {
    // Disposes the sprites while the list still holds them. Afterwards the old indices are void
    // and counting starts again at 0.
    for (GpuTemporary* sprite : TempArray) sprite->cleanUp();
    TempArray.clear();
    tempEnterFrameArray.clear();
}

}  // namespace inkstride
