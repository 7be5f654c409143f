/*
 * Draws contact sheets as PNG files: frames of clips in captioned rows, or one rail of a level
 * with its collision, grid and placers laid over the art. The subject is looked up first among the
 * shipped levels, then taken as an SVG file, and otherwise as class patterns for the library; a
 * "#" sets off class patterns within a level or file. Clips become cells, which are laid out at a
 * scale that fits before the page is made, because the page takes its size from the layout. Both
 * kinds of sheet draw through the same page type and are saved at the end.
 */
#include <fmt/core.h>
#include <fnmatch.h>

#include <algorithm>
#include <stdexcept>

#include "inkpack/inkpack.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/display/drawing.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "runtime/package/syntax.h"
#include "runtime/raster/bitmap.h"

namespace inkstride::inkpack {
namespace {

// Sizes are in pixels of the page. The width is where rows wrap, whatever the scale; the height
// only guides the choice of a scale, so a sheet with a scale given by the caller may be taller.
constexpr double kSheetWidth = 1800;
constexpr double kSheetHeight = 1300;
constexpr double kLargestScale = 5;
constexpr double kGap = 6;
constexpr double kCaptionHeight = 15;
constexpr std::uint32_t kCaptionColor = 0x334455;
constexpr std::uint32_t kAnchorColor = 0xdd2288;

struct CollisionLayer {
    std::string_view name;
    std::uint32_t color;
};
constexpr CollisionLayer kCollisionLayers[] = {{"ground", 0x00aa00}, {"walls", 0xff2200}, {"platforms", 0x0066ff}};

// A picture with notes written over it.
class Page {
public:
    Page(double width, double height, const std::string& paper)
        : bitmap_(toInt(std::ceil(width)), toInt(std::ceil(height))) {
        Drawing backdrop;
        // The paper is one unit larger than asked because the bitmap is rounded up: a width of
        // 100.4 gives 101 pixels, and paper of 100.4 would cover the last one only in part.
        backdrop.fill(Path::rectangle({0, 0, width + 1, height + 1}), svg::parseColor(paper));
        bitmap_.draw(backdrop);
    }

    Bitmap& bitmap() { return bitmap_; }

    void write(Point at, const std::string& text, std::uint32_t color) {
        const TextField field{.text = text,
                              .size = 12,
                              .color = Color::fromRgb(color),
                              .outlineColor = {1, 1, 1, 0.8},
                              .outlineWidth = 2.5,
                              .origin = at};
        if (const auto words = layOutText(field).drawing) bitmap_.draw(*words);
    }

    void line(Point from, Point to, const Color& color) {
        Path path;
        path.add({.points = {from, to}});
        Drawing drawing;
        drawing.stroke(std::move(path), color, 1);
        bitmap_.draw(drawing);
    }

    void cross(Point at, std::uint32_t color) {
        line(at - Point{4, 0}, at + Point{4, 0}, Color::fromRgb(color));
        line(at - Point{0, 4}, at + Point{0, 4}, Color::fromRgb(color));
    }

    void save(const std::string& file) const {
        if (!bitmap_.savePng(file)) throw std::runtime_error(fmt::format("cannot write {}", file));
    }

private:
    Bitmap bitmap_;
};

Rect chosenArea(const SheetOptions& options, const Rect& whole) {
    const std::vector<double>& area = options.area;
    // The area is either empty or holds at least four numbers: x, y, width and height.
    return area.empty() ? whole : Rect{area[0], area[1], area[2], area[3]};
}

// Clips

struct Cell {
    // Not owned, and shared by the cells of the clip's other frames, so the clip must be sent to
    // the cell's frame before it is drawn.
    Clip* clip;
    int frame;
    std::string caption;
    Rect bounds;  // of all the clip's frames
    Point corner;
};

void addCells(std::vector<Cell>& cells, Clip& clip, const SheetOptions& options) {
    const std::vector<std::string_view> range = svg::split(options.frames, "-");
    // With 10 frames, "3-8" gives 3 to 8, "5" gives 5 alone, "9-12" stops at 10, and "20" gives
    // the last frame.
    const int last =
        range.empty() ? clip.totalFrames() : std::min(toInt(svg::parseNumber(range.back())), clip.totalFrames());
    const int first = range.empty() ? 1 : std::clamp(toInt(svg::parseNumber(range.front())), 1, std::max(last, 1));
    const std::size_t start = cells.size();
    // Starting from a small box about the origin keeps the origin in the cell and gives an empty
    // clip some size.
    Rect bounds{-2, -2, 4, 4};
    for (int frame = first; frame <= last; frame += options.step) {
        clip.gotoFrame(frame);
        bounds = bounds.united(clip.boundsUnder({}, true));
        const std::string title = frame == first ? clip.className() + " " : "";
        const std::string number = clip.totalFrames() > 1 ? fmt::format("{} {}", frame, clip.currentFrameLabel()) : "";
        cells.push_back({&clip, frame, title + number});
    }
    // The frames drawn share one box, known only after the loop has visited them, so the clip does
    // not shift from cell to cell.
    for (std::size_t i = start; i < cells.size(); ++i) cells[i].bounds = chosenArea(options, bounds);
}

// Fills rows from left to right, and gives the size of it all.
Point layOut(std::vector<Cell>& cells, double scale) {
    constexpr double kLetterWidth = 6;
    Point pen{kGap, kGap};
    Point size;
    for (Cell& cell : cells) {
        // At scale 2, a box 50 by 40 with a caption of 10 letters is 100 wide against 60 for the
        // text, so the pen moves on by 106. On the first row the sheet is then 6 + 15 + 80 + 6 =
        // 107 high.
        const double width = std::max(cell.bounds.width * scale, kLetterWidth * countOf(cell.caption)) + kGap;
        // A new row starts below the tallest cell so far. A cell too wide for any row is still
        // placed when it is the first in its row, without leaving an empty row above it.
        if (pen.x > kGap && pen.x + width > kSheetWidth) pen = {kGap, size.y};
        cell.corner = pen;
        pen.x += width;
        size = {std::max(size.x, pen.x), std::max(size.y, pen.y + kCaptionHeight + cell.bounds.height * scale + kGap)};
    }
    return size;
}

double fittingScale(std::vector<Cell>& cells) {
    double scale = kLargestScale;
    // The scale is found by trial, since the rows break differently at each one: 5, then 4.65,
    // then about 4.32. If nothing fits, the first scale at or below 0.1 is returned, and the sheet
    // runs over.
    for (; scale > 0.1; scale *= 0.93) {
        const Point size = layOut(cells, scale);
        if (size.x <= kSheetWidth && size.y <= kSheetHeight) break;
    }
    return scale;
}

void markAnchors(Page& page, const Clip& clip, const Matrix& matrix) {
    page.cross(matrix.apply(Point{}), 0x0088ff);
    for (const Clip* child : clip.children()) {
        if (child->name.empty()) continue;
        const Point at = matrix.apply(Point{child->x, child->y});
        page.cross(at, kAnchorColor);
        // Names are written on frame 1 alone; later frames show bare crosses, and a range that
        // starts later has no names.
        if (clip.currentFrame() == 1) page.write(at + Point{4, -3}, child->name, kAnchorColor);
    }
}

void drawClips(const std::vector<Clip*>& clips, const SheetOptions& options) {
    std::vector<Cell> cells;
    for (Clip* clip : clips) addCells(cells, *clip, options);
    const double scale = options.scale > 0 ? options.scale : fittingScale(cells);
    // Laid out again even after the search, because a scale given by the caller, or one left when
    // the search ran out, has not yet set the corners.
    const Point size = layOut(cells, scale);
    Page page(size.x, size.y, options.paper);
    for (const Cell& cell : cells) {
        // Moves the corner of the box to zero before scaling: with the box at x = -20 and scale 2,
        // a point at 10 lands at 60.
        const Matrix inCell = Matrix::translation(-cell.bounds.x, -cell.bounds.y).then(Matrix::scaling(scale, scale));
        const Matrix onPage =
            Matrix::translation(std::round(cell.corner.x), std::round(cell.corner.y + kCaptionHeight));
        cell.clip->gotoFrame(cell.frame);
        // A bitmap of its own cuts the frame off at the edges of its cell, so that art outside a
        // chosen area does not spill over its neighbours.
        Bitmap picture(toInt(cell.bounds.width * scale + 1), toInt(cell.bounds.height * scale + 1));
        picture.draw(*cell.clip, inCell);
        page.bitmap().draw(picture, onPage);
        if (!options.plain) markAnchors(page, *cell.clip, inCell.then(onPage));
        page.write(cell.corner + Point{0, kCaptionHeight - 4}, cell.caption, kCaptionColor);
    }
    page.save(options.output);
}

// Levels

Rect levelArea(const Clip& level, const Clip* art) {
    constexpr double kMargin = 120;
    const Clip* minX = level.child("interact/MinX");
    const Clip* maxX = level.child("interact/MaxX");
    const Clip* minY = level.child("interact/MinY");
    const Clip* maxY = level.child("interact/MaxY");
    // The four markers count only together; without one of them the area falls back to the art, or
    // to the whole level.
    if (!minX || !maxX || !minY || !maxY) return art ? art->bounds() : level.localBounds();
    return Rect{minX->x, minY->y, maxX->x - minX->x, maxY->y - minY->y}.grown(kMargin);
}

void drawGrid(Page& page, const Rect& area, const Matrix& toPage) {
    constexpr Color kGridColor{0, 0, 0, 0.15};
    const double pitch = toPage.a > 0.6 ? 100 : 500;
    // Counting in whole multiples of the pitch keeps the lines on round level coordinates,
    // wherever the area begins.
    for (int i = toInt(area.x / pitch); i * pitch < area.right(); ++i) {
        const Point top = toPage.apply(Point{i * pitch, area.y});
        page.line(top, toPage.apply(Point{i * pitch, area.bottom()}), kGridColor);
        page.write(top + Point{2, 11}, fmt::format("{}", i * pitch), kCaptionColor);
    }
    for (int i = toInt(area.y / pitch); i * pitch < area.bottom(); ++i) {
        const Point left = toPage.apply(Point{area.x, i * pitch});
        page.line(left, toPage.apply(Point{area.right(), i * pitch}), kGridColor);
        page.write(left + Point{2, -2}, fmt::format("{}", i * pitch), kCaptionColor);
    }
}

void markPlacers(Page& page, const Clip& layer, int rail, const Matrix& toPage) {
    for (const Clip* placer : layer.children()) {
        const std::string kind = placer->props.text("ItIs");
        if (kind.empty() || placer->props.integer("onRail") != rail) continue;
        const Point at = toPage.apply(Point{placer->x, placer->y});
        page.cross(at, kind == "Squiggle" ? 0xcc8800 : kAnchorColor);
        if (kind != "Squiggle") page.write(at + Point{4, -3}, kind + " " + placer->props.text("ID"), kAnchorColor);
    }
}

void drawLevel(const Clip& level, const SheetOptions& options) {
    const Clip* art = level.child(fmt::format("background{}", options.rail));
    // Rail 0 is framed by the level's markers; another rail is framed by its own art if it has
    // some.
    const Rect area = chosenArea(options, options.rail == 0 || !art ? levelArea(level, art) : art->bounds());
    const double scale =
        options.scale > 0 ? options.scale : std::min(kSheetWidth / area.width, kSheetHeight / area.height);
    const Matrix toPage = Matrix::translation(-area.x, -area.y).then(Matrix::scaling(scale, scale));
    Page page(area.width * scale, area.height * scale, options.paper);
    if (art) page.bitmap().draw(*art, art->matrix().then(toPage));
    if (!options.plain) {
        for (const CollisionLayer& kind : kCollisionLayers) {
            const Clip* layer = level.child(fmt::format("{}{}", kind.name, options.rail));
            ColorTransform glaze = ColorTransform::wash(Color::fromRgb(kind.color));
            // Lets the art show through the collision colour drawn over it.
            glaze.alphaMultiplier = 0.3;
            if (layer) page.bitmap().draw(*layer, layer->matrix().then(toPage), glaze);
        }
        drawGrid(page, area, toPage);
        for (const char* name : {"interact", "baddies", "aPlats"}) {
            if (const Clip* layer = level.child(name)) markPlacers(page, *layer, options.rail, toPage);
        }
    }
    page.save(options.output);
}

// Choosing what to draw

template <class Source>
std::vector<Clip*> matchingClasses(Source& source, std::string_view patterns) {
    std::vector<Clip*> clips;
    for (const std::string_view pattern : svg::split(patterns, ",")) {
        const std::size_t before = clips.size();
        for (const std::string& name : source.classNames()) {
            // A class that matches two of the patterns is drawn twice.
            if (fnmatch(std::string(pattern).c_str(), name.c_str(), 0) == 0) clips.push_back(source.create(name));
        }
        // Counted for each pattern, so that one misspelt pattern is reported even when the others
        // match.
        if (clips.size() == before) throw std::runtime_error(fmt::format("there is no clip or level {}", pattern));
    }
    return clips;
}

void drawPackage(const std::filesystem::path& file, const std::string& classes, const SheetOptions& options) {
    const std::shared_ptr<Package> package = Package::read(file, homeOf(file));
    Clip* root = package->createRoot();
    if (!classes.empty()) {
        drawClips(matchingClasses(*package, classes), options);
    } else if (const Clip* level = root->child("AllEverything")) {
        drawLevel(*level, options);
    } else {
        // A root with nothing to show at its own level stands for a file of separate classes, so
        // all of them are drawn.
        drawClips(root->localBounds().empty() ? matchingClasses(*package, "*") : std::vector{root}, options);
    }
}

}  // namespace

int sheet(const SheetOptions& options) {
    const std::size_t hash = options.subject.find('#');
    const std::string name = options.subject.substr(0, hash);
    const std::string classes = hash == std::string::npos ? "" : options.subject.substr(hash + 1);
    const std::vector<LevelFile> levels = shippedLevels();
    const auto level =
        std::ranges::find_if(levels, [&](const LevelFile& l) { return name == l.folder + "/" + l.name; });
    if (level != levels.end()) {
        drawPackage(level->file, classes, options);
    } else if (name.ends_with(".svg")) {
        drawPackage(name, classes, options);
    } else {
        drawClips(matchingClasses(library(), name), options);
    }
    // The sheet is written even when errors were logged on the way; the exit code is what tells
    // the caller.
    return loggedErrors().empty() ? 0 : 1;
}

}  // namespace inkstride::inkpack
