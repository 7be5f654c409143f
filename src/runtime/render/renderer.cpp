/*
 * Turns a draw list into patches on a target, walking the items front to back so that those behind
 * opaque art cost nothing, then painting the patches back to front. Bitmaps and shapes take their
 * pixels from the page and shape caches. A layer is first painted onto a canvas of its own by the
 * same route, so painting can nest, and that canvas is kept until the layer expires. A frame,
 * drawn or passed, begins by reclaiming canvases and ends by closing the frame in both caches.
 */
#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace inkstride::render {
namespace {

constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kTransparent{0, 0, 0, 0};

// Canvases come in steps of this size, so that a layer whose size wavers can reuse them.
constexpr int kCanvasStep = 64;
// Checked when a frame begins, so the list may grow past this while one is drawn.
constexpr std::size_t kMostSpareCanvases = 8;

// With the area at x = 10 and a resolution of 2, x = 15 lands on texel 10.
Matrix toCanvas(const Layer& layer) {
    return Matrix::translation(-layer.area.x, -layer.area.y).then(Matrix::scaling(layer.resolution, layer.resolution));
}

// How often a bitmap shown this small can be halved before its pixels grow larger than those of the screen.
int halvingsFor(const Matrix& pixelsToTarget) {
    // The axis shown larger decides, so that a squashed bitmap keeps its detail along the other
    // one.
    const double scale =
        std::max(std::hypot(pixelsToTarget.a, pixelsToTarget.b), std::hypot(pixelsToTarget.c, pixelsToTarget.d));
    // 2 << halvings is the pixel side after one more halving. At a scale of 0.3 the first gives
    // 0.6 and is taken; the next would give 1.2, so the answer is 1.
    int halvings = 0;
    while (halvings < PageCache::kMostHalvings && scale * (2 << halvings) <= 1) ++halvings;
    return halvings;
}

// 100 pixels give 128. Past the largest texture side the canvas stops short, and what lies beyond
// its right or bottom edge is not drawn.
int canvasSide(double pixels) {
    return std::min(toInt(std::ceil(pixels / kCanvasStep)) * kCanvasStep, maxTextureSize());
}

}  // namespace

Renderer::Renderer(Driver driver) : driver_(driver), painter_(driver), shapes_(driver), pages_(driver) {}

void Renderer::draw(const DrawList& list, const Target& target) {
    reclaimCanvases();
    paint(list, {}, target, kPaper);
    // This has to follow the painting: it may let sheets go, and it moves on the frame number by
    // which sheets in use are known.
    shapes_.endFrame();
    pages_.endFrame();
}

void Renderer::passFrame() {
    reclaimCanvases();
    shapes_.passFrame();
    pages_.passFrame();
}

void Renderer::paint(const DrawList& list, const Matrix& toTarget, const Target& target, const Color& background) {
    PatchList patches(target);
    // The last item is the frontmost. A layer met here is painted to its canvas while patches are
    // still being gathered, before anything is sent to this target.
    for (auto item = list.items().rbegin(); item != list.items().rend(); ++item) {
        if (patches.hides(toTarget.apply(item->bounds))) continue;
        std::visit([&](const auto& art) { add(patches, art, item->matrix.then(toTarget), item->color); }, item->art);
    }
    // Opaque art over the whole target overwrites whatever was there, so clearing would be wasted.
    if (!patches.hides(toRect({0, 0, target.width, target.height}))) Painter::clear(target, background);
    painter_.paint(target, patches.takeBackToFront());
}

void Renderer::add(PatchList& patches, const BitmapArt& art, const Matrix& toTarget, const ColorTransform& color) {
    const Matrix pixelsToTarget = Matrix::translation(-art.region.x, -art.region.y).then(toTarget);
    if (const int halvings = art.inAtlas ? 0 : halvingsFor(pixelsToTarget); halvings > 0) {
        // This and the other page finders hold references to locals, which works because
        // patches.add calls them before it returns and does not keep them.
        const auto findPage = [&](const PixelRect& area) -> const Page& {
            return pages_.findShrunk(art, halvings, area);
        };
        // After two halvings one stored pixel covers 4 by 4 of the bitmap's, so the matrix scales
        // by 4 first.
        const double side = 1 << halvings;
        patches.add({PageCache::shrunkExtent(art.region, halvings), Matrix::scaling(side, side).then(toTarget),
                     findPage, art.smooth},
                    color);
    } else if (!art.inAtlas) {
        const auto findPage = [&](const PixelRect& area) -> const Page& { return pages_.find(art, area); };
        patches.add({art.region, pixelsToTarget, findPage, art.smooth}, color);
    } else if (const Page* row = pages_.findAtlasRow(art)) {
        // Taken as a plain shift: a region at x = 300 in a row whose tx is 256 starts at texel 44.
        const Matrix& rowToPixels = row->texelsToPixels;
        const Rect texels{art.region.x - rowToPixels.tx, art.region.y - rowToPixels.ty,
                          static_cast<double>(art.region.width), static_cast<double>(art.region.height)};
        patches.add({row->texture.get(), texels, rowToPixels.then(pixelsToTarget), color, Blend::Over, art.smooth});
    }
}

void Renderer::add(PatchList& patches, const ShapeArt& art, const Matrix& toTarget, const ColorTransform& color) {
    const ScaleStep step = ScaleStep::of(toTarget);
    if (const auto small = shapes_.find(*art, step)) {
        patches.add({small->texture, small->texels, small->texelsToUnits.then(toTarget), color});
        return;
    }
    // Shapes the cache turns down, too large or with no sheet free this frame, are drawn from
    // pages at the step itself, without the cache's finer steps.
    const ShapeGrid grid(*art, step);
    const auto findPage = [&](const PixelRect& area) -> const Page& { return pages_.find(art, step, area); };
    patches.add({grid.extent, grid.unitsToPixels.inverted().then(toTarget), findPage}, color);
}

void Renderer::add(PatchList& patches, const LayerArt& art, const Matrix& toTarget, const ColorTransform& color) {
    // The reference outlives nested layers being added during drawLayer, since a std::map does not
    // move its entries. A layer is painted once, so changing its content in place would not show.
    DrawnLayer& drawn = layers_[art.get()];
    if (!drawn.canvas) drawn = {art, drawLayer(*art)};
    const Matrix unitsToTexels = toCanvas(*art);
    patches.add({&drawn.canvas->texture(), unitsToTexels.apply(art->shownArea()),
                 unitsToTexels.inverted().then(toTarget), color});
}

Renderer::Canvas Renderer::drawLayer(const Layer& layer) {
    if (layer.drawnOnce) pages_.beginPictureDrawnOnce();
    Canvas canvas = paintedCanvas(layer.content, layer);
    if (layer.drawnOnce) pages_.endPictureDrawnOnce();
    if (layer.mask) {
        Canvas mask = paintedCanvas(*layer.mask, layer);
        // Both canvases were made from the same layer, so their sizes and texels match. Masking
        // comes before the blur, which therefore softens the masked edges too.
        paintCanvas(*mask, *canvas, Blend::KeepWithin);
        // Masking blends into the picture by reading it. Left to finish in the background, the software driver's
        // masking came out a level or two different at the edges of a masked layer, such as the health bar in its
        // trough, from one run of the game to the next; waiting for it here keeps every run's pixels the same, and
        // costs no time that shows in a frame.
        if (driver_ == Driver::Software) Painter::waitUntilDrawn();
        spareCanvases_.push_back(std::move(mask));
    }
    if (layer.blurX > 0) blur(canvas, {layer.blurX, 0});
    if (layer.blurY > 0) blur(canvas, {0, layer.blurY});
    return canvas;
}

Renderer::Canvas Renderer::paintedCanvas(const DrawList& list, const Layer& layer) {
    Canvas canvas =
        takeCanvas(canvasSide(layer.area.width * layer.resolution), canvasSide(layer.area.height * layer.resolution));
    // A reused canvas still holds its old picture; paint clears it unless opaque art covers it
    // all.
    paint(list, toCanvas(layer), canvas->target(), kTransparent);
    return canvas;
}

void Renderer::blur(Canvas& canvas, Point spread) {
    // A texture cannot be read while it is drawn to, so each direction needs a second canvas. The
    // swap leaves the blurred one with the caller.
    Canvas other = takeCanvas(canvas->texture().width(), canvas->texture().height());
    paintCanvas(*canvas, *other, Blend::Replace, spread);
    std::swap(canvas, other);
    spareCanvases_.push_back(std::move(other));
}

void Renderer::paintCanvas(const RenderTexture& from, const RenderTexture& onto, Blend blend, Point spread) {
    const GlTexture& texture = from.texture();
    const Patch whole{&texture, toRect({0, 0, texture.width(), texture.height()}), {}, {}, blend, true, spread};
    painter_.paint(onto.target(), {&whole, 1});
}

Renderer::Canvas Renderer::takeCanvas(int width, int height) {
    const auto spare = std::find_if(spareCanvases_.begin(), spareCanvases_.end(), [&](const Canvas& canvas) {
        return canvas->texture().width() == width && canvas->texture().height() == height;
    });
    if (spare == spareCanvases_.end()) return std::make_unique<RenderTexture>(driver_, width, height);
    Canvas canvas = std::move(*spare);
    spareCanvases_.erase(spare);
    return canvas;
}

void Renderer::reclaimCanvases() {
    // Moving the canvas out leaves a null pointer, by which the erase below knows the entry. This
    // also keeps a new layer at a reused address from finding an old picture. Spares over the
    // limit go from the front, the longest kept first.
    for (auto& [address, drawn] : layers_) {
        if (drawn.layer.expired()) spareCanvases_.push_back(std::move(drawn.canvas));
    }
    std::erase_if(layers_, [](const auto& item) { return !item.second.canvas; });
    while (spareCanvases_.size() > kMostSpareCanvases) spareCanvases_.erase(spareCanvases_.begin());
}

}  // namespace inkstride::render
