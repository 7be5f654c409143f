#include "runtime/render/compositor.h"

#include "runtime/display/clip.h"
#include "runtime/sprites/stage.h"

namespace inkstride::render {
namespace {

void recordUnmasked(DrawList& list, const Clip& clip, const Matrix& toScreen, const ColorTransform& color) {
    if (clip.drawing()) list.add(clip.sharedDrawing(), toScreen, color);
    if (Bitmap* bitmap = clip.bitmap()) list.add(BitmapArt{bitmap, bitmap->rect()}, toScreen, color);
    for (const Ref<Clip>& child : clip.children()) recordClip(list, *child, toScreen, color);
}

void recordMasked(DrawList& list, const Clip& clip, const Matrix& parentToScreen, const ColorTransform& color) {
    auto layer = std::make_shared<Layer>(list.view());
    recordUnmasked(layer->content, clip, clip.matrix().then(parentToScreen), color);

    const Clip& mask = *clip.mask();
    const Matrix maskToScreen = mask.parent() ? mask.globalMatrix() : mask.matrix().then(parentToScreen);
    layer->mask.emplace(layer->content.reach());
    recordUnmasked(*layer->mask, mask, maskToScreen, {});

    const Rect shown = layer->mask->reach();
    if (shown.empty()) return;
    layer->area = wholePixelsAround(shown);
    list.add(std::move(layer), {}, {});
}

}  // namespace

void recordClip(DrawList& list, const Clip& clip, const Matrix& parentToScreen, const ColorTransform& parentColor) {
    if (!clip.visible || clip.isMask()) return;
    const ColorTransform color = clip.combinedColor().then(parentColor);
    if (opacityOf(color) == 0) return;
    if (clip.mask()) {
        recordMasked(list, clip, parentToScreen, color);
    } else {
        recordUnmasked(list, clip, clip.matrix().then(parentToScreen), color);
    }
}

void Compositor::showStage(gpu::Stage* stage) {
    stage_ = stage;
}

void Compositor::captureScene(const Rect& display) {
    if (!std::exchange(sceneRequested_, false) || !stage_) return;
    const Rect view = stage_->viewPort().intersection(display);
    scene_ = DrawList(view);
    stage_->record(scene_, {}, {});
    if (view == display) return;

    // A layer ends at its edges, which keeps the scene within a smaller view port.
    auto cropped = std::make_shared<Layer>(view);
    cropped->content = std::exchange(scene_, DrawList(display));
    scene_.add(std::move(cropped), {}, {});
}

DrawList Compositor::compose(const Clip& root, const Rect& display) const {
    DrawList frame(display);
    frame.append(scene_);
    recordClip(frame, root, {}, {});
    return frame;
}

}  // namespace inkstride::render
