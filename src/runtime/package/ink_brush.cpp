/*
 * Turns lines into filled outlines that swell, wander and taper, and finds which stretches of an
 * outline face a given way. inkStroke flattens a path and gives each line to a Brush, which
 * samples it, works out a spine of widths and headings, and walks both sides of that. The brushes
 * draw from one random stream in turn, so the order of the lines affects how each looks. A heading
 * is a difference divided by its length, so distinctPoints drops repeated points first.
 */
#include "runtime/package/ink_brush.h"

#include <algorithm>
#include <iterator>

#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "runtime/display/fill_index.h"

namespace inkstride {
namespace {

// All in stroke widths.
constexpr double kTaperLength = 5;
constexpr double kTipWidth = 0.25;
constexpr double kSampleStep = 1.5;
constexpr double kLongWave = 34;
constexpr double kShortWave = 15;
constexpr double kWanderWave = 24;
// Together the two swells change the width by at most 0.30 of itself, so they can't bring it to
// zero.
constexpr double kLongSwell = 0.19;
constexpr double kShortSwell = 0.11;
constexpr double kWander = 0.2;

constexpr double kMostSamples = 20000;
constexpr double kGentleTurn = 0.9;    // cosine; a sharper corner gets a round join
constexpr double kSteepestTop = 0.45;  // cosine; about 63 degrees
constexpr double kEdgeTolerance = 0.15;

Point unit(Point vector) {
    return vector * (1 / vector.length());
}

// y grows downwards: heading right, (1, 0), gives (0, -1), which is up.
Point leftOf(Point direction) {
    return {direction.y, -direction.x};
}

double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

// The line's points without repeats; a closed line ends on its first point again.
std::vector<Point> distinctPoints(const Polyline& line) {
    std::vector<Point> points;
    const auto keep = [&points](Point point) {
        if (points.empty() || (point - points.back()).length() > 1e-6) points.push_back(point);
    };
    std::ranges::for_each(line.points, keep);
    if (line.closed) keep(line.points.front());
    return points;
}

class Brush {
public:
    Brush(const Polyline& line, double width, RandomStream& hand)
        : closed_(line.closed), width_(width), length_(lengthOf(line)) {
        // Three draws for each line, so a change in their number would alter the later lines of a
        // path for the same seed.
        for (double& phase : phases_) phase = hand.between(0, 2 * kPi);
        sample(distinctPoints(line));
    }

    void addOutlineTo(Path& outline) {
        if (samples_.size() < 2) return;
        const std::vector<Spine> spine = spineOf();
        std::vector<Point> left = side(spine, 1);
        std::vector<Point> right = side(spine, -1);
        // Turned round so that an open outline goes out along the left and comes back along the
        // right. On a closed line it makes the two rings wind against each other, which leaves the
        // middle empty when filled.
        std::ranges::reverse(right);
        if (closed_) {
            outline.add({left, true});
            outline.add({right, true});
            return;
        }
        const auto tip = [this](const Sample& end, const Sample& next) {
            return end.point + unit(end.point - next.point) * halfWidth(end.distance);
        };
        left.push_back(tip(samples_.back(), samples_[samples_.size() - 2]));
        left.insert(left.end(), right.begin(), right.end());
        left.push_back(tip(samples_[0], samples_[1]));
        outline.add({left, true});
    }

private:
    struct Sample {
        Point point;
        double distance;
    };
    // What both sides of the stroke share at a sample: worked out once, they come out as if each side had its own.
    struct Spine {
        double halfWidth;
        double wander;
        Point in;   // the heading of the line into the sample
        Point out;  // and out of it
    };

    void sample(const std::vector<Point>& points) {
        const double step = std::max(std::min(kSampleStep * width_, length_ / 6), length_ / kMostSamples);
        double distance = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point run = points[i + 1] - points[i];
            const int pieces = std::max(1, toInt(std::ceil(run.length() / step)));
            for (int n = 0; n < pieces; ++n) {
                const double share = static_cast<double>(n) / pieces;
                samples_.push_back({points[i] + run * share, distance + run.length() * share});
            }
            distance += run.length();
        }
        if (!closed_) samples_.push_back({points.back(), distance});
    }

    // Around a closed line a wave runs a whole number of times, so that it meets itself.
    double wave(int which, double wavelength, double distance) const {
        double turns = length_ / (wavelength * width_);
        if (closed_) turns = std::max(1.0, std::round(turns));
        return std::sin(2 * kPi * turns * distance / length_ + phases_[which]);
    }

    double halfWidth(double distance) const {
        const double swell =
            1 + kLongSwell * wave(0, kLongWave, distance) + kShortSwell * wave(1, kShortWave, distance);
        // Runs from 0 at either end to 1 five widths in, or at the middle of a shorter line. The
        // taper is then 0.25 at the tip, 0.8125 half way and 1 at the last, where it levels off
        // without a kink.
        const double fromEnd = std::min(distance, length_ - distance) / std::min(kTaperLength * width_, length_ / 2);
        const double taper = closed_ || fromEnd >= 1 ? 1 : kTipWidth + (1 - kTipWidth) * fromEnd * (2 - fromEnd);
        return width_ / 2 * swell * taper;
    }

    std::vector<Spine> spineOf() const {
        const int count = countOf(samples_);
        std::vector<Point> headings;
        headings.reserve(count);
        // On an open line the last heading leads back to the start and may have no length. The
        // clamp below stops at count - 2, so it isn't used.
        for (int i = 0; i < count; ++i) headings.push_back(unit(samples_[(i + 1) % count].point - samples_[i].point));
        const auto heading = [&](int from) {
            return headings[closed_ ? (from + count) % count : std::clamp(from, 0, count - 2)];
        };
        std::vector<Spine> spine;
        spine.reserve(count);
        for (int i = 0; i < count; ++i) {
            const double distance = samples_[i].distance;
            spine.push_back(
                {halfWidth(distance), kWander * width_ * wave(2, kWanderWave, distance), heading(i - 1), heading(i)});
        }
        return spine;
    }

    std::vector<Point> side(const std::vector<Spine>& spine, double way) const {
        std::vector<Point> points;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const Point centre = samples_[i].point;
            const auto [half, wander, in, out] = spine[i];
            const double reach = way * half + wander;
            if (dot(in, out) > kGentleTurn) {
                points.push_back(centre + leftOf(unit(in + out)) * reach);
                continue;
            }
            // Heading right and then up, the dot product is 1, so the left is the inner side and
            // the right, with way at -1, the outer. The outer side gets an extra point beyond the
            // corner, and the inner one passes through the corner itself.
            const bool outerSide = dot(leftOf(in), out) * way <= 0;
            points.push_back(centre + leftOf(in) * reach);
            points.push_back(outerSide ? centre + unit(in - out) * std::abs(reach) : centre);
            points.push_back(centre + leftOf(out) * reach);
        }
        return points;
    }

    bool closed_;
    double width_;
    double length_;
    double phases_[3] = {};
    std::vector<Sample> samples_;
};

bool faces(Point outward, Facing facing) {
    // A unit normal fits exactly one of the three. Facing::All must be settled by the caller, or
    // it would be taken for Side.
    if (facing == Facing::Top) return -outward.y >= kSteepestTop;
    if (facing == Facing::Bottom) return outward.y >= kSteepestTop;
    return std::abs(outward.y) < kSteepestTop;
}

// An edge with the fill on both sides lies buried in another part of the outline, and faces nowhere.
bool edgeFaces(Point from, Point to, const FillIndex& fill, Facing facing) {
    constexpr double kProbe = 0.5;
    const Point middle = (from + to) * 0.5;
    const Point left = leftOf(unit(to - from));
    const bool filledLeft = fill.contains(middle + left * kProbe);
    const bool filledRight = fill.contains(middle - left * kProbe);
    // The outside is the side without fill. If neither probe finds any, the edge is dropped as
    // well.
    return filledLeft != filledRight && (facing == Facing::All || faces(filledLeft ? left * -1 : left, facing));
}

}  // namespace

Path inkStroke(const Path& path, double width, std::uint64_t seed) {
    RandomStream hand(seed);
    Path outline;
    for (const Polyline& line : path.flattened(std::clamp(width * 0.02, 0.01, 0.1))) {
        // Brush divides by the length, so a line with next to none is passed over, and takes
        // nothing from the random stream.
        if (lengthOf(line) > 1e-3) Brush(line, width, hand).addOutlineTo(outline);
    }
    // Built up stroke by stroke, then kept as long as the art: without the room that growing left in it.
    outline.points.shrink_to_fit();
    outline.verbs.shrink_to_fit();
    return outline;
}

std::vector<Polyline> edgesFacing(const Path& outline, bool evenOdd, Facing facing) {
    FillIndex fill;
    fill.add(outline, evenOdd);
    fill.finish();
    std::vector<Polyline> stretches;
    for (Polyline line : outline.flattened(kEdgeTolerance)) {
        // Filling closes a line whether or not it says so, so its closing edge is tested too.
        line.closed = true;
        const std::vector<Point> points = distinctPoints(line);
        bool following = false;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const bool wanted = edgeFaces(points[i], points[i + 1], fill, facing);
            // following starts afresh for each line, so a stretch can't run on from one line into
            // the next.
            if (wanted && !following) stretches.push_back({.points = {points[i]}});
            if (wanted) stretches.back().points.push_back(points[i + 1]);
            following = wanted;
        }
    }
    return stretches;
}

double lengthOf(const Polyline& line) {
    double length = line.closed ? (line.points.front() - line.points.back()).length() : 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) length += (line.points[i] - line.points[i - 1]).length();
    return length;
}

Matrix placeAlong(const Polyline& line, double distance) {
    const std::vector<Point> points = distinctPoints(line);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point run = points[i + 1] - points[i];
        // With two runs of 10, a distance of 14 lies 4 into the second. A negative distance goes
        // back from the start along the first heading, and one past the end goes on along the
        // last.
        if (distance <= run.length() || i + 2 == points.size()) {
            const Point heading = unit(run);
            const Point place = points[i] + heading * distance;
            return {heading.x, heading.y, -heading.y, heading.x, place.x, place.y};
        }
        distance -= run.length();
    }
    // Reached when the line has one distinct point and so no heading.
    return Matrix::translation(points.front().x, points.front().y);
}

}  // namespace inkstride
