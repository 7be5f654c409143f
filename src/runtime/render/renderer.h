#pragma once

#include <map>
#include <memory>
#include <vector>

#include "runtime/render/patch_list.h"

namespace inkstride::render {

// Draws draw lists with the current GL context. Everything it keeps there is a cache, so a new renderer in a new
// context shows the same picture.
class Renderer {
public:
    explicit Renderer(Driver driver);

    // Draws one frame, on white.
    void draw(const DrawList& list, const Target& target);
    // A frame not drawn, the screen keeping the picture already there: what that picture shows stays as if drawn
    // again, and what has gone unused for as long as in a drawn frame is let go.
    void passFrame();

    const ShapeCache& shapes() const { return shapes_; }
    const PageCache& pages() const { return pages_; }

private:
    using Canvas = std::unique_ptr<RenderTexture>;

    struct DrawnLayer {
        std::weak_ptr<const Layer> layer;
        Canvas canvas;
    };

    void paint(const DrawList& list, const Matrix& toTarget, const Target& target, const Color& background);
    void add(PatchList& patches, const BitmapArt& art, const Matrix& toTarget, const ColorTransform& color);
    void add(PatchList& patches, const ShapeArt& art, const Matrix& toTarget, const ColorTransform& color);
    void add(PatchList& patches, const LayerArt& art, const Matrix& toTarget, const ColorTransform& color);

    Canvas drawLayer(const Layer& layer);
    Canvas paintedCanvas(const DrawList& list, const Layer& layer);
    void blur(Canvas& canvas, Point spread);
    void paintCanvas(const RenderTexture& from, const RenderTexture& onto, Blend blend, Point spread = {});
    Canvas takeCanvas(int width, int height);
    void reclaimCanvases();

    Driver driver_;
    Painter painter_;
    ShapeCache shapes_;
    PageCache pages_;
    std::map<const Layer*, DrawnLayer> layers_;
    std::vector<Canvas> spareCanvases_;
};

}  // namespace inkstride::render
