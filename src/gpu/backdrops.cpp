// What lies behind and in front of the rails: the static backdrop, the volcano and the scroll objects.

#include "gpu/gpu_backgrounds.h"
#include "levels/depth_table.h"
#include "runtime/display/clip.h"
#include "runtime/package/library.h"
#include "shell/main.h"
#include "shell/view.h"

namespace inkstride {
namespace {

constexpr int kVolcanoWidth = 1100;
constexpr int kVolcanoHeight = 350;
constexpr double kVolcanoHeadroom = 10;
constexpr double kVolcanoBlur = 2;
constexpr Point kVolcanoPlace = {-20000, -12500};
constexpr double kVolcanoSize = 50;

void scaleIfMade(gpu::Node* node, double scaleX, double scaleY) {
    if (!node) return;
    node->scaleX = scaleX;
    node->scaleY = scaleY;
}

// The volcano begins a little below the top of its picture; `corner` is where the picture's corner lies.
Bitmap* drawVolcano(Point& corner) {
    const Clip* art = library().create("volcanoClip");
    const Rect bounds = art->localBounds();
    corner = {bounds.x, bounds.y - kVolcanoHeadroom};
    auto* bitmap = make<Bitmap>(kVolcanoWidth, kVolcanoHeight);
    bitmap->draw(*art, Matrix::translation(-corner.x, -corner.y));
    bitmap->blur(bitmap->rect(), kVolcanoBlur, kVolcanoBlur);
    return bitmap;
}

void project(gpu::Node& node, Point fromCamera, double factor) {
    node.x = GpuBackgrounds::realStageX + fromCamera.x * factor;
    node.y = GpuBackgrounds::realStageY + fromCamera.y * factor;
}

}  // namespace

// The backdrop and the volcano are drawn once for the whole run and kept for a lost context, packed: the screen reads
// them a page at a time, as it reads level art.
void GpuBackgrounds::addStaticBack(const Bitmap& bitmap) {
    auto* image = make<gpu::Image>(gpu::Texture::fromBitmap(bitmap, 1, gpu::TextureFormat::PackedOpaque));
    image->texture.bitmap()->pack();
    image->smoothing = gpu::Smoothing::None;
    StaticBackground->removeChildren();
    StaticBackground->addChild(image);
}

void GpuBackgrounds::resizeStaticBack(double scaleX, double scaleY) {
    scaleIfMade(StaticBackground, scaleX, scaleY);
}

void GpuBackgrounds::addVolcano() {
    volcanoBackground = make<ScrollingObject>();
    stage().addChild(volcanoBackground);
    Point corner;
    Bitmap* bitmap = drawVolcano(corner);
    bitmap->pack();
    addBitmap(bitmap, volcanoBackground, corner.x, corner.y, 1, false);
}

void GpuBackgrounds::rebaseBacks() {
    if (volcanoBackground && volcanoBackground->numChildren() > 0) {
        Point corner;
        const Bitmap* bitmap = drawVolcano(corner);
        dynamic_cast<gpu::Image&>(*volcanoBackground->getChildAt(0)).texture.replacePixels(*bitmap);
    }
    if (StaticBackground && StaticBackground->numChildren() > 0) {
        dynamic_cast<gpu::Image&>(*StaticBackground->getChildAt(0)).texture.replacePixels(*drawStaticBackdrop());
    }
}

void GpuBackgrounds::resizeVolcano(double scaleX, double scaleY) {
    scaleIfMade(volcanoBackground, scaleX, scaleY);
}

void GpuBackgrounds::scrollVolcano(double x, double y, double factor) {
    if (!volcanoBackground) return;
    project(*volcanoBackground, Point{x, y} + kVolcanoPlace, factor);
    volcanoBackground->setScale(kVolcanoSize * factor);
}

ScrollingObject* GpuBackgrounds::addScrollObject(const Clip& clip, int depth, double scale) {
    auto* object = make<ScrollingObject>();
    object->theX = toInt(clip.x);
    object->theY = toInt(clip.y);
    object->theZ = depth;
    backgroundObjectsArray.emplace_back(object);
    stage().addChild(object);
    while (!toGpuFromMC(clip, scale, object)) continue;
    return object;
}

void GpuBackgrounds::scrollBackgroundObjects(double camX, double camY, double camZ) {
    for (ScrollingObject* object : backgroundObjectsArray) {
        object->visible = kFocalLength + object->theZ - camZ > 0;  // not at or behind the camera
        if (!object->visible) continue;
        const double factor = perspectiveScale(object->theZ, camZ) * Main::overRatio;
        project(*object, {object->theX - camX, object->theY - camY}, factor);
        object->setScale(factor);
    }
}

}  // namespace inkstride
