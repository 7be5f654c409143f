// What a level load spends on one tile of level art: drawing a layer that spreads far beyond it, and baking its blur.
#include <benchmark/benchmark.h>

#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/raster/bitmap.h"

namespace inkstride {
namespace {

constexpr int kTileSide = 4096;
constexpr double kLayerWidth = 40000;

// A row of hills across the whole layer, each a clip of its own, and a see-through wall over all of it.
Clip* wideLayer() {
    auto* layer = make<Clip>();
    for (int hill = 0; hill < 80; ++hill) {
        auto drawing = std::make_shared<Drawing>();
        const Path outline = Path::ellipse({hill * kLayerWidth / 80, 3000}, 400, 300);
        drawing->fill(outline, Color::fromRgb(0x336644));
        drawing->stroke(outline, {}, 8);
        layer->addChild(make<Clip>())->setDrawing(drawing);
    }
    auto wall = std::make_shared<Drawing>();
    wall->fill(Path::ellipse({kLayerWidth / 2, 0}, kLayerWidth, 8000), Color::fromRgb(0x221133));
    Clip* unseen = layer->addChild(make<Clip>());
    unseen->setDrawing(wall);
    unseen->alpha = 0;
    return layer;
}

// One tile of the layer, across the hills or above them, then made small as a finished tile is.
void drawTile(benchmark::State& state) {
    const Ref<Clip> layer = wideLayer();
    const double top = static_cast<double>(state.range(0));
    for ([[maybe_unused]] auto iteration : state) {
        Bitmap tile(kTileSide, kTileSide);
        tile.draw(*layer, Matrix::translation(-10000, -top));
        benchmark::DoNotOptimize(tile.coloredBounds());
        tile.pack();
    }
}

// Blobs down the tile's diagonal.
void drawBlobs(Bitmap& tile) {
    Drawing blobs;
    for (int blob = 0; blob < 40; ++blob)
        blobs.fill(Path::ellipse({blob * 100.0, blob * 100.0}, 300, 200), Color::fromRgb(0x446688 + blob));
    tile.draw(blobs);
}

void blurTile(benchmark::State& state) {
    Bitmap tile(kTileSide, kTileSide);
    drawBlobs(tile);
    for ([[maybe_unused]] auto iteration : state) tile.blur(tile.rect(), 3.4, 3.4, 3);
}

// The edge band of a ground that runs the length of a level, of which one tile sees a little.
void drawLongBand(benchmark::State& state) {
    Path edge;
    edge.moveTo({0, 2000});
    for (int step = 1; step <= 8000; ++step) edge.lineTo({step * kLayerWidth / 8000, 2000 + (step % 7) * 9.0});
    Drawing band;
    band.stroke(edge, Color::fromRgb(0x447733), 80);
    for ([[maybe_unused]] auto iteration : state) {
        Bitmap tile(kTileSide, kTileSide);
        tile.draw(band, Matrix::translation(-10000, 0));
        tile.pack();
    }
}

// A finished tile is searched for the pixels that show, to trim its texture.
void findColouredBounds(benchmark::State& state) {
    Bitmap tile(kTileSide, kTileSide);
    drawBlobs(tile);
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(tile.coloredBounds());
}

// A tile across the hills, as a level load leaves it.
void drawHillTile(Bitmap& tile) {
    const Ref<Clip> layer = wideLayer();
    tile.draw(*layer, Matrix::translation(-10000, -1000));
}

// A packed tile reaches the GPU a page at a time as it comes into view, each page read from the packed pixels: at full
// size, or shrunk for a far layer's tile shown at a quarter of its size; sharp, or with its depth blur baked in, which
// leaves few runs of one colour.
void readPackedPages(benchmark::State& state, int halvings, bool blurred = false) {
    Bitmap tile(kTileSide, kTileSide);
    drawHillTile(tile);
    if (blurred) tile.blur(tile.rect(), 3.4, 3.4, 3);
    tile.pack();
    state.counters["bytesKept"] = static_cast<double>(tile.bytesHeld());
    constexpr int kPage = 512;
    for ([[maybe_unused]] auto iteration : state) {
        for (int y = 0; y < kTileSide >> halvings; y += kPage) {
            for (int x = 0; x < kTileSide >> halvings; x += kPage) {
                Bitmap page(kPage, kPage);
                if (halvings == 0) {
                    page.copyPixels(tile, {x, y, kPage, kPage}, 0, 0);
                } else {
                    page.copyShrunk(tile, tile.rect(), halvings, x, y);
                }
                benchmark::DoNotOptimize(page.pixels());
            }
        }
    }
}

void shrinkPackedTile(benchmark::State& state) {
    readPackedPages(state, 2);
}

void readPackedTile(benchmark::State& state) {
    readPackedPages(state, 0);
}

void readBlurredPackedTile(benchmark::State& state) {
    readPackedPages(state, 0, true);
}

// A finished tile is packed, to be kept for a lost context.
void packTile(benchmark::State& state) {
    Bitmap drawn(kTileSide, kTileSide);
    drawHillTile(drawn);
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        Bitmap tile(kTileSide, kTileSide);
        tile.copyPixels(drawn, drawn.rect(), 0, 0);
        state.ResumeTiming();
        tile.pack();
        benchmark::DoNotOptimize(tile.bytesHeld());
    }
}

// A tile across the hills drawn whole and then packed, or a band of rows at a time and packed as it goes, as level art
// is: the same pixels, but only a band of them is ever held plain. Sharp, or with a depth blur baked in.
void drawAndPackTile(benchmark::State& state) {
    const Ref<Clip> layer = wideLayer();
    const bool banded = state.range(0) != 0;
    const Softening softening = state.range(1) != 0 ? Softening{.blurX = 3.4, .blurY = 3.4, .passes = 3} : Softening{};
    const Matrix matrix = Matrix::translation(-10000, -1000);
    for ([[maybe_unused]] auto iteration : state) {
        Bitmap tile(kTileSide, kTileSide);
        if (banded) {
            tile.drawPacked(*layer, matrix, {}, softening);
        } else {
            tile.draw(*layer, matrix);
            if (softening.blurX > 0) tile.blur(tile.rect(), softening.blurX, softening.blurY, softening.passes);
            tile.pack();
        }
        benchmark::DoNotOptimize(tile.coloredBounds());
    }
}

BENCHMARK(drawAndPackTile)
    ->ArgNames({"banded", "blurred"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(drawTile)->ArgName("top")->Arg(1000)->Arg(-6000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(drawLongBand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(blurTile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(findColouredBounds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(shrinkPackedTile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(packTile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readPackedTile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readBlurredPackedTile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace inkstride
