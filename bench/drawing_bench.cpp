// What a frame costs to draw at 1280 x 800. The CPU column counts the driver's threads too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "runtime/app/application.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/render/renderer.h"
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

// Opens the display with a GPU scene of the layers' art behind a clip of that many shapes, which it returns.
Clip* openLayersAndShapes(const Ref<gpu::Stage>& scene, Bitmap* (*layerArt)(int), int shapeCount) {
    app().open({.size = kDisplay, .output = Output::OffScreen});
    scene->start();
    for (int layer = 0; layer < kLayers; ++layer)
        scene->addChild(make<gpu::Image>(gpu::Texture::adopt(layerArt(layer))));
    Clip* shapes = app().stage().addChild(make<Clip>());
    addShapes(*shapes, shapeCount);
    return shapes;
}

void drawFrames(benchmark::State& state, Bitmap* (*layerArt)(int)) {
    const Ref<gpu::Stage> scene = make<gpu::Stage>();
    Clip* shapes = openLayersAndShapes(scene, layerArt, static_cast<int>(state.range(0)));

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

// As in play: a few shapes shown all the time and a stream of others, each in view for a while and then never again,
// about two new ones a frame, like the frames of animations that the hero runs past. Most frames rasterise a shape or
// two; the sheets that hold shapes long gone are let go, and a shape still shown is drawn again when its sheet goes.
void drawPassingShapes(benchmark::State& state) {
    constexpr int kAlwaysShown = 10;
    constexpr int kInView = 40;
    constexpr int kNewEachFrame = 2;
    app().open({.size = kDisplay, .output = Output::OffScreen});
    Clip* always = app().stage().addChild(make<Clip>());
    addShapes(*always, kAlwaysShown);
    Clip* passing = app().stage().addChild(make<Clip>());

    std::map<int, std::shared_ptr<Drawing>> drawings;  // by serial
    int frame = 0;
    const auto step = [&] {
        ++frame;
        const int first = frame * kNewEachFrame;
        drawings.erase(drawings.begin(), drawings.lower_bound(first));
        passing->removeChildren();
        for (int serial = first; serial < first + kInView; ++serial) {
            std::shared_ptr<Drawing>& drawing = drawings[serial];
            if (!drawing) {
                drawing = std::make_shared<Drawing>();
                drawing->fill(Path::ellipse({}, 8 + serial % 23, 6 + serial % 17), Color::fromRgb(0x3366CC + serial));
            }
            Clip* clip = passing->addChild(make<Clip>());
            clip->setDrawing(drawing);
            clip->moveTo((serial * 97) % kDisplay.width, (serial * 61) % kDisplay.height);
        }
        moveShapes(*always, frame);
        app().stepFrame();
    };
    for (int warmUp = 0; warmUp < 5; ++warmUp) step();
    for ([[maybe_unused]] auto iteration : state) step();

    always->removeFromParent();
    passing->removeFromParent();
    app().close();
}
BENCHMARK(drawPassingShapes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// As in play, on the renderer alone: the hero's few parts shown all the time, at a scale that wavers, and a stream
// of props and words, each in view for a second and then never again. Counts the most pixels the sheets of small
// shapes hold between frames.
void keepSheetsOfShapes(benchmark::State& state) {
    constexpr int kAlwaysShown = 12;
    constexpr int kInView = 60;
    app().open({.size = kDisplay, .output = Output::OffScreen});
    {
        const render::Driver driver = render::currentDriver();
        render::Renderer renderer(driver);
        render::RenderTexture screen(driver, kDisplay.width, kDisplay.height);
        const auto shape = [](int serial) {
            auto drawing = std::make_shared<Drawing>();
            drawing->fill(Path::ellipse({}, 10 + serial % 37 * 3, 8 + serial % 23 * 2),
                          Color::fromRgb(0x3366CC + serial));
            return drawing;
        };
        std::vector<render::ShapeArt> always;
        for (int part = 0; part < kAlwaysShown; ++part) always.push_back(shape(part));
        std::map<int, render::ShapeArt> passing;  // by serial
        std::size_t mostHeld = 0;
        int frame = 0;
        const auto step = [&] {
            ++frame;
            const int first = frame;
            passing.erase(passing.begin(), passing.lower_bound(first));
            render::DrawList list(render::toRect({0, 0, kDisplay.width, kDisplay.height}));
            for (int serial = first; serial < first + kInView; ++serial) {
                render::ShapeArt& drawing = passing[serial];
                if (!drawing) drawing = shape(serial);
                list.add(drawing, Matrix::translation((serial * 97) % kDisplay.width, (serial * 61) % kDisplay.height),
                         {});
            }
            const double scale = 1 + 0.3 * std::sin(frame * 0.05);
            for (int part = 0; part < kAlwaysShown; ++part) {
                list.add(always[part], Matrix::scaling(scale, scale).then(Matrix::translation(600 + part * 9, 400)),
                         {});
            }
            renderer.draw(list, screen.target());
            mostHeld = std::max(mostHeld, renderer.shapes().pixelsHeld());
        };
        for (int warmUp = 0; warmUp < 5; ++warmUp) step();
        for ([[maybe_unused]] auto iteration : state) step();
        state.counters["mostSheetPixelsHeld"] = static_cast<double>(mostHeld);
    }
    app().close();
}
BENCHMARK(keepSheetsOfShapes)->Iterations(1200)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Runs the camera out over art `reach` wider than the view and back, `runSpeed` pixels a frame, drawing each frame
// with `draw(frame, cameraX)`: five frames to warm up, then one a benchmark iteration. Counts the pages cut a frame and
// the most pixels the page cache holds at the end of a frame.
void runOverPagedArt(benchmark::State& state, const render::Renderer& renderer, double reach, double runSpeed,
                     const std::function<void(int frame, double cameraX)>& draw) {
    std::size_t mostHeld = 0;
    int frames = 0;
    const auto step = [&] {
        const double travelled = std::fmod(++frames * runSpeed, 2 * reach);
        draw(frames, travelled < reach ? travelled : 2 * reach - travelled);
        mostHeld = std::max(mostHeld, renderer.pages().pixelsHeld());
    };
    for (int warmUp = 0; warmUp < 5; ++warmUp) step();
    const int cutBefore = renderer.pages().pagesCut();
    const int framesBefore = frames;
    for ([[maybe_unused]] auto iteration : state) step();
    state.counters["cutsPerFrame"] =
        static_cast<double>(renderer.pages().pagesCut() - cutBefore) / std::max(frames - framesBefore, 1);
    state.counters["mostPixelsHeld"] = static_cast<double>(mostHeld);
}

// As in a level: the camera runs out over wide, packed art on three rails of hills and a near one of ledges in the
// air, and back again, so that art scrolls out of view for a few seconds and then returns. Counts the pages cut a
// frame and the most pixels the page cache holds. With a first argument, the freed memory is given back every that
// many frames, as the game does in play, so that the rows show what giving back costs where pages come and go. With a
// second, the camera is sent across the art every that many frames, as when she goes back to a checkpoint, and the
// pages of the view it left are still fresh when those of the new one are cut. The third is the number of rails.
void wanderOverLevelArt(benchmark::State& state) {
    const auto framesBetweenGivingBack = static_cast<int>(state.range(0));
    const auto framesBetweenJumps = static_cast<int>(state.range(1));
    const auto railCount = static_cast<int>(state.range(2));
    constexpr int kArtWidth = 6000;
    constexpr double kRunSpeed = 10;  // pixels a frame on the nearest rail
    app().open({.size = kDisplay, .output = Output::OffScreen});
    {
        const render::Driver driver = render::currentDriver();
        render::Renderer renderer(driver);
        render::RenderTexture screen(driver, kDisplay.width, kDisplay.height);
        std::vector<Ref<Bitmap>> rails;
        for (int rail = 0; rail < railCount; ++rail) {
            rails.emplace_back(make<Bitmap>(kArtWidth, kDisplay.height));
            Drawing art;
            for (int hill = 0; rail < railCount - 1 && hill * 370 < kArtWidth; ++hill) {
                const Point centre{hill * 370.0 + rail * 90, 700 + rail * 80.0};
                art.fill(Path::ellipse(centre, 200 + hill % 3 * 60, 450), Color::fromRgb(0xCCEECC - rail * 0x221122));
            }
            for (int ledge = 0; rail == railCount - 1 && ledge * 450 < kArtWidth; ++ledge) {
                art.fill(Path::rectangle({ledge * 450.0 + 60, 150 + ledge % 4 * 130.0, 160, 24}),
                         Color::fromRgb(0x886644));
            }
            rails.back()->draw(art);
            rails.back()->pack();
        }

        const double reach = kArtWidth - kDisplay.width;
        runOverPagedArt(state, renderer, reach, kRunSpeed, [&](int frame, double cameraX) {
            if (framesBetweenJumps > 0 && frame / framesBetweenJumps % 2 == 1) cameraX = reach - cameraX;
            render::DrawList list(render::toRect({0, 0, kDisplay.width, kDisplay.height}));
            for (int rail = 0; rail < railCount; ++rail) {
                const double depth = 1.0 / (railCount - rail);
                list.add(render::BitmapArt{rails[rail], rails[rail]->rect()}, Matrix::translation(-cameraX * depth, 0),
                         {});
            }
            renderer.draw(list, screen.target());
            if (framesBetweenGivingBack > 0 && frame % framesBetweenGivingBack == 0) app().giveBackFreeMemory();
        });
    }
    app().close();
}
BENCHMARK(wanderOverLevelArt)
    ->Args({0, 0, 4})
    ->Args({30, 0, 4})
    ->Args({30, 90, 8})
    ->Iterations(1200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// As in a level: sprites play animations from three of an atlas's sixteen rows of frames, some of them shown at a
// time. Counts the atlas pixels the GPU holds, and how many the whole atlas has. With an argument, every that many
// frames the sprites show three other rows, as the camera passes on to other creatures.
void playAnimationsFromAnAtlas(benchmark::State& state) {
    const auto framesBetweenChanges = static_cast<int>(state.range(0));
    constexpr int kAtlasSide = 2048;
    constexpr int kRows = 16;
    constexpr int kRowHeight = kAtlasSide / kRows;
    constexpr int kFramesInARow = kAtlasSide / kRowHeight;
    constexpr std::array kShownRows{2, 7, 11};
    constexpr int kSprites = 60;
    app().open({.size = kDisplay, .output = Output::OffScreen});
    {
        const render::Driver driver = render::currentDriver();
        render::Renderer renderer(driver);
        render::RenderTexture screen(driver, kDisplay.width, kDisplay.height);
        Ref<Bitmap> atlas = make<Bitmap>(kAtlasSide, kAtlasSide);
        Drawing frames;
        for (int row = 0; row < kRows; ++row) {
            for (int frame = 0; frame < kFramesInARow; ++frame) {
                const Point centre{(frame + 0.5) * kRowHeight, (row + 0.5) * kRowHeight};
                frames.fill(Path::ellipse(centre, 20.0 + frame * 3, 50), Color::fromRgb(0x204080 + row * 0x0C0A00));
            }
        }
        atlas->draw(frames);
        atlas->pack();

        int shown = 0;
        const auto step = [&] {
            ++shown;
            render::DrawList list(render::toRect({0, 0, kDisplay.width, kDisplay.height}));
            for (int sprite = 0; sprite < kSprites; ++sprite) {
                const int passedOn = framesBetweenChanges > 0 ? shown / framesBetweenChanges : 0;
                const int row = (kShownRows[sprite % kShownRows.size()] + 3 * passedOn) % kRows;
                const int frame = (shown + sprite) % kFramesInARow;
                const PixelRect rowPixels{0, row * kRowHeight, kAtlasSide, kRowHeight};
                const render::BitmapArt art{atlas,
                                            {frame * kRowHeight, row * kRowHeight, kRowHeight, kRowHeight},
                                            gpu::TextureFormat::Packed,
                                            true,
                                            true,
                                            rowPixels};
                list.add(art, Matrix::translation(sprite * 97 % kDisplay.width, sprite * 61 % kDisplay.height), {});
            }
            renderer.draw(list, screen.target());
        };
        for (int warmUp = 0; warmUp < 5; ++warmUp) step();
        for ([[maybe_unused]] auto iteration : state) step();
        state.counters["atlasPixelsHeld"] = static_cast<double>(renderer.pages().atlasPixelsHeld());
        state.counters["atlasPixels"] = static_cast<double>(kAtlasSide) * kAtlasSide;
    }
    app().close();
}
BENCHMARK(playAnimationsFromAnAtlas)
    ->Arg(0)
    ->Arg(300)
    ->Iterations(1200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A level's own atlas, packed and held by the GPU as a whole, shown for the first time, as when the level's first
// sprite comes into view: the time its upload takes.
void uploadAWholeAtlas(benchmark::State& state) {
    constexpr int kAtlasSide = 2048;
    constexpr int kFrameSide = 128;
    constexpr int kFramesInARow = kAtlasSide / kFrameSide;
    app().open({.size = kDisplay, .output = Output::OffScreen});
    {
        const render::Driver driver = render::currentDriver();
        render::Renderer renderer(driver);
        render::RenderTexture screen(driver, kDisplay.width, kDisplay.height);
        const Ref<Bitmap> drawn = make<Bitmap>(kAtlasSide, kAtlasSide);
        Drawing frames;
        for (int frame = 0; frame < kFramesInARow * kFramesInARow; ++frame) {
            const Point centre{(frame % kFramesInARow + 0.5) * kFrameSide, (frame / kFramesInARow + 0.5) * kFrameSide};
            frames.fill(Path::ellipse(centre, 20.0 + frame % kFramesInARow * 3, 50),
                        Color::fromRgb(0x204080 + frame * 0x0C0A));
        }
        drawn->draw(frames);
        drawn->pack();
        for ([[maybe_unused]] auto iteration : state) {
            state.PauseTiming();
            const Ref<Bitmap> atlas = drawn->cropped(drawn->rect());  // a new one each time, still packed
            render::DrawList list(render::toRect({0, 0, kDisplay.width, kDisplay.height}));
            list.add(render::BitmapArt{atlas, {0, 0, kFrameSide, kFrameSide}, gpu::TextureFormat::Packed, true, true},
                     {}, {});
            state.ResumeTiming();
            renderer.draw(list, screen.target());
            app().finishDrawing();
        }
    }
    app().close();
}
BENCHMARK(uploadAWholeAtlas)->Iterations(40)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A rail of art on a stage of its own, blurred as the rails away from the hero's are in a level with depth of field,
// by a strength of the benchmark's argument in tenths.
gpu::Sprite* addBlurredRail(gpu::Stage& scene, Bitmap* art, const benchmark::State& state) {
    auto* rail = make<gpu::Sprite>();
    scene.addChild(rail);
    rail->addChild(make<gpu::Image>(gpu::Texture::adopt(art)));
    const double strength = static_cast<double>(state.range(0)) / 10;
    rail->filter.emplace(strength, strength);
    rail->filter->resolution = 1 / (1.6 * 0.8);
    return rail;
}

void playFrames(benchmark::State& state, const std::function<void()>& step) {
    for (int warmUp = 0; warmUp < 5; ++warmUp) step();
    for ([[maybe_unused]] auto iteration : state) step();
    app().close();
}

// As on a level with depth of field: the camera runs out over a wide far rail, blurred once a square at a time as the
// squares come into view, and back again, so that squares left behind are let go and blurred anew on the way back.
void scrollOverABlurredRail(benchmark::State& state) {
    constexpr int kArtWidth = 6000;
    constexpr double kRunSpeed = 10;  // pixels a frame
    app().open({.size = kDisplay, .output = Output::OffScreen});
    const Ref<gpu::Stage> scene = make<gpu::Stage>();
    scene->start();
    auto* art = make<Bitmap>(kArtWidth, kDisplay.height);
    Drawing hills;
    for (int hill = 0; hill * 370 < kArtWidth; ++hill) {
        hills.fill(Path::ellipse({hill * 370.0, 700}, 200 + hill % 3 * 60, 450), Color::fromRgb(0xAACCAA));
    }
    art->draw(hills);
    art->pack();
    gpu::Sprite* rail = addBlurredRail(*scene, art, state);
    rail->filter->cache();

    const double reach = kArtWidth - kDisplay.width;
    int frame = 0;
    playFrames(state, [&] {
        const double travelled = std::fmod(++frame * kRunSpeed, 2 * reach);
        rail->x = -(travelled < reach ? travelled : 2 * reach - travelled);
        scene->render();
        app().stepFrame();
    });
}
// A narrow blur, as most rails near the hero's have, and a wide one.
BENCHMARK(scrollOverABlurredRail)
    ->ArgName("strengthTenths")
    ->Arg(8)
    ->Arg(20)
    ->Iterations(1200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// As on a level with depth of field: three far rails of wide, packed, hazy art, each blurred once a square at a time,
// and the camera running over them. With an argument, every that many frames every square is blurred anew at once, as
// in the first frame of a level or when she changes rail. Counts the pages cut a frame and the most pixels the page
// cache holds at the end of a frame, which the frames that blur many squares at once raise.
void blurSquaresOfFarRails(benchmark::State& state) {
    const auto framesBetweenRefocus = static_cast<int>(state.range(0));
    constexpr int kArtWidth = 6000;
    constexpr double kRunSpeed = 10;  // pixels a frame on the nearest of them
    constexpr int kRails = 3;
    app().open({.size = kDisplay, .output = Output::OffScreen});
    {
        const render::Driver driver = render::currentDriver();
        render::Renderer renderer(driver);
        render::RenderTexture screen(driver, kDisplay.width, kDisplay.height);
        const Ref<gpu::Stage> scene = make<gpu::Stage>();
        std::vector<gpu::Sprite*> rails;
        for (int index = 0; index < kRails; ++index) {
            auto* art = make<Bitmap>(kArtWidth, kDisplay.height, 0x40E0E8F0);  // a haze over all of it
            Drawing hills;
            for (int hill = 0; hill * 370 < kArtWidth; ++hill) {
                const Point centre{hill * 370.0 + index * 90, 700 + index * 80.0};
                hills.fill(Path::ellipse(centre, 200 + hill % 3 * 60, 450),
                           Color::fromRgb(0xCCEECC - index * 0x221122));
            }
            art->draw(hills);
            art->pack();
            auto* rail = make<gpu::Sprite>();
            scene->addChild(rail);
            rail->addChild(make<gpu::Image>(gpu::Texture::adopt(art)));
            rail->filter.emplace(1 + index * 0.5, 1 + index * 0.5);
            rail->filter->resolution = 1 / (1.6 * 0.8);
            rail->filter->cache();
            rails.push_back(rail);
        }

        runOverPagedArt(state, renderer, kArtWidth - kDisplay.width, kRunSpeed, [&](int frame, double cameraX) {
            for (int index = 0; index < kRails; ++index) {
                rails[index]->x = -cameraX * (index + 1) / kRails;
                if (framesBetweenRefocus > 0 && frame % framesBetweenRefocus == 0) rails[index]->filter->cache();
            }
            render::DrawList list(render::toRect({0, 0, kDisplay.width, kDisplay.height}));
            scene->record(list, {}, {});
            renderer.draw(list, screen.target());
        });
    }
    app().close();
}
BENCHMARK(blurSquaresOfFarRails)
    ->ArgName("framesBetweenRefocus")
    ->Arg(0)
    ->Arg(60)
    ->Iterations(600)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// As the objects of a rail with depth of field: drawn and blurred anew every frame, over most of the screen.
void blurALiveRail(benchmark::State& state) {
    app().open({.size = kDisplay, .output = Output::OffScreen});
    const Ref<gpu::Stage> scene = make<gpu::Stage>();
    scene->start();
    gpu::Sprite* rail = addBlurredRail(*scene, landscape(2), state);
    int frame = 0;
    playFrames(state, [&] {
        rail->x = -(++frame % kScrollRange);
        scene->render();
        app().stepFrame();
    });
}
BENCHMARK(blurALiveRail)
    ->ArgName("strengthTenths")
    ->Arg(8)
    ->Arg(20)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// As the loading screen while a level waits to be cached: the same picture, frame after frame, with the GPU scene
// rendered again now and then as it was.
void holdAStillPicture(benchmark::State& state) {
    const Ref<gpu::Stage> scene = make<gpu::Stage>();
    Clip* shapes = openLayersAndShapes(scene, landscape, 200);
    moveShapes(*shapes, 0);
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        if (++frame % 10 == 0) scene->render();
        app().stepFrame();
        app().finishDrawing();
    }
    shapes->removeFromParent();
    app().close();
}
BENCHMARK(holdAStillPicture)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// As the first frames of a level while its animations step at half the frame rate: a picture larger than the pages'
// budget, every other frame of which shows the last one's picture again.
void holdAPictureEveryOtherFrame(benchmark::State& state) {
    const Ref<gpu::Stage> scene = make<gpu::Stage>();
    Clip* shapes = openLayersAndShapes(scene, veil, 200);
    scene->addChild(make<gpu::Image>(gpu::Texture::adopt(veil(kLayers))));
    scene->render();
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        if (++frame % 2 == 0) moveShapes(*shapes, frame);
        app().stepFrame();
        app().finishDrawing();
    }
    shapes->removeFromParent();
    app().close();
}
BENCHMARK(holdAPictureEveryOtherFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void withAndWithoutShapes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("shapes")->Arg(0)->Arg(200)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(drawFrames, fiveFullLayers, veil)->Apply(withAndWithoutShapes);
BENCHMARK_CAPTURE(drawFrames, landscape, landscape)->Apply(withAndWithoutShapes);

}  // namespace
}  // namespace inkstride
