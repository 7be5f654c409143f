#pragma once

#include <functional>

#include "runtime/core/geometry.h"
#include "runtime/raster/bitmap.h"

namespace inkstride::gpu {

class Image;

// How a graphics card stores a texture. A software renderer is fastest with 32 bits and always uses them.
enum class TextureFormat {
    Full,          // 32 bits
    Packed,        // 16 bits, 4 to a channel, alpha included
    PackedOpaque,  // 16 bits, 5-6-5, no alpha
};

// Pixels that the GPU can draw, or a region of them. A Texture is a cheap reference: copies show the same pixels,
// which are freed with the last of them. The pixels also stay in main memory, so they survive a lost context.
class Texture {
public:
    // No texture: it tests false and draws nothing.
    Texture() = default;

    // `scale` is pixels per unit: 150 pixels at scale 1.5 show 100 units wide. `onUploaded` runs between frames.
    static Texture fromBitmap(const Bitmap& bitmap, double scale = 1, TextureFormat format = TextureFormat::Full,
                              std::function<void()> onUploaded = {});

    // Like fromBitmap(), but keeps the bitmap itself (one from make() or cropped()) and saves copying a large one.
    static Texture adopt(Bitmap* bitmap, double scale = 1, TextureFormat format = TextureFormat::Full,
                         std::function<void()> onUploaded = {});

    // A transparent texture of that size in units, to fill with replacePixels() or draw().
    static Texture empty(double width, double height, double scale = 1);

    // The rectangle `pixels` of this texture, shown so that its pixel `origin` (counted from the rectangle's corner)
    // lies at an image's own (0, 0).
    Texture region(const PixelRect& pixels, Point origin = {}) const;

    // The texture with only the rectangle `pixels` showing, where it was. Smoothing still reaches into the rest, so
    // trimmed neighbours meet without a seam. Show a bitmap through one such rectangle only.
    Texture trimmed(const PixelRect& pixels) const;

    // The same region, which lies in the row `row` of an atlas (in the bitmap's pixels). The GPU holds each row of an
    // atlas that is shown apart from the rest, so that frames a level never shows cost it nothing there.
    Texture inRow(const PixelRect& row) const;

    // Puts the bitmap at the top-left corner and clears the rest. Every image of the texture shows the change.
    void replacePixels(const Bitmap& bitmap);

    // Draws an image (with its pivot, alpha and tint) over what the texture holds, where it stays. `transform` takes
    // the place of the image's own position, rotation and scale.
    void draw(const Image& image, const Matrix& transform);
    void draw(const Image& image);

    // Lets go of the pixels.
    void dispose() { *this = {}; }

    explicit operator bool() const { return bitmap_.get() != nullptr; }

    double scale() const { return scale_; }
    double width() const { return pixels_.width / scale_; }
    double height() const { return pixels_.height / scale_; }
    TextureFormat format() const { return format_; }

    // What an image of this texture covers, in the image's own units.
    Rect bounds() const;

    // The shared pixels, which of them this texture shows, and where those go in an image's own units.
    Bitmap* bitmap() const { return bitmap_; }
    const PixelRect& pixelRegion() const { return pixels_; }
    Matrix regionToUnits() const;
    bool isInAtlas() const { return inAtlas_; }
    // The atlas row that holds the region, in the bitmap's pixels; empty when the GPU holds the whole bitmap for it.
    const PixelRect& atlasRow() const { return row_; }

private:
    Ref<Bitmap> bitmap_;
    PixelRect pixels_;
    Point origin_;
    bool inAtlas_ = false;
    PixelRect row_;
    double scale_ = 1;
    TextureFormat format_ = TextureFormat::Full;
};

}  // namespace inkstride::gpu
