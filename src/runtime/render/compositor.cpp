#include "runtime/render/compositor.h"

#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/sprites/stage.h"

namespace inkstride::render {

void Compositor::recordUnmasked(DrawList& list, const Clip& clip, const Matrix& toScreen, const ColorTransform& color) {
    if (clip.drawing()) list.add(clip.sharedDrawing(), toScreen, color);
    if (Bitmap* bitmap = clip.bitmap()) list.add(BitmapArt{bitmap, bitmap->rect()}, toScreen, color);
    for (const Ref<Clip>& child : clip.children()) recordClip(list, *child, toScreen, color);
}

void Compositor::recordMasked(DrawList& list, const Clip& clip, const Matrix& parentToScreen,
                              const ColorTransform& color) {
    auto layer = std::make_shared<Layer>(list.view());
    recordUnmasked(layer->content, clip, clip.matrix().then(parentToScreen), color);

    const Clip& mask = *clip.mask();
    const Matrix maskToScreen = mask.parent() ? mask.globalMatrix() : mask.matrix().then(parentToScreen);
    layer->mask.emplace(layer->content.reach());
    recordUnmasked(*layer->mask, mask, maskToScreen, {});

    const Rect shown = layer->mask->reach();
    if (shown.empty()) return;
    layer->area = wholePixelsAround(shown);
    list.add(kept(clip, std::move(layer)), {}, {});
}

// A masked clip is drawn into a picture of its own, and masking it waits for the GPU. Most such clips, such as a
// player's health bar, look the same from one frame to the next: while the same art is drawn in the same places, the
// picture of the last frame is shown again.
LayerArt Compositor::kept(const Clip& clip, std::shared_ptr<Layer> layer) {
    MaskedLayer made{{}, layer->area, std::move(layer)};
    for (const DrawList* items : {&made.layer->content, &*made.layer->mask}) {
        for (const DrawItem& item : items->items()) made.drawnFrom.push_back(keyOf(item));
        made.drawnFrom.push_back({});  // between the content and the mask
    }
    const auto last = lastMasked_.find(&clip);
    if (last != lastMasked_.end() && last->second.area == made.area && last->second.drawnFrom == made.drawnFrom) {
        made = std::move(last->second);
    }
    return masked_.insert_or_assign(&clip, std::move(made)).first->second.layer;
}

void Compositor::recordClip(DrawList& list, const Clip& clip, const Matrix& parentToScreen,
                            const ColorTransform& parentColor) {
    if (!clip.visible || clip.isMask()) return;
    const ColorTransform color = clip.combinedColor().then(parentColor);
    if (opacityOf(color) == 0) return;
    if (clip.mask()) {
        recordMasked(list, clip, parentToScreen, color);
    } else {
        recordUnmasked(list, clip, clip.matrix().then(parentToScreen), color);
    }
}

Compositor::Compositor() = default;
Compositor::~Compositor() = default;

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

DrawList Compositor::compose(const Clip& root, const Rect& display) {
    DrawList frame(display);
    frame.append(scene_);
    recordClip(frame, root, {}, {});
    lastMasked_ = std::exchange(masked_, {});
    return frame;
}

}  // namespace inkstride::render
