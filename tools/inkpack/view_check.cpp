#include "inkpack/view_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "levels/level_names.h"
#include "levels/level_package.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/display/clip.h"
#include "runtime/display/symbol.h"
#include "runtime/package/package.h"
#include "runtime/raster/bitmap.h"

namespace inkstride::inkpack {
namespace {

// The camera shows nothing beyond its bounds. It zooms out only until the tighter side of the bounds fills the view,
// whatever the shape of the screen, and it keeps the view within them; where the touch buttons show, the view also
// sits this far below the camera, so the top strip of the bounds is never seen there. A place is in the picture, then,
// only when the hero standing there lies wholly inside the bounds less that strip.
constexpr double kThumbRoom = 30;

// The hero as she stands, as the roster makes her; objects touch her this far before her box meets theirs.
constexpr double kHalfWidth = 15;
constexpr double kHeight = 2 * Char::kStandingHalfHeight;
constexpr double kTouch = 10;

// A flight from the ground may take her feet this high: a jump lifts them about 175, and a ledge caught at the top of
// one is climbed too. Each cell that she rises costs as much of it as this many cells sideways, and each cell that she
// falls gives back one of those: so a running jump, which carries her about 470, is well inside it. Between two walls
// this close she climbs by jumping from one to the other.
constexpr double kRise = 250;
constexpr int kRiseCost = 20;
constexpr int kSidewaysCost = 3;
constexpr double kWallGap = 400;

// Whatever falls this far below the bounds is lost before it lands.
constexpr double kLostBelow = 400;
// Ink this deep under the top of a pool sends her back.
constexpr double kDeepInk = 40;
// Markers are missing: the camera goes this far each way.
constexpr Rect kUnmarkedBounds = {-10000, -10000, 20000, 20000};

// The level is sampled in squares of this side: her body is 3 of them across and 5 high.
constexpr double kCell = 10;
constexpr int kBodySide = 1;
constexpr int kBodyRows = static_cast<int>(kHeight / kCell);
constexpr int kFlight = static_cast<int>(kRise / kCell) * kRiseCost;
constexpr int kWallGapCells = static_cast<int>(kWallGap / kCell);
constexpr double kMargin = 300;          // sampled around the terrain and the bounds
constexpr double kSampling = kCell / 2;  // how far off a place may lie where terrain is drawn between cells
constexpr std::uint32_t kHalfCovered = 0x80;
constexpr int kMostBoundSetters = 8;  // the reach is followed once for each bound that the level may set

enum Side { kLeft, kRight, kTop, kBottom };
constexpr std::string_view kMarkers[] = {"MinX", "MaxX", "MinY", "MaxY"};

// The box 100 by 100 about a placer's origin, times its scale.
Rect boxOf(const Clip& placer) {
    const double halfWide = 50 * std::abs(placer.scaleX);
    const double halfTall = 50 * std::abs(placer.scaleY);
    return {placer.x - halfWide, placer.y - halfTall, 2 * halfWide, 2 * halfTall};
}

// Where she is, standing with her feet there, as the objects that she touches see her.
Rect bodyAt(Point feet) {
    return Rect{feet.x - kHalfWidth, feet.y - kHeight, 2 * kHalfWidth, kHeight}.grown(kTouch);
}

// A camera bound that a trigger box moves: while she is in it (boundsShift), or from then on (superBoundsShift).
struct BoundMove {
    Rect box;
    Side side;
    double to;
};

std::vector<const Clip*> placersOn(const Clip& level, std::string_view layer, int rail, std::string_view railKey) {
    std::vector<const Clip*> placers;
    if (const Clip* found = level.child(layer)) {
        for (const Clip* placer : found->children()) {
            if (placer->props.integer(railKey) == rail) placers.push_back(placer);
        }
    }
    return placers;
}

std::vector<BoundMove> boundMoves(const Clip& level, int rail, std::string_view action) {
    std::vector<BoundMove> moves;
    for (const Clip* box : placersOn(level, "interact", rail, "onRail")) {
        if (box->props.text("ItIs") != "TriggerBox" || box->props.text("warpLevel") != action) continue;
        const Rect area = boxOf(*box);
        const double x = box->props.number("propX", 0);
        const double y = box->props.number("propY", 0);
        const double more = box->props.number("propZ", 0);
        if (action == "superBoundsShift") {
            constexpr Side kSet[] = {kLeft, kTop, kRight, kBottom};
            const int which = toInt(y);
            if (which >= 0 && which < 4) moves.push_back({area, kSet[which], x});
            continue;
        }
        if (x > 0) moves.push_back({area, kRight, area.right() + more});
        if (x < 0) moves.push_back({area, kLeft, area.x + more});
        if (y > 0) moves.push_back({area, kBottom, area.bottom() + more});
        if (y < 0) moves.push_back({area, kTop, area.y + more});
    }
    return moves;
}

// One rail's collision, sampled. Solid cells are ground and walls; floors are one-way platforms and the home places of
// moving geometry, which she can stand on and pass through; ends are where play takes her out of the level or back.
class Terrain {
public:
    Terrain(const Clip& level, int rail, const Rect& area) : area_(area) {
        width_ = std::clamp(toInt(std::ceil(area.width / kCell)), 1, Bitmap::kLargestSide);
        height_ = std::clamp(toInt(std::ceil(area.height / kCell)), 1, Bitmap::kLargestSide);
        solid_ = sample(level, {layerName("ground", rail), layerName("walls", rail)});
        floor_ = sample(level, {layerName("platforms", rail)});
        end_.assign(solid_.size(), false);
        addMovingGeometry(level, rail);
        addEnds(level, rail);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(j) * width_ + i; }
    bool solid(int i, int j) const { return inside(i, j) && solid_[index(i, j)]; }
    bool floor(int i, int j) const { return inside(i, j) && floor_[index(i, j)]; }
    bool end(int i, int j) const { return inside(i, j) && end_[index(i, j)]; }

    std::array<int, 2> cellAt(Point point) const {
        return {toInt(std::floor((point.x - area_.x) / kCell)), toInt(std::floor((point.y - area_.y) / kCell))};
    }
    // Her feet, standing with her body's lowest row in cell (i, j).
    Point feetAt(int i, int j) const { return {area_.x + (i + 0.5) * kCell, area_.y + (j + 1) * kCell}; }

private:
    std::vector<bool> sample(const Clip& level, std::initializer_list<std::string> layers) const {
        Bitmap picture(width_, height_);
        const Matrix toCells = Matrix::translation(-area_.x, -area_.y).then(Matrix::scaling(1 / kCell, 1 / kCell));
        for (const std::string& name : layers) {
            if (const Clip* layer = level.child(name)) picture.draw(*layer, layer->matrix().then(toCells));
        }
        std::vector<bool> cells(static_cast<std::size_t>(width_) * height_);
        for (int j = 0; j < height_; ++j) {
            for (int i = 0; i < width_; ++i) cells[index(i, j)] = (picture.pixelAt(i, j) >> 24) >= kHalfCovered;
        }
        return cells;
    }

    void mark(std::vector<bool>& cells, Point point) const {
        const auto [i, j] = cellAt(point);
        if (inside(i, j)) cells[index(i, j)] = true;
    }

    void markLine(std::vector<bool>& cells, Point from, Point to) const {
        const double steps = std::ceil(std::hypot(to.x - from.x, to.y - from.y) / (kCell / 2));
        for (double k = 0; k <= steps; ++k) mark(cells, from + (to - from) * (steps > 0 ? k / steps : 0));
    }

    void markBox(std::vector<bool>& cells, const Rect& box) const {
        for (double y = box.y; y < box.bottom(); y += kCell / 2) markLine(cells, {box.x, y}, {box.right(), y});
    }

    // Blocks and platforms where they start: they carry her elsewhere too, which this does not follow.
    void addMovingGeometry(const Clip& level, int rail) {
        for (const Clip* block : placersOn(level, "aPlats", rail, "rail")) {
            if (block->props.text("ItIs") == "aWall") markBox(floor_, boxOf(*block));
        }
        for (const Clip* platform : placersOn(level, "aPlats", rail, "onRail")) {
            if (platform->props.text("ItIs") != "aPlat") continue;
            const double half = 100 * std::abs(platform->scaleX);
            const Point along =
                Point{std::cos(platform->rotation.radians()), std::sin(platform->rotation.radians())} * half;
            const Point middle = {platform->x, platform->y};
            markLine(floor_, middle - along, middle + along);
        }
    }

    // An exit takes her away as her middle crosses the line along its longer side; a kill box, deep ink and the tear
    // that ends the game take her out of play as she enters them.
    void addEnds(const Clip& level, int rail) {
        for (const Clip* placer : placersOn(level, "interact", rail, "onRail")) {
            const std::string kind = placer->props.text("ItIs");
            const Rect box = boxOf(*placer);
            if (kind == "WarpBox") {
                const Point middle = {placer->x, placer->y};
                const bool upright = box.height > box.width;
                const Point along = upright ? Point{0, box.height / 2} : Point{box.width / 2, 0};
                markLine(end_, middle - along, middle + along);
            } else if (kind == "KillaBox") {
                markBox(end_, box);
            } else if (kind == "inkSink") {
                markBox(end_, {box.x, box.y + kDeepInk, box.width, box.height - kDeepInk});
            } else if (kind == "PortalTear" && placer->props.text("Status") == "trigger") {
                const Point across = Point{std::cos(placer->rotation.radians()), std::sin(placer->rotation.radians())};
                const Point down = {-across.y, across.x};
                const Point middle = {placer->x, placer->y};
                const double halfWide = 40 * std::abs(placer->scaleX);
                const double halfDeep = 10 * std::abs(placer->scaleY);
                for (double d = -halfDeep; d <= halfDeep; d += kCell / 2)
                    markLine(end_, middle + down * d - across * halfWide, middle + down * d + across * halfWide);
            }
        }
    }

    Rect area_;
    int width_ = 1;
    int height_ = 1;
    std::vector<bool> solid_;
    std::vector<bool> floor_;
    std::vector<bool> end_;
};

// A place where she stands, and the bound last set by a trigger box on her way there (0 for none, else its number
// plus one).
struct Standing {
    int i = 0;
    int j = 0;
    int setBy = 0;
};

// Every place where she can stand that a player could bring her to from a way in, by walking, jumping, climbing
// between walls and falling. It reaches at least as far as she can.
class Reach {
public:
    Reach(const Terrain& terrain, double lowestFeet, const std::vector<BoundMove>& setters)
        : terrain_(terrain),
          lowestFeet_(lowestFeet),
          setters_(setters),
          left_((setters.size() + 1) * terrain.width() * terrain.height(), -1) {}

    void enterAt(Point feet) {
        auto [i, j] = terrain_.cellAt(feet);
        j -= 1;  // the row above the ground she is put on
        for (int lift = 0; lift <= kBodyRows; ++lift) {
            if (!fits(i, j - lift)) continue;
            visit({i, j - lift, 0}, 0);
            return;
        }
    }

    void spread() {
        while (!queue_.empty()) {
            const Standing at = queue_.front();
            queue_.pop_front();
            const int flight = left_[slot(at)];
            visit({at.i - 1, at.j, at.setBy}, flight - kSidewaysCost);
            visit({at.i + 1, at.j, at.setBy}, flight - kSidewaysCost);
            visit({at.i, at.j + 1, at.setBy}, std::min(flight + kSidewaysCost, kFlight));
            visit({at.i, at.j - 1, at.setBy}, flight - kRiseCost);
        }
    }

    const std::vector<Standing>& standingPlaces() const { return standing_; }

private:
    std::size_t slot(const Standing& at) const {
        return static_cast<std::size_t>(at.setBy) * terrain_.width() * terrain_.height() + terrain_.index(at.i, at.j);
    }

    bool fits(int i, int j) const {
        for (int row = j - kBodyRows + 1; row <= j; ++row) {
            for (int column = i - kBodySide; column <= i + kBodySide; ++column) {
                if (!terrain_.inside(column, row) || terrain_.solid(column, row)) return false;
            }
        }
        return true;
    }

    // On ground or a floor under her middle: the ragged edge that sampling gives an upright wall is no ledge.
    bool standsAt(int i, int j) const {
        return terrain_.solid(i, j + 1) || (terrain_.floor(i, j + 1) && !terrain_.floor(i, j));
    }

    bool wallWithin(int from, int step, int row) const {
        for (int k = 0; k < kWallGapCells; ++k) {
            if (terrain_.solid(from + k * step, row)) return true;
        }
        return false;
    }

    // A wall beside her, and another across from it near enough to jump to.
    bool climbsAt(int i, int j) const {
        const int row = j - kBodyRows / 2;
        const int left = i - kBodySide - 1;
        const int right = i + kBodySide + 1;
        return (terrain_.solid(left, row) && wallWithin(right, 1, row)) ||
               (terrain_.solid(right, row) && wallWithin(left, -1, row));
    }

    // `flight` is what is left of the flight she is on; the ground and a climb renew it.
    void visit(Standing at, int flight) {
        if (flight < 0 || !terrain_.inside(at.i, at.j) || terrain_.feetAt(at.i, at.j).y > lowestFeet_) return;
        if (!fits(at.i, at.j) || terrain_.end(at.i, at.j - kBodyRows / 2)) return;
        const Rect body = bodyAt(terrain_.feetAt(at.i, at.j));
        for (int k = 0; k < countOf(setters_); ++k) {
            if (setters_[k].box.intersects(body)) at.setBy = k + 1;
        }
        const bool stands = standsAt(at.i, at.j);
        if (stands || climbsAt(at.i, at.j)) flight = kFlight;
        std::int16_t& kept = left_[slot(at)];
        if (flight <= kept) return;
        if (kept < 0 && stands) standing_.push_back(at);
        kept = static_cast<std::int16_t>(flight);
        queue_.push_back(at);
    }

    const Terrain& terrain_;
    double lowestFeet_;
    const std::vector<BoundMove>& setters_;
    std::vector<std::int16_t> left_;
    std::deque<Standing> queue_;
    std::vector<Standing> standing_;
};

// Where players come into the level: at doors, checkpoints and portals, and out of each exit on the side toward the
// middle of the bounds, as they do when they come the other way through it.
std::vector<Point> waysIn(const Clip& level, int rail, const Rect& bounds) {
    constexpr double kBesideExit = 30;
    std::vector<Point> places;
    for (const Clip* placer : placersOn(level, "interact", rail, "onRail")) {
        const std::string kind = placer->props.text("ItIs");
        const Point at = {placer->x, placer->y};
        if (kind == "Door" || kind == "Checkpoint" || kind == "PortalBox" ||
            (kind == "PortalTear" && placer->props.text("Status") != "trigger")) {
            places.push_back(at);
        } else if (kind == "WarpBox") {
            const Point middle = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
            const bool upright = std::abs(placer->scaleY) > std::abs(placer->scaleX);
            const double inward = (upright ? middle.x - at.x : middle.y - at.y) < 0 ? -1 : 1;
            places.push_back(upright ? Point{at.x + inward * (kBesideExit + kHalfWidth), at.y}
                                     : Point{at.x, at.y + inward * (kBesideExit + kHeight)});
        }
    }
    return places;
}

Rect sampledArea(const Clip& level, int rail, const Rect& bounds) {
    Rect area = bounds;
    for (const std::string_view kind : {"ground", "walls", "platforms"}) {
        if (const Clip* layer = level.child(layerName(kind, rail))) area = area.united(layer->bounds());
    }
    area = area.grown(kMargin).intersection(bounds.grown(kMargin + 2 * kUnmarkedBounds.width));
    // On whole cells, so that terrain drawn on round numbers is sampled as it lies.
    const double left = std::floor(area.x / kCell) * kCell;
    const double top = std::floor(area.y / kCell) * kCell;
    return {left, top, std::ceil((area.right() - left) / kCell) * kCell,
            std::ceil((area.bottom() - top) / kCell) * kCell};
}

// The bounds as the camera has them while she stands there.
std::array<double, 4> boundsAt(const Rect& body, const Rect& bounds, const BoundMove* set,
                               const std::vector<BoundMove>& shifts) {
    std::array<double, 4> edges = {bounds.x, bounds.right(), bounds.y, bounds.bottom()};
    if (set) edges[set->side] = set->to;
    for (const BoundMove& shift : shifts) {
        if (shift.box.intersects(body)) edges[shift.side] = shift.to;
    }
    return edges;
}

// How far the hero standing there reaches past each bound.
std::array<double, 4> overhangs(Point feet, const std::array<double, 4>& edges) {
    return {edges[kLeft] - (feet.x - kHalfWidth), feet.x + kHalfWidth - edges[kRight],
            edges[kTop] + kThumbRoom - (feet.y - kHeight), feet.y - edges[kBottom]};
}

struct Worst {
    double overhang = 0;
    Point feet;
    int rail = 0;
};

int lineOfMarker(const Package& package, std::string_view name) {
    const Slot* root = findByName(package.root().slots, "AllEverything");
    const Slot* placers = root ? findByName(root->symbol->slots, "interact") : nullptr;
    const Slot* marker = placers ? findByName(placers->symbol->slots, name) : nullptr;
    return marker ? marker->line : 1;
}

std::string outOfView(Side side, const Worst& place) {
    const std::string_view part = side == kLeft    ? "her left side"
                                  : side == kRight ? "her right side"
                                  : side == kTop   ? "her head"
                                                   : "her feet";
    const std::string beyond = side == kTop ? fmt::format(
                                                  "{} above {} and the {} below it that the touch buttons "
                                                  "keep out of view",
                                                  place.overhang - kThumbRoom, kMarkers[side], kThumbRoom)
                                            : fmt::format("{} beyond {}", place.overhang, kMarkers[side]);
    return fmt::format("the hero can stand at ({}, {}){} with {} {}, where the camera never shows her", place.feet.x,
                       place.feet.y, place.rail == 0 ? "" : fmt::format(" on rail {}", place.rail), part, beyond);
}

}  // namespace

void checkViewReach(const Package& package, const std::filesystem::path& file, const Clip& level,
                    const std::optional<Rect>& marked, int rails) {
    const Rect bounds = marked.value_or(kUnmarkedBounds);
    std::array<Worst, 4> worst;
    for (int rail = 0; rail < rails; ++rail) {
        const std::vector<Point> entries = waysIn(level, rail, bounds);
        if (entries.empty()) continue;
        std::vector<BoundMove> setters = boundMoves(level, rail, "superBoundsShift");
        if (countOf(setters) > kMostBoundSetters) setters.resize(kMostBoundSetters);
        const std::vector<BoundMove> shifts = boundMoves(level, rail, "boundsShift");
        const Terrain terrain(level, rail, sampledArea(level, rail, bounds));
        Reach reach(terrain, bounds.bottom() + kLostBelow, setters);
        for (const Point& entry : entries) reach.enterAt(entry);
        reach.spread();
        for (const Standing& place : reach.standingPlaces()) {
            const Point feet = terrain.feetAt(place.i, place.j);
            const BoundMove* set = place.setBy > 0 ? &setters[place.setBy - 1] : nullptr;
            const auto past = overhangs(feet, boundsAt(bodyAt(feet), bounds, set, shifts));
            for (std::size_t side = 0; side < past.size(); ++side) {
                if (past[side] > worst[side].overhang) worst[side] = {past[side], feet, rail};
            }
        }
    }
    for (const Side side : {kLeft, kRight, kTop, kBottom}) {
        if (worst[side].overhang <= kSampling) continue;
        logError("{}:{}: {}", file.string(), marked ? lineOfMarker(package, kMarkers[side]) : 1,
                 outOfView(side, worst[side]));
    }
}

}  // namespace inkstride::inkpack
