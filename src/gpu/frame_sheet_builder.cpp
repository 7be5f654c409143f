#include "gpu/frame_sheet_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "runtime/core/log.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "runtime/raster/workers.h"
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

// Which clip masks it, if any. A sibling, whose looks the key holds too, goes by its place among the children, so that
// a copy of the art gives the same key.
void appendMask(std::string& key, const Clip& clip) {
    const Clip* mask = clip.mask();
    const Clip* parent = clip.parent();
    if (mask && parent && mask->parent() == parent) {
        const auto place =
            std::ranges::find_if(parent->children(), [&](const Ref<Clip>& c) { return c.get() == mask; });
        key += 's';
        appendBytes(key, place - parent->children().begin());
        return;
    }
    key += 'm';
    appendBytes(key, reinterpret_cast<std::uintptr_t>(mask));
}

// Two frames with the same key look the same.
void appendLook(std::string& key, const Clip& clip) {
    appendBytes(key, clip.drawing() ? clip.drawing()->id() : 0);
    appendBytes(key, clip.bitmap() ? clip.bitmap()->version() : 0);
    appendBytes(key, clip.matrix());
    appendBytes(key, clip.combinedColor());
    appendMask(key, clip);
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

    // Finds room for every frame of the child; false when the canvas is full. The frames are drawn by draw().
    bool add(Clip& child) {
        const FiltersScaled scaled(child, options_.scale);
        return addFrames(child);
    }

    // Draws the frames that add() found room for, several at a time. Each copy of the container poses its own
    // children, so that frames of one child can be drawn side by side.
    void draw(Clip& container) {
        std::vector<Clip*> originals;
        for (const auto& [child, frames] : waiting_) originals.push_back(child);
        std::vector<std::vector<Clip*>> poses = posesOf(container, originals);
        std::vector<std::unique_ptr<FiltersScaled>> scaled;
        for (const std::vector<Clip*>& copies : poses) {
            for (Clip* copy : copies) scaled.push_back(std::make_unique<FiltersScaled>(*copy, options_.scale));
        }
        std::vector<Bitmap::Placement> placements;
        for (bool more = true; more;) {
            more = false;
            placements.clear();
            for (std::size_t child = 0; child < waiting_.size(); ++child) {
                // A copy that cannot show a frame as the child did draws nothing more.
                std::erase_if(poses[child], [&](Clip* pose) {
                    if (waiting_[child].second.empty()) return false;
                    std::optional<Bitmap::Placement> frame = nextFrameFor(child, *pose);
                    if (frame) placements.push_back(*frame);
                    return !frame;
                });
                more = more || !waiting_[child].second.empty();
            }
            canvas_.drawEach(placements);
        }
        waiting_.clear();
    }

    // The drawn part of the canvas.
    Bitmap* canvas() const { return canvas_.cropped(extent_); }

    gpu::TextureAtlas finish() {
        const auto format = options_.packed ? gpu::TextureFormat::Packed : gpu::TextureFormat::Full;
        Bitmap* pixels = canvas_.packedCrop(extent_);
        return {gpu::Texture::adopt(pixels, options_.scale, format), std::move(frames_)};
    }

private:
    bool addFrames(Clip& child) {
        const std::size_t first = frames_.size();
        PixelRect reach;
        for (int number = 1; number <= child.totalFrames(); ++number) {
            showFrame(child, number);
            std::optional<gpu::AtlasFrame> frame = drawItem(child);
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

    std::optional<gpu::AtlasFrame> drawItem(Clip& child) {
        std::string look;
        appendLook(look, child);
        if (const auto drawn = pictures_.find(look); drawn != pictures_.end()) return drawn->second;

        // Where the child stands in the container plays no part.
        Matrix pose = child.matrix().then(Matrix::scaling(options_.scale, options_.scale));
        pose.tx = pose.ty = 0;
        const PixelRect box = getRealBounds(child, pose);
        const std::optional<PixelRect> slot = layoutChildren(box.width, box.height);
        if (!slot) return std::nullopt;
        if (waiting_.empty() || waiting_.back().first != &child)
            waiting_.emplace_back(&child, std::deque<TextureItem>{});
        waiting_.back().second.push_back({{.clip = nullptr,
                                           .matrix = pose.then(Matrix::translation(slot->x - box.x, slot->y - box.y)),
                                           .color = options_.preserveColor ? child.combinedColor() : ColorTransform{},
                                           .within = *slot},
                                          child.currentFrame(),
                                          look});
        return pictures_[std::move(look)] = {.x = slot->x,
                                             .y = slot->y,
                                             .width = box.width,
                                             .height = box.height,
                                             .frameX = -box.x,
                                             .frameY = -box.y};
    }

    // The pixels that the frame covers around the child's origin, with its margin.
    PixelRect getRealBounds(const Clip& child, const Matrix& pose) const {
        const Rect bounds = child.boundsUnder(pose, true).grown(options_.margin);
        const int left = toInt(std::floor(bounds.x));
        const int top = toInt(std::floor(bounds.y));
        PixelRect box = {left, top, std::max(toInt(std::ceil(bounds.right())) - left, 1),
                         std::max(toInt(std::ceil(bounds.bottom())) - top, 1)};
        for (const BlurFilter& filter : child.filters) box = Bitmap::blurReach(box, filter.blurX, filter.blurY);
        return box;
    }

    std::optional<PixelRect> layoutChildren(int width, int height) {
        if (row_.width + width > rowWidth_) row_ = {0, row_.y + row_.height, 0, 0};
        const PixelRect slot = {row_.width, row_.y, width, height};
        if (slot.intersection(canvas_.rect()) != slot) return std::nullopt;
        row_.width += width + kGap;
        row_.height = std::max(row_.height, height + kGap);
        extent_ = extent_.united(slot);
        return slot;
    }

    // A frame that has its place on the canvas and waits to be drawn.
    struct TextureItem {
        Bitmap::Placement placement;
        int number;
        std::string look;
    };

    // Blurs are drawn at the scale of the sheet.
    class FiltersScaled {
    public:
        FiltersScaled(Clip& clip, double scale) : clip_(clip), placed_(clip.filters) {
            for (BlurFilter& filter : clip.filters) filter = {filter.blurX * scale, filter.blurY * scale};
        }
        ~FiltersScaled() { clip_.filters = placed_; }
        FiltersScaled(const FiltersScaled&) = delete;
        FiltersScaled& operator=(const FiltersScaled&) = delete;

    private:
        Clip& clip_;
        std::vector<BlurFilter> placed_;
    };

    // Each child and copies of it from copies of the container, enough for its frames to take about as many rounds
    // of drawing as the threads need for all of them. A copy stands in for a child only where it has the same name.
    std::vector<std::vector<Clip*>> posesOf(const Clip& container, const std::vector<Clip*>& originals) {
        std::ptrdiff_t frames = 0;
        std::ptrdiff_t most = 0;
        for (const auto& [child, waiting] : waiting_) {
            frames += std::ssize(waiting);
            most = std::max(most, std::ssize(waiting));
        }
        const std::ptrdiff_t threads = std::max(jobThreads(), 1);
        const std::ptrdiff_t rounds = std::max<std::ptrdiff_t>((frames + threads - 1) / threads, 1);
        const std::ptrdiff_t copies = container.hasClass() ? std::min((most + rounds - 1) / rounds, threads) - 1 : 0;
        copies_.clear();
        for (std::ptrdiff_t i = 0; i < copies; ++i) copies_.emplace_back(library().create(container.className()));
        std::vector<std::vector<Clip*>> poses;
        for (std::size_t child = 0; child < originals.size(); ++child) {
            poses.push_back({originals[child]});
            const std::ptrdiff_t wanted = (std::ssize(waiting_[child].second) + rounds - 1) / rounds;
            const auto at = std::ranges::find_if(container.children(),
                                                 [&](const Ref<Clip>& in) { return in.get() == originals[child]; }) -
                            container.children().begin();
            for (const Ref<Clip>& copy : copies_) {
                if (std::ssize(poses.back()) >= wanted || at >= std::ssize(copy->children())) break;
                Clip* stand = copy->children()[at].get();
                if (stand->name == originals[child]->name) poses.back().push_back(stand);
            }
        }
        return poses;
    }

    // Poses the child, or a copy of it, for the next frame that waits; none when a copy then looks otherwise.
    std::optional<Bitmap::Placement> nextFrameFor(std::size_t child, Clip& pose) {
        std::deque<TextureItem>& frames = waiting_[child].second;
        showFrame(pose, frames.front().number);
        if (&pose != waiting_[child].first) {
            std::string look;
            appendLook(look, pose);
            if (look != frames.front().look) return std::nullopt;
        }
        Bitmap::Placement placement = frames.front().placement;
        placement.clip = &pose;
        frames.pop_front();
        return placement;
    }

    SheetOptions options_;
    int rowWidth_;
    Bitmap canvas_;
    PixelRect row_;  // the part of the last row that is taken
    PixelRect extent_;
    std::vector<gpu::AtlasFrame> frames_;
    std::unordered_map<std::string, gpu::AtlasFrame> pictures_;
    std::vector<std::pair<Clip*, std::deque<TextureItem>>> waiting_;  // child by child, in the order they were laid out
    std::vector<Ref<Clip>> copies_;                                   // of the container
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
        if (!leftOver) {
            sheet.draw(container);
            return done(sheet);
        }
        if (tries > 0) continue;
        logError("The atlas \"{}\" has no room for \"{}\" at resolution {}: all its art is drawn coarser",
                 container.className(), leftOver->name, options.scale);
    }
    return {};
}

}  // namespace

gpu::TextureAtlas FrameSheetBuilder::fromClipContainer(Clip& container, const SheetOptions& options) {
    return withFittingSheet(container, options, [&](Sheet& sheet) { return sheet.finish(); });
}

Bitmap* FrameSheetBuilder::justGetCanvas(Clip& container, SheetOptions options, bool show) {
    options.preserveColor = options.checkBounds = true;
    Bitmap* canvas =
        withFittingSheet(container, options, [&](const Sheet& sheet) -> Bitmap* { return sheet.canvas(); });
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
