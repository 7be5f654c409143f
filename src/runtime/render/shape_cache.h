#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/render/gl_texture.h"

namespace inkstride::render {

// The resolution at which a shape is rasterised: its scale on screen, rounded up to one of a few steps, so that a
// shape that moves, turns or grows a little keeps its pixels.
struct ScaleStep {
    int x = 0;
    int y = 0;

    static ScaleStep of(const Matrix& toScreen);
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted comparison's 0 for a pointer
    auto operator<=>(const ScaleStep&) const = default;
};

// A drawing at one scale step, as a grid of pixels with a transparent rim.
struct ShapeGrid {
    ShapeGrid(const Drawing& drawing, ScaleStep step);

    PixelRect extent;  // begins at (0, 0)
    Matrix unitsToPixels;
};

// Small rasterised shapes, packed into a few sheets so that they are drawn in batches. A frame may fill up to
// kMaxSheets; when all are full, the one that has been unused longest starts afresh. Between frames only kSheetsKept
// stay: the sheets beyond them that the frame did not use are let go, stalest first, so that shapes seen once long ago
// do not hold their sheets for the rest of a level.
class ShapeCache {
public:
    static constexpr std::size_t kMaxSheets = 32;
    static constexpr std::size_t kSheetsKept = 2;

    struct Entry {
        const GlTexture* texture = nullptr;
        Rect texels;
        Matrix texelsToUnits;
    };

    explicit ShapeCache(Driver driver) : driver_(driver) {}

    // None for a shape that is too large, or when this frame already needs every sheet.
    std::optional<Entry> find(const Drawing& drawing, ScaleStep shown);
    void endFrame();
    // Ends a frame that was not drawn, the screen keeping the last picture, whose sheets count as used again.
    void passFrame();

    std::size_t sheetCount() const { return sheets_.size(); }
    std::size_t pixelsHeld() const;
    int shapesRasterised() const { return shapesRasterised_; }

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int filled = 0;
    };
    struct Sheet {
        std::unique_ptr<GlTexture> texture;
        std::vector<Shelf> shelves;
        std::uint64_t lastUsed = 0;

        std::optional<PixelRect> reserve(int width, int height);
    };
    struct Slot {
        std::size_t sheet = 0;
        PixelRect area;
    };
    struct Stored {
        std::size_t sheet = 0;
        Entry entry;
    };

    std::optional<Stored> rasterise(const Drawing& drawing, ScaleStep step);
    std::optional<Slot> reserve(int width, int height);
    std::optional<std::size_t> freshSheet();
    void forget(std::size_t sheet);

    Driver driver_;
    std::vector<Sheet> sheets_;
    std::map<std::pair<std::uint64_t, ScaleStep>, Stored> stored_;
    std::uint64_t frame_ = 1;
    int shapesRasterised_ = 0;
};

}  // namespace inkstride::render
