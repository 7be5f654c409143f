#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/geometry.h"
#include "runtime/core/object.h"

namespace inkstride {

class Clip;
class Drawing;
class PackedPixels;
struct PixelView;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect intersection(const PixelRect& other) const;
    PixelRect united(const PixelRect& other) const;  // an empty rectangle adds nothing
    PixelRect grown(int margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    bool operator==(const PixelRect&) const = default;
};

// Four rows (red, green, blue, alpha) of four factors and an offset on the 0-255 scale.
using ColorMatrix = std::array<double, 20>;

// Brightness is added on the 0-255 scale; contrast and saturation run from -100 to 100, hue is in degrees.
ColorMatrix adjustedColors(double brightness, double contrast, double hue, double saturation);

// A blur to bake into a picture as Bitmap::blur() does over the whole of it, and then the colours that
// Bitmap::applyColorMatrix() gives.
struct Softening {
    double blurX = 0;
    double blurY = 0;
    int passes = 1;
    std::optional<ColorMatrix> recolor;
};

// Pixels in memory. Colours in the interface are plain 0xAARRGGBB. Make one with make<Bitmap>(), or on the stack for
// scratch work; memory is taken only for the parts that get drawn on.
class Bitmap : public Object {
public:
    static constexpr int kLargestSide = 16384;

    // While this is off, bitmaps keep their sizes but nothing is drawn: for runs that need no picture.
    static inline bool drawingEnabled = true;

    Bitmap(int width, int height, std::uint32_t fill = 0);  // sides are kept within 1 and kLargestSide
    ~Bitmap() override;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelRect rect() const { return {0, 0, width_, height_}; }

    // Premultiplied 0xAARRGGBB words, row after row without padding.
    const std::uint32_t* pixels() const { return row(0); }
    std::uint32_t* editPixels();
    PixelView editPixels(const PixelRect& area);        // only those of the area, the rest staying as they are
    PixelRect drawnArea() const { return used_; }       // everything outside it is transparent
    std::uint32_t pixelAt(int x, int y) const;          // plain, not premultiplied; 0 outside
    std::uint64_t version() const { return version_; }  // unique to this bitmap as it is now, so it can key a cache

    void clear();
    void fillRect(const PixelRect& area, std::uint32_t color);

    // Draws a clip in its own space: `matrix` and `color` stand in for its own pose and colour, and it is drawn even
    // when hidden (hidden children are not). Large areas are shared among worker threads.
    void draw(const Clip& clip, const Matrix& matrix = {}, const ColorTransform& color = {});
    void draw(const Drawing& drawing, const Matrix& matrix = {}, const ColorTransform& color = {});
    void draw(const Bitmap& source, const Matrix& matrix = {}, const ColorTransform& color = {});

    // A clip to draw as draw() does, on only a part of the bitmap.
    struct Placement {
        const Clip* clip = nullptr;
        Matrix matrix;
        ColorTransform color;
        PixelRect within;
    };
    // Draws several clips at once, shared among worker threads. Their parts must not overlap, and nothing may change
    // the clips until it returns.
    void drawEach(std::span<const Placement> placements);

    // A clip to be drawn alone into a bitmap of its own, only within a part of it when that is all that is wanted.
    struct Apart {
        Bitmap* into;
        const Clip* clip;
        Matrix matrix;
        ColorTransform color;
        PixelRect within{0, 0, kLargestSide, kLargestSide};
    };
    // Clears each bitmap and draws its clip into it, all at once on the worker threads: the clips are only read
    // meanwhile. The bitmaps must all differ.
    static void drawApart(std::span<const Apart> pictures);

    // All that drawing a clip reads, as numbers: two equal lists draw the same pixels under the same matrix and
    // colour. Masks are followed; empty for a clip that holds filters, whose looks it does not follow.
    static std::vector<std::uint64_t> looksOf(const Clip& clip);

    // Around the parts of a clip that drawing it would show, wherever they lie: see-through parts add nothing.
    static Rect shownBounds(const Clip& clip, const Matrix& matrix, const ColorTransform& color);

    // Replaces the pixels at (toX, toY) by the source's.
    void copyPixels(const Bitmap& source, const PixelRect& from, int toX, int toY);
    // Replaces every pixel by part of `region` of the source made 2^halvings times smaller each way, from (x, y) of
    // the smaller picture on. Each is the mean of the square of pixels that it stands for, or of the part of the square
    // within the region; one with no part there is transparent. A packed source stays packed.
    void copyShrunk(const Bitmap& source, const PixelRect& region, int halvings, int x, int y);
    Bitmap* cropped(const PixelRect& area) const;
    // The same pixels as cropped() gives, packed, without a plain copy of them on the way.
    Bitmap* packedCrop(const PixelRect& area) const;

    // Around the pixels whose alpha is not 0; empty when there are none.
    PixelRect coloredBounds() const;

    // A box blur `blurX` by `blurY` pixels wide, run `passes` times.
    void blur(const PixelRect& area, double blurX, double blurY, int passes = 1);
    static PixelRect blurReach(const PixelRect& area, double blurX, double blurY, int passes = 1);
    void applyColorMatrix(const PixelRect& area, const ColorMatrix& matrix);

    // Makes every pixel of exactly this colour transparent.
    void keyOut(std::uint32_t color);

    // For a large picture that is finished: keeps it in far less memory. Copying from it leaves it packed; any other
    // use of its pixels unpacks it again.
    void pack();
    // Draws a clip as draw() does onto this bitmap, which must still be clear, softens it, and packs it, a band of rows
    // at a time: a large picture is then never held whole.
    void drawPacked(const Clip& clip, const Matrix& matrix = {}, const ColorTransform& color = {},
                    const Softening& softening = {});
    bool isPacked() const { return packed_ != nullptr; }
    std::size_t bytesHeld() const;

    bool savePng(const std::filesystem::path& file) const;

private:
    struct Release {
        std::size_t bytes = 0;
        void operator()(std::uint32_t* pixels) const;
    };

    std::size_t pixelBytes() const { return sizeof(std::uint32_t) * width_ * height_; }

    std::uint32_t* row(int y) const;                                                         // unpacks
    void readRow(int x, int y, std::span<std::uint32_t> into) const;                         // leaves it packed
    void addToSums(int x, int y, int width, int side, std::span<std::uint32_t> sums) const;  // as PackedPixels does
    PixelView touch(const PixelRect& area);  // the part of the area that is about to change
    template <class Source>
    void paint(const Source& source, const Rect& reach, const Matrix& matrix, const ColorTransform& color);

    int width_;
    int height_;
    mutable std::unique_ptr<std::uint32_t[], Release> pixels_;  // exactly one of these two is there
    mutable std::unique_ptr<PackedPixels> packed_;
    PixelRect used_;  // everything outside it is transparent
    std::uint64_t version_ = 0;
};

}  // namespace inkstride
