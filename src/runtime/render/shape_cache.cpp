#include "runtime/render/shape_cache.h"

#include <algorithm>

#include "runtime/display/drawing.h"
#include "runtime/render/draw_list.h"

namespace inkstride::render {
namespace {

// A sheet is a strip as tall as the tallest small shape, so that a frame's shapes take up about as many sheets as they
// need: a sheet stays while any one of its shapes is shown, and a smaller one keeps fewer that are not.
constexpr int kTallest = 256;
constexpr int kSheetWidth = 1024;
constexpr int kSheetHeight = kTallest;
constexpr int kShelfHeightStep = 16;

constexpr double kStepsPerDoubling = 4;
constexpr double kSmallestScale = 1.0 / 64;
constexpr double kLargestScale = 256;
// Axes this close share the finer step, so squashing and stretching does not ask for new pixels all the time.
constexpr int kSharedStepGap = 1;
// Smoothing softens thin lines. Small shapes can afford the extra pixels that keep them crisp.
constexpr int kFinerSteps = 2;

// One pixel lets the edge fade out under smoothing; the second keeps a neighbour on the sheet from showing.
constexpr int kRim = 2;
constexpr double kLargestExtent = 1 << 28;

int stepOf(double scale) {
    constexpr double kRoundingSlack = 0.01;
    const double limited = std::clamp(scale, kSmallestScale, kLargestScale);
    return toInt(std::ceil(std::log2(limited) * kStepsPerDoubling - kRoundingSlack));
}

// A long line of text is small too.
bool isSmall(const PixelRect& extent) {
    return extent.height <= kTallest && extent.width <= kSheetWidth &&
           extent.width * extent.height <= kTallest * kTallest;
}

double scaleOf(int step) {
    return std::exp2(step / kStepsPerDoubling);
}

}  // namespace

ScaleStep ScaleStep::of(const Matrix& toScreen) {
    const int x = stepOf(Point{toScreen.a, toScreen.b}.length());
    const int y = stepOf(Point{toScreen.c, toScreen.d}.length());
    if (std::abs(x - y) <= kSharedStepGap) return {std::max(x, y), std::max(x, y)};
    return {x, y};
}

ShapeGrid::ShapeGrid(const Drawing& drawing, ScaleStep step) {
    const Matrix scaling = Matrix::scaling(scaleOf(step.x), scaleOf(step.y));
    const Rect pixels = wholePixelsAround(scaling.apply(drawing.bounds())).grown(kRim);
    extent = {0, 0, toInt(std::min(pixels.width, kLargestExtent)), toInt(std::min(pixels.height, kLargestExtent))};
    unitsToPixels = scaling.then(Matrix::translation(-pixels.x, -pixels.y));
}

std::optional<ShapeCache::Entry> ShapeCache::find(const Drawing& drawing, ScaleStep shown) {
    const ScaleStep step{shown.x + kFinerSteps, shown.y + kFinerSteps};
    const std::pair key{drawing.id(), step};
    auto found = stored_.find(key);
    if (found == stored_.end()) {
        const std::optional<Stored> made = rasterise(drawing, step);
        if (!made) return std::nullopt;
        found = stored_.emplace(key, *made).first;
    }
    sheets_[found->second.sheet].lastUsed = frame_;
    return found->second.entry;
}

std::optional<ShapeCache::Stored> ShapeCache::rasterise(const Drawing& drawing, ScaleStep step) {
    const ShapeGrid grid(drawing, step);
    if (!isSmall(grid.extent)) return std::nullopt;
    const std::optional<Slot> slot = reserve(grid.extent.width, grid.extent.height);
    if (!slot) return std::nullopt;

    Bitmap pixels(grid.extent.width, grid.extent.height);
    pixels.draw(drawing, grid.unitsToPixels);
    ++shapesRasterised_;
    GlTexture& texture = *sheets_[slot->sheet].texture;
    texture.upload(pixels, pixels.rect(), slot->area.x, slot->area.y);

    const Matrix unitsToTexels = grid.unitsToPixels.then(Matrix::translation(slot->area.x, slot->area.y));
    return Stored{slot->sheet, {&texture, toRect(slot->area).grown(-1), unitsToTexels.inverted()}};
}

std::optional<PixelRect> ShapeCache::Sheet::reserve(int width, int height) {
    const int shelfHeight = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& candidate) {
        return candidate.height == shelfHeight && candidate.filled + width <= kSheetWidth;
    });
    if (shelf == shelves.end()) {
        const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
        if (top + shelfHeight > kSheetHeight) return std::nullopt;
        shelf = shelves.insert(shelves.end(), {top, shelfHeight});
    }
    shelf->filled += width;
    return PixelRect{shelf->filled - width, shelf->top, width, height};
}

std::optional<ShapeCache::Slot> ShapeCache::reserve(int width, int height) {
    for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
        if (const auto area = sheets_[sheet].reserve(width, height)) return Slot{sheet, *area};
    }
    const std::optional<std::size_t> sheet = freshSheet();
    if (!sheet) return std::nullopt;
    return Slot{*sheet, sheets_[*sheet].reserve(width, height).value()};
}

std::optional<std::size_t> ShapeCache::freshSheet() {
    if (sheets_.size() < kMaxSheets) {
        sheets_.push_back({std::make_unique<GlTexture>(driver_, kSheetWidth, kSheetHeight)});
        return sheets_.size() - 1;
    }
    const auto stalest = std::ranges::min_element(sheets_, {}, &Sheet::lastUsed);
    if (stalest->lastUsed == frame_) return std::nullopt;
    const auto sheet = static_cast<std::size_t>(stalest - sheets_.begin());
    forget(sheet);
    return sheet;
}

void ShapeCache::forget(std::size_t sheet) {
    sheets_[sheet].shelves.clear();
    std::erase_if(stored_, [sheet](const auto& item) { return item.second.sheet == sheet; });
}

std::size_t ShapeCache::pixelsHeld() const {
    return sheets_.size() * kSheetWidth * kSheetHeight;
}

void ShapeCache::passFrame() {
    for (Sheet& sheet : sheets_) {
        if (sheet.lastUsed + 1 == frame_) sheet.lastUsed = frame_;
    }
    endFrame();
}

void ShapeCache::endFrame() {
    while (sheets_.size() > kSheetsKept) {
        const auto stalest = std::ranges::min_element(sheets_, {}, &Sheet::lastUsed);
        if (stalest->lastUsed == frame_) break;
        const auto sheet = static_cast<std::size_t>(stalest - sheets_.begin());
        forget(sheet);
        // The last sheet takes the place of the one let go, and its shapes go with it.
        const std::size_t last = sheets_.size() - 1;
        if (sheet != last) {
            sheets_[sheet] = std::move(sheets_[last]);
            for (auto& item : stored_) {
                if (item.second.sheet == last) item.second.sheet = sheet;
            }
        }
        sheets_.pop_back();
    }
    ++frame_;
}

}  // namespace inkstride::render
