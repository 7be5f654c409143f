#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "runtime/display/drawing.h"
#include "runtime/raster/pixels.h"

namespace inkstride {

// Draws art into pixels with Cairo. It only reads what it draws, so several can share a scene across threads.
class Painter {
public:
    explicit Painter(const PixelView& target);

    void paint(const Clip& clip, const Matrix& matrix, const ColorTransform& color);
    void paint(const Drawing& drawing, const Matrix& matrix, const ColorTransform& color);
    void paint(const Bitmap& bitmap, const Matrix& matrix, const ColorTransform& color);

    // The pixels that painting a clip can touch, its filters included.
    static Rect reach(const Clip& clip, const Matrix& matrix);
    // The same, for only those parts of the clip that show and can touch `window`: far smaller where the art is
    // spread out and the window sees a little of it. Empty when nothing can.
    static Rect reachWithin(const Clip& clip, const Matrix& matrix, const ColorTransform& color, const Rect& window);
    // Around only those parts of the clip that show, wherever they are.
    static Rect shownReach(const Clip& clip, const Matrix& matrix, const ColorTransform& color);

private:
    struct Release {
        void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
        void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, Release>;
    using Pattern = std::unique_ptr<cairo_pattern_t, Release>;

    static Rect drawingReachWithin(const Drawing& drawing, const Matrix& matrix, const ColorTransform& color,
                                   const Rect& window);
    static Surface surfaceOver(const PixelView& view);
    static Rect coverageOf(const Clip& mask, const Matrix& matrix);
    // Part by part only with a window that takes in everything.
    static Rect reachOf(const Clip& clip, const Matrix& matrix, const ColorTransform& color, const Rect& window,
                        bool partByPart);
    static Rect reachOfParts(const Clip& clip, const Matrix& matrix, const ColorTransform& color, const Rect& window,
                             bool partByPart);
    static Pattern patternOf(const Color& paint, const ColorTransform& color, double scale);
    static Pattern patternOf(const Hatch& paint, const ColorTransform& color, double scale, Point near);
    static Pattern patternOf(const std::shared_ptr<const Gradient>& paint, const ColorTransform& color, double scale);

    void paintContents(const Clip& clip, const Matrix& matrix, const ColorTransform& color);
    void paintFiltered(const Clip& clip, const Matrix& matrix, const ColorTransform& color);
    void paintItem(const Drawing::Item& item, const Matrix& matrix, const ColorTransform& color);
    void paintMark(const Mark& mark, const ColorTransform& color, double scale, const Rect& shown);
    void paintPixels(const PixelView& pixels, const Matrix& matrix, double alpha);
    bool useMatrix(const Matrix& matrix);
    bool confineTo(const Rect& pixels);
    void trace(const Path& path);
    void traceNear(const Path& path, double reach);

    std::unique_ptr<cairo_t, Release> cairo_;
    Rect area_;
};

}  // namespace inkstride
