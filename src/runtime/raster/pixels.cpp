#include "runtime/raster/pixels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace inkstride {
namespace {

constexpr int kStripHeight = 128;
constexpr int kPixelsWorthThreads = 300'000;
constexpr int kBlurBlock = 256;
constexpr double kWidestBlur = 255;

bool worthThreads(const PixelView& view) {
    return view.width * view.height >= kPixelsWorthThreads;
}

// A box of any width: whole pixels out to `radius`, and a share of the next one on each side.
struct Kernel {
    explicit Kernel(double width) {
        const double reach = (std::min(width, kWidestBlur) - 1) / 2;
        radius = toInt(reach);
        rim = toUint((reach - radius) * 256);
        scale = (1U << 24) / ((2 * radius + 1) * 256 + 2 * rim);
    }

    int radius;
    std::uint32_t rim;
    std::uint32_t scale;
};

// Wide multiplies make this far quicker where the processor has them; the sums are the same either way.
// The thread sanitizer cannot start under a clone chooser, which runs before it does.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define INKSTRIDE_WIDE_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define INKSTRIDE_WIDE_CLONES
#endif
// An optimisation level of its own for one function is GCC's; clang knows no such attribute.
#if defined(__GNUC__) && !defined(__clang__)
#define INKSTRIDE_FULLY_OPTIMISED [[gnu::optimize("O3")]]
#else
#define INKSTRIDE_FULLY_OPTIMISED
#endif

// Blurs `count` lines of `lanes` bytes into one another. Beyond the ends, the first and last line go on.
INKSTRIDE_WIDE_CLONES INKSTRIDE_FULLY_OPTIMISED void blurLines(const std::uint8_t* __restrict from,
                                                               std::uint8_t* __restrict to, int count, int lanes,
                                                               const Kernel& kernel) {
    const auto line = [&](int index) { return from + std::ptrdiff_t{std::clamp(index, 0, count - 1)} * lanes; };
    std::vector<std::uint16_t> sums(lanes);
    std::uint16_t* __restrict sum = sums.data();
    for (int i = -kernel.radius; i <= kernel.radius; ++i) {
        for (int lane = 0; lane < lanes; ++lane) sum[lane] += line(i)[lane];
    }
    const auto [radius, rim, scale] = kernel;
    int alike = 0;  // how many lines in a row before line(i + radius + 1) are the same as it
    for (int i = 0; i < count; ++i, to += lanes) {
        const std::uint8_t* before = line(i - radius - 1);
        const std::uint8_t* leaving = line(i - radius);
        const std::uint8_t* after = line(i + radius + 1);
        alike = std::memcmp(after, line(i + radius), lanes) == 0 ? alike + 1 : 0;
        // Over a flat stretch the sums stay as they are and every line comes out as the one before.
        if (i > 0 && alike >= 2 * radius + 3) {
            std::memcpy(to, to - lanes, lanes);
            continue;
        }
        for (int lane = 0; lane < lanes; ++lane) {
            to[lane] = ((sum[lane] * 256U + (before[lane] + after[lane]) * rim) * scale + 0xc00000) >> 24;
            sum[lane] += after[lane] - leaving[lane];
        }
    }
}

// Blurs along one axis, a narrow block at a time so that the work stays in the processor's cache.
void blurAxis(const PixelView& view, bool vertical, double width, int passes) {
    if (!(width > 1)) return;
    const int length = vertical ? view.height : view.width;
    const int breadth = vertical ? view.width : view.height;
    const std::ptrdiff_t along = vertical ? view.stride : 1;
    const std::ptrdiff_t across = vertical ? 1 : view.stride;
    const int blockBreadth = vertical ? kBlurBlock / 4 : kBlurBlock / 16;
    runJobs((breadth + blockBreadth - 1) / blockBreadth, worthThreads(view), [&](int block) {
        const int lanes = std::min(blockBreadth, breadth - block * blockBreadth);
        std::uint32_t* corner = view.first + across * block * blockBreadth;
        // Each block's own, and not cleared first: every lane is written before it is read. Kept by the worker
        // threads, which live as long as the game, such buffers would hold the largest blur's size in each of them.
        const std::size_t size = static_cast<std::size_t>(length) * lanes;
        std::unique_ptr<std::uint32_t[]> lines = std::make_unique_for_overwrite<std::uint32_t[]>(size);
        std::uint32_t anyColor = 0;
        for (int i = 0; i < length; ++i) {
            for (int n = 0; n < lanes; ++n) anyColor |= lines[i * lanes + n] = corner[i * along + n * across];
        }
        if (anyColor == 0) return;
        std::unique_ptr<std::uint32_t[]> blurred = std::make_unique_for_overwrite<std::uint32_t[]>(size);
        for (int pass = 0; pass < passes; ++pass) {
            blurLines(reinterpret_cast<const std::uint8_t*>(lines.get()),
                      reinterpret_cast<std::uint8_t*>(blurred.get()), length, lanes * 4, Kernel(width));
            lines.swap(blurred);
        }
        for (int i = 0; i < length; ++i) {
            for (int n = 0; n < lanes; ++n) corner[i * along + n * across] = lines[i * lanes + n];
        }
    });
}

std::uint32_t recolored(std::uint32_t pixel, const ColorMatrix& matrix) {
    const std::uint32_t plain = unpremultiplied(pixel);
    constexpr int kShifts[] = {16, 8, 0, 24};
    std::uint32_t result = 0;
    for (int row = 0; row < 4; ++row) {
        double value = matrix[row * 5 + 4];
        for (int column = 0; column < 4; ++column)
            value += matrix[row * 5 + column] * (plain >> kShifts[column] & 0xff);
        result |= toUint(std::clamp(value, 0.0, 255.0) + 0.5) << kShifts[row];
    }
    return premultiplied(result);
}

}  // namespace

std::uint32_t premultiplied(std::uint32_t plain) {
    const std::uint32_t alpha = plain >> 24;
    const auto channel = [&](int shift) { return ((plain >> shift & 0xff) * alpha + 127) / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

std::uint32_t unpremultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255) return alpha == 0 ? 0 : pixel;
    const auto channel = [&](int shift) {
        return std::min(((pixel >> shift & 0xff) * 255 + alpha / 2) / alpha, 255U) << shift;
    };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

PixelRect pixelsTouching(const Rect& rect) {
    constexpr double kFar = 1e8;
    const Rect near = rect.intersection({-kFar, -kFar, 2 * kFar, 2 * kFar});
    const int x = toInt(std::floor(near.x));
    const int y = toInt(std::floor(near.y));
    return {x, y, toInt(std::ceil(near.right())) - x, toInt(std::ceil(near.bottom())) - y};
}

void forEachStrip(const PixelView& view, const std::function<void(const PixelView&, int)>& job) {
    const int rows = rowsAStrip(view);
    if (rows >= view.height) {
        job(view, 0);
        return;
    }
    runJobs((view.height + rows - 1) / rows, true, [&](int strip) {
        const int top = strip * rows;
        job(view.part({0, top, view.width, std::min(rows, view.height - top)}), top);
    });
}

int rowsAStrip(const PixelView& view) {
    return worthThreads(view) ? kStripHeight : std::max(view.height, 1);
}

void blurPixels(const PixelView& view, double blurX, double blurY, int passes) {
    blurAxis(view, false, blurX, passes);
    blurAxis(view, true, blurY, passes);
}

void recolorPixels(const PixelView& view, const ColorMatrix& matrix) {
    forEachStrip(view, [&](const PixelView& strip, int) {
        // Flat washes repeat one colour for long runs.
        std::uint32_t last = 0;
        std::uint32_t lastResult = 0;
        for (int y = 0; y < strip.height; ++y) {
            for (std::uint32_t* pixel = strip.row(y); pixel != strip.row(y) + strip.width; ++pixel) {
                if (*pixel == 0) continue;
                if (*pixel != last) lastResult = recolored(last = *pixel, matrix);
                *pixel = lastResult;
            }
        }
    });
}

ColorMatrix asColorMatrix(const ColorTransform& color) {
    ColorMatrix matrix{};
    const double multipliers[] = {color.redMultiplier, color.greenMultiplier, color.blueMultiplier,
                                  color.alphaMultiplier};
    const double offsets[] = {color.redOffset, color.greenOffset, color.blueOffset, color.alphaOffset};
    for (int row = 0; row < 4; ++row) {
        matrix[row * 5 + row] = multipliers[row];
        matrix[row * 5 + 4] = offsets[row];
    }
    return matrix;
}

ColorMatrix adjustedColors(double brightness, double contrast, double hue, double saturation) {
    // Hue and saturation turn and stretch a colour about the grey of the same luminance.
    constexpr double kLuminance[] = {0.213, 0.715, 0.072};
    constexpr double kQuarterTurn[3][3] = {{-0.213, -0.715, 0.928}, {0.143, 0.140, -0.283}, {-0.787, 0.715, 0.072}};
    const double vividness = 1 + saturation / 100;
    const double gain = 1 + contrast / 100;
    const double cos = std::cos(hue * kRadiansPerDegree) * vividness;
    const double sin = std::sin(hue * kRadiansPerDegree) * vividness;
    ColorMatrix matrix = asColorMatrix({});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double own = (row == column ? 1 : 0) - kLuminance[column];
            matrix[row * 5 + column] = gain * (kLuminance[column] + cos * own + sin * kQuarterTurn[row][column]);
        }
        matrix[row * 5 + 4] = brightness + 127.5 * (1 - gain);
    }
    return matrix;
}

}  // namespace inkstride
