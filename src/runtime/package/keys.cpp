/*
 * Turns lists of keys written in attributes into one pose or one path for each frame. splitKeys
 * cuts a list into frames, eases and remaining text, KeyTimes gives the weights of up to four keys
 * at a frame, and keyedPoses and morphedPaths mix values by those weights. Poses are blended
 * channel by channel, each with its own KeyTimes, as a key may leave channels out, while a path is
 * blended whole. Errors are thrown as SyntaxError without a place, which Element::reading can
 * supply.
 */
#include "runtime/package/keys.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "runtime/core/lists.h"

namespace inkstride::svg {
namespace {

struct NamedEase {
    std::string_view name;
    Ease ease;
};
constexpr NamedEase kEases[] = {{"linear", Ease::Linear}, {"in", Ease::In},     {"out", Ease::Out},
                                {"inout", Ease::InOut},   {"back", Ease::Back}, {"hold", Ease::Hold},
                                {"smooth", Ease::Smooth}};

double eased(Ease ease, double t) {
    constexpr double kOvershoot = 1.7;
    switch (ease) {
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        case Ease::InOut: return t * t * (3 - 2 * t);
        // Passes its target and comes back to it: t = 0.5 gives 1.0875.
        case Ease::Back: return 1 + (t - 1) * (t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot);
        case Ease::Hold: return 0;
        default: return t;
    }
}

// The first eight match kChannelNames by position, since parseChannels uses a name's index as the
// channel. The tint channels must stay last, because channelValues tells them by their being at or
// beyond Red.
enum Channel { X, Y, Turn, ScaleX, ScaleY, Skew, Alpha, Wash, Red, Green, Blue, ChannelCount };
using Channels = std::array<std::optional<double>, ChannelCount>;
constexpr std::array<double, ChannelCount> kRestValues = {0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1};
constexpr std::string_view kChannelNames[] = {"x", "y", "r", "sx", "sy", "skew", "a", "wash"};

Channels parseChannels(std::string_view text) {
    Channels values;
    for (const std::string_view word : words(text)) {
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : word.substr(equals + 1);
        if (name == "tint") {
            const Color tint = parseColor(value);
            std::tie(values[Red], values[Green], values[Blue]) = std::tuple(tint.red, tint.green, tint.blue);
        } else if (name == "s") {
            values[ScaleX] = values[ScaleY] = parseNumber(value);
        } else if (contains(kChannelNames, name)) {
            values[indexOf(kChannelNames, name)] = parseNumber(value);
        } else {
            throw SyntaxError(fmt::format("\"{}\" is no channel or ease", word));
        }
    }
    return values;
}

// An element's own clock: data-cycle repeats its keys and data-delay makes them late.
struct Clock {
    // An element's own cycle comes first, then the length of a looping timeline, and otherwise 0,
    // which makes sharesAt hold the end keys.
    Clock(const Element& element, const Timeline& timeline)
        : period(element.has("data-cycle") ? parseCount(element.get("data-cycle"), 1, kMostFrames)
                 : timeline.loops          ? timeline.frames
                                           : 0),
          delay(element.has("data-delay") ? parseCount(element.get("data-delay"), -kMostFrames, kMostFrames) : 0) {}

    int period;
    int delay;
};

// Each channel moves between the keys that mention it. One that the first key leaves out starts there at rest.
std::vector<double> channelValues(Channel channel, const std::vector<KeyText>& keys, const std::vector<Channels>& given,
                                  const Clock& clock, int frames) {
    KeyTimes times(clock.period);
    std::vector<double> values;
    const bool isTint = channel >= Red;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // For "1 x=0; 10 y=5; 20 x=8", x goes straight from frame 1 to 20, and y starts at 0 on
        // frame 1. A tint gets no such start, so the colour doesn't come from white when the first
        // key leaves it out.
        if (!given[i][channel] && (i > 0 || isTint)) continue;
        // times and values must grow together, as a share's key is an index into both.
        times.add(keys[i].frame, keys[i].ease);
        values.push_back(given[i][channel].value_or(kRestValues[channel]));
    }
    // sharesAt needs at least one key, so a channel without any stays at rest throughout.
    std::vector<double> perFrame(frames, values.empty() ? kRestValues[channel] : 0);
    for (int frame = 1; frame <= frames && !values.empty(); ++frame) {
        const auto shares = times.sharesAt(frame - clock.delay);
        // Summed as offsets from one key, so that a value between equal keys is exactly theirs.
        const double base = values[shares[1].key];
        perFrame[frame - 1] = base;
        for (const auto [key, weight] : shares) perFrame[frame - 1] += (values[key] - base) * weight;
    }
    return perFrame;
}

// Lines become straight curves, so that a line in one key can bend in the next.
Path withCurvesOnly(const Path& path) {
    Path curved;
    const Point* next = path.points.data();
    for (const Path::Verb verb : path.verbs) {
        if (verb == Path::Verb::Move) curved.moveTo(*next++);
        if (verb == Path::Verb::Close) curved.close();
        if (verb == Path::Verb::Curve) curved.curveTo(next[0], next[1], next[2]), next += 3;
        if (verb == Path::Verb::Line) {
            const Point from = curved.points.back();
            // A line from (0, 0) to (9, 0) gets its control points at 3 and 6 along, which keeps
            // it straight and its speed even.
            const Point third = (*next - from) * (1.0 / 3);
            curved.curveTo(from + third, *next - third, *next);
            ++next;
        }
    }
    return curved;
}

}  // namespace

Timeline Timeline::forElement(const Element& element) const {
    Timeline own = *this;
    if (element.has("data-ease")) {
        const NamedEase* found = findByName(kEases, element.get("data-ease"));
        if (!found) throw SyntaxError(fmt::format("\"{}\" is not an ease", element.get("data-ease")));
        own.ease = found->ease;
    }
    return own;
}

void KeyTimes::add(int frame, Ease ease) {
    // Equal frames are refused too: the binary search in sharesAt needs ascending keys, and each
    // key its own frame.
    if (!keys_.empty() && frame <= keys_.back().frame) {
        throw SyntaxError(fmt::format("the key at frame {} is out of order", frame));
    }
    keys_.push_back({frame, ease});
}

std::array<KeyTimes::Share, 4> KeyTimes::sharesAt(int frame) const {
    const int count = countOf(keys_);
    const int first = keys_.front().frame;
    // The second remainder brings frames before the first key into range: with the first key at 1
    // and a period of 20, frame -4 becomes 16.
    if (period_ > 0) frame = first + ((frame - first) % period_ + period_) % period_;
    const int from = static_cast<int>(std::ranges::upper_bound(keys_, frame, {}, &Key::frame) - keys_.begin()) - 1;

    // Past either end the row of keys repeats; unless it has no period, or closes its loop with a key of its own.
    const bool wraps = period_ > 0 && keys_.back().frame < first + period_;
    const auto indexAt = [&](int n) { return wraps ? (n + count) % count : std::clamp(n, 0, count - 1); };
    const auto frameAt = [&](int n) {
        // With keys at 1 and 13 and a period of 24, n = 2 is the first key come round again at 25,
        // and n = -1 is the second key at -11.
        return keys_[indexAt(n)].frame + (wraps ? (n - indexAt(n)) / count * period_ : 0);
    };
    const int gap = frameAt(from + 1) - frameAt(from);
    // Without wrapping, the gap is 0 before the first key and after the last. Returning here also
    // keeps a from of -1 away from keys_[from] below.
    if (gap == 0 || frame == frameAt(from)) return {Share{}, Share{indexAt(from), 1}};

    const double t = static_cast<double>(frame - frameAt(from)) / gap;
    if (keys_[from].ease != Ease::Smooth) {
        const double along = eased(keys_[from].ease, t);
        return {Share{}, Share{from, 1 - along}, Share{indexAt(from + 1), along}};
    }
    // A cubic whose speed at each key is that of the line between the key's neighbours.
    const double leaving = t * (1 - t) * (1 - t) * gap / (frameAt(from + 1) - frameAt(from - 1));
    const double arriving = -t * t * (1 - t) * gap / (frameAt(from + 2) - frameAt(from));
    // The four weights add up to 1. Half way between evenly spaced keys they are -0.0625, 0.5625,
    // 0.5625 and -0.0625, so a value can pass beyond its keys. At an end that doesn't wrap, the
    // end key stands in for its missing neighbour, and the divisors above are still no smaller
    // than gap.
    const double along = eased(Ease::InOut, t);
    return {Share{indexAt(from - 1), -leaving}, Share{from, 1 - along - arriving},
            Share{indexAt(from + 1), along + leaving}, Share{indexAt(from + 2), arriving}};
}

std::vector<KeyText> splitKeys(std::string_view list, const Timeline& timeline) {
    std::vector<KeyText> keys;
    for (const std::string_view text : split(list, ";")) {
        const std::vector<std::string_view> parts = words(text);
        std::string_view frame = parts.front();
        KeyText key{.ease = timeline.ease, .rest = trimmed(text.substr(frame.size()))};
        if (frame.ends_with(':')) frame.remove_suffix(1);
        // One more than the longest cycle, so that a key one period after frame 1 can close it.
        key.frame = parseCount(frame, 1, kMostFrames + 1);
        // Both "12: back x=3" and "12: x=3 back" leave "x=3" as the rest. An ease between channels
        // stays in the text, and parseChannels refuses it.
        if (const NamedEase* leading = parts.size() > 1 ? findByName(kEases, parts[1]) : nullptr) {
            key.ease = leading->ease;
            key.rest.remove_prefix(leading->name.size());
        } else if (const NamedEase* trailing = findByName(kEases, parts.back())) {
            key.ease = trailing->ease;
            key.rest.remove_suffix(trailing->name.size());
        }
        key.rest = trimmed(key.rest);
        keys.push_back(key);
    }
    if (keys.empty()) throw SyntaxError("there are no keys");
    return keys;
}

std::vector<Pose> keyedPoses(const Element& element, const Pose& rest, const Timeline& timeline) {
    const std::vector<KeyText> keys = splitKeys(element.get("data-keys"), timeline.forElement(element));
    std::vector<Channels> given;
    given.reserve(keys.size());
    for (const KeyText& key : keys) given.push_back(parseChannels(key.rest));
    std::array<std::vector<double>, ChannelCount> values;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        values[channel] = channelValues(Channel(channel), keys, given, Clock(element, timeline), timeline.frames);
    }
    const std::vector<double> pivotNumbers =
        parseNumbers(element.has("data-pivot") ? element.get("data-pivot") : "0 0", 2, 2);
    const Point pivot{pivotNumbers[0], pivotNumbers[1]};

    std::vector<Pose> poses(timeline.frames, rest);
    for (int i = 0; i < timeline.frames; ++i) {
        Pose& pose = poses[i];
        pose.rotation += values[Turn][i];
        pose.skew += values[Skew][i];
        pose.scaleX *= values[ScaleX][i];
        pose.scaleY *= values[ScaleY][i];
        // Back and Smooth can carry alpha past the values of its keys, hence the clamp.
        pose.alpha *= std::clamp(values[Alpha][i], 0.0, 1.0);
        pose.color =
            rest.color.then(ColorTransform::wash({values[Red][i], values[Green][i], values[Blue][i]}, values[Wash][i]));
        // Worked out after turning, skewing and scaling but before x and y change, so that it
        // measures how far those moved the pivot. Doubling the width with a pivot of (10, 0) and
        // nothing else at rest takes it to 20, and a drift of -10 brings it back.
        const Point drift = rest.matrix().apply(pivot) - pose.matrix().apply(pivot);
        pose.x += values[X][i] + drift.x;
        pose.y += values[Y][i] + drift.y;
    }
    return poses;
}

std::vector<Path> morphedPaths(const Element& shape, const Path& rest, const Timeline& timeline) {
    const Clock clock(shape, timeline);
    KeyTimes times(clock.period);
    std::vector<Path> keyed;
    for (const KeyText& key : splitKeys(shape.get("data-morph"), timeline.forElement(shape))) {
        times.add(key.frame, key.ease);
        // A key without path text stands for the path at rest. Lines become curves here so that
        // the comparison of verbs below accepts a line against a curve.
        keyed.push_back(withCurvesOnly(key.rest.empty() ? rest : parsePath(key.rest)));
    }
    std::vector<Path> paths;
    for (int frame = 1; frame <= timeline.frames; ++frame) {
        const auto shares = times.sharesAt(frame - clock.delay);
        const Path& base = keyed[shares[1].key];
        Path& path = paths.emplace_back(base);
        for (const auto [key, weight] : shares) {
            // Skipped before the comparison, so that keys which don't blend may differ in their
            // segments, as across a hold.
            if (weight == 0) continue;
            // Equal verbs also mean equal numbers of points, which the loop below relies on.
            if (keyed[key].verbs != base.verbs) {
                throw SyntaxError(fmt::format("the paths that blend at frame {} differ in their segments", frame));
            }
            for (std::size_t i = 0; i < path.points.size(); ++i) {
                path.points[i] = path.points[i] + (keyed[key].points[i] - base.points[i]) * weight;
            }
        }
    }
    return paths;
}

}  // namespace inkstride::svg
