// Paints and blurs just big enough to be shared among the raster workers, what handing work out costs beside it, and
// finding where the parts of nested art lie.
#include <benchmark/benchmark.h>

#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "runtime/package/ink_brush.h"
#include "runtime/raster/bitmap.h"
#include "runtime/raster/workers.h"
#include "runtime/sprites/texture.h"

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

// A hatched field as wide as the bitmap, its art placed `state.range(0)` units from the origin and drawn back into
// view: level art lies tens of thousands of units out, and the pen lines there must cost what they cost at home.
void paintFarHatch(benchmark::State& state) {
    const double x = static_cast<double>(state.range(0));
    Drawing drawing;
    const Path field = Path::rectangle({x, 0, kWidth, kHeight});
    drawing.fill(field, Color::fromRgb(0xEECC88));
    drawing.add(Mark{.path = std::make_shared<const Path>(field),
                     .paint = Hatch{.color = Color::fromRgb(0xAA7744), .gap = 16, .width = 1.8, .degrees = -4},
                     .solid = false});
    Bitmap bitmap(kWidth, kHeight);
    for ([[maybe_unused]] auto iteration : state) {
        bitmap.clear();
        bitmap.draw(drawing, Matrix::translation(-x, 0));
        benchmark::DoNotOptimize(bitmap.pixelAt(kWidth / 2, kHeight / 2));
    }
}

// Clips within clips, each with a blob of its own, as deep as a hero's limbs.
void addLimbs(Clip& parent, int depth) {
    auto blob = std::make_shared<Drawing>();
    blob->fill(Path::ellipse({0, 0}, 6, 4), Color::fromRgb(0x334455));
    parent.setDrawing(blob);
    for (int limb = 0; limb < 3 && depth > 0; ++limb) {
        Clip* child = parent.addChild(make<Clip>());
        child->moveTo(limb * 5.0, 4);
        child->rotation = limb * 20 - 20;
        addLimbs(*child, depth - 1);
    }
}

// Where the parts that show of a figure of 364 clips six deep lie, as her picture for a far rail asks each time.
void findShownBounds(benchmark::State& state) {
    const Ref<Clip> figure = make<Clip>();
    addLimbs(*figure, 5);
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(Bitmap::shownBounds(*figure, Matrix::scaling(1.5, 1.5), {}));
    }
}

// Three small jobs handed to the raster workers and waited for: what a batch costs beside its work.
void handOutThreeJobs(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        runJobs(3, true, [](int job) { benchmark::DoNotOptimize(job); });
    }
}

// A long wavy line drawn with the ink brush, as the outlines of the hero's poses are, and the bytes its outline keeps.
void strokeWithInk(benchmark::State& state) {
    Path wave;
    wave.moveTo({0, 0});
    for (int bend = 0; bend < 40; ++bend) {
        const double x = bend * 30.0;
        const double crest = bend % 2 ? 25.0 : -25.0;
        wave.curveTo({x + 10, crest}, {x + 20, crest}, {x + 30, 0});
    }
    std::size_t bytes = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const Path outline = inkStroke(wave, 3, 7);
        bytes = outline.points.capacity() * sizeof(Point) + outline.verbs.capacity() * sizeof(Path::Verb);
        benchmark::DoNotOptimize(outline);
    }
    state.counters["bytesKept"] = static_cast<double>(bytes);
}

// A page of dialogue pressed into a texture that keeps its pixels, as a text bubble's does: drawn on a canvas of its
// own and copied in (1), or drawn straight into the texture's pixels (0). The pixels held count both.
void pressAPageOfText(benchmark::State& state) {
    const bool throughACanvas = state.range(0) != 0;
    constexpr Point kBubble{640, 320};
    gpu::Texture texture = gpu::Texture::empty(kBubble.x, kBubble.y, 1.5);
    Bitmap* canvas = throughACanvas ? make<Bitmap>(texture.bitmap()->width(), texture.bitmap()->height()) : nullptr;
    Clip page;
    page.setTextField({.size = 28, .color = Color::fromRgb(0x333333), .box = {20, 20, kBubble.x - 40, kBubble.y - 40}});
    page.setText("It has been grumbling since the storm. I wouldn't stand near it, not for all the ink in the valley.");
    for ([[maybe_unused]] auto iteration : state) {
        Bitmap& into = canvas ? *canvas : *texture.bitmap();
        into.clear();
        into.draw(page, Matrix::scaling(1.5, 1.5));
        if (canvas) texture.replacePixels(*canvas);
    }
    const double pixels = texture.bitmap()->width() * texture.bitmap()->height();
    state.counters["heldMpx"] = (canvas ? 2 : 1) * pixels / 1e6;
}

BENCHMARK(paintBlobs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(findShownBounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(handOutThreeJobs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(blurBlobs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(strokeWithInk)->Unit(benchmark::kMicrosecond);
BENCHMARK(pressAPageOfText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintFarHatch)->Arg(0)->Arg(30000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace inkstride
