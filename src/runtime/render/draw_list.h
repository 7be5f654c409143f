// What a frame shows, written down without touching the GPU. The renderer turns it into pixels.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/sprites/texture.h"

namespace inkstride::render {

struct Layer;

// A rectangle of a bitmap, one unit a pixel, with its top-left corner at the origin.
struct BitmapArt {
    Ref<Bitmap> bitmap;
    PixelRect region;
    gpu::TextureFormat format = gpu::TextureFormat::Full;
    bool smooth = true;
    bool inAtlas = false;  // one of many regions of the bitmap, which the GPU then holds as a whole or by rows
    PixelRect atlasRow;    // the row of the atlas that holds the region; when empty, the GPU holds the whole bitmap
};

using ShapeArt = std::shared_ptr<const Drawing>;
using LayerArt = std::shared_ptr<const Layer>;
using Art = std::variant<BitmapArt, ShapeArt, LayerArt>;

struct DrawItem {
    Art art;
    Matrix matrix;
    ColorTransform color;
    Rect bounds;  // after `matrix`
};

// What an item shows and where, without holding it: a bitmap by its version, a drawing or a layer by its id. None of
// them is ever reused, so a key stays true after its art is gone.
struct ItemKey {
    std::size_t kind = 0;
    std::uint64_t source = 0;
    PixelRect region;
    gpu::TextureFormat format = gpu::TextureFormat::Full;
    bool smooth = false;
    bool inAtlas = false;
    PixelRect atlasRow;
    Matrix matrix;
    ColorTransform color;

    bool operator==(const ItemKey&) const = default;
};

ItemKey keyOf(const DrawItem& item);

// Items from back to front. Those that are out of view or fully transparent are dropped as they are added.
class DrawList {
public:
    explicit DrawList(const Rect& view = {}) : view_(view) {}

    void add(Art art, const Matrix& matrix, const ColorTransform& color);
    void append(const DrawList& other);

    const std::vector<DrawItem>& items() const { return items_; }
    const Rect& view() const { return view_; }
    // The part of the view that the items reach.
    Rect reach() const { return reach_.intersection(view_); }

private:
    Rect view_;
    Rect reach_;
    std::vector<DrawItem> items_;
};

// Items that are drawn into a picture of their own first, to be masked or blurred as one. The renderer keeps that
// picture for as long as the layer lives.
struct Layer {
    explicit Layer(const Rect& view);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    const Rect& shownArea() const { return shown ? *shown : area; }

    DrawList content;
    Rect area;                  // the part of the content's space that the picture holds
    std::optional<Rect> shown;  // the part of that which is drawn, when not all of it
    std::optional<DrawList> mask;
    double resolution = 1;  // pixels per unit
    double blurX = 0;       // in those pixels
    double blurY = 0;
    // Drawn once and then shown for as long as it lives, as the squares of a blurred rail whose art does not change
    // are: the pages its picture was drawn from need not stay for the frames that follow.
    bool drawnOnce = false;
    const std::uint64_t id;  // never reused, so it can key what was drawn from it
};

inline Rect toRect(const PixelRect& pixels) {
    return {static_cast<double>(pixels.x), static_cast<double>(pixels.y), static_cast<double>(pixels.width),
            static_cast<double>(pixels.height)};
}

// The smallest rectangle of whole pixels around `rect`.
Rect wholePixelsAround(const Rect& rect);

// How opaque a colour transform leaves an opaque pixel, from 0 to 1.
double opacityOf(const ColorTransform& color);

}  // namespace inkstride::render
