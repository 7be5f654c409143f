// Paints and blurs just big enough to be shared among the raster workers: what handing work out costs beside it.
#include <benchmark/benchmark.h>

#include "runtime/display/drawing.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Over a wash as big as the bitmap.
void drawBlobs(Drawing& drawing) {
    drawing.fill(Path::rectangle({0, 0, kWidth, kHeight}), Color::fromRgb(0xEEDDCC));
    for (int blob = 0; blob < 12; ++blob) {
        const Path outline = Path::ellipse({60.0 + blob * 47, 80.0 + blob % 4 * 100}, 70, 55);
        drawing.fill(outline, Color::fromRgb(0x3366CC + blob * 0x0a0805));
        drawing.stroke(outline, {}, 3);
    }
}

void paintBlobs(benchmark::State& state) {
    Drawing drawing;
    drawBlobs(drawing);
    Bitmap bitmap(kWidth, kHeight);
    for ([[maybe_unused]] auto iteration : state) {
        bitmap.clear();
        bitmap.draw(drawing);
        benchmark::DoNotOptimize(bitmap.pixelAt(kWidth / 2, kHeight / 2));
    }
}

void blurBlobs(benchmark::State& state) {
    Bitmap bitmap(kWidth, kHeight);
    Drawing drawing;
    drawBlobs(drawing);
    bitmap.draw(drawing);
    for ([[maybe_unused]] auto iteration : state) {
        bitmap.blur({0, 0, kWidth, kHeight}, 6, 6);
        benchmark::DoNotOptimize(bitmap.pixelAt(kWidth / 2, kHeight / 2));
    }
}

BENCHMARK(paintBlobs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(blurBlobs)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace inkstride
