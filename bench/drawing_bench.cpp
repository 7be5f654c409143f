// What a frame costs to draw at 1280 x 800. The CPU column counts the driver's threads too.
#include <benchmark/benchmark.h>

#include "runtime/app/application.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/sprites/image.h"
#include "runtime/sprites/stage.h"

namespace inkstride {
namespace {

constexpr PixelSize kDisplay{1280, 800};
constexpr int kLayers = 5;
constexpr int kScrollRange = 200;

// Translucent all over: none of its pixels can be skipped or hide another.
Bitmap* veil(int /*layer*/) {
    return make<Bitmap>(kDisplay.width + kScrollRange, kDisplay.height, 0x80406080);
}

// Like a level: a sky, then hills that are lower the nearer they are.
Bitmap* landscape(int layer) {
    auto* bitmap = make<Bitmap>(kDisplay.width + kScrollRange, kDisplay.height, layer == 0 ? 0xFFCCEEFF : 0);
    Drawing hills;
    for (int hill = 0; hill < 5 && layer > 0; ++hill) {
        const Point centre{hill * 370.0 + layer * 90, 700 + layer * 80.0};
        hills.fill(Path::ellipse(centre, 330, 450), Color::fromRgb(0xCCEECC - layer * 0x221122));
    }
    bitmap->draw(hills);
    return bitmap;
}

// Each is an outlined blob of its own, about 50 pixels across.
void addShapes(Clip& holder, int count) {
    for (int shape = 0; shape < count; ++shape) {
        const Path outline = Path::ellipse({}, 12 + shape % 7, 10 + shape % 5);
        auto drawing = std::make_shared<Drawing>();
        drawing->fill(outline, Color::fromRgb(0xFFCC00 + shape));
        drawing->stroke(outline, {}, 2);
        Clip* clip = holder.addChild(make<Clip>());
        clip->setDrawing(drawing);
        clip->setScale(1.6);
    }
}

void moveShapes(Clip& holder, int frame) {
    int shape = 0;
    for (Clip* clip : holder.children()) {
        ++shape;
        clip->moveTo((shape * 97 + frame * 3) % kDisplay.width, (shape * 61 + frame) % kDisplay.height);
        clip->rotation = shape * 7 + frame * 2;
    }
}

void drawFrames(benchmark::State& state, Bitmap* (*layerArt)(int)) {
    app().open({.size = kDisplay, .output = Output::OffScreen});
    const Ref<gpu::Stage> scene = make<gpu::Stage>();
    scene->start();
    for (int layer = 0; layer < kLayers; ++layer)
        scene->addChild(make<gpu::Image>(gpu::Texture::adopt(layerArt(layer))));
    Clip* shapes = app().stage().addChild(make<Clip>());
    addShapes(*shapes, static_cast<int>(state.range(0)));

    int frame = 0;
    const auto step = [&] {
        ++frame;
        for (int layer = 0; layer < kLayers; ++layer) {
            scene->getChildAt(layer)->x = -std::fmod(frame * (layer + 1) * 0.37, kScrollRange);
        }
        moveShapes(*shapes, frame);
        scene->render();
        app().stepFrame();
    };
    for (int warmUp = 0; warmUp < 5; ++warmUp) step();
    for ([[maybe_unused]] auto iteration : state) step();

    shapes->removeFromParent();
    app().close();
}

void withAndWithoutShapes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("shapes")->Arg(0)->Arg(200)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(drawFrames, fiveFullLayers, veil)->Apply(withAndWithoutShapes);
BENCHMARK_CAPTURE(drawFrames, landscape, landscape)->Apply(withAndWithoutShapes);

}  // namespace
}  // namespace inkstride
