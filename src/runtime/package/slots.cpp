/*
 * Reads how an element sits in its group into a Slot, and folds a list of slots into one symbol.
 * readSlot gathers the name, properties, spans, clip and poses, and repeated() copies a slot to
 * many places. finishGroup then merges neighbouring still slots into shared drawings, so that only
 * what moves or can be addressed keeps a slot of its own. asOneSymbol reuses the symbol of a
 * single slot that adds nothing, and otherwise goes through finishGroup.
 */
#include "runtime/package/slots.h"

#include <fmt/core.h>

#include <algorithm>

#include "runtime/core/lists.h"
#include "runtime/package/ink_brush.h"
#include "runtime/package/shapes.h"

namespace inkstride::svg {
namespace {

constexpr int kMostRepeats = 2000;

// Above this, placed art is referred to rather than copied into its group's drawing.
constexpr std::size_t kMostItemsToCopy = 8;

// "1-4 9 12-"
std::vector<FrameRange> parseSpans(std::string_view text, int frames) {
    std::vector<FrameRange> spans;
    for (const std::string_view span : split(text, " ,\t\r\n")) {
        const std::size_t dash = span.find('-');
        const int first = parseCount(span.substr(0, dash), 1, frames);
        const std::string_view last = dash == std::string_view::npos ? span : span.substr(dash + 1);
        // With 20 frames, "1-4 9 12-" gives 1 to 4, 9 to 9 and 12 to 20. The first frame is the
        // lower bound for the last.
        spans.push_back({first, last.empty() ? frames : parseCount(last, first, frames)});
    }
    return spans;
}

Pose restingPose(const Element& element, const Style& style) {
    Matrix matrix = parseTransform(element.get("transform"));
    // The shift acts before the transform, so under a scale of 2 an x of 5 moves the content by
    // 10. clipOf has to undo this same shift.
    if (element.tag() == "use") matrix = Matrix::translation(element.number("x"), element.number("y")).then(matrix);
    Pose pose = Pose::fromMatrix(matrix);
    pose.alpha = style.number(Property::Opacity, 1);
    if (style.has(Property::Wash)) {
        const std::vector<std::string_view> parts = words(style.get(Property::Wash));
        if (parts.size() != 2) throw SyntaxError("a wash is: colour amount");
        pose.color = ColorTransform::wash(style.color(parts[0]), parseNumber(parts[1]));
    }
    return pose;
}

// Code steps the nested clips that it can name; the others keep step with their parent.
void choosePlayhead(Slot& slot, const Element& element) {
    const Symbol& content = *slot.symbol;
    if (content.frames == 1) return;
    if (!content.hasTimeline) {
        slot.playhead = Slot::Playhead::Shared;
    } else if (element.has("data-frame")) {
        // Tested before data-sync, which is therefore ignored when both are present.
        slot.startFrame = parseCount(element.get("data-frame"), 1, content.frames);
    } else if (element.has("data-sync")) {
        slot.playhead = Slot::Playhead::Looping;
        slot.startFrame = parseCount(element.get("data-sync"), 1, content.frames);
    } else if (slot.name.empty() && slot.props.entries().empty()) {
        // Depends on the name and properties, so readSlot must fill those in first.
        slot.playhead = Slot::Playhead::Looping;
    }
}

std::shared_ptr<const Path> clipOf(const Element& element, const Style& style) {
    if (!style.has(Property::ClipPath)) return nullptr;
    Path outline = clipOutline(element.document().resolve(withoutUrl(style.get(Property::ClipPath))));
    // The clip is kept in the slot's own space, and a pose of a <use> already contains x and y.
    // With x = 10, an outline at 10 moves to 0 here and the pose brings it back to 10.
    if (element.tag() == "use") outline.transform(Matrix::translation(-element.number("x"), -element.number("y")));
    return std::make_shared<Path>(std::move(outline));
}

bool isAnimated(const Slot& slot) {
    return !slot.spans.empty() || slot.poses.size() > 1 || slot.playhead != Slot::Playhead::Own;
}

// Lists what would be lost if the slot were dissolved into a drawing. A clip is not among them,
// because addStillArt can carry it in an inset.
bool isPlainArt(const Slot& slot) {
    return slot.name.empty() && slot.props.entries().empty() && slot.visible && slot.filters.empty() &&
           slot.maskName.empty() && !isAnimated(slot);
}

bool isAtRest(const Slot& slot) {
    // Looks at the first pose only, so callers make sure that there is just one.
    const Pose& pose = slot.poses.front();
    return pose.matrix() == Matrix{} && pose.alpha == 1 && pose.color == ColorTransform{} && !slot.inside;
}

void addStillArt(Drawing& merged, const Slot& slot) {
    if (slot.symbol->drawings.empty()) return;
    const std::shared_ptr<const Drawing>& art = slot.symbol->drawings.front();
    // Items are copied as they are, with no matrix, colour or clip applied, so this works only at
    // rest. Larger art is shared through an inset.
    if (isAtRest(slot) && art->items().size() <= kMostItemsToCopy) {
        for (const Drawing::Item& item : art->items()) merged.add(item);
        return;
    }
    const Pose& pose = slot.poses.front();
    Drawing::Inset inset{.drawing = art, .matrix = pose.matrix(), .color = pose.color};
    // The pose's opacity is folded into the colour: a multiplier of 0.5 and an alpha of 0.5 give
    // 0.25.
    inset.color.alphaMultiplier *= pose.alpha;
    if (slot.inside) {
        // The outline is copied because the slot's path is shared and constant, then moved into
        // the group's space along with the art.
        auto outline = std::make_shared<Path>(*slot.inside);
        outline->transform(inset.matrix);
        inset.inside = std::move(outline);
    }
    merged.add(std::move(inset));
}

}  // namespace

Record propsOf(const Element& element) {
    if (!element.has("data-props")) return {};
    std::string error;
    const std::optional<Value> props = parseJson(element.get("data-props"), &error);
    if (!props) throw SyntaxError(fmt::format("data-props is not JSON: {}", error));
    if (!props->record()) throw SyntaxError("data-props is not a JSON object");
    return *props->record();
}

Slot readSlot(const Element& element, const Style& style, std::shared_ptr<const Symbol> content,
              const Timeline& timeline) {
    Slot slot{.symbol = std::move(content),
              .name = std::string(element.get(element.has("data-name") ? "data-name" : "inkscape:label")),
              .line = element.line(),
              .spans = parseSpans(element.get("data-span"), timeline.frames),
              .visible = style.get(Property::Display) != "none",
              .inside = clipOf(element, style),
              .maskName = std::string(element.get("data-mask"))};
    // The symbol's properties come first as defaults, and the element's own then replace those
    // with the same key.
    slot.props = slot.symbol->props;
    const Record own = propsOf(element);
    for (const auto& [key, value] : own.entries()) slot.props.set(key, value);
    if (element.has("data-blur")) {
        const std::vector<double> blur = parseNumbers(element.get("data-blur"), 1, 2);
        // A single number is both front and back, so it serves for both values.
        slot.filters.push_back({std::clamp(blur.front(), 0.0, 255.0), std::clamp(blur.back(), 0.0, 255.0)});
    }
    const Pose rest = restingPose(element, style);
    // Without data-keys there is exactly one pose, which is how isAnimated tells a still slot from
    // a keyed one.
    slot.poses = element.has("data-keys") ? keyedPoses(element, rest, timeline) : std::vector{rest};
    choosePlayhead(slot, element);
    return slot;
}

Pose carried(const Pose& pose, const Matrix& space) {
    Pose result = Pose::fromMatrix(pose.matrix().then(space));
    // The space changes only the geometry; alpha and colour pass through untouched.
    result.alpha = pose.alpha;
    result.color = pose.color;
    return result;
}

std::vector<Matrix> repeatPlaces(const Element& element) {
    if (!element.has("data-repeat")) return {};
    const int count = parseCount(element.get("data-repeat"), 1, kMostRepeats);
    const std::vector<Polyline> lines = parsePath(element.get("data-along")).flattened(0.1);
    if (lines.size() != 1) throw SyntaxError("data-repeat needs one unbroken path in data-along");
    const Polyline& line = lines.front();
    // On a closed path the end meets the start, so it has as many gaps as copies. Four copies over
    // a length of 12 lie at 0, 3, 6 and 9 if closed, and at 0, 4, 8 and 12 if open. The floor of 1
    // avoids dividing by zero for one copy on an open path.
    const double step = lengthOf(line) / std::max(1, line.closed ? count : count - 1);
    std::vector<Matrix> places;
    for (int i = 0; i < count; ++i) {
        const Matrix place = placeAlong(line, i * step);
        // Unless data-turn is "on", only the position on the path is kept and copies stay upright.
        places.push_back(element.get("data-turn") == "on" ? place : Matrix::translation(place.tx, place.ty));
    }
    return places;
}

std::vector<Slot> repeated(const Slot& slot, const std::vector<Matrix>& places) {
    std::vector<Slot> slots;
    for (const Matrix& place : places) {
        // Every pose is carried, so a keyed slot repeats its whole motion at each place. An empty
        // list of places gives no slots, not the original one.
        for (Pose& pose : slots.emplace_back(slot).poses) pose = carried(pose, place);
    }
    return slots;
}

bool isStill(const Symbol& symbol) {
    return symbol.frames == 1 && symbol.slots.empty() && !symbol.text;
}

std::shared_ptr<const Symbol> finishGroup(Symbol symbol, std::vector<Slot> slots) {
    // Must come before the loop, which moves slots away. With one frame, a group of still art can
    // itself count as still in the group above it.
    if (!symbol.hasTimeline && std::ranges::none_of(slots, isAnimated)) symbol.frames = 1;
    std::shared_ptr<Drawing> run;
    bool allStill = true;
    for (Slot& slot : slots) {
        // Weight and depth are read before the slot is moved, and count merged art as well.
        symbol.weight += slot.symbol->weight;
        symbol.depth = std::max(symbol.depth, slot.symbol->depth + 1);
        if (!isPlainArt(slot) || !isStill(*slot.symbol)) {
            symbol.slots.push_back(std::move(slot));
            // Ending the run keeps the stacking order. Still A and B, a named C and still D become
            // three slots: A with B, then C, then D.
            run = nullptr;
            allStill = false;
            continue;
        }
        if (!run) {
            run = std::make_shared<Drawing>();
            // The slot is added while its drawing is empty; both share the pointer, so art added
            // to the run later shows up there.
            symbol.slots.push_back({.symbol = std::make_shared<Symbol>(Symbol{.drawings = {run}}), .poses = {Pose{}}});
        }
        addStillArt(*run, slot);
    }
    // If everything merged, the one drawing belongs to the symbol itself and no slot is needed. An
    // empty group has no run and stays as it is.
    if (allStill && run) {
        symbol.slots.clear();
        symbol.drawings = {run};
    }
    return std::make_shared<Symbol>(std::move(symbol));
}

std::shared_ptr<const Symbol> asOneSymbol(std::vector<Slot> slots, int frames) {
    // Needs at least one slot. The properties are copied before the loop clears them, and they
    // move up to the resulting symbol.
    const Record props = slots.front().props;
    for (Slot& slot : slots) slot.props = {};
    const Slot& first = slots.front();
    const bool placedAsItIs = slots.size() == 1 && first.name.empty() && first.spans.empty() &&
                              first.poses.size() == 1 && isAtRest(first) && first.startFrame == 1;
    if (!placedAsItIs) return finishGroup({.props = props, .frames = frames}, std::move(slots));
    if (props == first.symbol->props) return first.symbol;
    // The symbol may be in use elsewhere, so different properties go on a copy.
    auto withProps = std::make_shared<Symbol>(*first.symbol);
    withProps->props = props;
    return withProps;
}

}  // namespace inkstride::svg
