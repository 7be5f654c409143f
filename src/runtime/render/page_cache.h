#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "runtime/render/coverage.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/shape_cache.h"

namespace inkstride::render {

// One square of a bitmap or of a large shape, on the GPU.
struct Page {
    std::unique_ptr<GlTexture> texture;  // none when the page is empty
    Matrix texelsToPixels;               // to the pixels of the whole picture
    std::vector<Block> blocks;           // in texels
};

// Large pictures reach the GPU a page at a time, as they come into view: a level's art costs nothing to load, empty
// pages cost nothing at all, a page holds only the part of its square that shows, and a lost context needs no more
// than a new cache. Pages go when their picture changes or dies or is not shown for a while, and the longest unused
// go sooner when the cache outgrows its budget.
class PageCache {
public:
    static constexpr int kPageSide = 510;  // 512 with the pixel it borrows from each neighbour
    // The pages that a frame shows are always kept; beyond them the cache keeps no more than this, about the pages of
    // a view of the nearest rail at 1280 x 800: those of the strip that the camera has just left, for when it turns
    // back. A larger budget held, for half a second on top of the pages shown, those of views it had left for good,
    // and of the squares of blurred rails as they were drawn.
    static constexpr std::size_t kBudgetPixels = 2U << 20;
    // Pages not shown for half a second of frames go, so that the cache holds about what recent frames showed rather
    // than fill its budget with art the camera left behind; art that comes back into view is cut again.
    static constexpr std::uint64_t kIdleFrames = 30;
    // An atlas's rows are the animations of what is in view: the hero's stay, and those of what the camera left go
    // after two seconds of frames, to be uploaded again from the bitmap, which stays, if it comes back.
    static constexpr std::uint64_t kIdleAtlasFrames = 120;
    // Pages that only went into pictures drawn once, such as the squares of a blurred rail, go sooner: the picture
    // holds what they showed, and only the squares that come into view beside it in the next few frames need them.
    static constexpr std::uint64_t kIdleFramesForPicturesDrawnOnce = 4;

    explicit PageCache(Driver driver) : driver_(driver) {}

    static constexpr int kMostHalvings = 4;

    // `area` is a square of the grid of kPageSide, cut to the picture. The pages stay good until endFrame().
    const Page& find(const BitmapArt& art, const PixelRect& area);
    // The same for the region of the bitmap halved `halvings` times, which begins at (0, 0): for art shown so small
    // that most of its pixels would fall between those of the screen.
    const Page& findShrunk(const BitmapArt& art, int halvings, const PixelRect& area);
    static PixelRect shrunkExtent(const PixelRect& region, int halvings);
    const Page& find(const ShapeArt& art, ScaleStep step, const PixelRect& area);

    // The row of an atlas that holds the region, or the whole atlas, as one texture, kept while it is shown and for
    // kIdleAtlasFrames after. Null when the GPU cannot hold it.
    const Page* findAtlasRow(const BitmapArt& art);
    std::size_t atlasPixelsHeld() const;

    // Pages found between these two go into a picture that is drawn once (Layer::drawnOnce). Once it is drawn, the
    // cache gives way to its budget at once, rather than at the end of the frame, as far as pages that the frame does
    // not show otherwise allow: the first frame of a level blurs every square of its blurred rails in view, and their
    // pages would all be held at once.
    void beginPictureDrawnOnce() { ++drawingOnce_; }
    void endPictureDrawnOnce();

    void endFrame();
    // Ends a frame that was not drawn, the screen keeping the last picture: the pages and rows that picture shows
    // count as shown again, so that only what went out of view grows idle or gives way to the budget.
    void passFrame();
    std::size_t pixelsHeld() const;
    int pagesCut() const { return pagesCut_; }

private:
    struct Key {
        std::uint64_t source = 0;  // a bitmap's version or a drawing's id
        bool isShape = false;
        ScaleStep step;
        int halvings = 0;
        int regionX = 0;  // where a shrunk picture begins in its bitmap
        int regionY = 0;
        int x = 0;
        int y = 0;

        // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted comparison's 0 for a pointer
        auto operator<=>(const Key&) const = default;
    };
    struct Stored {
        Page page;
        Handle<Bitmap> bitmap;
        std::weak_ptr<const Drawing> drawing;
        std::uint64_t lastUsed = 0;
        std::uint64_t lastShown = 0;  // the last frame that showed it other than through a picture drawn once
        std::uint64_t lastUse = 0;    // of all uses, counted through the frames
    };

    void use(Stored& stored);

    Page cut(const Bitmap& bitmap, const PixelRect& area, gpu::TextureFormat format) const;
    Page cutShrunk(const BitmapArt& art, int halvings, const PixelRect& area) const;
    void keepWithinBudget();

    Driver driver_;
    std::map<Key, Stored> pages_;
    struct RowKey {
        std::uint64_t source = 0;  // the bitmap's version
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted comparison's 0 for a pointer
        auto operator<=>(const RowKey&) const = default;
    };

    std::map<RowKey, Stored> atlasRows_;
    std::uint64_t frame_ = 1;
    int drawingOnce_ = 0;
    std::uint64_t uses_ = 0;
    int pagesCut_ = 0;
};

}  // namespace inkstride::render
