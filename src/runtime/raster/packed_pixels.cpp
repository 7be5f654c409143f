#include "runtime/raster/packed_pixels.h"

#include <algorithm>

namespace inkstride {
namespace {

constexpr std::uint32_t kRepeat = 1U << 31;
constexpr int kShortestRun = 4;  // a shorter one saves less than its counts cost

void packRow(std::span<const std::uint32_t> row, std::vector<std::uint32_t>& words) {
    auto mixed = row.begin();  // the start of the pixels that no stretch holds yet
    const auto storeMixed = [&](auto end) {
        if (end == mixed) return;
        words.push_back(static_cast<std::uint32_t>(end - mixed));
        words.insert(words.end(), mixed, end);
    };
    for (auto run = row.begin(); run != row.end();) {
        const auto end = std::find_if(run, row.end(), [color = *run](std::uint32_t pixel) { return pixel != color; });
        if (end - run >= kShortestRun) {
            storeMixed(run);
            words.insert(words.end(), {static_cast<std::uint32_t>(end - run) | kRepeat, *run});
            mixed = end;
        }
        run = end;
    }
    storeMixed(row.end());
}

}  // namespace

// The strips pack in parallel, each into words of its own, which are then laid end to end: the rows lie together in
// the order they are read, a page at a time, and a tile costs a few allocations rather than one a row.
PackedPixels::PackedPixels(const PixelView& view) : rowStarts_(view.height) {
    std::vector<std::vector<std::uint32_t>> strips(view.height);  // at the row each strip begins with
    forEachStrip(view, [&](const PixelView& strip, int top) {
        std::vector<std::uint32_t>& words = strips[top];
        for (int y = 0; y < strip.height; ++y) {
            rowStarts_[top + y] = static_cast<std::uint32_t>(words.size());  // within the strip, for now
            packRow({strip.row(y), static_cast<std::size_t>(strip.width)}, words);
        }
    });
    std::size_t total = 0;
    for (const auto& words : strips) total += words.size();
    words_.reserve(total);
    std::uint32_t stripStart = 0;
    for (int y = 0; y < view.height; ++y) {
        if (!strips[y].empty()) {  // no row packs to nothing, so a strip begins here
            stripStart = static_cast<std::uint32_t>(words_.size());
            words_.insert(words_.end(), strips[y].begin(), strips[y].end());
            std::vector<std::uint32_t>().swap(strips[y]);
        }
        rowStarts_[y] += stripStart;
    }
}

void PackedPixels::read(int x, int y, std::span<std::uint32_t> into) const {
    std::size_t toSkip = x;
    for (const std::uint32_t* stretch = rowStart(y); !into.empty();) {
        const bool repeats = (*stretch & kRepeat) != 0;
        const std::size_t count = *stretch++ & ~kRepeat;
        const std::size_t skipped = std::min(toSkip, count);
        const std::size_t taken = std::min(count - skipped, into.size());
        if (repeats) {
            std::fill_n(into.begin(), taken, *stretch);
        } else {
            std::copy_n(stretch + skipped, taken, into.begin());
        }
        toSkip -= skipped;
        into = into.subspan(taken);
        stretch += repeats ? 1 : count;
    }
}

void PackedPixels::addToSums(int x, int y, int width, int side, std::span<std::uint32_t> sums) const {
    const auto add = [&](std::uint32_t pixel, int column, std::uint32_t times) {
        for (int channel = 0; channel < 4; ++channel)
            sums[column * 4 + channel] += (pixel >> (channel * 8) & 0xff) * times;
    };
    int start = -x;  // where the stretch starts, counted from `x`
    for (const std::uint32_t* stretch = rowStart(y); start < width;) {
        const bool repeats = (*stretch & kRepeat) != 0;
        const int count = static_cast<int>(*stretch++ & ~kRepeat);
        const int from = std::max(start, 0);
        const int end = std::min(start + count, width);
        if (repeats) {
            for (int at = from; at < end; at = (at / side + 1) * side)
                add(*stretch, at / side, std::min(end, (at / side + 1) * side) - at);
        } else {
            for (int at = from; at < end; ++at) add(stretch[at - start], at / side, 1);
        }
        stretch += repeats ? 1 : count;
        start += count;
    }
}

std::size_t PackedPixels::bytes() const {
    return (words_.capacity() + rowStarts_.capacity()) * sizeof(std::uint32_t);
}

}  // namespace inkstride
