#include "runtime/render/page_cache.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/display/drawing.h"

namespace inkstride::render {
namespace {

// Smoothing reads across a page's edges, so it takes along a pixel of each neighbour.
PixelRect withNeighbours(const PixelRect& area, const PixelRect& picture) {
    return PixelRect{area.x - 1, area.y - 1, area.width + 2, area.height + 2}.intersection(picture);
}

constexpr int kAtlasBandRows = 64;

PixelRect relativeTo(const PixelRect& area, const PixelRect& frame) {
    return {area.x - frame.x, area.y - frame.y, area.width, area.height};
}

std::size_t pixelsOf(const Page& page) {
    constexpr std::size_t kEmptyPageCharge = 4096;  // so that these, too, cannot pile up
    return page.texture ? static_cast<std::size_t>(page.texture->width()) * page.texture->height() : kEmptyPageCharge;
}

}  // namespace

PixelRect PageCache::shrunkExtent(const PixelRect& region, int halvings) {
    const int side = 1 << halvings;
    return {0, 0, (region.width + side - 1) / side, (region.height + side - 1) / side};
}

Page PageCache::cutShrunk(const BitmapArt& art, int halvings, const PixelRect& area) const {
    const PixelRect held = withNeighbours(area, shrunkExtent(art.region, halvings));
    Bitmap shrunk(held.width, held.height);
    shrunk.copyShrunk(*art.bitmap, art.region, halvings, held.x, held.y);
    Page page = cut(shrunk, relativeTo(area, held), art.format);
    page.texelsToPixels = page.texelsToPixels.then(Matrix::translation(held.x, held.y));
    return page;
}

void PageCache::use(Stored& stored) {
    stored.lastUsed = frame_;
    stored.lastUse = ++uses_;
    if (drawingOnce_ == 0) stored.lastShown = frame_;
}

const Page& PageCache::findShrunk(const BitmapArt& art, int halvings, const PixelRect& area) {
    Stored& stored = pages_[{art.bitmap->version(), false, {}, halvings, art.region.x, art.region.y, area.x, area.y}];
    if (stored.lastUsed == 0) {
        stored = {cutShrunk(art, halvings, area), art.bitmap};
        ++pagesCut_;
    }
    use(stored);
    return stored.page;
}

Page PageCache::cut(const Bitmap& bitmap, const PixelRect& area, gpu::TextureFormat format) const {
    const PixelRect held = withNeighbours(area, bitmap.rect());
    if (bitmap.isPacked()) {
        Bitmap unpacked(held.width, held.height);
        unpacked.copyPixels(bitmap, held, 0, 0);
        Page page = cut(unpacked, relativeTo(area, held), format);
        page.texelsToPixels = page.texelsToPixels.then(Matrix::translation(held.x, held.y));
        return page;
    }
    Page page{nullptr, Matrix::translation(held.x, held.y), visibleBlocks(bitmap, area)};
    if (page.blocks.empty()) return page;
    // All of the page beyond its blocks is transparent, so its texture holds only the blocks and the ring of pixels
    // around them that smoothing reads. Sparse art, a ledge or a lamp in a square of sky, costs a small part of a page.
    PixelRect drawn;
    for (const Block& block : page.blocks) drawn = drawn.united(block.area);
    const PixelRect kept = drawn.grown(1).intersection(held);
    for (Block& block : page.blocks) block.area = relativeTo(block.area, kept);
    page.texelsToPixels = Matrix::translation(kept.x, kept.y);
    page.texture = std::make_unique<GlTexture>(driver_, kept.width, kept.height, format);
    page.texture->upload(bitmap, kept);
    return page;
}

const Page& PageCache::find(const BitmapArt& art, const PixelRect& area) {
    Stored& stored = pages_[{art.bitmap->version(), false, {}, 0, 0, 0, area.x, area.y}];
    if (stored.lastUsed == 0) {
        stored = {cut(*art.bitmap, area, art.format), art.bitmap};
        ++pagesCut_;
    }
    use(stored);
    return stored.page;
}

const Page& PageCache::find(const ShapeArt& art, ScaleStep step, const PixelRect& area) {
    Stored& stored = pages_[{art->id(), true, step, 0, 0, 0, area.x, area.y}];
    if (stored.lastUsed == 0) {
        const ShapeGrid grid(*art, step);
        const PixelRect held = withNeighbours(area, grid.extent);
        Bitmap pixels(held.width, held.height);
        pixels.draw(*art, grid.unitsToPixels.then(Matrix::translation(-held.x, -held.y)));
        stored = {cut(pixels, relativeTo(area, held), gpu::TextureFormat::Full), nullptr, art};
        stored.page.texelsToPixels = stored.page.texelsToPixels.then(Matrix::translation(held.x, held.y));
        ++pagesCut_;
    }
    use(stored);
    return stored.page;
}

const Page* PageCache::findAtlasRow(const BitmapArt& art) {
    const Bitmap& bitmap = *art.bitmap;
    // A row takes along the pixels around it that smoothing reads, as a page does.
    const PixelRect held = art.atlasRow.empty() ? bitmap.rect() : withNeighbours(art.atlasRow, bitmap.rect());
    Stored& stored = atlasRows_[{bitmap.version(), held.x, held.y, held.width, held.height}];
    stored.lastUsed = frame_;
    if (stored.bitmap) return stored.page.texture ? &stored.page : nullptr;

    stored.bitmap = art.bitmap;
    if (std::max(held.width, held.height) > maxTextureSize()) {
        logError("an atlas of {} x {} pixels is too large for this GPU", held.width, held.height);
        return nullptr;
    }
    // An atlas is the largest texture a level holds, and it stays: it keeps its 16-bit form even on a software driver,
    // as a GPU keeps it, which halves the memory it takes there. Its sprites cover little of the screen, so the slower
    // sampling of 16-bit texels costs little; level art, which covers all of it, stays 32-bit there.
    const Driver storage = art.format == gpu::TextureFormat::Full ? driver_ : Driver::Hardware;
    stored.page.texture = std::make_unique<GlTexture>(storage, held.width, held.height, art.format);
    stored.page.texelsToPixels = Matrix::translation(held.x, held.y);
    // A band at a time, so that a packed atlas stays packed and a whole atlas, uploaded as one, costs no more than a
    // few rows of plain pixels and of their 16-bit form on the way.
    Bitmap band(held.width, std::min(held.height, kAtlasBandRows));
    for (int top = 0; top < held.height; top += band.height()) {
        const int rows = std::min(band.height(), held.height - top);
        band.copyPixels(bitmap, {held.x, held.y + top, held.width, rows}, 0, 0);
        stored.page.texture->upload(band, {0, 0, held.width, rows}, 0, top);
    }
    return &stored.page;
}

std::size_t PageCache::atlasPixelsHeld() const {
    std::size_t pixels = 0;
    for (const auto& [key, stored] : atlasRows_) {
        if (stored.page.texture) pixels += static_cast<std::size_t>(key.width) * key.height;
    }
    return pixels;
}

void PageCache::endFrame() {
    const auto outdated = [](const auto& item) {
        const auto& [key, stored] = item;
        return key.isShape ? stored.drawing.expired() : !stored.bitmap || stored.bitmap->version() != key.source;
    };
    const auto idle = [this](const auto& item) {
        const Stored& stored = item.second;
        const bool shownLately = stored.lastShown != 0 && stored.lastShown + kIdleFrames > frame_;
        return !shownLately && stored.lastUsed + kIdleFramesForPicturesDrawnOnce <= frame_;
    };
    std::erase_if(pages_, [&](const auto& item) { return outdated(item) || idle(item); });
    std::erase_if(atlasRows_, [this](const auto& item) {
        const auto& [key, stored] = item;
        return !stored.bitmap || stored.bitmap->version() != key.source || stored.lastUsed + kIdleAtlasFrames <= frame_;
    });
    keepWithinBudget();
    ++frame_;
}

void PageCache::passFrame() {
    // A picture drawn once holds what its pages showed, so only the pages shown otherwise are shown again.
    for (auto& [key, item] : pages_) {
        if (item.lastShown + 1 == frame_) item.lastShown = item.lastUsed = frame_;
    }
    for (auto& [key, item] : atlasRows_) {
        if (item.lastUsed + 1 == frame_) item.lastUsed = frame_;
    }
    endFrame();
}

// The pages that this frame shows may still wait in patches to be drawn; the others went into pictures already drawn.
void PageCache::endPictureDrawnOnce() {
    if (--drawingOnce_ > 0) return;
    for (std::size_t held = pixelsHeld(); held > kBudgetPixels;) {
        auto stalest = pages_.end();
        for (auto item = pages_.begin(); item != pages_.end(); ++item) {
            if (item->second.lastShown == frame_) continue;
            if (stalest == pages_.end() || item->second.lastUse < stalest->second.lastUse) stalest = item;
        }
        if (stalest == pages_.end()) return;
        held -= pixelsOf(stalest->second.page);
        pages_.erase(stalest);
    }
}

std::size_t PageCache::pixelsHeld() const {
    std::size_t pixels = 0;
    for (const auto& [key, stored] : pages_) pixels += pixelsOf(stored.page);
    return pixels;
}

void PageCache::keepWithinBudget() {
    for (std::size_t held = pixelsHeld(); held > kBudgetPixels;) {
        const auto stalest =
            std::ranges::min_element(pages_, {}, [](const auto& item) { return item.second.lastUsed; });
        if (stalest->second.lastUsed == frame_) return;
        held -= pixelsOf(stalest->second.page);
        pages_.erase(stalest);
    }
}

}  // namespace inkstride::render
