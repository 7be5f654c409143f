/*
 * Turns the frames of a trace into a list of texts that could not be read whole. Each line's areas
 * are measured against the view, the HUD and the texts drawn later, and the faults are gathered in
 * a run per open text. A run passes into the lasting cases once it has gone on long enough, or
 * when its text closes while faulty. Lines must come in frame order, blank ones included, since
 * the runs and the camera's speed depend on the lines before. The closing call has to precede the
 * reading of results.
 */
#include "textcheck/readable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace inkstride::textcheck {
namespace {

constexpr std::string_view kDrawingOrder[] = {"bubble", "speech", "banner", "card"};

// A kind that is not in the list gets the index past its end, 4, and so counts as drawn last.
int layerOf(const Area& text) {
    return static_cast<int>(std::ranges::find(kDrawingOrder, text.kind) - std::begin(kDrawingOrder));
}

std::vector<Area> readAreas(const Value& list) {
    std::vector<Area> areas;
    if (!list.list()) return areas;
    for (const Value& item : *list.list()) {
        const Record* area = item.record();
        if (!area) continue;
        areas.push_back({area->text("kind"),
                         area->text("name"),
                         {area->number("x"), area->number("y"), area->number("width"), area->number("height")}});
    }
    return areas;
}

// `inside` is negative once the text is past the edge. With a room of 4, a text 12 beyond it gives
// 16, which `describe` turns back into "runs off by 12"; one 1 inside gives 3 and merely
// "touches".
void judgeEdge(std::vector<Fault>& faults, std::string_view edge, double inside, double room) {
    if (inside < room) faults.push_back({Fault::Against::Edge, fmt::format("the {} edge", edge), room - inside, room});
}

// The shorter side of the common area: a strip 200 wide and 5 high counts as 5.
double overlap(const Rect& a, const Rect& b) {
    const Rect common = a.intersection(b);
    return common.empty() ? 0 : std::min(common.width, common.height);
}

void addFault(std::vector<Fault>& faults, const Fault& fault) {
    auto same = std::ranges::find(faults, fault.what, &Fault::what);
    if (same == faults.end()) {
        faults.push_back(fault);
    } else {
        same->by = std::max(same->by, fault.by);
    }
}

}  // namespace

Shown readShown(const Record& shown) {
    const Record* view = shown.get("view").record();
    return {.width = view ? view->number("width") : 0,
            .height = view ? view->number("height") : 0,
            .texts = readAreas(shown.get("texts")),
            .hud = readAreas(shown.get("hud"))};
}

// Text faults carry no room, so they are told first. Rounding up keeps a sliver of 0.2 from
// reading as "by 0".
std::string Fault::describe() const {
    if (against == Against::Text) return fmt::format("lies under {} by {:.0f}", what, std::ceil(by));
    if (by <= room) return fmt::format("{} {}", against == Against::Edge ? "touches" : "crowds", what);
    return fmt::format("{} {} by {:.0f}", against == Against::Edge ? "runs off" : "lies under", what,
                       std::ceil(by - room));
}

std::vector<Fault> faultsOf(const Area& text, const Shown& frame) {
    std::vector<Fault> faults;
    const bool card = text.kind == "card";
    const double room = card ? 0 : kEdgeRoom;
    const Rect& area = text.rect;
    judgeEdge(faults, "left", area.x, room);
    judgeEdge(faults, "top", area.y, room);
    judgeEdge(faults, "right", frame.width - area.right(), room);
    judgeEdge(faults, "bottom", frame.height - area.bottom(), room);
    if (card) return faults;

    for (const Area& piece : frame.hud) {
        const std::string what = fmt::format("the HUD's {}", piece.name);
        if (const double under = overlap(area, piece.rect); under > 0) {
            // The room is added so that covering outranks crowding when `addFault` keeps the
            // larger: 3 under gives 15, while a piece 5 away gives 7 below.
            faults.push_back({Fault::Against::HUD, what, kHUDRoom + under, kHUDRoom});
        } else if (const double near = overlap(area.grown(kHUDRoom), piece.rect); near > 0) {
            faults.push_back({Fault::Against::HUD, what, near, kHUDRoom});
        }
    }
    for (const Area& other : frame.texts) {
        // Skipping equal layers also keeps a text from being compared with itself.
        if (other.kind == "card" || layerOf(other) <= layerOf(text)) continue;
        if (const double under = overlap(area, other.rect); under > 0) {
            faults.push_back({Fault::Against::Text, fmt::format("the {} {}", other.kind, other.name), under});
        }
    }
    return faults;
}

void Report::addLine(const Record& traceLine) {
    const Record* shown = traceLine.get("shown").record();
    const Shown frame = shown ? readShown(*shown) : Shown{};
    const Record* camera = traceLine.get("camera").record();
    std::optional<Point> cameraNow;
    if (camera) cameraNow = Point{camera->number("x"), camera->number("y")};
    // Two frames back is preferred, with the limit doubled to 4 units; with no earlier camera,
    // bubbles go unjudged.
    const std::optional<Point> before = camera_[1] ? camera_[1] : camera_[0];
    const double frames = camera_[1] ? 2 : 1;
    const bool panning = !cameraNow || !before ||
                         std::hypot(cameraNow->x - before->x, cameraNow->y - before->y) > kPanningCamera * frames;
    camera_[1] = camera_[0];
    camera_[0] = cameraNow;

    for (auto& [name, run] : open_) run.seen = false;
    for (const Area& text : frame.texts) {
        const std::string name = fmt::format("{} {} {}", traceLine.text("level"), text.kind, text.name);
        Run& run = open_[name];
        run.seen = true;
        run.faultyNow = false;
        // The faulty frames so far are neither dropped nor added to, but a bubble that closes now
        // is not kept for them.
        if (panning && text.kind == "bubble") continue;
        const std::vector<Fault> faults = faultsOf(text, frame);
        if (faults.empty()) {
            run = {.seen = true};  // a passing fault is forgotten
            continue;
        }
        if (run.faulty.frames == 0) run.faulty = {.name = name, .firstFrame = traceLine.integer("frame")};
        ++run.faulty.frames;
        run.faultyNow = true;
        for (const Fault& fault : faults) addFault(run.faulty.faults, fault);
        if (run.faulty.frames >= kSteadyFrames) run.counts = true;
        // The tenth faulty frame hands over all ten and later ones hand over one each, so 13 make
        // 10 + 1 + 1 + 1. Emptying the run stops frames from being counted again at closing.
        if (run.counts) {
            keep(run.faulty);
            run.faulty = {};
        }
    }
    std::erase_if(open_, [this](const auto& entry) {
        const Run& run = entry.second;
        if (run.seen) return false;
        if (run.faultyNow && run.faulty.frames > 0) keep(run.faulty);  // it closed as it was
        return true;
    });
}

// The end of the trace closes whatever is open; without this, a fault shorter than the steady
// count would be lost.
void Report::finish() {
    for (const auto& [name, run] : open_) {
        if (run.faultyNow && run.faulty.frames > 0) keep(run.faulty);
    }
    open_.clear();
}

// Runs of the same text add up, so a case's frames need not be consecutive, and its first frame
// stays that of the first run kept.
void Report::keep(const Case& faulty) {
    auto found = std::ranges::find(cases_, faulty.name, &Case::name);
    if (found == cases_.end()) {
        cases_.push_back(faulty);
        return;
    }
    found->frames += faulty.frames;
    for (const Fault& fault : faulty.faults) addFault(found->faults, fault);
}

std::string Report::text() const {
    std::string out;
    for (const Case& found : cases_) {
        std::vector<std::string> faults;
        for (const Fault& fault : found.faults) faults.push_back(fault.describe());
        out += fmt::format("{}: {} (from frame {}, for {} frames)\n", found.name, fmt::join(faults, ", "),
                           found.firstFrame, found.frames);
    }
    return out;
}

}  // namespace inkstride::textcheck
