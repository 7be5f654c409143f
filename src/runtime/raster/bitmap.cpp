/*
 * Holds a picture as premultiplied 32-bit pixels, either plain in pixels_ or packed in packed_,
 * and paints, copies, blurs, shrinks and packs it. Drawing starts with touch(), which unpacks the
 * picture, widens used_, takes a new version and returns a view clipped to the picture. Pixels
 * outside used_ are clear, and clearing, blurring and searching rely on that to skip work.
 * Unpacking and touching change the bitmap's own state, so they are done before jobs share it; the
 * jobs then write to separate views or rows.
 */
#include "runtime/raster/bitmap.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/raster/packed_pixels.h"
#include "runtime/raster/painter.h"
#include "runtime/raster/pixels.h"
#include "runtime/raster/workers.h"

namespace inkstride {
namespace {

// Above this, giving the memory back is cheaper than wiping it, and keeps the program small.
constexpr int kMostPixelsToWipe = 1 << 20;
// Reading fewer pixels than this is quicker than sharing the work out.
constexpr std::int64_t kPixelsReadWorthThreads = 1 << 20;
// A picture drawn to be packed is drawn this many rows at a time: a whole number of the painter's strips.
constexpr int kRowsABand = 1024;

// Counts up before use, so versions begin at 1 and looksOf() can write 0 for a clip without a
// bitmap.
std::atomic<std::uint64_t> lastVersion = 0;  // bitmaps may be drawn on worker threads

#ifdef __linux__
// A large picture is mapped on its own, in huge pages where the system has them: a tile then costs a few dozen page
// faults in place of thousands, and each fault that replaces a page stops every thread that is drawing.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// 8 MiB. allocatePixels() and releasePixels() must make the same comparison with the same byte
// count, as mapped memory has to go to munmap() and the rest to free().
constexpr std::size_t kBytesWorthHugePages = 4 * kHugePage;

std::size_t mappedBytes(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void* mapHugePages(std::size_t bytes) {
    const std::size_t wanted = mappedBytes(bytes);
    void* start = mmap(nullptr, wanted + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    // Huge pages need an aligned start: the slack before it and after the end goes back at once.
    auto* first = static_cast<std::byte*>(start);
    // A start 0.5 MiB past a boundary gives 1.5 MiB before and leaves 0.5 MiB after. The outer
    // remainder turns a full page into 0 when the start is already aligned.
    const std::size_t before = (kHugePage - reinterpret_cast<std::uintptr_t>(first) % kHugePage) % kHugePage;
    if (before != 0) munmap(first, before);
    munmap(first + before + wanted, kHugePage - before);
    madvise(first + before, wanted, MADV_HUGEPAGE);
    return first + before;
}
#endif

// Fresh zeroed pages cost nothing until they are written.
std::uint32_t* allocatePixels(std::size_t bytes) {
#ifdef __linux__
    if (bytes >= kBytesWorthHugePages) return static_cast<std::uint32_t*>(mapHugePages(bytes));
#endif
    void* pixels = std::calloc(bytes, 1);
    if (!pixels) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(pixels);
}

void releasePixels(std::uint32_t* pixels, std::size_t bytes) {
#ifdef __linux__
    if (bytes >= kBytesWorthHugePages) {
        munmap(pixels, mappedBytes(bytes));
        return;
    }
#endif
    std::free(pixels);
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const PixelRect shared{left, top, std::min(x + width, other.x + other.width) - left,
                           std::min(y + height, other.y + other.height) - top};
    // Rectangles that do not meet would give negative sizes; they become the zero rectangle
    // instead.
    return shared.empty() ? PixelRect{} : shared;
}

PixelRect PixelRect::united(const PixelRect& other) const {
    // An empty rectangle adds nothing. Without this, one at 0,0 would stretch the result to the
    // origin.
    if (empty() || other.empty()) return empty() ? other : *this;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    return {left, top, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - top};
}

void Bitmap::Release::operator()(std::uint32_t* pixels) const {
    releasePixels(pixels, bytes);
}

// Sides are clamped to at least 1, so there is a pixel to allocate. A fill of 0 leaves used_
// empty, as the fresh memory is clear already.
Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : width_(std::clamp(width, 1, kLargestSide)),
      height_(std::clamp(height, 1, kLargestSide)),
      pixels_(allocatePixels(pixelBytes()), Release{pixelBytes()}),
      version_(++lastVersion) {
    if (fill != 0) fillRect(rect(), fill);
}

Bitmap::~Bitmap() = default;

void Bitmap::pack() {
    // A picture that was never drawn on stays as it is: its untouched pages take no memory worth
    // packing.
    if (packed_ || used_.empty()) return;
    packed_ = std::make_unique<PackedPixels>(PixelView{pixels_.get(), width_, height_, width_});
    pixels_.reset();
}

void Bitmap::drawPacked(const Clip& clip, const Matrix& matrix, const ColorTransform& color,
                        const Softening& softening) {
    if (!drawingEnabled || packed_) return;
    const Rect whole{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    const Rect reach = Painter::reachWithin(clip, matrix, color, whole.grown(1));
    const PixelRect area = reach.empty() ? PixelRect{} : pixelsTouching(reach.grown(1)).intersection(rect());
    // What drawing and then blurring the whole picture would change, as draw(), blur() and applyColorMatrix() reach.
    const PixelRect changed =
        area.empty() ? area
                     : blurReach(area, softening.blurX, softening.blurY, softening.passes + 1).intersection(rect());
    const int stripRows = rowsAStrip({nullptr, area.width, area.height, area.width});
    // With a single strip, or changed rows that all fit into one band, the whole picture is
    // painted as usual and packed afterwards.
    if (stripRows >= area.height || changed.height <= kRowsABand) {
        draw(clip, matrix, color);
        if (softening.blurX > 0 || softening.blurY > 0)
            blur(rect(), softening.blurX, softening.blurY, softening.passes);
        if (softening.recolor) applyColorMatrix(rect(), *softening.recolor);
        pack();
        return;
    }
    // The strips are those that draw() would paint, each under the same matrix, so the pixels come out the same. Each
    // band is blurred with this many rows more above and below it than it keeps, so that its own rows come out of the
    // blur as they would from the whole picture; the strips that those rows share with the next band are kept for it.
    const int margin = softening.passes - blurReach({}, 0, softening.blurY, softening.passes).y;
    std::map<int, std::unique_ptr<Bitmap>> strips;  // by their first row
    auto packed = std::make_unique<PackedPixels>();
    // One row stands for any number of clear ones, as a view with a stride of 0 reads it again and
    // again.
    const std::vector<std::uint32_t> clearRow(width_, 0);
    const auto appendClear = [&](int rows) {
        if (rows > 0) packed->append(PixelView{const_cast<std::uint32_t*>(clearRow.data()), width_, rows, 0});
    };
    appendClear(changed.y);
    // Of 2500 changed rows from 0 and a margin of 6, the second band keeps rows 1024 to 2047 but
    // paints 1018 to 2053.
    for (int kept = changed.y; kept < changed.y + changed.height; kept += kRowsABand) {
        const int keptEnd = std::min(kept + kRowsABand, changed.y + changed.height);
        const int first = std::max(kept - margin, changed.y);
        const int last = std::min(keptEnd + margin, changed.y + changed.height);
        const int nextFirst = keptEnd - margin;  // where the next band's rows begin
        Bitmap band(width_, last - first);
        // A strip wholly within this band and not wanted by the next is painted straight into the band; one that
        // reaches past either edge is painted on its own, kept, and copied in.
        struct Wanted {
            int top;
            bool apart;
        };
        std::vector<Wanted> wanted;
        // Rounds down to the grid of strips that begins at area.y, so that neighbouring bands
        // agree on the tops by which strips are kept. With area.y 10, 256 rows a strip and first
        // 1018, this starts at 778.
        for (int top = area.y + std::max(first - area.y, 0) / stripRows * stripRows;
             top < std::min(last, area.y + area.height); top += stripRows) {
            const int bottom = std::min(top + stripRows, area.y + area.height);
            if (!strips.contains(top)) wanted.push_back({top, top < first || bottom > std::min(last, nextFirst)});
        }
        // Sized beforehand so that a job fills its own slot; the map, which is not made for
        // several threads, changes after the jobs are done.
        std::vector<std::unique_ptr<Bitmap>> drawn(wanted.size());
        const PixelView inBand = band.touch({area.x, 0, area.width, band.height_});
        runJobs(static_cast<int>(wanted.size()), true, [&](int index) {
            const auto [top, apart] = wanted[index];
            const int rows = std::min(stripRows, area.y + area.height - top);
            if (apart) drawn[index] = std::make_unique<Bitmap>(width_, rows);
            const PixelView view = apart ? drawn[index]->touch({area.x, 0, area.width, rows})
                                         : inBand.part({0, top - first, area.width, rows});
            Painter(view).paint(clip, matrix.then(Matrix::translation(-area.x, -top)), color);
        });
        for (std::size_t index = 0; index < wanted.size(); ++index) {
            if (drawn[index]) strips[wanted[index].top] = std::move(drawn[index]);
        }
        for (const auto& [top, strip] : strips) {
            const int from = std::max(top, first);
            const int to = std::min(top + strip->height_, last);
            if (from < to) band.copyPixels(*strip, {0, from - top, width_, to - from}, 0, from - first);
        }
        const PixelView view = band.touch({changed.x, 0, changed.width, band.height_});
        blurPixels(view, softening.blurX, softening.blurY, softening.passes);
        if (softening.recolor) recolorPixels(view, *softening.recolor);
        // Only the kept rows are packed; the margin rows have served the blur.
        packed->append(
            PixelView{band.pixels_.get() + std::ptrdiff_t{kept - first} * width_, width_, keptEnd - kept, width_});
        // A strip that ends at or above the next band's first row is not needed again.
        std::erase_if(strips, [&](const auto& item) { return item.first + item.second->height_ <= nextFirst; });
    }
    appendClear(height_ - changed.y - changed.height);
    packed->shrinkToFit();
    packed_ = std::move(packed);
    pixels_.reset();
    // The packed pixels were put in place without touch(), so the used area and the version are
    // set by hand.
    used_ = changed;
    version_ = ++lastVersion;
}

std::size_t Bitmap::bytesHeld() const {
    return packed_ ? packed_->bytes() : pixelBytes();
}

std::uint32_t* Bitmap::row(int y) const {
    if (packed_) {
        pixels_.reset(allocatePixels(pixelBytes()));
        // packed_ has to be emptied before the loop, because row(i) comes back into this method
        // and would otherwise unpack again. Although const, this changes the bitmap, so a packed
        // one must be unpacked before threads share it.
        const std::unique_ptr<PackedPixels> packed = std::move(packed_);
        for (int i = 0; i < height_; ++i) packed->read(0, i, {row(i), static_cast<std::size_t>(width_)});
    }
    return pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_;
}

PixelView Bitmap::touch(const PixelRect& area) {
    // While drawing is switched off the view is empty, so callers that write through it change
    // nothing. The version is renewed even then.
    const PixelRect within = drawingEnabled ? area.intersection(rect()) : PixelRect{};
    used_ = used_.united(within);
    version_ = ++lastVersion;
    return PixelView{row(0), width_, height_, width_}.part(within);
}

std::uint32_t* Bitmap::editPixels() {
    touch(rect());
    return pixels_.get();
}

PixelView Bitmap::editPixels(const PixelRect& area) {
    return touch(area);
}

std::uint32_t Bitmap::pixelAt(int x, int y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_ ? unpremultiplied(row(y)[x]) : 0;
}

void Bitmap::clear() {
    // A large used area is replaced by newly allocated clear memory, without unpacking what is
    // about to go; a smaller one is wiped in place.
    if (used_.width * used_.height > kMostPixelsToWipe) {
        packed_.reset();
        pixels_.reset(allocatePixels(pixelBytes()));
        touch({});
    } else {
        fillRect(used_, 0);
    }
    // Comes last, since the fillRect() above adds the wiped area to used_ again.
    used_ = {};
}

void Bitmap::fillRect(const PixelRect& area, std::uint32_t color) {
    const PixelView view = touch(area);
    for (int y = 0; y < view.height; ++y) std::fill_n(view.row(y), view.width, premultiplied(color));
}

template <class Source>
void Bitmap::paint(const Source& source, const Rect& reach, const Matrix& matrix, const ColorTransform& color) {
    const PixelRect area = pixelsTouching(reach.grown(1)).intersection(rect());
    const PixelView view = touch(area);
    if (view.width == 0) return;
    forEachStrip(view, [&](const PixelView& strip, int top) {
        // A strip's view begins at its own corner, so the matrix is moved back by the area's
        // corner and by the strip's top within the area.
        Painter(strip).paint(source, matrix.then(Matrix::translation(-area.x, -area.y - top)), color);
    });
}

void Bitmap::draw(const Clip& clip, const Matrix& matrix, const ColorTransform& color) {
    if (!drawingEnabled) return;
    const Rect whole{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    const Rect reach = Painter::reachWithin(clip, matrix, color, whole.grown(1));
    if (!reach.empty()) paint(clip, reach, matrix, color);
}

void Bitmap::drawEach(std::span<const Placement> placements) {
    if (!drawingEnabled) return;
    std::vector<PixelView> views;
    std::vector<Matrix> matrices;
    // Areas are touched one after another here, because touch() changes used_ and version_ and may
    // unpack. The jobs below then paint through the finished views at the same time, so the
    // placements' areas must not overlap.
    for (const Placement& placed : placements) {
        const PixelRect within = placed.within.intersection(rect());
        const Rect window{static_cast<double>(within.x), static_cast<double>(within.y),
                          static_cast<double>(within.width), static_cast<double>(within.height)};
        const Rect reach = Painter::reachWithin(*placed.clip, placed.matrix, placed.color, window.grown(1));
        const PixelRect area = reach.empty() ? PixelRect{} : pixelsTouching(reach.grown(1)).intersection(within);
        views.push_back(touch(area));
        matrices.push_back(placed.matrix.then(Matrix::translation(-area.x, -area.y)));
    }
    runJobs(static_cast<int>(placements.size()), true, [&](int index) {
        if (views[index].width == 0) return;
        Painter(views[index]).paint(*placements[index].clip, matrices[index], placements[index].color);
    });
}

void Bitmap::draw(const Drawing& drawing, const Matrix& matrix, const ColorTransform& color) {
    paint(drawing, drawing.boundsUnder(matrix), matrix, color);
}

void Bitmap::draw(const Bitmap& source, const Matrix& matrix, const ColorTransform& color) {
    source.row(0);  // before worker threads read it
    // Its pixels outside what was drawn on are clear, and stay clear under any colour; smoothing spreads a pixel's
    // colour as far as its neighbours.
    const PixelRect drawn = source.used_.grown(1);
    if (source.used_.empty()) return;
    const Rect shown{static_cast<double>(drawn.x), static_cast<double>(drawn.y), static_cast<double>(drawn.width),
                     static_cast<double>(drawn.height)};
    paint(source, matrix.apply(shown), matrix, color);
}

void Bitmap::drawApart(std::span<const Apart> pictures) {
    runJobs(static_cast<int>(pictures.size()), true, [&](int index) {
        const Apart& picture = pictures[index];
        picture.into->clear();
        // A window that covers the whole picture needs no clipping, so draw() can share it out in
        // strips; drawEach() paints a smaller one as a single job.
        if (picture.within.intersection(picture.into->rect()) == picture.into->rect()) {
            picture.into->draw(*picture.clip, picture.matrix, picture.color);
        } else {
            const Placement placed{picture.clip, picture.matrix, picture.color, picture.within};
            picture.into->drawEach({&placed, 1});
        }
    });
}

void Bitmap::copyPixels(const Bitmap& source, const PixelRect& from, int toX, int toY) {
    const int shiftX = toX - from.x;
    const int shiftY = toY - from.y;
    // Clipped in the source's coordinates: to the source, and to this bitmap's rectangle moved
    // back by the shift. Copying from x 0 to x -5 gives a window that begins at 5, so the first 5
    // columns are left out.
    const PixelRect read = from.intersection(source.rect()).intersection({-shiftX, -shiftY, width_, height_});
    const PixelView view = touch({read.x + shiftX, read.y + shiftY, read.width, read.height});
    for (int i = 0; i < view.height; ++i) {
        const int y = shiftY > 0 ? view.height - 1 - i : i;  // so that a copy within one bitmap reads before it writes
        source.readRow(read.x, read.y + y, {view.row(y), static_cast<std::size_t>(view.width)});
    }
}

// Adds a row's channels to four sums for each square: with side 4, pixel 5 belongs to square 1 and
// goes to sums 4 to 7. It reads packed pixels without unpacking them, so jobs may call it
// together. The range must lie within the picture.
void Bitmap::addToSums(int x, int y, int width, int side, std::span<std::uint32_t> sums) const {
    if (packed_) {
        packed_->addToSums(x, y, width, side, sums);
        return;
    }
    const std::uint32_t* pixels = pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_ + x;
    for (int n = 0; n < width; ++n) {
        for (int channel = 0; channel < 4; ++channel) sums[n / side * 4 + channel] += pixels[n] >> (channel * 8) & 0xff;
    }
}

void Bitmap::readRow(int x, int y, std::span<std::uint32_t> into) const {
    if (packed_) {
        packed_->read(x, y, into);
    } else {
        // memmove(), because a copy within one bitmap can overlap in the same row.
        std::memmove(into.data(), pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_ + x, into.size_bytes());
    }
}

void Bitmap::copyShrunk(const Bitmap& source, const PixelRect& region, int halvings, int x, int y) {
    const int side = 1 << halvings;
    const PixelRect within = region.intersection(source.rect());
    const PixelView view = touch(rect());
    const bool parallel = std::int64_t{view.width} * view.height * side * side >= kPixelsReadWorthThreads;
    runJobs(view.height, parallel, [&](int row) {
        std::uint32_t* out = view.row(row);
        const PixelRect read =
            PixelRect{region.x + x * side, region.y + (y + row) * side, view.width * side, side}.intersection(within);
        // Each channel is summed over the square that each pixel stands for, a row of the source at a time.
        std::vector<std::uint32_t> sums(static_cast<std::size_t>(view.width) * 4);
        for (int i = 0; i < read.height; ++i) source.addToSums(read.x, read.y + i, read.width, side, sums);
        for (int column = 0; column < view.width; ++column) {
            // Counts the pixels that are really there. With side 4 and 10 columns read, the third
            // square has 2 columns, and with 4 rows its sum is divided by 8 and not 16. A square
            // beyond the source has 0 and stays clear.
            const int first = column * side;
            const std::uint32_t count = std::max(std::min(first + side, read.width) - first, 0) * read.height;
            std::uint32_t pixel = 0;
            // Half the count is added so that the average rounds to the nearest value; a count of
            // 0 must not reach the division.
            for (int channel = 0; count > 0 && channel < 4; ++channel)
                pixel |= (sums[column * 4 + channel] + count / 2) / count << (channel * 8);
            out[column] = pixel;
        }
    });
}

Bitmap* Bitmap::cropped(const PixelRect& area) const {
    auto* part = make<Bitmap>(area.width, area.height);
    part->copyPixels(*this, area, 0, 0);
    return part;
}

Bitmap* Bitmap::packedCrop(const PixelRect& area) const {
    // Packing straight from this picture needs plain pixels and an area wholly inside it.
    // Otherwise, or where nothing was drawn, the area is copied first, which leaves the parts
    // outside clear.
    if (packed_ || area.intersection(rect()) != area || area.intersection(used_).empty()) {
        Bitmap* part = cropped(area);
        part->pack();
        return part;
    }
    auto* part = make<Bitmap>(area.width, area.height);  // its own pixels are never written, so they cost nothing
    part->packed_ = std::make_unique<PackedPixels>(PixelView{pixels_.get(), width_, height_, width_}.part(area));
    part->pixels_.reset();
    // The crop was filled without touch(), so all of it counts as used.
    part->used_ = part->rect();
    return part;
}

PixelRect Bitmap::coloredBounds() const {
    constexpr int kRowsAJob = 128;
    // Each job of up to 128 rows widens its own rectangle, and they are joined once the jobs are
    // done.
    std::vector<PixelRect> found((used_.height + kRowsAJob - 1) / kRowsAJob);
    const bool parallel = std::int64_t{used_.width} * used_.height >= kPixelsReadWorthThreads;
    runJobs(static_cast<int>(found.size()), parallel, [&](int job) {
        std::vector<std::uint32_t> unpacked(packed_ ? width_ : 0);  // a packed picture is read a row at a time
        for (int y = used_.y + job * kRowsAJob; y < std::min(used_.y + (job + 1) * kRowsAJob, used_.y + used_.height);
             ++y) {
            const std::uint32_t* pixels = pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_;
            if (packed_) {
                packed_->read(used_.x, y, {unpacked.data() + used_.x, static_cast<std::size_t>(used_.width)});
                pixels = unpacked.data();
            }
            int left = used_.x;
            int right = used_.x + used_.width;
            while (left < right && pixels[left] >> 24 == 0) ++left;
            while (left < right && pixels[right - 1] >> 24 == 0) --right;
            // A row without any alpha has a width of 0 here, which united() ignores.
            found[job] = found[job].united({left, y, right - left, 1});
        }
    });
    PixelRect bounds;
    for (const PixelRect& part : found) bounds = bounds.united(part);
    return bounds;
}

PixelRect Bitmap::blurReach(const PixelRect& area, double blurX, double blurY, int passes) {
    // A pass spreads colour by half the width to either side: a width of 5 reaches 2 pixels, so 3
    // passes reach 6. A width of 1 or less reaches none.
    const auto reach = [passes](double width) { return passes * std::max(0, toInt(std::ceil((width - 1) / 2))); };
    return {area.x - reach(blurX), area.y - reach(blurY), area.width + 2 * reach(blurX),
            area.height + 2 * reach(blurY)};
}

void Bitmap::blur(const PixelRect& area, double blurX, double blurY, int passes) {
    if (used_.empty()) return;
    // Beyond the blur's reach from the used area all is clear and stays so, and is left out; one
    // extra pass of margin is allowed.
    blurPixels(touch(area.intersection(blurReach(used_, blurX, blurY, passes + 1))), blurX, blurY, passes);
}

void Bitmap::applyColorMatrix(const PixelRect& area, const ColorMatrix& matrix) {
    recolorPixels(touch(area.intersection(used_)), matrix);
}

void Bitmap::keyOut(std::uint32_t color) {
    const PixelView view = touch(used_);
    // The pixels are stored premultiplied, so the colour is converted first. A pixel has to match
    // it exactly to be cleared.
    for (int y = 0; y < view.height; ++y) std::replace(view.row(y), view.row(y) + view.width, premultiplied(color), 0U);
}

// Lists what the look of a clip depends on, for comparing with another list. A new bitmap version
// changes the list, as do the matrices and colours of shown children, but the clip's own matrix
// and colour are not in it. An empty list means that a filter was found and no comparison is
// possible.
std::vector<std::uint64_t> Bitmap::looksOf(const Clip& clip) {
    std::vector<std::uint64_t> numbers;
    const auto add = [&numbers](std::initializer_list<double> values) {
        for (const double value : values) numbers.push_back(std::bit_cast<std::uint64_t>(value));
    };
    const auto addClip = [&](const auto& self, const Clip& part) -> bool {
        if (!part.filters.empty()) return false;
        numbers.push_back(part.drawing() ? part.drawing()->id() : 0);
        numbers.push_back(part.bitmap() ? part.bitmap()->version() : 0);
        if (const Clip* mask = part.mask()) {
            const Matrix m = part.maskMatrix();
            add({m.a, m.b, m.c, m.d, m.tx, m.ty});
            if (!self(self, *mask)) return false;
        }
        for (const Clip* child : part.children()) {
            if (!child->visible || child->isMask()) continue;
            const Matrix m = child->matrix();
            const ColorTransform c = child->combinedColor();
            add({m.a, m.b, m.c, m.d, m.tx, m.ty});
            add({c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset, c.greenOffset,
                 c.blueOffset, c.alphaOffset});
            if (!self(self, *child)) return false;
        }
        // Without this mark, a child's child and a second child could give the same list.
        numbers.push_back(~std::uint64_t{0});  // where the children end
        return true;
    };
    if (!addClip(addClip, clip)) numbers.clear();
    return numbers;
}

Rect Bitmap::shownBounds(const Clip& clip, const Matrix& matrix, const ColorTransform& color) {
    return Painter::shownReach(clip, matrix, color);
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
    // row(0) unpacks the picture if need be. The surface borrows these pixels and does not copy
    // them, so it is destroyed before the method returns, whether or not the file was written.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(row(0)),
                                                                   CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
    const bool saved = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

}  // namespace inkstride
