#include "runtime/raster/packed_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace inkstride {
namespace {

// What a stretch holds: each pixel as the change of each of its channels from the pixel to its left, in 2, 4 or 6
// bits a channel; each pixel whole; or one colour for all its pixels, whole or named by a byte.
enum Kind : std::uint16_t { kTwoBits, kFourBits, kSixBits, kWhole, kRepeat, kNamedRepeat };
constexpr int kMostColors = 256;
constexpr int kKindBits = 3;
constexpr int kLongestStretch = 1 << (16 - kKindBits);
constexpr int kShortestRun = 4;  // a shorter one saves less than its stretch costs
// Among pixels stored as changes, every so many is stored whole, so that a read starting among them adds up few.
constexpr int kMostChanges = 64;
// Packing counts each stretch as this many bytes more than it takes: smaller stretches would pack a little tighter,
// but each one costs a read more than its bytes do.
constexpr int kStretchWeight = 16;

Kind kindOf(std::uint16_t stretch) {
    return static_cast<Kind>(stretch & ((1 << kKindBits) - 1));
}
int countOf(std::uint16_t stretch) {
    return (stretch >> kKindBits) + 1;
}
int bytesAPixel(Kind kind) {
    return kind + 1;
}
int bytesOf(std::uint16_t stretch) {
    const Kind kind = kindOf(stretch);
    return kind >= kRepeat ? (kind == kRepeat ? 4 : 1) : bytesAPixel(kind) * countOf(stretch);
}
std::uint16_t stretchOf(Kind kind, int count) {
    return static_cast<std::uint16_t>(kind | (count - 1) << kKindBits);
}

// Each channel on its own, wrapping within its byte.
std::uint32_t addChannels(std::uint32_t a, std::uint32_t b) {
    return ((a & 0x7f7f7f7fU) + (b & 0x7f7f7f7fU)) ^ ((a ^ b) & 0x80808080U);
}
std::uint32_t subtractChannels(std::uint32_t a, std::uint32_t b) {
    return ((a | 0x80808080U) - (b & 0x7f7f7f7fU)) ^ ((a ^ ~b) & 0x80808080U);
}

// Fields of `bits` bits, `fields` of them from the low end of a byte, each spread to a channel with its sign.
constexpr std::array<std::uint32_t, 256> changesOfByte(int bits, int fields) {
    std::array<std::uint32_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int field = 0; field < fields; ++field) {
            const int value = byte >> (bits * field) & ((1 << bits) - 1);
            const int signedValue = value >= 1 << (bits - 1) ? value - (1 << bits) : value;
            table[byte] |= static_cast<std::uint32_t>(signedValue & 0xff) << (8 * field);
        }
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTwoBitChanges = changesOfByte(2, 4);
constexpr std::array<std::uint32_t, 256> kFourBitChanges = changesOfByte(4, 2);

template <Kind kind>
std::uint32_t changeAt(const std::uint8_t* held) {
    if constexpr (kind == kTwoBits) {
        return kTwoBitChanges[held[0]];
    } else if constexpr (kind == kFourBits) {
        return kFourBitChanges[held[0]] | kFourBitChanges[held[1]] << 16;
    } else {
        const std::uint32_t fields = held[0] | held[1] << 8 | held[2] << 16;
        const std::uint32_t spread =
            (fields & 0x3f) | (fields << 2 & 0x3f00) | (fields << 4 & 0x3f0000) | (fields << 6 & 0x3f000000);
        return subtractChannels(spread ^ 0x20202020U, 0x20202020U);  // each field's sign carried into its channel
    }
}

// The narrowest kind that holds the change of every channel.
Kind kindFor(std::uint32_t change) {
    int most = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int value = static_cast<std::int8_t>(change >> (8 * channel));
        most = std::max(most, value < 0 ? -value - 1 : value);
    }
    return most < 2 ? kTwoBits : most < 8 ? kFourBits : most < 32 ? kSixBits : kWhole;
}

void putPixel(std::uint32_t pixel, std::vector<std::uint8_t>& pixels) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &pixel, 4);
    pixels.insert(pixels.end(), bytes, bytes + 4);
}

void putChange(Kind kind, std::uint32_t change, std::uint32_t pixel, std::vector<std::uint8_t>& pixels) {
    const auto field = [&](int channel, int bits) { return (change >> (8 * channel) & ((1U << bits) - 1)); };
    switch (kind) {
        case kTwoBits:
            pixels.push_back(
                static_cast<std::uint8_t>(field(0, 2) | field(1, 2) << 2 | field(2, 2) << 4 | field(3, 2) << 6));
            break;
        case kFourBits:
            pixels.push_back(static_cast<std::uint8_t>(field(0, 4) | field(1, 4) << 4));
            pixels.push_back(static_cast<std::uint8_t>(field(2, 4) | field(3, 4) << 4));
            break;
        case kSixBits: {
            const std::uint32_t fields = field(0, 6) | field(1, 6) << 6 | field(2, 6) << 12 | field(3, 6) << 18;
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(fields), static_cast<std::uint8_t>(fields >> 8),
                                         static_cast<std::uint8_t>(fields >> 16)});
            break;
        }
        default: putPixel(pixel, pixels);
    }
}

struct Packing {
    std::vector<std::uint16_t> stretches;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> colors;
    std::unordered_map<std::uint32_t, std::uint8_t> names;  // of the colours
};

// A run's colour, named by a byte when it is among the strip's colours or there is room for it.
void putRun(std::uint32_t color, int count, Packing& into) {
    auto named = into.names.find(color);
    if (named == into.names.end() && into.colors.size() < kMostColors) {
        named = into.names.emplace(color, static_cast<std::uint8_t>(into.colors.size())).first;
        into.colors.push_back(color);
    }
    if (named == into.names.end()) {
        into.stretches.push_back(stretchOf(kRepeat, count));
        putPixel(color, into.pixels);
    } else {
        into.stretches.push_back(stretchOf(kNamedRepeat, count));
        into.pixels.push_back(named->second);
    }
}

// Pixels between runs, the first of them stored whole or as its change from `left`, cut into the stretches that take
// the fewest bytes, each stretch counted with its weight.
void packChanges(const std::uint32_t* row, int count, const std::uint32_t* left, Packing& into) {
    // Pixels side by side that need the same kind form a piece; a stretch only ever begins where a piece does.
    std::array<int, kMostChanges + 1> pieceStarts;
    std::array<Kind, kMostChanges> pieceKinds;
    int pieces = 0;
    for (int i = 0; i < count; ++i) {
        const bool first = i == 0;
        const Kind kind = first && !left ? kWhole : kindFor(subtractChannels(row[i], first ? *left : row[i - 1]));
        if (pieces == 0 || pieceKinds[pieces - 1] != kind) {
            pieceStarts[pieces] = i;
            pieceKinds[pieces++] = kind;
        }
    }
    pieceStarts[pieces] = count;
    std::array<int, kMostChanges + 1> best;  // fewest bytes for the first n pieces
    std::array<int, kMostChanges + 1> cut;   // the piece that the last stretch of those begins with
    std::array<Kind, kMostChanges + 1> kindOfLast;
    best[0] = 0;
    for (int end = 1; end <= pieces; ++end) {
        best[end] = 1 << 30;
        Kind widest = kTwoBits;
        for (int begin = end - 1; begin >= 0; --begin) {
            widest = std::max(widest, pieceKinds[begin]);
            const int pixels = pieceStarts[end] - pieceStarts[begin];
            const int cost = best[begin] + kStretchWeight + pixels * bytesAPixel(widest);
            if (cost < best[end]) {
                best[end] = cost;
                cut[end] = begin;
                kindOfLast[end] = widest;
            }
        }
    }
    std::array<int, kMostChanges + 1> ends;
    int stretches = 0;
    for (int end = pieces; end > 0; end = cut[end]) ends[stretches++] = end;
    int begin = 0;
    while (stretches > 0) {
        const int end = ends[--stretches];
        const Kind kind = kindOfLast[end];
        into.stretches.push_back(stretchOf(kind, pieceStarts[end] - pieceStarts[begin]));
        for (int i = pieceStarts[begin]; i < pieceStarts[end]; ++i) {
            const std::uint32_t before = i == 0 ? (left ? *left : 0) : row[i - 1];
            putChange(kind, subtractChannels(row[i], before), row[i], into.pixels);
        }
        begin = end;
    }
}

void packMixed(const std::uint32_t* row, int count, const std::uint32_t* left, Packing& into) {
    for (int done = 0; done < count; done += kMostChanges)
        packChanges(row + done, std::min(kMostChanges, count - done), done == 0 ? left : nullptr, into);
}

void packRow(std::span<const std::uint32_t> row, Packing& into) {
    const int width = static_cast<int>(row.size());
    static constexpr std::uint32_t kNothing = 0;  // to the left of the row
    const std::uint32_t* left = &kNothing;
    int mixed = 0;  // the first pixel that no stretch holds yet
    for (int run = 0; run < width;) {
        int end = run + 1;
        while (end < width && row[end] == row[run]) ++end;
        if (end - run >= kShortestRun) {
            packMixed(row.data() + mixed, run - mixed, left, into);
            for (int part = run; part < end; part += kLongestStretch)
                putRun(row[run], std::min(kLongestStretch, end - part), into);
            left = &row[run];
            mixed = end;
        }
        run = end;
    }
    packMixed(row.data() + mixed, width - mixed, left, into);
}

// The pixels of a stretch of changes from `start` on, going on from `pixel`: those before `from` are only added up.
template <Kind kind, class Shown>
std::uint32_t showChanges(const std::uint8_t* held, int start, int from, int to, std::uint32_t pixel, Shown& shown) {
    constexpr int kBytes = kind + 1;
    for (int at = start; at < from; ++at, held += kBytes) pixel = addChannels(pixel, changeAt<kind>(held));
    for (int at = from; at < to; ++at, held += kBytes) {
        pixel = addChannels(pixel, changeAt<kind>(held));
        shown.one(pixel, at);
    }
    return pixel;
}

template <class Shown>
std::uint32_t showChanges(Kind kind, const std::uint8_t* held, int start, int from, int to, std::uint32_t pixel,
                          Shown& shown) {
    switch (kind) {
        case kTwoBits: return showChanges<kTwoBits>(held, start, from, to, pixel, shown);
        case kFourBits: return showChanges<kFourBits>(held, start, from, to, pixel, shown);
        default: return showChanges<kSixBits>(held, start, from, to, pixel, shown);
    }
}

struct Unshown {
    void one(std::uint32_t, int) {}
};

}  // namespace

// The strips pack in parallel, each into bytes of its own, which are then laid end to end: the rows lie together in
// the order they are read, a page at a time, and a tile costs a few allocations rather than some for each row.
PackedPixels::PackedPixels(const PixelView& view) {
    append(view);
    shrinkToFit();
}

void PackedPixels::append(const PixelView& view) {
    const std::size_t first = rows_.size();
    rows_.resize(first + view.height);
    std::vector<Packing> strips(view.height);  // at the row each strip begins with
    forEachStrip(view, [&](const PixelView& strip, int top) {
        Packing& packing = strips[top];
        for (int y = 0; y < strip.height; ++y) {
            // within the strip, for now
            rows_[first + top + y] = {static_cast<std::uint32_t>(packing.stretches.size()),
                                      static_cast<std::uint32_t>(packing.pixels.size()), 0};
            packRow({strip.row(y), static_cast<std::size_t>(strip.width)}, packing);
        }
    });
    std::size_t stretches = 0;
    std::size_t pixels = 0;
    std::size_t colors = 0;
    for (const Packing& packing : strips) {
        stretches += packing.stretches.size();
        pixels += packing.pixels.size();
        colors += packing.colors.size();
    }
    if (first == 0) {  // later bands grow the storage as a vector grows, and shrinkToFit() trims it
        stretches_.reserve(stretches);
        pixels_.reserve(pixels);
        colors_.reserve(colors);
    }
    Row stripStart;
    for (int y = 0; y < view.height; ++y) {
        Packing& packing = strips[y];
        if (!packing.stretches.empty()) {  // no row packs to nothing, so a strip begins here
            stripStart = {static_cast<std::uint32_t>(stretches_.size()), static_cast<std::uint32_t>(pixels_.size()),
                          static_cast<std::uint32_t>(colors_.size())};
            stretches_.insert(stretches_.end(), packing.stretches.begin(), packing.stretches.end());
            pixels_.insert(pixels_.end(), packing.pixels.begin(), packing.pixels.end());
            colors_.insert(colors_.end(), packing.colors.begin(), packing.colors.end());
            packing = {};
        }
        rows_[first + y].stretches += stripStart.stretches;
        rows_[first + y].pixels += stripStart.pixels;
        rows_[first + y].colors = stripStart.colors;
    }
}

void PackedPixels::shrinkToFit() {
    stretches_.shrink_to_fit();
    pixels_.shrink_to_fit();
    colors_.shrink_to_fit();
    rows_.shrink_to_fit();
}

// Shows `width` pixels of row `y` from `x` on: runs of one colour through `shown.run`, pixels stored whole through
// `shown.whole` and the others one by one through `shown.one`, each counted from `x`. The stretches wholly to the left
// are passed over without reading what they hold, but for the changes that the first pixel shown goes on from.
template <class Shown>
void PackedPixels::walk(int x, int y, int width, Shown& shown) const {
    if (width <= 0) return;
    const std::uint16_t* stretch = stretches_.data() + rows_[y].stretches;
    const std::uint8_t* held = pixels_.data() + rows_[y].pixels;
    const std::uint32_t* colors = colors_.data() + rows_[y].colors;
    const auto lastPixelOf = [colors](std::uint16_t stretch, const std::uint8_t* held) {
        std::uint32_t pixel;
        if (kindOf(stretch) == kNamedRepeat) return colors[*held];
        std::memcpy(&pixel, held + bytesOf(stretch) - 4, 4);
        return pixel;
    };
    const std::uint16_t* lastWhole = nullptr;  // the last stretch passed over whose last pixel is stored whole
    const std::uint8_t* lastWholeHeld = nullptr;
    const std::uint16_t* owed = nullptr;  // the first stretch of changes passed over after it
    const std::uint8_t* owedHeld = nullptr;
    int start = -x;
    for (int end; (end = start + countOf(*stretch)) <= 0; start = end) {
        if (kindOf(*stretch) >= kWhole) {
            lastWhole = stretch;
            lastWholeHeld = held;
            owed = nullptr;
        } else if (!owed) {
            owed = stretch;
            owedHeld = held;
        }
        held += bytesOf(*stretch);
        ++stretch;
    }
    std::uint32_t pixel = lastWhole ? lastPixelOf(*lastWhole, lastWholeHeld) : 0;
    Unshown unshown;
    for (; owed && owed != stretch; ++owed) {
        pixel = showChanges(kindOf(*owed), owedHeld, 0, countOf(*owed), countOf(*owed), pixel, unshown);
        owedHeld += bytesOf(*owed);
    }
    for (; start < width; ++stretch) {
        const Kind kind = kindOf(*stretch);
        const int count = countOf(*stretch);
        const int from = std::max(start, 0);
        const int to = std::min(start + count, width);
        if (kind >= kRepeat) {
            pixel = lastPixelOf(*stretch, held);
            shown.run(pixel, from, to - from);
        } else if (kind == kWhole) {
            shown.whole(held + 4 * (from - start), from, to - from);
            std::memcpy(&pixel, held + 4 * (count - 1), 4);
        } else {
            pixel = showChanges(kind, held, start, from, to, pixel, shown);
        }
        held += bytesOf(*stretch);
        start += count;
    }
}

void PackedPixels::read(int x, int y, std::span<std::uint32_t> into) const {
    struct Into {
        std::uint32_t* out;
        void run(std::uint32_t pixel, int from, int count) { std::fill_n(out + from, count, pixel); }
        void whole(const std::uint8_t* held, int from, int count) { std::memcpy(out + from, held, 4 * count); }
        void one(std::uint32_t pixel, int at) { out[at] = pixel; }
    } shown{into.data()};
    walk(x, y, static_cast<int>(into.size()), shown);
}

void PackedPixels::addToSums(int x, int y, int width, int side, std::span<std::uint32_t> sums) const {
    struct Sums {
        std::span<std::uint32_t> sums;
        int side;
        void add(std::uint32_t pixel, int column, std::uint32_t times) {
            for (int channel = 0; channel < 4; ++channel)
                sums[column * 4 + channel] += (pixel >> (channel * 8) & 0xff) * times;
        }
        void run(std::uint32_t pixel, int from, int count) {
            const int end = from + count;
            for (int at = from; at < end; at = (at / side + 1) * side)
                add(pixel, at / side, std::min(end, (at / side + 1) * side) - at);
        }
        void whole(const std::uint8_t* held, int from, int count) {
            for (int at = from; at < from + count; ++at, held += 4) {
                std::uint32_t pixel;
                std::memcpy(&pixel, held, 4);
                add(pixel, at / side, 1);
            }
        }
        void one(std::uint32_t pixel, int at) { add(pixel, at / side, 1); }
    } shown{sums, side};
    walk(x, y, width, shown);
}

std::size_t PackedPixels::bytes() const {
    return stretches_.capacity() * sizeof(std::uint16_t) + pixels_.capacity() +
           colors_.capacity() * sizeof(std::uint32_t) + rows_.capacity() * sizeof(Row);
}

}  // namespace inkstride
