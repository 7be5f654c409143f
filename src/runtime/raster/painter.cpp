/*
 * Draws a tree of clips into a pixel buffer through Cairo, and works out beforehand which pixels
 * that can touch. Painting goes down the tree: `paint` deals with a clip's mask, `paintFiltered`
 * with its blurs, and `paintContents` draws its own art and calls `paint` for its children.
 * Matrices and colours are combined on the way, so a matrix handed down leads straight to device
 * pixels. `area_` holds the pixels still worth painting and shrinks while masked art is drawn.
 * Cairo's clip, matrix and source are changed between a save and a restore, so they do not leak
 * into the next piece of art.
 */
#include "runtime/raster/painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "runtime/core/random.h"
#include "runtime/display/clip.h"
#include "runtime/display/text.h"

namespace inkstride {
namespace {

// A packed picture is read into a copy of its own rather than unpacked in place: other workers may be reading it too,
// and it stays small.
const Bitmap& plainPixelsOf(const Bitmap& picture, std::optional<Bitmap>& copy) {
    // The result refers to `picture` itself or to the bitmap inside `copy`, so the caller must
    // keep both for as long as it uses the result.
    if (!picture.isPacked()) return picture;
    copy.emplace(picture.width(), picture.height());
    copy->copyPixels(picture, picture.rect(), 0, 0);
    return *copy;
}

constexpr int kHatchLinesPerTile = 8;
// In pixels. Hatchings that would need a larger tile get this one stretched by the pattern's
// matrix.
constexpr double kLargestHatchTile = 512;

// Cairo keeps coordinates in 24.8 fixed point; a path that reaches further than this cannot be drawn.
constexpr double kFarthestPixel = 4e6;

// Cairo names these xx, yx, xy, yy, x0, y0, so x becomes a*x + c*y + tx.
cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// Written as "not above zero" so that a multiplier that is not a number counts as invisible too. A
// positive offset can still make art show where the multiplier is zero.
bool isInvisible(const ColorTransform& color) {
    return !(color.alphaMultiplier > 0) && color.alphaOffset <= 0;
}

// The margins add up, since each blur spreads what the one before has spread: blurs of 10 and 4
// grow the box by 6 and then 3, 9 on each side.
Rect grownByFilters(Rect bounds, const Clip& clip) {
    for (const BlurFilter& filter : clip.filters) bounds = bounds.grown(std::max(filter.blurX, filter.blurY) / 2 + 1);
    return bounds;
}

// One period of a hatching, a unit per line: every pen stroke is a little different and thins where it is lifted.
void drawHatchTile(cairo_t* cairo, double width) {
    // The stream starts from the same constant for each tile. Painters build tiles of their own,
    // so strokes that differed between tiles would not meet where two painted areas join.
    RandomStream hand(7);
    for (int line = 0; line < kHatchLinesPerTile; ++line) {
        const double y = line + 0.5 + hand.between(-0.12, 0.12);
        // Each number is drawn in a statement of its own, which fixes their order. Adding or
        // moving a draw changes the strokes after it.
        const double start = hand.between(0, kHatchLinesPerTile);
        const double length = kHatchLinesPerTile * hand.between(0.92, 1.05);
        // The curves come only three quarters of the way to their control points, so a stroke is
        // 1.5 times `bulge` thick at its middle: 0.9 to 1.35 times `width`.
        const double bulge = width * hand.between(0.6, 0.9);
        // The second copy lies one period to the left, so what runs out on the right comes back in
        // on the left and the tile repeats without a seam. A stroke of length 8 from 5 covers 5 to
        // 13, and its copy -3 to 5.
        for (const double x : {start, start - kHatchLinesPerTile}) {
            cairo_move_to(cairo, x, y);
            cairo_curve_to(cairo, x + length * 0.1, y - bulge, x + length * 0.9, y - bulge, x + length, y);
            cairo_curve_to(cairo, x + length * 0.9, y + bulge, x + length * 0.1, y + bulge, x, y);
        }
    }
    // One fill for the lot: where strokes overlap, a translucent colour is laid down once and not
    // twice.
    cairo_fill(cairo);
}

// The box in user space that holds every point within `reach` of the device pixels `area`, and two pixels more.
Rect userAreaAround(cairo_t* cairo, const Rect& area, double reach) {
    // Under a turn or a skew any of the four corners can be the outermost, so two opposite ones
    // would not be enough.
    double x0 = area.x;
    double y0 = area.y;
    double x1 = area.right();
    double y1 = area.bottom();
    cairo_device_to_user(cairo, &x0, &y0);
    cairo_device_to_user(cairo, &x1, &y1);
    double x2 = area.x;
    double y2 = area.bottom();
    double x3 = area.right();
    double y3 = area.y;
    cairo_device_to_user(cairo, &x2, &y2);
    cairo_device_to_user(cairo, &x3, &y3);
    double acrossX = 1, acrossY = 0, downX = 0, downY = 1;  // a pixel's sides
    cairo_device_to_user_distance(cairo, &acrossX, &acrossY);
    cairo_device_to_user_distance(cairo, &downX, &downY);
    // `reach` is in user units already, but the two pixels have to be converted: at a scale of 4 a
    // pixel is 0.25 units wide and the margin is `reach` + 0.5.
    const double margin = reach + 2 * std::max(std::hypot(acrossX, acrossY), std::hypot(downX, downY));
    const double left = std::min({x0, x1, x2, x3}) - margin;
    const double top = std::min({y0, y1, y2, y3}) - margin;
    return {left, top, std::max({x0, x1, x2, x3}) + margin - left, std::max({y0, y1, y2, y3}) + margin - top};
}

// The pieces of `path` that come into `near`. A closed subpath that loses none stays closed; one that loses some
// keeps its closing line only where that line comes in.
Path piecesNear(const Path& path, const Rect& near) {
    // A curve stays within the hull of its control points, so the box around them cannot miss one
    // that comes in. It may keep a curve that only passes close by, which costs time but changes
    // nothing.
    const auto touches = [&near](std::initializer_list<Point> hull) {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const Point& p : hull) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
            maxY = std::max(maxY, p.y);
        }
        return maxX >= near.x && minX <= near.right() && maxY >= near.y && minY <= near.bottom();
    };
    Path kept;
    Point start{}, at{};
    bool joined = false;  // whether the pen is down at `at`
    bool broken = false;  // whether this subpath has lost a piece
    // Moves and lines take one point, curves three and closes none. Dropped pieces must step over
    // their points as well, or the later verbs would read the wrong ones.
    const Point* p = path.points.data();
    // Starts a new subpath only after a gap. Neighbouring pieces that are both kept stay
    // connected.
    const auto keep = [&](const Point& from) {
        if (!joined) kept.moveTo(from);
        joined = true;
    };
    for (const Path::Verb verb : path.verbs) {
        switch (verb) {
            case Path::Verb::Move:
                start = at = *p++;
                // Nothing is written yet: the move comes out with the first piece kept, so a
                // subpath that lies wholly outside leaves nothing behind.
                joined = broken = false;
                break;
            case Path::Verb::Line:
                if (touches({at, *p})) {
                    keep(at);
                    kept.lineTo(*p);
                } else {
                    joined = false, broken = true;
                }
                at = *p++;
                break;
            case Path::Verb::Curve:
                if (touches({at, p[0], p[1], p[2]})) {
                    keep(at);
                    kept.curveTo(p[0], p[1], p[2]);
                } else {
                    joined = false, broken = true;
                }
                at = p[2];
                p += 3;
                break;
            case Path::Verb::Close:
                // With nothing lost and the pen still up, the subpath had no pieces between its
                // move and its close. Cairo strokes that as a dot when the ends are round.
                if (!broken && !joined && touches({start})) {
                    kept.moveTo(start);  // a dot
                    kept.close();
                } else if (!broken) {
                    if (joined) kept.close();
                } else if (touches({at, start})) {
                    // A plain line, since closing would lead back to where the last kept run
                    // began, not to the subpath's start. If a square loses its first side, that
                    // run begins at the second corner.
                    keep(at);
                    kept.lineTo(start);
                }
                // A piece that follows a close without a move goes on from the subpath's start, as
                // it does in Cairo.
                at = start;
                joined = broken = false;
                break;
        }
    }
    return kept;
}

}  // namespace

// Cairo's context holds its own reference to the surface, so the temporary one may go at once. The
// pixels are only borrowed and must outlive the painter.
Painter::Painter(const PixelView& target)
    : cairo_(cairo_create(surfaceOver(target).get())),
      area_{0, 0, static_cast<double>(target.width), static_cast<double>(target.height)} {}

// Cairo counts the stride in bytes, the view in pixels of four bytes each.
Painter::Surface Painter::surfaceOver(const PixelView& view) {
    return Surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(view.first),
                                                       CAIRO_FORMAT_ARGB32, view.width, view.height, view.stride * 4));
}

Rect Painter::reach(const Clip& clip, const Matrix& matrix) {
    Rect bounds = clip.boundsUnder(matrix, true);
    // Looks for blurred clips further down, whose blur spreads past their own art. Clips without
    // filters are only passed through; one with filters brings its whole reach, nested blurs
    // included. Hidden children and masks are not left out here, so the result can be larger than
    // what shows.
    const auto addFiltered = [&bounds](const auto& self, const Clip& outer, const Matrix& outerMatrix) -> void {
        for (const Clip* child : outer.children()) {
            const Matrix placed = child->matrix().then(outerMatrix);
            if (child->filters.empty()) self(self, *child, placed);
            if (!child->filters.empty()) bounds = bounds.united(reach(*child, placed));
        }
    };
    addFiltered(addFiltered, clip, matrix);
    // The clip's own blurs come last because they spread its children too.
    return grownByFilters(bounds, clip);
}

// Items that miss the window are left out, but one that meets it counts with its whole box, so the
// result can extend past the window.
Rect Painter::drawingReachWithin(const Drawing& drawing, const Matrix& matrix, const ColorTransform& color,
                                 const Rect& window) {
    Rect bounds;
    for (const Drawing::Item& item : drawing.items()) {
        const Rect pixels = matrix.apply(item.bounds);
        // One pixel more on each side, for the soft edges that spill into the pixels next to a
        // shape.
        if (!pixels.grown(1).intersects(window)) continue;
        if (const auto* inset = std::get_if<Drawing::Inset>(&item.content)) {
            const Rect shown =
                drawingReachWithin(*inset->drawing, inset->matrix.then(matrix), inset->color.then(color), window);
            // The art inside an inset can be larger than the item that shows it, so its reach is
            // cut to the item's box.
            bounds = bounds.united(shown.intersection(pixels));
            continue;
        }
        const Mark& mark = std::get<Mark>(item.content);
        const auto* plain = std::get_if<Color>(&mark.paint);
        // Only plain colours are tested one by one. A gradient or a hatching counts even if its
        // own colours are clear.
        if (isInvisible(color) || (plain && !(color.apply(*plain).alpha > 0))) continue;
        bounds = bounds.united(pixels);
    }
    return bounds;
}

Rect Painter::reachWithin(const Clip& clip, const Matrix& matrix, const ColorTransform& color, const Rect& window) {
    return reachOf(clip, matrix, color, window, false);
}

Rect Painter::shownReach(const Clip& clip, const Matrix& matrix, const ColorTransform& color) {
    // Large but finite: the right edge is the left one plus the width, and with infinities that
    // sum would not be a number. Twice this still fits a double.
    constexpr double kEverywhere = 1e300;
    return reachOf(clip, matrix, color, {-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere}, true);
}

Rect Painter::reachOf(const Clip& clip, const Matrix& matrix, const ColorTransform& color, const Rect& window,
                      bool partByPart) {
    if (isInvisible(color)) return {};
    // Part by part, the reach of the whole is wanted only where it is all there is to go by: finding it for every clip
    // on the way down would go over all the art below each one again. The window then takes in everything, and any
    // reach that is finite meets it.
    if (partByPart && !clip.mask() && clip.filters.empty()) return reachOfParts(clip, matrix, color, window, true);
    const Rect whole = reach(clip, matrix);
    if (!whole.grown(1).intersects(window)) return {};
    const bool allWithin = whole.x >= window.x && whole.y >= window.y && whole.right() <= window.right() &&
                           whole.bottom() <= window.bottom();
    // If the whole lies in the window, looking at the parts is not worth the time. A masked or
    // blurred clip is taken whole in either case.
    if ((allWithin && !partByPart) || clip.mask() || !clip.filters.empty()) return whole;
    return reachOfParts(clip, matrix, color, window, partByPart);
}

Rect Painter::reachOfParts(const Clip& clip, const Matrix& matrix, const ColorTransform& color, const Rect& window,
                           bool partByPart) {
    Rect bounds = clip.drawing() ? drawingReachWithin(*clip.drawing(), matrix, color, window) : Rect{};
    if (const Bitmap* bitmap = clip.bitmap()) {
        bounds = bounds.united(
            matrix.apply(Rect{0, 0, static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())}));
    }
    if (const TextField* text = clip.textField()) bounds = bounds.united(matrix.apply(text->box));
    // This drops only the clip's own art; the children are tested for themselves below and may
    // still meet the window.
    if (!bounds.grown(1).intersects(window)) bounds = {};
    for (const Clip* child : clip.children()) {
        // The same children that `paintContents` passes over. The two must agree, or the reach
        // would leave out pixels that get painted.
        if (!child->visible || child->isMask()) continue;
        bounds = bounds.united(
            reachOf(*child, child->matrix().then(matrix), child->combinedColor().then(color), window, partByPart));
    }
    return bounds;
}

// Clips

// Where a mask lets anything through: for a mask that is a picture alone, only around its coloured pixels and as far
// as smoothing spreads them, whether the picture is shown larger or smaller.
Rect Painter::coverageOf(const Clip& mask, const Matrix& matrix) {
    const Bitmap* picture = mask.bitmap();
    if (!picture || mask.drawing() || !mask.children().empty()) return mask.boundsUnder(matrix);
    std::optional<Bitmap> copy;
    const PixelRect shown = plainPixelsOf(*picture, copy).coloredBounds();
    if (shown.empty()) return {};
    const Rect colored{static_cast<double>(shown.x), static_cast<double>(shown.y), static_cast<double>(shown.width),
                       static_cast<double>(shown.height)};
    // The first margin is in the picture's pixels and the second in the target's. Enlarged ten
    // times, the edge moves out by 10 + 2 pixels; shrunk to a tenth, by 0.1 + 2, so there the
    // second does the work.
    return matrix.apply(colored.grown(1)).grown(2);
}

void Painter::paint(const Clip& clip, const Matrix& matrix, const ColorTransform& color) {
    if (isInvisible(color)) return;
    const Clip* mask = clip.mask();
    if (!mask) {
        paintFiltered(clip, matrix, color);
        return;
    }
    cairo_t* cairo = cairo_.get();
    // The mask is placed in the clip's own space, so it moves along with the clip.
    const Matrix maskMatrix = clip.maskMatrix().then(matrix);
    cairo_save(cairo);
    const Rect covered = coverageOf(*mask, maskMatrix).intersection(area_);
    // Groups are as large as Cairo's current clip, so narrowing it first keeps both of them small.
    // If no pixel is left, nothing is drawn.
    if (confineTo(covered)) {
        // Everything painted below now skips what the mask cannot let through.
        const Rect whole = std::exchange(area_, covered);
        cairo_push_group_with_content(cairo, CAIRO_CONTENT_ALPHA);
        // Only the mask's contents are drawn, with an unchanged colour: its own filters and colour
        // play no part, and the group keeps nothing but alpha.
        paintContents(*mask, maskMatrix, {});
        const Pattern coverage(cairo_pop_group(cairo));
        // The clip is first drawn whole into a second group and then masked once. Masking its
        // pieces one by one would let those beneath show through at soft edges.
        cairo_push_group(cairo);
        paintFiltered(clip, matrix, color);
        cairo_pop_group_to_source(cairo);
        cairo_mask(cairo, coverage.get());
        // This must be put back before the caller goes on to the next clip, so nothing between the
        // exchange and here may return early.
        area_ = whole;
    }
    cairo_restore(cairo);
}

void Painter::paintFiltered(const Clip& clip, const Matrix& matrix, const ColorTransform& color) {
    if (clip.filters.empty()) {
        paintContents(clip, matrix, color);
        return;
    }
    // Art just outside the area can blur into it, so the area is grown first. With a blur of 10
    // and an area from 0 to 100, art from -6 to 106 is drawn.
    const PixelRect box = pixelsTouching(reach(clip, matrix).intersection(grownByFilters(area_, clip)));
    if (box.empty()) return;
    // One factor is widened first, so that the product is not worked out in an int. The pixels
    // start out clear.
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(box.width) * box.height);
    const PixelView view{scratch.data(), box.width, box.height, box.width};
    // A painter with its own Cairo context, so the outer clip and matrix do not apply. The box's
    // corner becomes pixel 0, 0. It ends with this statement, before the pixels are blurred in
    // place.
    Painter(view).paintContents(clip, matrix.then(Matrix::translation(-box.x, -box.y)), color);
    for (const BlurFilter& filter : clip.filters) blurPixels(view, filter.blurX, filter.blurY, 1);
    // A shift by whole pixels, so the result is not smoothed a second time.
    paintPixels(view, Matrix::translation(box.x, box.y), 1);
}

void Painter::paintContents(const Clip& clip, const Matrix& matrix, const ColorTransform& color) {
    // From back to front: the drawing, the bitmap, then the children in their order.
    if (clip.drawing()) paint(*clip.drawing(), matrix, color);
    if (clip.bitmap()) paint(*clip.bitmap(), matrix, color);
    for (const Clip* child : clip.children()) {
        if (!child->visible || child->isMask()) continue;
        paint(*child, child->matrix().then(matrix), child->combinedColor().then(color));
    }
}

// Bitmaps

void Painter::paint(const Bitmap& bitmap, const Matrix& matrix, const ColorTransform& color) {
    std::optional<Bitmap> unpacked;
    const Bitmap& plain = plainPixelsOf(bitmap, unpacked);
    // The cast only satisfies the view's type. The bitmap is read through this view and not
    // written: recolouring below works on a copy.
    PixelView view{const_cast<std::uint32_t*>(plain.pixels()), plain.width(), plain.height(), plain.width()};
    // True when nothing but the alpha multiplier differs from the default. Cairo can apply that
    // while painting, without a copy.
    if (color == ColorTransform{.alphaMultiplier = color.alphaMultiplier}) {
        paintPixels(view, matrix, color.alphaMultiplier);
        return;
    }
    std::vector<std::uint32_t> copy(view.first, view.row(view.height));
    // The view must point at the copy before recolouring, which writes in place. The matrix
    // includes the alpha, hence the 1 when painting.
    view.first = copy.data();
    recolorPixels(view, asColorMatrix(color));
    paintPixels(view, matrix, 1);
}

void Painter::paintPixels(const PixelView& pixels, const Matrix& matrix, double alpha) {
    cairo_t* cairo = cairo_.get();
    cairo_save(cairo);
    // Cairo ties a source to the matrix in force when it is set, so the matrix has to come first.
    if (useMatrix(matrix)) {
        cairo_set_source_surface(cairo, surfaceOver(pixels).get(), 0, 0);
        cairo_paint_with_alpha(cairo, alpha);
    }
    // Restoring also lets go of the source, so the caller may free the pixels afterwards.
    cairo_restore(cairo);
}

// Drawings

void Painter::paint(const Drawing& drawing, const Matrix& matrix, const ColorTransform& color) {
    if (isInvisible(color) || !matrix.apply(drawing.bounds()).grown(1).intersects(area_)) return;
    for (const Drawing::Item& item : drawing.items()) paintItem(item, matrix, color);
}

void Painter::paintItem(const Drawing::Item& item, const Matrix& matrix, const ColorTransform& color) {
    const Rect pixels = matrix.apply(item.bounds).grown(1);
    if (!pixels.intersects(area_)) return;
    const auto* mark = std::get_if<Mark>(&item.content);
    const auto* inset = std::get_if<Drawing::Inset>(&item.content);
    // Insets are exempt: their marks come through here one by one and are measured then.
    if (mark && std::max(pixels.width, pixels.height) > kFarthestPixel) return;

    cairo_t* cairo = cairo_.get();
    const Path* inside = mark ? mark->inside.get() : inset->inside.get();
    cairo_save(cairo);
    // The order matters: `confineTo` leaves the identity matrix behind, and `inside` has to be
    // traced under `matrix`.
    if ((!inside || confineTo(pixels)) && useMatrix(matrix)) {
        if (inside) {
            trace(*inside);
            cairo_set_fill_rule(cairo, mark && mark->evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_clip(cairo);
        }
        if (mark) paintMark(*mark, color, matrix.largestScale(), pixels.intersection(area_));
        if (inset) paint(*inset->drawing, inset->matrix.then(matrix), inset->color.then(color));
    }
    cairo_restore(cairo);
}

void Painter::paintMark(const Mark& mark, const ColorTransform& color, double scale, const Rect& shown) {
    cairo_t* cairo = cairo_.get();
    const auto paint = [&](const auto& p) {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Hatch>) {
            Point middle{shown.x + shown.width / 2, shown.y + shown.height / 2};
            // Patterns are laid out in user space, so the middle of the visible part is taken back
            // there. This relies on `paintItem` having set the matrix.
            cairo_device_to_user(cairo, &middle.x, &middle.y);
            return patternOf(p, color, scale, middle);
        } else {
            return patternOf(p, color, scale);
        }
    };
    // Cairo takes a reference of its own, so the pattern built here may go at the end of the
    // statement.
    cairo_set_source(cairo, std::visit(paint, mark.paint).get());
    // A width of zero marks a filled shape.
    if (mark.strokeWidth == 0) {
        trace(*mark.path);
        cairo_set_fill_rule(cairo, mark.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cairo);
        return;
    }
    // Other strokes need the whole path: dashes are measured from its start, and flat ends would
    // show where pieces were left out.
    if (mark.roundEnds && mark.dashes.empty()) {
        traceNear(*mark.path, mark.strokeWidth / 2);
    } else {
        trace(*mark.path);
    }
    cairo_set_line_width(cairo, mark.strokeWidth);
    cairo_set_line_cap(cairo, mark.roundEnds ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    // An empty list gives a count of zero, which means a solid line to Cairo.
    cairo_set_dash(cairo, mark.dashes.data(), static_cast<int>(mark.dashes.size()), 0);
    cairo_stroke(cairo);
}

// A matrix without an inverse would put Cairo into a lasting error state; such art has no area anyway.
bool Painter::useMatrix(const Matrix& matrix) {
    // Rejects a determinant that is zero, subnormal, infinite or not a number. The sum tests both
    // shifts at once, as opposite infinities add up to no number.
    if (!std::isnormal(matrix.determinant()) || !std::isfinite(matrix.tx + matrix.ty)) return false;
    const cairo_matrix_t converted = toCairo(matrix);
    // Replaces the matrix rather than adding to it, so callers pass the complete one.
    cairo_set_matrix(cairo_.get(), &converted);
    return true;
}

// Keeps Cairo's temporary masks as small as the art that needs them.
bool Painter::confineTo(const Rect& pixels) {
    // Rounded outwards to whole pixels, so the clip has no soft edge of its own.
    const PixelRect box = pixelsTouching(pixels.intersection(area_));
    // Callers that draw in user space must set their matrix again afterwards. The clip can only
    // narrow, and lasts until they restore.
    cairo_identity_matrix(cairo_.get());
    cairo_rectangle(cairo_.get(), box.x, box.y, box.width, box.height);
    cairo_clip(cairo_.get());
    return !box.empty();
}

// Cairo converts points as they are added, so the matrix must be set before tracing.
void Painter::trace(const Path& path) {
    cairo_t* cairo = cairo_.get();
    const Point* p = path.points.data();
    for (const Path::Verb verb : path.verbs) {
        switch (verb) {
            case Path::Verb::Move: cairo_move_to(cairo, p->x, p->y), ++p; break;
            case Path::Verb::Line: cairo_line_to(cairo, p->x, p->y), ++p; break;
            case Path::Verb::Curve:
                cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y), p += 3;
                break;
            case Path::Verb::Close: cairo_close_path(cairo); break;
        }
    }
}

// A stroke of round joins is all the discs along its line, so the pieces that lie further than `reach` from the
// pixels add nothing. Leaving them out keeps a long outline from being stroked whole for every strip it crosses;
// where it breaks, the round ends are discs that the joins already covered.
void Painter::traceNear(const Path& path, double reach) {
    const Rect near = userAreaAround(cairo_.get(), area_, reach);
    const Rect whole = path.bounds();
    const bool allNear =
        whole.x >= near.x && whole.y >= near.y && whole.right() <= near.right() && whole.bottom() <= near.bottom();
    // If everything is near, a trimmed copy would gain nothing; if the box is not finite, it
    // cannot be used to choose pieces.
    if (!std::isfinite(near.width + near.height) || allNear) {
        trace(path);
        return;
    }

    trace(piecesNear(path, near));
}

// Paints

Painter::Pattern Painter::patternOf(const Color& paint, const ColorTransform& color, double /*scale*/) {
    const Color shown = color.apply(paint);
    return Pattern(cairo_pattern_create_rgba(shown.red, shown.green, shown.blue, shown.alpha));
}

// The tile repeats with a period of `side` of its own pixels, so it may start at any whole number of periods.
// Starting it at the one next to `near` keeps the coordinates that reach the tile small: a repeating pattern
// finds its pixel by stepping back one period at a time, which costs more the further it is from its start.
Painter::Pattern Painter::patternOf(const Hatch& paint, const ColorTransform& color, double scale, Point near) {
    const double period = paint.gap * kHatchLinesPerTile;
    // A gap of 3 at a scale of 2 has a period of 24 units and gets 48 pixels, one for each pixel
    // on screen.
    const double side = std::clamp(std::ceil(period * scale), 4.0, kLargestHatchTile);
    const Surface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, toInt(side), toInt(side)));
    const std::unique_ptr<cairo_t, Release> cairo(cairo_create(tile.get()));
    cairo_scale(cairo.get(), side / kHatchLinesPerTile, side / kHatchLinesPerTile);
    cairo_set_source(cairo.get(), patternOf(paint.color, color, scale).get());
    // The tile is drawn with the lines one unit apart, so the pen's width is given as a share of
    // the gap.
    drawHatchTile(cairo.get(), paint.width / paint.gap);

    Pattern pattern(cairo_pattern_create_for_surface(tile.get()));
    // A pattern's matrix leads from user space to the tile, the reverse of placing the tile, hence
    // the negative angle.
    const Matrix ontoTile =
        Matrix::turning(-paint.degrees * kRadiansPerDegree).then(Matrix::scaling(side / period, side / period));
    const Point reached = ontoTile.apply(near);
    // With a side of 48, a point reached at (1000, -10) gives a start of (960, -48) and lands at
    // (40, 38) in the tile. Whole periods do not move the hatching, so areas with different starts
    // still match.
    const Point start = std::isfinite(reached.x + reached.y)
                            ? Point{std::floor(reached.x / side) * side, std::floor(reached.y / side) * side}
                            : Point{};
    const cairo_matrix_t toTile = toCairo(ontoTile.then(Matrix::translation(-start.x, -start.y)));
    cairo_pattern_set_matrix(pattern.get(), &toTile);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    return pattern;
}

Painter::Pattern Painter::patternOf(const std::shared_ptr<const Gradient>& paint, const ColorTransform& color,
                                    double /*scale*/) {
    const auto [from, to] = std::pair(paint->from, paint->to);
    // For a radial gradient `to` only sets the radius: from (10, 10) to (13, 14) it is 5.
    Pattern pattern(paint->radial ? cairo_pattern_create_radial(from.x, from.y, 0, from.x, from.y, (to - from).length())
                                  : cairo_pattern_create_linear(from.x, from.y, to.x, to.y));
    for (const Gradient::Stop& stop : paint->stops) {
        const Color shown = color.apply(stop.color);
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, shown.red, shown.green, shown.blue, shown.alpha);
    }
    // Cairo wants the way from user space back to the gradient, hence the inverse. Without one,
    // the gradient stays where its points put it.
    if (std::isnormal(paint->matrix.determinant())) {
        const cairo_matrix_t toGradient = toCairo(paint->matrix.inverted());
        cairo_pattern_set_matrix(pattern.get(), &toGradient);
    }
    return pattern;
}

}  // namespace inkstride
