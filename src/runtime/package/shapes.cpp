/*
 * Turns SVG shapes, clip paths and texts into outlines, drawings and text fields. An element's
 * geometry first becomes a Path; drawShape() then hands it with its style to a ShapeArtist, which
 * adds fill, hatch, edge bands, stroke and scattered props to one Drawing. Random choices come
 * from a stream started with the given seed, so the same input gives the same picture each time.
 * Equal outlines are shared between drawings through locked, weak references. Malformed values
 * throw SyntaxError.
 */
#include "runtime/package/shapes.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "runtime/display/fill_index.h"
#include "runtime/package/ink_brush.h"

namespace inkstride::svg {
namespace {

// Counted for one shape across all its scatter rules, including the props that scatterInside()
// drops again.
constexpr double kMostScatteredProps = 20000;
// The smallest gap that hatchOf() accepts; 0.5 itself still passes.
constexpr double kFinestHatch = 0.5;
constexpr double kShortestDash = 0.5;
constexpr int kLongestGradientChain = 8;

struct NamedFacing {
    std::string_view name;
    Facing facing;
};
constexpr NamedFacing kFacings[] = {
    {"all", Facing::All}, {"top", Facing::Top}, {"bottom", Facing::Bottom}, {"side", Facing::Side}};

Facing parseFacing(std::string_view word) {
    const NamedFacing* found = findByName(kFacings, word);
    if (!found) throw SyntaxError(fmt::format("\"{}\" is not one of all, top, bottom, side", word));
    return found->facing;
}

// Outlines that several drawings have alike, as the frames of a rig's poses often do, kept once for all of them.
class SharedOutlines {
public:
    // Copies or moves the path only when no drawing yet holds one like it.
    template <class Outline>
    std::shared_ptr<const Path> share(Outline&& path) {
        // Done before the lock is taken, so other threads do not wait for it.
        const std::size_t hash = hashOf(path);
        const std::scoped_lock lock(mutex_);
        const auto [from, to] = kept_.equal_range(hash);
        for (auto entry = from; entry != to; ++entry) {
            // An equal hash does not prove an equal path, so the contents are compared too. lock()
            // gives null for an outline whose last drawing is gone.
            if (std::shared_ptr<const Path> kept = entry->second.lock(); kept && identical(*kept, path)) return kept;
        }
        // A sweep walks the whole pool, so it waits until the pool has doubled since the last one:
        // first at 2048 entries, and after a sweep that leaves 3000, again at 6000. This spreads
        // the cost over the outlines added in between.
        if (kept_.size() >= 2 * liveAtSweep_) sweep();
        auto made = std::make_shared<const Path>(std::forward<Outline>(path));
        kept_.emplace(hash, made);
        return made;
    }

private:
    // Forgets the outlines that no drawing holds any longer.
    void sweep() {
        std::erase_if(kept_, [](const auto& entry) { return entry.second.expired(); });
        // The floor of 1024 keeps a nearly empty pool from being swept again after a handful of
        // new outlines.
        liveAtSweep_ = std::max<std::size_t>(kept_.size(), 1024);
    }

    std::mutex mutex_;
    // Weak, so the pool never keeps an outline alive by itself. Different paths may have the same
    // hash, hence a multimap.
    std::unordered_multimap<std::size_t, std::weak_ptr<const Path>> kept_;
    std::size_t liveAtSweep_ = 1024;
};

template <class Outline>
std::shared_ptr<const Path> shared(Outline&& path) {
    static SharedOutlines outlines;
    return outlines.share(std::forward<Outline>(path));
}

Path polygonOf(const Element& shape) {
    const std::vector<double> numbers = parseNumbers(shape.get("points"));
    Polyline line{.closed = shape.tag() == "polygon"};
    // A lone last number is dropped: "0,0 10,0 10" gives two points.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) line.points.push_back({numbers[i], numbers[i + 1]});
    Path path;
    path.add(line);
    return path;
}

std::shared_ptr<const Gradient> gradientOf(const Element& element, const Rect& bounds) {
    auto gradient = std::make_shared<Gradient>();
    gradient->radial = element.tag() == "radialGradient";
    if (gradient->radial) {
        gradient->from = {element.number("cx", 0.5), element.number("cy", 0.5)};
        // A radial gradient keeps its radius as the distance between its two points.
        gradient->to = gradient->from + Point{element.number("r", 0.5), 0};
    } else if (element.tag() == "linearGradient") {
        gradient->from = {element.number("x1"), element.number("y1")};
        gradient->to = {element.number("x2", 1), element.number("y2")};
    } else {
        throw SyntaxError("a paint's url() must name a gradient");
    }
    gradient->matrix = parseTransform(element.get("gradientTransform"));
    if (element.get("gradientUnits") != "userSpaceOnUse") {
        // Without userSpaceOnUse the coordinates are fractions of the shape's box, so after the
        // gradient's own transform they are scaled and moved onto it: in a box at x 100 that is 40
        // wide, 0.5 lands at 120.
        gradient->matrix = gradient->matrix.then({bounds.width, 0, 0, bounds.height, bounds.x, bounds.y});
    }
    Element holder = element;
    // A gradient without children borrows the stops of the one it refers to, over at most 8 steps,
    // which also ends a circle of references. Only stops are borrowed: coordinates, units and
    // transform were already read from the first element.
    for (int i = 0; i < kLongestGradientChain && holder.children().empty() && !holder.href().empty(); ++i) {
        holder = holder.document().resolve(holder.href());
    }
    for (const Element& stop : holder.children()) {
        // Starts from an empty style, so a stop takes nothing over from the shape being painted.
        const Style style = Style{}.at(stop);
        Color color = style.has(Property::StopColor) ? style.color(style.get(Property::StopColor)) : Color{};
        color.alpha *= style.number(Property::StopOpacity, 1);
        gradient->stops.push_back({stop.number("offset"), color});
    }
    return gradient;
}

// Splits at separators that lie outside url(...), since a file's path may hold spaces and commas.
std::vector<std::string_view> splitOutsideUrls(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    bool inUrl = false;
    // Runs one step past the end, so that the last piece is added without a separator after it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && (text[i] == '(' || text[i] == ')')) inUrl = text[i] == '(';
        // In "top url(a b.svg#x) 160" the space between the brackets is passed over, which leaves
        // three pieces.
        if (i < text.size() && (inUrl || !contains(separators, text[i]))) continue;
        if (const auto piece = trimmed(text.substr(start, i - start)); !piece.empty()) pieces.push_back(piece);
        start = i + 1;
    }
    return pieces;
}

// "top url(#tuft) url(#daisy) 160"
struct ScatterRule {
    // A view into the style's text, so a rule must not outlive the style.
    std::string_view where;
    std::vector<std::shared_ptr<const Drawing>> props;
    double spacing = 0;
};

// Draws one shape, once: draw() returns the very object it adds to, so a second call would add
// everything again to a drawing already handed out. Style and document are held by reference and
// must outlive the artist.
class ShapeArtist {
public:
    ShapeArtist(const Path& path, const Style& style, Document& document, std::uint64_t seed)
        : path_(shared(path)),
          style_(style),
          document_(document),
          seed_(seed),
          evenOdd_(style.get(Property::FillRule) == "evenodd") {}

    std::shared_ptr<const Drawing> draw(const PropFinder& findProp) {
        // Edge props are added before the fill, inside props after it, then bands, and the stroke
        // last. The order also fixes how the random stream is used up: swapping the two scatter
        // loops would move the props of a shape that has both kinds.
        const std::vector<ScatterRule> rules = scatterRules(findProp);
        for (const ScatterRule& rule : rules) {
            if (rule.where != "inside") scatterAlongEdges(rule);
        }
        addFill();
        for (const ScatterRule& rule : rules) {
            if (rule.where == "inside") scatterInside(rule);
        }
        if (style_.has(Property::EdgeBands)) {
            for (const std::string_view band : split(style_.get(Property::EdgeBands), ",")) addBand(words(band));
        }
        if (style_.has(Property::Stroke)) addStroke();
        drawing_->fitToSize();
        return drawing_;
    }

private:
    Paint paintOf(std::string_view text, double opacity) const {
        // A gradient may depend on the bounds of the shape it paints, so it is built for each
        // shape anew.
        if (text.starts_with("url(")) return gradientOf(document_.resolve(withoutUrl(text)), path_->bounds());
        // Empty text gives the default colour, so a shape that names no fill is still painted;
        // addFill() skips only "none".
        Color color = text.empty() ? Color{} : style_.color(text);
        color.alpha *= opacity;
        return color;
    }

    // "#a74 [gap [width [degrees]]]"
    Hatch hatchOf(const std::vector<std::string_view>& parts, std::size_t first) const {
        // `first` is where the colour stands: 0 for the hatch property, 3 for a band such as "all
        // 40 hatch #a74 6", where parts[4] then goes to values[0], the gap. Up to three numbers
        // may follow the colour, and those left out keep the defaults of Hatch.
        if (parts.size() <= first || parts.size() > first + 4) throw SyntaxError("a hatch is: colour gap width angle");
        Hatch hatch{.color = style_.color(parts[first])};
        double* const values[] = {&hatch.gap, &hatch.width, &hatch.degrees};
        for (std::size_t i = first + 1; i < parts.size(); ++i) *values[i - first - 1] = parseNumber(parts[i]);
        if (hatch.gap < kFinestHatch) throw SyntaxError("the hatch is too fine");
        return hatch;
    }

    void addFill() {
        if (style_.get(Property::Fill) != "none") {
            const Paint paint = paintOf(style_.get(Property::Fill), style_.number(Property::FillOpacity, 1));
            drawing_->add(Mark{.path = path_, .paint = paint, .evenOdd = evenOdd_});
        }
        // Does not depend on the fill: a shape with fill "none" still gets its hatch.
        if (style_.has(Property::Hatch)) {
            const Hatch hatch = hatchOf(words(style_.get(Property::Hatch)), 0);
            drawing_->add(Mark{.path = path_, .paint = hatch, .evenOdd = evenOdd_, .solid = false});
        }
    }

    // "top 14 #8c5" or "all 40 hatch #a74"
    void addBand(const std::vector<std::string_view>& parts) {
        if (parts.size() < 3) throw SyntaxError("an edge band is: side depth colour");
        const double depth = parseNumber(parts[1]);
        if (depth <= 0) throw SyntaxError("an edge band needs a depth above 0");
        auto edges = std::make_shared<Path>();
        for (const Polyline& edge : edgesFacing(*path_, evenOdd_, parseFacing(parts[0]))) edges->add(edge);
        const Paint paint = parts[2] == "hatch" ? Paint(hatchOf(parts, 3)) : paintOf(parts[2], 1);
        // The stroke is centred on the edge and only its half within the shape is wanted, hence
        // twice the depth: a band 14 deep is a stroke 28 wide, held in by `inside`.
        drawing_->add(
            Mark{.path = edges, .paint = paint, .evenOdd = evenOdd_, .strokeWidth = 2 * depth, .inside = path_});
    }

    void addStroke() {
        const double width = style_.number(Property::StrokeWidth, 1);
        if (width <= 0) return;
        Mark mark{.path = path_,
                  .paint = paintOf(style_.get(Property::Stroke), style_.number(Property::StrokeOpacity, 1)),
                  .solid = false};
        if (style_.has(Property::StrokeDasharray)) mark.dashes = parseNumbers(style_.get(Property::StrokeDasharray));
        // Raises tiny and zero entries, so "4 0" becomes 4 and 0.5.
        for (double& dash : mark.dashes) dash = std::max(dash, kShortestDash);
        if (style_.get(Property::InkBrush) == "on" && mark.dashes.empty()) {
            // The brush gives an outline that already has the width in it, so strokeWidth is left
            // alone here. Dashed strokes take the plain way below.
            mark.path = shared(inkStroke(*path_, width, seed_));
        } else {
            mark.strokeWidth = width;
            // Ends are round unless "butt" is asked for, whereas in standard SVG butt is the
            // default.
            mark.roundEnds = style_.get(Property::StrokeLinecap) != "butt";
        }
        drawing_->add(std::move(mark));
    }

    std::vector<ScatterRule> scatterRules(const PropFinder& findProp) const {
        std::vector<ScatterRule> rules;
        if (!style_.has(Property::Scatter)) return rules;
        for (const std::string_view text : splitOutsideUrls(style_.get(Property::Scatter), ",")) {
            const std::vector<std::string_view> parts = splitOutsideUrls(text, " \t\r\n");
            if (parts.size() < 3) throw SyntaxError("a scatter is: where url(#prop)... spacing");
            ScatterRule rule{.where = parts.front(), .spacing = parseNumber(parts.back())};
            // Both scatter loops advance by multiples of the spacing, so with 0 they would stay on
            // the spot.
            if (rule.spacing < 1) throw SyntaxError("a scatter needs a spacing of at least 1");
            for (std::size_t i = 1; i + 1 < parts.size(); ++i) rule.props.push_back(findProp(withoutUrl(parts[i])));
            rules.push_back(std::move(rule));
        }
        return rules;
    }

    // One of the rule's props, a little larger or smaller and sometimes mirrored.
    Drawing::Inset pickProp(const ScatterRule& rule, const Matrix& place) {
        if (++scattered_ > kMostScatteredProps) throw SyntaxError("the scatter is too dense for so large a shape");
        // Each random draw has a statement of its own, since their order decides the result and
        // C++ does not fix the order in which function arguments are evaluated.
        const auto& prop = rule.props[toInt(hand_.unit() * countOf(rule.props))];
        const double size = hand_.between(0.75, 1.2);
        const double facing = hand_.unit() < 0.5 ? -1 : 1;
        // The prop is scaled about its own origin and then placed; the other way round, its
        // position would be scaled as well. A negative x factor mirrors it.
        return {.drawing = prop, .matrix = Matrix::scaling(size * facing, size).then(place), .solid = false};
    }

    // Props lean half way with a slope, as plants do.
    void scatterAlongEdges(const ScatterRule& rule) {
        const Facing facing = parseFacing(rule.where);
        for (const Polyline& edge : edgesFacing(*path_, evenOdd_, facing)) {
            const double length = lengthOf(edge);
            // With a spacing of 160 the first prop stands 24 to 144 along the edge, the next ones
            // follow 64 to 256 apart, and none comes within 16 of the end. A short edge may get
            // none.
            double distance = rule.spacing * hand_.between(0.15, 0.9);
            while (distance < length - rule.spacing * 0.1) {
                const Matrix along = placeAlong(edge, distance);
                // The arc tangent of the ratio gives the same lean whichever way the edge runs: a
                // slope of 30 degrees leans the prop by 15. On facings other than top, props stay
                // upright.
                const double lean = facing == Facing::Top ? std::atan(along.b / along.a) / 2 : 0;
                drawing_->add(pickProp(rule, Matrix::turning(lean).then(Matrix::translation(along.tx, along.ty))));
                distance += rule.spacing * hand_.between(0.4, 1.6);
            }
        }
    }

    // One try in each cell of a grid; a prop stays only if it is well clear of the edges.
    void scatterInside(const ScatterRule& rule) {
        constexpr double kClearance = 24;
        FillIndex fill;
        fill.add(*path_, evenOdd_);
        fill.finish();
        const Rect bounds = path_->bounds();
        for (int row = 0; row * rule.spacing < bounds.height; ++row) {
            for (int column = 0; column * rule.spacing < bounds.width; ++column) {
                // The try falls in the middle four fifths of the cell both ways, so props of
                // neighbouring cells do not start from one spot: at a spacing of 100, the second
                // column lies 110 to 190 from the left.
                const double x = bounds.x + (column + hand_.between(0.1, 0.9)) * rule.spacing;
                const double y = bounds.y + (row + hand_.between(0.1, 0.9)) * rule.spacing;
                // Picked before the test because the room needed depends on the prop and its size.
                // A dropped prop has therefore still used up random numbers.
                Drawing::Inset prop = pickProp(rule, Matrix::translation(x, y));
                const Rect room = prop.drawing->boundsUnder(prop.matrix).grown(kClearance);
                // The corners tested are those of the prop's box after it has been grown by
                // kClearance on each side.
                if (fill.contains({room.x, room.y}) && fill.contains({room.right(), room.y}) &&
                    fill.contains({room.x, room.bottom()}) && fill.contains({room.right(), room.bottom()})) {
                    drawing_->add(std::move(prop));
                }
            }
        }
    }

    std::shared_ptr<const Path> path_;
    const Style& style_;
    Document& document_;
    std::uint64_t seed_;
    bool evenOdd_;
    // Members are initialised in the order of their declaration, so this must stay below seed_.
    RandomStream hand_{seed_};
    int scattered_ = 0;
    std::shared_ptr<Drawing> drawing_ = std::make_shared<Drawing>();
};

// Editors keep each line of a text in a <tspan>.
std::string wordsOf(const Element& text) {
    std::string all;
    for (const pugi::xml_node piece : text.node().children()) {
        // A piece is either an element or bare text. The whitespace between elements trims to
        // nothing and adds no line.
        const std::string_view line = trimmed(piece.type() == pugi::node_element ? piece.text().get() : piece.value());
        if (!line.empty()) all.append(all.empty() ? "" : "\n").append(line);
    }
    return all;
}

}  // namespace

bool isShape(const Element& element) {
    constexpr std::string_view kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return contains(kShapes, element.tag());
}

Path outlineOf(const Element& shape) {
    const std::string_view tag = shape.tag();
    if (tag == "path") return parsePath(shape.get("d"));
    if (tag == "rect") {
        const Rect rect{shape.number("x"), shape.number("y"), shape.number("width"), shape.number("height")};
        if (rect.width < 0 || rect.height < 0) throw SyntaxError("a rectangle's size is negative");
        // Either radius stands in for the other: rx 5 without ry rounds by 5 both ways.
        return Path::rectangle(rect, shape.number("rx", shape.number("ry")), shape.number("ry", shape.number("rx")));
    }
    if (tag == "circle" || tag == "ellipse") {
        const double radius = shape.number("r");
        // A circle's r serves as both radii, unless rx or ry is given.
        return Path::ellipse({shape.number("cx"), shape.number("cy")}, shape.number("rx", radius),
                             shape.number("ry", radius));
    }
    if (tag == "line") {
        Path path;
        path.add({.points = {{shape.number("x1"), shape.number("y1")}, {shape.number("x2"), shape.number("y2")}}});
        return path;
    }
    // Whatever is left is read as a polyline or polygon, so callers should check isShape() first.
    return polygonOf(shape);
}

Path clipOutline(const Element& clipPath) {
    Path outline;
    for (const Element& child : clipPath.children()) {
        const bool placed = child.tag() == "use";
        const Element shape = placed ? child.document().resolve(child.href()) : child;
        if (!isShape(shape)) child.fail("a clip path holds only shapes");
        Path path = shape.reading([&] { return outlineOf(shape); });
        path.transform(parseTransform(shape.get("transform")));
        if (placed) {
            // The shape's own transform is already applied; the shift by x and y follows, then the
            // transform of the <use>. With x 10 and scale(2), a point at 5 goes to 15 and then to
            // 30.
            path.transform(
                Matrix::translation(child.number("x"), child.number("y")).then(parseTransform(child.get("transform"))));
        }
        // Verbs and points must grow together, as the verbs take their points from the list in
        // order.
        outline.verbs.insert(outline.verbs.end(), path.verbs.begin(), path.verbs.end());
        outline.points.insert(outline.points.end(), path.points.begin(), path.points.end());
    }
    return outline;
}

std::uint64_t seedOf(const Path& path) {
    const Rect bounds = path.bounds();
    std::uint64_t seed = 0;
    for (const double value : {bounds.x, bounds.y, bounds.width, bounds.height}) {
        // Adding 0.123 before rounding down keeps small errors around whole numbers from changing
        // the seed: 9.9999 and 10.0001 both give 10. The multiplication makes the order of the
        // values count, so x 10 and y 20 give 10000050 after two rounds. Shapes whose bounds round
        // alike get the same seed.
        seed = seed * 1000003 + toUint(std::floor(value + 0.123));
    }
    return seed;
}

std::shared_ptr<const Drawing> drawShape(const Path& path, const Style& style, Document& document, std::uint64_t seed,
                                         const PropFinder& findProp) {
    // The artist lives only for this expression, so its references to style and document stay
    // valid.
    return ShapeArtist(path, style, document, seed).draw(findProp);
}

TextField textFieldOf(const Element& text, const Style& style) {
    // Text is bold unless its weight is "normal", so leaving the weight out gives bold.
    TextField field{.text = wordsOf(text),
                    .size = style.number(Property::FontSize, TextField{}.size),
                    .bold = style.get(Property::FontWeight) != "normal",
                    .origin = {text.number("x"), text.number("y")}};
    // Other anchors, or none, keep the default alignment of TextField.
    if (style.get(Property::TextAnchor) == "middle") field.align = TextAlign::Centre;
    if (style.get(Property::TextAnchor) == "end") field.align = TextAlign::Right;
    if (style.has(Property::Fill)) field.color = style.color(style.get(Property::Fill));
    if (text.has("data-outline")) {
        const std::vector<std::string_view> parts = words(text.get("data-outline"));
        if (parts.size() != 2) throw SyntaxError("an outline is: colour width");
        field.outlineColor = style.color(parts[0]);
        // The width is stored doubled: "#fff 3" gives 6.
        field.outlineWidth = 2 * parseNumber(parts[1]);
    }
    if (text.has("data-box")) {
        // Asks for exactly four numbers, which the indexing below depends on.
        const std::vector<double> box = parseNumbers(text.get("data-box"), 4, 4);
        field.box = {box[0], box[1], box[2], box[3]};
    }
    return field;
}

}  // namespace inkstride::svg
