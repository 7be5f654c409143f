#include "gpu/frame_sheet_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "runtime/core/log.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kNarrowCanvas = 2048;
constexpr int kWideCanvas = 4096;
constexpr int kGap = 1;  // between two frames on the canvas
constexpr double kCoarser = 0.8;
constexpr int kMostAttempts = 30;

// Sub-clips that have no class of their own belong to the child's animation and keep in step with it.
void showFrame(Clip& child, int frame) {
    child.gotoFrame(frame);
    for (Clip* inner : child.children()) {
        if (inner->hasTimeline() && !inner->hasClass()) inner->gotoFrame(frame);
    }
}

template <class Plain>
void appendBytes(std::string& key, const Plain& value) {
    static_assert(!std::is_pointer_v<Plain>, "a pointer's bytes say nothing of what it points to");
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Two frames with the same key look the same.
void appendLook(std::string& key, const Clip& clip) {
    appendBytes(key, clip.drawing() ? clip.drawing()->id() : 0);
    appendBytes(key, clip.bitmap() ? clip.bitmap()->version() : 0);
    appendBytes(key, clip.matrix());
    appendBytes(key, clip.combinedColor());
    appendBytes(key, reinterpret_cast<std::uintptr_t>(clip.mask()));  // which clip masks it, if any
    for (const BlurFilter& filter : clip.filters) appendBytes(key, filter);
    key += clip.text();
    key += '(';
    for (const Clip* child : clip.children()) {
        if (child->visible || child->isMask()) appendLook(key, *child);
    }
    key += ')';
}

// One attempt at an atlas. Frames are packed in rows as they are drawn, and a picture that repeats is stored once.
class Sheet {
public:
    explicit Sheet(const SheetOptions& options)
        : options_(options),
          rowWidth_(std::min(options.wide ? kWideCanvas : kNarrowCanvas, options.largestSide)),
          canvas_(options.largestSide, options.largestSide) {}

    // False when the canvas is full.
    bool add(Clip& child) {
        const std::vector<BlurFilter> placedFilters = child.filters;
        for (BlurFilter& filter : child.filters)
            filter = {filter.blurX * options_.scale, filter.blurY * options_.scale};
        const bool fits = addFrames(child);
        child.filters = placedFilters;
        return fits;
    }

    // The drawn part of the canvas.
    Bitmap* canvas(std::string_view name) const {
        logDebug("{} {} {}", extent_.width, extent_.height, name);
        return canvas_.cropped(extent_);
    }

    gpu::TextureAtlas finish(std::string_view name) {
        const auto format = options_.packed ? gpu::TextureFormat::Packed : gpu::TextureFormat::Full;
        Bitmap* pixels = canvas(name);
        pixels->pack();
        return {gpu::Texture::adopt(pixels, options_.scale, format), std::move(frames_)};
    }

private:
    bool addFrames(Clip& child) {
        const std::size_t first = frames_.size();
        PixelRect reach;
        for (int number = 1; number <= child.totalFrames(); ++number) {
            showFrame(child, number);
            std::optional<gpu::AtlasFrame> frame = pictureOf(child);
            if (!frame) return false;
            frame->name = fmt::format("{}_{:05}", child.name, number - 1);
            if (const std::string& label = child.currentFrameLabel(); !label.empty() && label != lastLabel_) {
                frame->frameLabel = lastLabel_ = label;
            }
            reach = reach.united({-frame->frameX, -frame->frameY, frame->width, frame->height});
            frames_.push_back(std::move(*frame));
        }
        for (std::size_t i = first; options_.checkBounds && i < frames_.size(); ++i) {
            frames_[i].frameWidth = reach.width;
            frames_[i].frameHeight = reach.height;
        }
        return true;
    }

    std::optional<gpu::AtlasFrame> pictureOf(const Clip& child) {
        std::string look;
        appendLook(look, child);
        if (const auto drawn = pictures_.find(look); drawn != pictures_.end()) return drawn->second;

        // Where the child stands in the container plays no part.
        Matrix pose = child.matrix().then(Matrix::scaling(options_.scale, options_.scale));
        pose.tx = pose.ty = 0;
        const PixelRect box = frameBox(child, pose);
        const std::optional<PixelRect> slot = findRoom(box.width, box.height);
        if (!slot) return std::nullopt;
        canvas_.draw(child, pose.then(Matrix::translation(slot->x - box.x, slot->y - box.y)),
                     options_.preserveColor ? child.combinedColor() : ColorTransform{});
        return pictures_[std::move(look)] = {.x = slot->x,
                                             .y = slot->y,
                                             .width = box.width,
                                             .height = box.height,
                                             .frameX = -box.x,
                                             .frameY = -box.y};
    }

    // The pixels that the frame covers around the child's origin, with its margin.
    PixelRect frameBox(const Clip& child, const Matrix& pose) const {
        const Rect bounds = child.boundsUnder(pose, true).grown(options_.margin);
        const int left = toInt(std::floor(bounds.x));
        const int top = toInt(std::floor(bounds.y));
        PixelRect box = {left, top, std::max(toInt(std::ceil(bounds.right())) - left, 1),
                         std::max(toInt(std::ceil(bounds.bottom())) - top, 1)};
        for (const BlurFilter& filter : child.filters) box = Bitmap::blurReach(box, filter.blurX, filter.blurY);
        return box;
    }

    std::optional<PixelRect> findRoom(int width, int height) {
        if (row_.width + width > rowWidth_) row_ = {0, row_.y + row_.height, 0, 0};
        const PixelRect slot = {row_.width, row_.y, width, height};
        if (slot.intersection(canvas_.rect()) != slot) return std::nullopt;
        row_.width += width + kGap;
        row_.height = std::max(row_.height, height + kGap);
        extent_ = extent_.united(slot);
        return slot;
    }

    SheetOptions options_;
    int rowWidth_;
    Bitmap canvas_;
    PixelRect row_;  // the part of the last row that is taken
    PixelRect extent_;
    std::vector<gpu::AtlasFrame> frames_;
    std::unordered_map<std::string, gpu::AtlasFrame> pictures_;
    std::string lastLabel_;
};

// The first child that finds no room, or null.
const Clip* fill(Sheet& sheet, Clip& container) {
    for (Clip* child : container.children()) {
        if (!child->name.empty() && !sheet.add(*child)) return child;
    }
    return nullptr;
}

// Hands the first sheet that holds all of the container's art to `done`.
template <class Done>
std::invoke_result_t<Done, Sheet&> withFittingSheet(Clip& container, const SheetOptions& options, Done done) {
    container.gotoFrame(1);
    SheetOptions attempt = options;
    for (int tries = 0; tries < kMostAttempts; ++tries, attempt.scale *= kCoarser) {
        Sheet sheet(attempt);
        const Clip* leftOver = fill(sheet, container);
        if (!leftOver) return done(sheet);
        if (tries > 0) continue;
        logError("The atlas \"{}\" has no room for \"{}\" at resolution {}: all its art is drawn coarser",
                 container.className(), leftOver->name, options.scale);
    }
    return {};
}

}  // namespace

gpu::TextureAtlas FrameSheetBuilder::fromClipContainer(Clip& container, const SheetOptions& options) {
    return withFittingSheet(container, options, [&](Sheet& sheet) { return sheet.finish(container.className()); });
}

Bitmap* FrameSheetBuilder::justGetCanvas(Clip& container, SheetOptions options, bool show) {
    options.preserveColor = options.checkBounds = true;
    Bitmap* canvas = withFittingSheet(
        container, options, [&](const Sheet& sheet) -> Bitmap* { return sheet.canvas(container.className()); });
    if (show && canvas) {
        constexpr double kShownScale = 0.4;
        auto* shown = Main::stageRoot->addChild(make<Clip>());
        shown->setBitmap(canvas);
        shown->scaleX = shown->scaleY = kShownScale;
    }
    return canvas;
}

gpu::TextureList FrameSheetBuilder::framesOf(const gpu::TextureAtlas& atlas, std::string_view child) {
    gpu::TextureList frames = atlas.getTextures(fmt::format("{}_0", child));
    if (frames.empty()) logError("No atlas has art for the sprite \"{}\"", child);
    return frames;
}

gpu::TextureAtlas FrameSheetBuilder::fromClassList(std::span<const std::string_view> classes, SheetOptions options) {
    auto* container = make<Clip>();
    for (const std::string_view className : classes) {
        Clip* instance = container->addChild(library().create(className));
        instance->name = std::string(className);
    }
    options.wide = false;
    return fromClipContainer(*container, options);
}

gpu::TextureList FrameSheetBuilder::framesOfClass(const gpu::TextureAtlas& atlas, std::string_view className) {
    return framesOf(atlas, className);
}

Clip* FrameSheetBuilder::makeFontSheet(std::string_view font, double size) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    auto* field = make<Clip>();
    field->name = std::string(font);
    field->setTextField({.size = size, .align = TextAlign::Left, .color = Color::fromRgb(kWhite)});
    fontSheet(*field);
    return field;
}

}  // namespace inkstride
