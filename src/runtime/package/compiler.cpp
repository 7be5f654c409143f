/*
 * Turns an SVG element and what it refers to into a Symbol of drawings, text or placed slots.
 * compile() starts at compileClass, which settles the style; contentOf then chooses the reader for
 * a use, text, shape or group, and a group returns to contentOf through slotsOf for its members. A
 * Scope carries the timeline and skeleton down this recursion, while documents keep finished
 * symbols by node and style. The Compiler tracks open elements and work spent, to end cycles, deep
 * nesting and oversized packages with an error. Groups with many shapes make those first on worker
 * threads.
 */
#include "runtime/package/compiler.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "runtime/core/lists.h"
#include "runtime/package/shapes.h"
#include "runtime/package/skeleton.h"
#include "runtime/package/slots.h"
#include "runtime/raster/workers.h"

namespace inkstride::svg {
namespace {

// Far beyond any real package, and well short of what would exhaust the stack, the memory or the player's patience.
constexpr int kDeepestNesting = 120;
constexpr double kHeaviestSymbol = 500'000;
// Charged for each pose, and for each item of a drawing, in the same units as the package's work
// limit.
constexpr double kWorkPerPose = 6;
constexpr int kShapesWorthThreads = 8;

using SymbolPtr = std::shared_ptr<const Symbol>;

bool isGroup(const Element& element) {
    constexpr std::string_view kGroups[] = {"g", "symbol", "svg", "a"};
    return contains(kGroups, element.tag());
}

// Definitions, bones, poses and an editor's notes show nothing where they stand.
bool isShown(const Element& element) {
    if (element.tag() == "symbol" || element.has("data-bone") || element.has("data-pose")) return false;
    return isGroup(element) || isShape(element) || element.tag() == "use" || element.tag() == "text";
}

// <use id="tree" href="kit.svg#tree"/> is a short local name for something in another file.
bool isAlias(const Element& element) {
    if (element.tag() != "use") return false;
    for (const pugi::xml_attribute attribute : element.node().attributes()) {
        const std::string_view name = attribute.name();
        // The suffix test accepts xlink:href as well as href. Any further attribute, such as x or
        // a transform, makes the element a placement in its own right.
        if (name != "id" && !name.ends_with("href")) return false;
    }
    return true;
}

// A lineage starts with the element itself and goes on to what it is like, so the nearest holder
// of the attribute wins. The result points into the vector and must not outlive it.
const Element* firstWith(const std::vector<Element>& lineage, const char* attribute) {
    const auto found = std::ranges::find_if(lineage, [attribute](const Element& e) { return e.has(attribute); });
    return found == lineage.end() ? nullptr : &*found;
}

// What a group holds: the children of what it is like, with its own in front unless they ask to be behind.
struct Members {
    explicit Members(const std::vector<Element>& lineage) {
        for (auto holder = lineage.rbegin(); holder != lineage.rend(); ++holder) {
            // Starts again for each holder, so its children sent behind go below all that was
            // gathered before, in their own order. With A and B inherited, then C in front and D
            // and E behind, the result is D, E, A, B, C.
            int behind = 0;
            for (const Element& child : holder->children()) {
                if (child.has("data-bone")) bones.push_back(child);
                if (!isShown(child)) continue;
                shown.insert(child.has("data-behind") ? shown.begin() + behind++ : shown.end(), child);
            }
        }
    }

    std::vector<Element> shown;
    std::vector<Element> bones;
};

// "rise:1 fall:8"
std::vector<FrameLabel> parseLabels(std::string_view text, int frames) {
    std::vector<FrameLabel> labels;
    // A semicolon anywhere makes it the only separator, which lets names contain spaces.
    for (const std::string_view entry : text.find(';') == std::string_view::npos ? words(text) : split(text, ";")) {
        // The last colon splits the entry, so a name may hold colons itself: "a:b:3" is the label
        // "a:b" at frame 3.
        const std::size_t colon = entry.rfind(':');
        if (colon == std::string_view::npos) throw SyntaxError(fmt::format("the label \"{}\" lacks its :frame", entry));
        labels.push_back({std::string(entry.substr(0, colon)), parseCount(entry.substr(colon + 1), 1, frames)});
    }
    return labels;
}

// The timeline of a group that has one of its own.
std::optional<Timeline> ownTimeline(const std::vector<Element>& lineage, int memberCount) {
    const Element* framed = firstWith(lineage, "data-frames");
    const Element* flipped = firstWith(lineage, "data-flip");
    // A symbol has a timeline even when it sets neither attribute; any other group without them
    // follows the one around it.
    if (!framed && !flipped && lineage.front().tag() != "symbol") return std::nullopt;
    Timeline timeline;
    if (flipped) timeline.frames = parseCount(flipped->get("data-flip"), 1, kMostFrames) * std::max(1, memberCount);
    // An explicit data-frames replaces the length worked out from the flip: 3 members held 4
    // frames each give 12, unless this says otherwise.
    if (framed) timeline.frames = parseCount(framed->get("data-frames"), 1, kMostFrames);
    // The flip's product can pass the limit although its hold alone does not.
    if (timeline.frames > kMostFrames) throw SyntaxError("there are too many frames");
    const Element* looped = firstWith(lineage, "data-loop");
    // A nearer "off" ends a loop that would otherwise come from further up the lineage.
    timeline.loops = looped && looped->get("data-loop") != "off";
    const Element* eased = firstWith(lineage, "data-ease");
    return eased ? timeline.forElement(*eased) : timeline;
}

// A flip book shows its pages in turn, and again if it has frames left.
std::vector<FrameRange> pageSpans(int page, int pages, int hold, int frames) {
    std::vector<FrameRange> spans;
    // Pages count from 0 and frames from 1. Page 1 of 3, held for 2 frames, in a timeline of 12
    // gets 3-4 and 9-10. Only a span's start is checked, so the last one may end past the final
    // frame.
    for (int first = page * hold + 1; first <= frames; first += pages * hold)
        spans.push_back({first, first + hold - 1});
    if (spans.empty()) throw SyntaxError("the flip book has more pages than frames");
    return spans;
}

class Compiler {
public:
    SymbolPtr compileClass(const Element& element, const Style& fromUser) {
        Style style = Style::above(element);
        const std::vector<Element> lineage = element.lineage();
        // Goes from the furthest ancestor to the element, so nearer settings are applied later. An
        // ancestor from another file also brings the style of its surroundings there, which the
        // element's own surroundings do not include.
        for (auto ancestor = lineage.rbegin(); ancestor != lineage.rend(); ++ancestor) {
            if (ancestor->document().file() != element.document().file()) style.overlay(Style::above(*ancestor));
            style = style.at(*ancestor);
        }
        style.overlay(fromUser);
        // The empty scope keeps the result independent of the user's timeline and bones, which the
        // cache key does not cover.
        return cached(element, style, [&] { return contentOf(element, style, Scope{}); });
    }

private:
    // The timeline and the bones that an element's keys speak of.
    struct Scope {
        Timeline timeline;
        // Not owned: it points to the skeleton held by the groupContent call that is reading the
        // rig, and is null outside a rig.
        const Skeleton* skeleton = nullptr;
    };

    // The key is the node and its style, with no trace of the scope. Use it only for content that
    // comes out the same under any timeline or skeleton. A hit charges no work.
    template <class Compile>
    static SymbolPtr cached(const Element& element, const Style& style, Compile compile) {
        const Document::CompiledKey key{element.node().internal_object(), style.key()};
        if (SymbolPtr known = element.document().compiled(key)) return known;
        return element.document().keepCompiled(key, compile());
    }

    void spend(double work) {
        work_ += work;
        if (work_ > kMostWork) throw SyntaxError("the package is far too large or too detailed");
    }

    // What an element shows in its own space, before it is placed.
    SymbolPtr contentOf(const Element& element, const Style& style, const Scope& scope) {
        // The open elements are those now being read, outermost first, so meeting one again means
        // a cycle.
        if (contains(open_, element.node())) element.fail("it contains itself");
        if (countOf(open_) >= kDeepestNesting) element.fail("references are nested too deeply");
        open_.push_back(element.node());
        SymbolPtr symbol = element.reading([&] {
            spend(kWorkPerElement);
            if (element.tag() == "use") return usedContent(element, style, scope);
            if (element.tag() == "text") return textContent(element, style, scope.timeline);
            if (isShape(element)) return shapeContent(element, style, scope);
            if (isGroup(element)) return groupContent(element, style, scope);
            throw SyntaxError(fmt::format("a <{}> cannot be shown", element.tag()));
        });
        open_.pop_back();
        if (symbol->weight > kHeaviestSymbol) element.fail("it comes to far too many shapes");
        // The check on entry counts only the open elements above. A symbol taken from the cache
        // brings its own depth without opening anything, so the finished symbol is checked too.
        if (symbol->depth > kDeepestNesting) element.fail("references are nested too deeply");
        return symbol;
    }

    SymbolPtr usedContent(const Element& use, const Style& style, const Scope& scope) {
        Element target = use.document().resolve(use.href());
        // Looks through one alias here; if that leads to another, contentOf returns to this method
        // for it.
        if (isAlias(target)) target = target.reading([&] { return target.document().resolve(target.href()); });
        if (target.tag() == "symbol") {
            // A class looks the same wherever it is placed, but for what this very <use> sets.
            Style given = Style{}.at(use);
            // Color and language come from the surroundings; other inherited values stop at the
            // class.
            for (const Property passed : {Property::Color, Property::Language}) given.set(passed, style.get(passed));
            return compileClass(target, given);
        }
        const Style targetStyle = style.at(target);
        // Reading the target as a slot keeps its own placement and repeats, and the slots are then
        // folded into one symbol.
        const auto compile = [&] { return asOneSymbol(slotsOf(target, targetStyle, scope), scope.timeline.frames); };
        // Guards the cache, whose key lacks the scope: with several frames or a skeleton, the same
        // target can come out differently in another place.
        const bool sameEverywhere = scope.timeline.frames == 1 && !scope.skeleton && target.tag() != "use";
        return sameEverywhere ? cached(target, targetStyle, compile) : compile();
    }

    static SymbolPtr textContent(const Element& text, const Style& style, const Timeline& timeline) {
        const bool paged = contains(text.get("data-text"), '#');
        return std::make_shared<Symbol>(Symbol{.frames = paged ? timeline.frames : 1,
                                               .text = textFieldOf(text, style),
                                               .textKey = std::string(text.get("data-text")),
                                               .language = style.get(Property::Language)});
    }

    // Gives one outline for a still shape, or one for each frame of a skin or morph. shapeContent
    // reads the first, so the list must not be empty.
    std::vector<Path> outlinesOf(const Element& shape, const Scope& scope) {
        const int frames = scope.timeline.frames;
        if (shape.has("data-skin")) {
            if (!scope.skeleton) throw SyntaxError("data-skin needs a rig");
            // Charged before parsing, so an oversized skin stops early: 300 characters over 10
            // frames cost 3000.
            spend(static_cast<double>(frames) * static_cast<double>(shape.get("data-skin").size()));
            return parsePosedPaths(shape.get("data-skin"), frames, [&](std::string_view bone, int pose) {
                // Poses count from 0 here, the skeleton's frames from 1.
                return scope.skeleton->place(bone, pose + 1).matrix;
            });
        }
        if (!shape.has("data-morph")) return {outlineOf(shape)};
        spend(frames * static_cast<double>(shape.get("d").size() + shape.get("data-morph").size()) / 16);
        return morphedPaths(shape, outlineOf(shape), scope.timeline);
    }

    SymbolPtr shapeContent(const Element& shape, const Style& style, const Scope& scope) {
        const std::vector<Path> paths = outlinesOf(shape, scope);
        // One seed, from the first outline, serves all frames, so it does not change as the shape
        // moves.
        const std::uint64_t seed = seedOf(paths.front());
        auto symbol = std::make_shared<Symbol>(Symbol{.frames = countOf(paths)});
        double heaviestProp = 1;
        // Besides finding the drawing, this records the heaviest and deepest prop for the symbol's
        // own limits. propAt has already refused a prop with no drawings, so the first one exists.
        const auto findProp = [&](std::string_view reference) {
            const SymbolPtr prop = propAt(shape.document().resolve(reference));
            heaviestProp = std::max(heaviestProp, prop->weight);
            symbol->depth = std::max(symbol->depth, prop->depth + 1);
            return prop->drawings.front();
        };
        // A frame whose outline some earlier frame already had, as a skin's or a morph's often comes back to, shows
        // that frame's drawing: the drawing is made from the outline alone.
        std::unordered_multimap<std::size_t, std::size_t> framesByOutline;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::size_t hash = hashOf(paths[i]);
            const auto [from, to] = framesByOutline.equal_range(hash);
            // Equal hashes only suggest a match; the outlines themselves are compared before a
            // drawing is shared.
            const auto same =
                std::find_if(from, to, [&](const auto& earlier) { return identical(paths[earlier.second], paths[i]); });
            if (same != to) {
                // Each pass adds exactly one drawing, which keeps drawings and paths in step. A
                // shared drawing is not charged again.
                symbol->drawings.push_back(symbol->drawings[same->second]);
                continue;
            }
            framesByOutline.emplace(hash, i);
            symbol->drawings.push_back(drawShape(paths[i], style, shape.document(), seed, findProp));
            spend(workIn(*symbol->drawings.back()));
        }
        // Estimated from the first frame, as if each item were the heaviest prop: 40 items with a
        // heaviest prop of 5 weigh 200.
        symbol->weight = countOf(symbol->drawings.front()->items()) * heaviestProp;
        return symbol;
    }

    static double workIn(const Drawing& drawing) {
        double work = 0;
        for (const Drawing::Item& item : drawing.items()) {
            const auto* mark = std::get_if<Mark>(&item.content);
            // An item that is a mark also costs its points: ten marks of 20 points come to 10 * (6
            // + 20) = 260.
            work += kWorkPerPose + (mark ? countOf(mark->path->points) : 0);
        }
        return work;
    }

    SymbolPtr propAt(const Element& element) {
        if (element.tag() != "symbol") throw SyntaxError("a scatter takes symbols");
        // The empty style keeps the scattering shape's color and other settings out of the prop.
        SymbolPtr prop = compileClass(element, Style{});
        if (!isStill(*prop) || prop->drawings.empty()) throw SyntaxError("a scatter takes still art without names");
        return prop;
    }

    SymbolPtr groupContent(const Element& group, const Style& style, Scope scope) {
        const std::vector<Element> lineage = group.lineage();
        const Members members(lineage);
        Symbol symbol;
        if (group.tag() == "symbol") {
            symbol.className = group.get("id");
            symbol.props = propsOf(group);
        }
        if (const std::optional<Timeline> timeline = ownTimeline(lineage, countOf(members.shown))) {
            // Also drops any outer skeleton, which was posed for the frames of the outer timeline.
            scope = {*timeline};
            symbol.hasTimeline = true;
        }
        symbol.frames = scope.timeline.frames;
        if (const Element* labelled = firstWith(lineage, "data-labels")) {
            if (!symbol.hasTimeline) throw SyntaxError("labels need data-frames");
            symbol.labels = parseLabels(labelled->get("data-labels"), symbol.frames);
        }
        std::optional<Skeleton> skeleton;
        if (!members.bones.empty()) {
            spend(kWorkPerPose * countOf(members.bones) * symbol.frames);
            // The skeleton lives in this call and the scope only points to it, so the members must
            // be read before the call returns.
            scope.skeleton = &skeleton.emplace(lineage, members.bones, scope.timeline);
        }

        const Element* flipped = firstWith(lineage, "data-flip");
        const ShapesAhead ahead = shapesAhead(group, style, members.shown, scope);
        std::vector<Slot> slots;
        for (int i = 0; i < countOf(members.shown); ++i) {
            const Element& member = members.shown[i];
            // Faults wait for their member's turn, so an earlier member that fails in this loop is
            // reported first.
            if (ahead.faults[i]) std::rethrow_exception(ahead.faults[i]);
            // The job counted its work on its own Compiler; this adds it to the shared total and
            // may pass the limit here.
            if (ahead.made[i]) member.reading([&] { spend(ahead.work[i]); });
            for (Slot& slot : slotsOf(member, memberStyle(group, style, member), scope, ahead.made[i])) {
                if (flipped) {
                    const int hold = parseCount(flipped->get("data-flip"), 1, kMostFrames);
                    slot.spans = pageSpans(i, countOf(members.shown), hold, symbol.frames);
                }
                if (member.has("data-label")) {
                    // A member's label marks the first frame it shows on, or frame 1 if it has no
                    // spans.
                    const int frame = slot.spans.empty() ? 1 : slot.spans.front().first;
                    symbol.labels.push_back({std::string(member.get("data-label")), frame});
                }
                slots.push_back(std::move(slot));
            }
        }
        // Stable, so labels on the same frame keep their order: those from data-labels, then those
        // of the members.
        std::ranges::stable_sort(symbol.labels, {}, &FrameLabel::frame);
        return finishGroup(std::move(symbol), std::move(slots));
    }

    // The shapes of a group, made at once on the worker threads before its members are read in turn: a layer of level
    // art is mostly shapes, and their ink and edge bands are most of what reading it costs. Each comes out as making it
    // alone would. A fault in one, or the work that takes the package past its limit, is told when the turn of that
    // shape comes, so that the first fault in the group's order is the one told. A rig's shapes follow its bones, and
    // are made in turn.
    struct ShapesAhead {
        std::vector<SymbolPtr> made;
        std::vector<double> work;
        std::vector<std::exception_ptr> faults;
    };
    ShapesAhead shapesAhead(const Element& group, const Style& style, const std::vector<Element>& members,
                            const Scope& scope) {
        // The lists are indexed by member, not by job. A member with neither a symbol nor a fault
        // is made later by slotsOf.
        ShapesAhead ahead{std::vector<SymbolPtr>(members.size()), std::vector<double>(members.size()),
                          std::vector<std::exception_ptr>(members.size())};
        std::vector<std::size_t> shapes;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (isShape(members[i])) shapes.push_back(i);
        }
        if (scope.skeleton || countOf(shapes) < kShapesWorthThreads) return ahead;
        runJobs(countOf(shapes), true, [&](int job) {
            const std::size_t at = shapes[job];
            // Starts from copies of the open elements and work so far, so cycle, depth and work
            // checks act as they would in turn. If 1000 was spent before and the job ends at 1260,
            // its own share is 260.
            Compiler alone;
            alone.open_ = open_;
            alone.work_ = work_;
            try {
                ahead.made[at] = alone.contentOf(members[at], memberStyle(group, style, members[at]), scope);
                ahead.work[at] = alone.work_ - work_;
            } catch (...) {
                // Kept for groupContent to rethrow, since the exception must not leave the job.
                ahead.faults[at] = std::current_exception();
            }
        });
        return ahead;
    }

    // A rig's parts keep the rig's look when a group within a clip takes it.
    static Style memberStyle(const Element& group, const Style& style, const Element& member) {
        const Element holder = *member.parent();
        // The member comes from something the group is like. For a symbol, compileClass has
        // already applied the styles of the lineage, so they are not added again.
        const bool borrowed = holder.node() != group.node() && group.tag() != "symbol";
        if (!borrowed) return style.at(member);
        Style rigStyle = style;
        rigStyle.overlay(Style::above(member));
        // The group's own settings go over the rig's, and the member's own come last.
        rigStyle.overlay(Style{}.at(group));
        return rigStyle.at(member);
    }

    // An element as a child of its group: one slot, or one for each of its repeats, of content that may have been
    // made already.
    std::vector<Slot> slotsOf(const Element& element, const Style& style, const Scope& scope,
                              SymbolPtr made = nullptr) {
        const SymbolPtr content = made ? std::move(made) : contentOf(element, style, scope);
        return element.reading([&] {
            Slot slot = readSlot(element, style, content, scope.timeline);
            if (element.has("data-on")) attachToBone(slot, element.get("data-on"), scope);
            const std::vector<Matrix> places = repeatPlaces(element);
            // Charged before the copies are made: 12 poses at 5 places cost 6 * 12 * 5 = 360. No
            // repeats count as one place.
            spend(kWorkPerPose * countOf(slot.poses) * std::max(1, countOf(places)));
            return places.empty() ? std::vector{std::move(slot)} : repeated(slot, places);
        });
    }

    static void attachToBone(Slot& slot, std::string_view bone, const Scope& scope) {
        if (!scope.skeleton) throw SyntaxError("data-on needs a rig");
        // Built apart because poseAt still reads the slot's old poses. The slot ends with one pose
        // for each frame of the timeline, even if it had fewer, and its alpha is multiplied by the
        // bone's: 0.5 on 0.5 gives 0.25.
        std::vector<Pose> poses;
        for (int frame = 1; frame <= scope.timeline.frames; ++frame) {
            const Skeleton::Placed& placed = scope.skeleton->place(bone, frame);
            poses.push_back(carried(slot.poseAt(frame), placed.matrix));
            poses.back().alpha *= placed.alpha;
        }
        slot.poses = std::move(poses);
    }

    std::vector<pugi::xml_node> open_;
    double work_ = 0;
};

}  // namespace

// A fresh Compiler starts the work count at zero on each call, while symbols kept by the documents
// can be reused from earlier calls.
std::shared_ptr<const Symbol> compile(const Element& element) {
    return Compiler().compileClass(element, Style{});
}

}  // namespace inkstride::svg
