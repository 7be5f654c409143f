// The three GPU layers of each rail, the images put into them, and the live depth-of-field blur.

#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/display/clip.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Layers = std::vector<Ref<gpu::Sprite>>;

// addBitmap() makes no image when either side has this many pixels or fewer: 5 x 200 is refused, 6
// x 6 is kept.
constexpr int kTooSmallForAnImage = 5;
constexpr double kObjectBlurReach = 40;

// Bottom first.
constexpr Layers* kLayerLists[] = {&GpuBackgrounds::BackContainerArray, &GpuBackgrounds::BackgroundArray,
                                   &GpuBackgrounds::BackgroundObjArray};

// Null for a rail outside the list, and also for a slot that addBackground() left empty when it
// grew the list past it.
gpu::Sprite* layerAt(const Layers& layers, int rail) {
    return hasIndex(layers, rail) ? layers[rail].get() : nullptr;
}

// An object sent to a rail without a layer is dropped without a word, so the caller can't tell
// from this that it was not added.
void addToLayer(const Layers& layers, int rail, gpu::Node* object) {
    if (gpu::Sprite* layer = layerAt(layers, rail)) layer->addChild(object);
}

bool liveBlurIsOn() {
    return GpuBackgrounds::depthOfField && !GpuBackgrounds::constrained;
}

// Changes the strength of the filter already there unless `renew` asks for a fresh one or there is
// none. The resolution falls as `overRatio` grows: 1 gives 1.25 and 2 gives 0.625.
gpu::BlurFilter& blurLayer(gpu::Sprite& layer, double strength, bool renew) {
    if (!layer.filter || renew) layer.filter.emplace();
    layer.filter->blurX = layer.filter->blurY = strength;
    layer.filter->resolution = 1 / (Main::overRatio * 0.8);
    return *layer.filter;
}

// Indexes without a check, so the rail must have a layer in all three lists. setBlur() sees to
// that by staying below the number of rails.
void sharpenRail(int rail) {
    for (const Layers* layers : kLayerLists) (*layers)[rail]->filter.reset();
}

}  // namespace

// The three layers go on the stage bottom first, so a rail added later stands wholly in front of
// the earlier ones. Skipping a rail number leaves a null slot for it.
void GpuBackgrounds::addBackground(int rail) {
    for (Layers* layers : kLayerLists) {
        if (rail >= countOf(*layers)) layers->resize(rail + 1);
        (*layers)[rail] = make<gpu::Sprite>();
        stage().addChild((*layers)[rail]);
    }
}

void GpuBackgrounds::scrollBackgrounds(int rail, double x, double y, double scale) {
    for (const Layers* layers : kLayerLists) {
        gpu::Sprite* layer = layerAt(*layers, rail);
        // The three lists grow and shrink together, so a rail missing from one has nothing to move
        // in the others either.
        if (!layer) return;
        layer->x = x;
        layer->y = y;
        layer->setScale(scale);
    }
}

void GpuBackgrounds::addObject(gpu::Node* object, int rail) {
    addToLayer(BackgroundObjArray, rail, object);
}

void GpuBackgrounds::addObjectBack(gpu::Node* object, int rail) {
    addToLayer(BackContainerArray, rail, object);
}

// Answers null for a bitmap that is too small, so callers must check before they use the image.
// With `remember` the image also joins `allImages`, whose members flushBackgrounds() disposes of.
gpu::Image* GpuBackgrounds::addBitmap(Bitmap* bitmap, gpu::Sprite* parent, double x, double y, double textureScale,
                                      bool remember) {
    if (bitmap->width() <= kTooSmallForAnImage || bitmap->height() <= kTooSmallForAnImage) return nullptr;
    auto* image = make<gpu::Image>(gpu::Texture::adopt(bitmap, textureScale, backFormat));
    image->smoothing = textureSmoothing;
    image->x = x;
    image->y = y;
    if (remember) allImages.emplace_back(image);
    parent->addChild(image);
    return image;
}

// The block is a run of 16-bit words, low byte first: width, height, then one texel per pixel, row
// by row. A 2 x 3 picture takes (2 + 6) * 2 = 16 bytes, and a block of any other length is refused
// with a logged error and null.
gpu::Image* GpuBackgrounds::addByteArray(std::span<const std::uint8_t> block, gpu::Sprite* parent, double x, double y,
                                         double textureScale) {
    constexpr std::size_t kWordBytes = 2;
    const auto word = [&](std::size_t index) {
        return static_cast<unsigned>(block[index * kWordBytes] | block[index * kWordBytes + 1] << 8);
    };
    // Must come before the size is read, since word(0) and word(1) touch the first four bytes.
    if (block.size() < 2 * kWordBytes) {
        logError("A packed texture of {} bytes is too short to give its size", block.size());
        return nullptr;
    }
    const int width = static_cast<int>(word(0));
    const int height = static_cast<int>(word(1));
    // The width is widened before the multiplication, because two sides of 65535 would overflow an
    // int.
    const std::size_t expected = (2 + static_cast<std::size_t>(width) * height) * kWordBytes;
    if (width == 0 || height == 0 || block.size() != expected) {
        logError("A packed texture of {} x {} pixels takes {} bytes, not {}", width, height, expected, block.size());
        return nullptr;
    }
    auto* bitmap = make<Bitmap>(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned texel = word(2 + static_cast<std::size_t>(row) * width + column);
            // Each channel of 4 bits is widened to 8 by repeating it, so 0xF becomes 0xFF.
            const auto channel = [texel](int shift) { return ((texel >> shift) & 0xFU) * 0x11U; };
            // From the top bits down a texel holds red, green, blue and alpha, while the bitmap
            // wants alpha first. So 0xF80C becomes 0xCCFF8800.
            const std::uint32_t argb = channel(0) << 24 | channel(12) << 16 | channel(8) << 8 | channel(4);
            bitmap->fillRect({column, row, 1, 1}, argb);
        }
    }
    auto* image = make<gpu::Image>(gpu::Texture::adopt(bitmap, textureScale, gpu::TextureFormat::Packed));
    image->smoothing = textureSmoothing;
    image->x = x;
    image->y = y;
    parent->addChild(image);
    return image;
}

void GpuBackgrounds::removeAnimatedClip(gpu::FrameClip* clip) {
    if (clip) clip->dispose();
}

// Draws the clip into a bitmap of its own and wraps that in an image. The corner of the bounds is
// moved to 0, 0 before scaling, and the image is then placed at the clip's position plus that
// corner, so the art stays where it was. The result is null when addBitmap() finds the bitmap too
// small.
gpu::Image* GpuBackgrounds::toGpuObj(const Clip& clip, double scale, gpu::Sprite* parent) {
    constexpr int kSpare = 4;
    const Rect bounds = clip.localBounds();
    auto* bitmap = make<Bitmap>(toInt(bounds.width * scale) + kSpare, toInt(bounds.height * scale) + kSpare);
    bitmap->draw(clip, Matrix::translation(-bounds.x, -bounds.y).then(Matrix::scaling(scale, scale)),
                 clip.combinedColor());
    return addBitmap(bitmap, parent, clip.x + bounds.x, clip.y + bounds.y, scale);
}

// Unlike addBitmap() it takes any size, scales the image rather than the texture, and does not
// enter the image in `allImages`.
gpu::Image* GpuBackgrounds::addBitmapRender(const Bitmap& bitmap, int rail, double x, double y, double scale) {
    auto* image = make<gpu::Image>(gpu::Texture::fromBitmap(bitmap));
    image->x = x;
    image->y = y;
    image->setScale(scale);
    addObject(image, rail);
    return image;
}

// Draws the chosen frame of the shared `inkSplat` clip into the image's own texture, so the mark
// stays after the clip moves to another frame.
void GpuBackgrounds::stampInkSplat(gpu::Image* image, int frame, const Matrix& transform) {
    if (!image || !image->texture || !inkSplat) return;
    inkSplat->gotoFrame(frame);
    image->texture.draw(*inkSplat, transform);
}

// A box's room has no depth: it stays sharp, and entering it leaves the level's focus where it was.
void GpuBackgrounds::setBlur(int sharpRail, bool renew) {
    const int levelRails = std::min(countOf(BackgroundArray), countOf(Main::backgroundZs));
    if (!liveBlurIsOn() || sharpRail < 0 || sharpRail >= levelRails) return;
    for (int rail = 0; rail < levelRails; ++rail) {
        if (rail == sharpRail) {
            sharpenRail(rail);
            continue;
        }
        // Blur grows with the distance in focus from the sharp rail: offsets 2 apart give 0.25 +
        // 1.5 * 2 = 3.25. A rail at the same offset still gets 0.25.
        const double strength = 0.25 + 1.5 * std::abs(Main::getBlurOffset(rail) - Main::getBlurOffset(sharpRail));
        // The middle layer keeps its filter whatever `renew` says. Only the layers in front of and
        // behind it, which take the added objects, get a new one on request.
        blurLayer(*BackgroundArray[rail], strength, false).cache();
        blurLayer(*BackgroundObjArray[rail], strength, renew).padding = kObjectBlurReach;
        blurLayer(*BackContainerArray[rail], strength, renew);
    }
}

void GpuBackgrounds::removeBlur() {
    if (!liveBlurIsOn()) return;
    for (gpu::Sprite* layer : BackgroundArray) layer->filter.reset();
}

void GpuBackgrounds::removeBackgrounds() {
    while (!BackgroundArray.empty()) removeOneBackground(countOf(BackgroundArray) - 1);
    // These objects are only taken off their parents here; the layers themselves are disposed of
    // one by one above, from the last rail down so that no index shifts.
    for (ScrollingObject* object : backgroundObjectsArray) object->removeFromParent();
    backgroundObjectsArray.clear();
}

void GpuBackgrounds::flushBackgrounds() {
    for (gpu::Image* image : allImages) image->dispose();
    allImages.clear();
}

// Erasing closes the gap, so each higher rail moves down by one: after rail 2 goes, the former
// rail 3 answers to 2. Callers that remove several should start from the highest.
void GpuBackgrounds::removeOneBackground(int rail) {
    for (Layers* layers : kLayerLists) {
        if (!hasIndex(*layers, rail)) return;
        if (gpu::Sprite* layer = (*layers)[rail]) layer->dispose();
        layers->erase(layers->begin() + rail);
    }
}

}  // namespace inkstride
