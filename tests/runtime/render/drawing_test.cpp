// These draw real frames, off screen, and look at their pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>

#include "runtime/app/application.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/render/renderer.h"
#include "runtime/sprites/mesh_batch.h"
#include "runtime/sprites/stage.h"
#include "runtime/sprites/texture_atlas.h"

namespace inkstride {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr PixelSize kDisplay{700, 600};

int largestChannelGap(std::uint32_t first, std::uint32_t second) {
    int gap = 0;
    for (const int shift : {0, 8, 16, 24}) {
        gap =
            std::max(gap, std::abs(static_cast<int>(first >> shift & 0xFF) - static_cast<int>(second >> shift & 0xFF)));
    }
    return gap;
}

MATCHER_P(IsAbout, color, "") {
    *result_listener << std::hex << arg;
    return largestChannelGap(arg, color) <= 3;
}

int pixelsThatDiffer(const Bitmap& first, const Bitmap& second, int tolerance) {
    int count = 0;
    for (int pixel = 0; pixel < first.width() * first.height(); ++pixel) {
        if (largestChannelGap(first.pixels()[pixel], second.pixels()[pixel]) > tolerance) ++count;
    }
    return count;
}

std::shared_ptr<Drawing> filled(Path path, std::uint32_t color) {
    auto drawing = std::make_shared<Drawing>();
    drawing->fill(std::move(path), Color::fromRgb(color));
    return drawing;
}

class Frames : public testing::Test {
protected:
    Frames() {
        app().open({.size = kDisplay, .output = Output::OffScreen});
        scene = make<gpu::Stage>();
        scene->start();
    }
    ~Frames() override { app().close(); }

    static gpu::Image* addImage(gpu::Sprite* parent, const Bitmap& bitmap, double x = 0, double y = 0) {
        auto* image = make<gpu::Image>(gpu::Texture::fromBitmap(bitmap));
        image->x = x;
        image->y = y;
        parent->addChild(image);
        return image;
    }

    static Clip* addBox(const Rect& box, std::uint32_t color, Clip* parent = &app().stage()) {
        Clip* clip = parent->addChild(make<Clip>());
        clip->setDrawing(filled(Path::rectangle(box), color));
        return clip;
    }

    Bitmap& nextFrame(bool render = true) {
        if (render) scene->render();
        app().stepFrame();
        shot = app().screenshot();
        return *shot;
    }

    Ref<gpu::Stage> scene;
    Ref<Bitmap> shot;
};

TEST_F(Frames, PlaceTintAndBatchImagesUnderTheDisplayList) {
    Bitmap halves(40, 20, kWhite);
    halves.fillRect({20, 0, 20, 20}, kBlue);
    gpu::Image* image = addImage(scene, halves, 100, 100);
    image->pivotX = 20;
    image->rotation = kPi / 2;
    image->setScale(2);
    image->tint = 0xFF0080;

    auto* batch = make<gpu::MeshBatch>();
    scene->addChild(batch);
    gpu::Image blueHalf(image->texture.region({20, 0, 20, 20}, {10, 10}));
    blueHalf.x = 300;
    batch->addMesh(blueHalf, 0.5);
    blueHalf.x = 400;
    addBox({60, 130, 40, 10}, kBlack);

    nextFrame();
    EXPECT_THAT(shot->pixelAt(80, 80), IsAbout(0xFFFF0080));
    EXPECT_THAT(shot->pixelAt(80, 120), IsAbout(0xFF000080));
    EXPECT_THAT(shot->pixelAt(80, 135), IsAbout(kBlack));
    EXPECT_THAT(shot->pixelAt(292, 5), IsAbout(0xFF8080FF));
    EXPECT_THAT(shot->pixelAt(400, 5), IsAbout(kWhite));
}

// A frame whose picture is the one already on the screen is neither drawn nor shown again.
TEST_F(Frames, ShowAFrameAgainOnlyWhenItsPictureChanges) {
    Clip* box = addBox({10, 10, 40, 40}, kRed);
    auto* picture = make<Bitmap>(20, 20, kBlue);
    app().stage().addChild(make<Clip>())->setBitmap(picture);
    nextFrame();
    int presented = 0;
    app().presented.add("test", [&] { ++presented; });
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the scene rendered again as it was", [&] { scene->render(); }},
        {"a clip moved", [&] { box->x += 5; }},
        {"a bitmap's pixels",
         [&] {
             picture->fillRect({0, 0, 5, 5}, kRed);
         }},
        {"an image in the scene", [&] { addImage(scene, Bitmap(8, 8, kBlack)), scene->render(); }},
        {"the display's size",
         [] {
             app().resize({640, 480});
         }},
    };
    for (const auto& [change, make] : changes) {
        presented = 0;
        make();
        for (int frame = 0; frame < 3; ++frame) app().stepFrame();
        EXPECT_EQ(presented, change.starts_with("nothing") || change.starts_with("the scene") ? 0 : 1) << change;
    }
    app().presented.remove("test");
}

TEST_F(Frames, KeepTheLastSceneUntilItIsRenderedAgain) {
    gpu::Image* image = addImage(scene, Bitmap(50, 50, kRed));
    nextFrame();
    image->dispose();
    EXPECT_EQ(nextFrame(false).pixelAt(10, 10), kRed);
    EXPECT_EQ(nextFrame().pixelAt(10, 10), kWhite);
}

TEST_F(Frames, FollowTheDisplaysSizeAndTheViewPort) {
    addImage(scene, Bitmap(900, 900, kRed));
    app().resize({800, 300});
    nextFrame();
    EXPECT_EQ(shot->rect(), (PixelRect{0, 0, 800, 300}));
    EXPECT_EQ(shot->pixelAt(699, 10), kRed);
    EXPECT_EQ(shot->pixelAt(700, 10), kWhite);
}

// Pages, skipped blocks and hidden blocks must all be invisible in the result.
TEST_F(Frames, ShowLargeOverlappingLayersAsAPlainRasteriserWould) {
    Bitmap expected(kDisplay.width, kDisplay.height, kWhite);
    for (const auto& [color, scale, opacity] : {std::tuple{kRed, 1.37, 1.0}, {kBlue, 0.83, 1.0}, {kBlack, 1.0, 0.5}}) {
        Bitmap art(1200, 1100);
        art.draw(*filled(Path::ellipse({500, 500}, 420, 300), color));
        gpu::Image* image = addImage(scene, art, -100.3 * scale, 90.5 - 200 * opacity);
        image->setScale(scale);
        image->alpha = opacity;
        expected.draw(art, image->transform(), {.alphaMultiplier = opacity});
    }
    EXPECT_EQ(pixelsThatDiffer(nextFrame(), expected, 48), 0);
}

// A driver has a separate fast path for many of these.
TEST_F(Frames, ShowImagesInEveryPoseAsAPlainRasteriserWould) {
    Bitmap art(200, 200);
    art.draw(*filled(Path::ellipse({100, 100}, 90, 60), kRed));
    art.draw(*filled(Path::ellipse({60, 60}, 50, 30), kBlue), {}, {.alphaMultiplier = 0.6});
    gpu::Image* image = addImage(scene, art, 350.25, 300);
    const gpu::Texture whole = image->texture;
    for (const double scaleX : {1.0, -1.0, 0.7, -2.6}) {
        for (const int degrees : {0, 90, 180, 33}) {
            image->scaleX = scaleX;
            image->scaleY = std::abs(scaleX);
            image->rotation = degrees * kRadiansPerDegree;
            image->tint = scaleX > 0 ? gpu::kNoTint : 0x80FF40;
            Bitmap expected(kDisplay.width, kDisplay.height, kWhite);
            expected.draw(art, image->transform(), image->colorWithAlpha(1));
            for (const gpu::Texture& texture : {whole, whole.region({0, 0, 199, 199})}) {
                image->texture = texture;
                EXPECT_EQ(pixelsThatDiffer(nextFrame(), expected, 48), 0) << scaleX << " at " << degrees;
            }
        }
    }
}

// The GPU holds an atlas by its rows of frames, each with the pixels around it that smoothing reads. Here the rows
// touch and every pixel differs, so a frame drawn from the wrong part of its row, or without its neighbours, shows.
TEST_F(Frames, ShowAtlasFramesFromTheirRowsAsFromTheWholeAtlas) {
    Bitmap pixels(60, 50);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const std::uint32_t chequer = (x + y) % 2 == 0 ? kRed : kBlue;
            pixels.fillRect({x, y, 1, 1}, chequer | static_cast<std::uint32_t>(x * 4 + y) << 8U);
        }
    }
    const std::vector<gpu::AtlasFrame> frames = {{"F_00000", 0, 0, 20, 12},
                                                 {"F_00001", 20, 0, 25, 16},
                                                 {"F_00002", 0, 16, 30, 14},
                                                 {"F_00003", 0, 30, 18, 20},
                                                 {"F_00004", 18, 30, 20, 20}};
    const gpu::TextureAtlas atlas(gpu::Texture::fromBitmap(pixels), frames);
    const gpu::TextureList fromRows = atlas.getTextures("F");
    std::vector<gpu::Image*> images;
    for (int i = 0; i < fromRows.size(); ++i) {
        images.push_back(make<gpu::Image>(fromRows[i]));
        images.back()->x = 70 + 130 * i;
        images.back()->y = 200 + 40 * (i % 2);
        images.back()->setScale(i % 2 ? 2.3 : 4.1);
        images.back()->rotation = 0.4 * i;
        scene->addChild(images.back());
    }
    nextFrame();
    const Ref<Bitmap> shownFromRows = shot;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const gpu::AtlasFrame& frame = frames[i];
        images[i]->texture = atlas.texture().region({frame.x, frame.y, frame.width, frame.height});
    }
    EXPECT_EQ(pixelsThatDiffer(nextFrame(), *shownFromRows, 4), 0);
}

TEST_F(Frames, ShowShapesOfAnySizeAsAPlainRasteriserWould) {
    for (const auto& [scale, turn, color] : {std::tuple{300.0, 0, kRed}, {9.0, 20, kBlue}, {-1.3, 50, kBlack}}) {
        Clip* clip = addBox({0, 0, 60, 30}, color);
        clip->moveTo(200, 150);
        clip->setScale(scale);
        clip->rotation = turn;
    }
    Bitmap expected(kDisplay.width, kDisplay.height, kWhite);
    expected.draw(app().stage());
    EXPECT_EQ(pixelsThatDiffer(nextFrame(), expected, 110), 0);
}

TEST_F(Frames, ApplyColourTransformsFromChildToParent) {
    Clip* holder = app().stage().addChild(make<Clip>());
    holder->colorTransform = {.redMultiplier = 0.5};
    addBox({0, 0, 50, 50}, 0x204060, holder)->colorTransform = {
        .greenMultiplier = 3, .redOffset = 96, .blueOffset = -200};
    Clip* faded = addBox({100, 0, 50, 50}, kBlack);
    faded->colorTransform.blueOffset = 255;
    faded->alpha = 0.5;
    nextFrame();
    EXPECT_THAT(shot->pixelAt(25, 25), IsAbout(0xFF40C000));
    EXPECT_THAT(shot->pixelAt(125, 25), IsAbout(0xFF8080FF));
}

TEST_F(Frames, MaskByAHiddenShapeAndByABitmapsAlpha) {
    Clip* holder = app().stage().addChild(make<Clip>());
    holder->moveTo(100, 100);
    Clip* body = addBox({0, 0, 200, 200}, kRed, holder);
    Clip* opening = addBox({0, 0, 100, 500}, kBlue, holder);
    opening->visible = false;
    holder->setMask(opening);

    Clip* stencil = holder->addChild(make<Clip>());
    stencil->setBitmap(make<Bitmap>(200, 200, kBlack));
    stencil->bitmap()->fillRect({0, 100, 200, 100}, 0x80000000);
    body->setMask(stencil);

    nextFrame();
    EXPECT_THAT(shot->pixelAt(150, 150), IsAbout(kRed));
    EXPECT_THAT(shot->pixelAt(150, 250), IsAbout(0xFFFF8080));
    EXPECT_THAT(shot->pixelAt(250, 150), IsAbout(kWhite));
    EXPECT_THAT(shot->pixelAt(150, 350), IsAbout(kWhite));

    stencil->bitmap()->clear();
    EXPECT_THAT(nextFrame().pixelAt(150, 150), IsAbout(kWhite));
}

// The picture of a masked clip is kept from one frame to the next, so it must follow every change to either part.
TEST_F(Frames, ShowAMaskedClipAsItOrItsMaskChanges) {
    Clip* bar = addBox({100, 100, 200, 50}, kRed);
    Clip* trough = addBox({100, 100, 100, 50}, kBlack);
    trough->visible = false;
    bar->setMask(trough);
    for (int frame = 0; frame < 2; ++frame) {
        nextFrame();
        EXPECT_THAT(shot->pixelAt(150, 125), IsAbout(kRed));
        EXPECT_THAT(shot->pixelAt(250, 125), IsAbout(kWhite));
    }

    trough->x = 100;
    nextFrame();
    EXPECT_THAT(shot->pixelAt(150, 125), IsAbout(kWhite));
    EXPECT_THAT(shot->pixelAt(250, 125), IsAbout(kRed));

    bar->colorTransform.redMultiplier = 0;
    bar->colorTransform.blueOffset = 255;
    EXPECT_THAT(nextFrame().pixelAt(250, 125), IsAbout(kBlue));
}

TEST_F(Frames, ShowReplacedStampedAndKeptBlurredPixelsAlsoAfterTheContextIsLost) {
    auto* board = make<gpu::Image>(gpu::Texture::empty(100, 100, 2));
    scene->addChild(board);
    auto* blurred = make<gpu::Sprite>();
    scene->addChild(blurred);
    addImage(blurred, Bitmap(60, 60, kBlack), 400, 100);
    blurred->filter.emplace(4, 4);
    blurred->filter->cache();
    board->texture.replacePixels(Bitmap(200, 200, kBlack));
    addBox({300, 300, 20, 20}, kBlue);
    nextFrame();
    board->texture.replacePixels(Bitmap(100, 200, kRed));
    board->texture.draw(gpu::Image(gpu::Texture::fromBitmap(Bitmap(10, 10, kBlue))), Matrix::translation(20, 60));

    const Ref<Bitmap> before = &nextFrame();
    EXPECT_EQ(before->pixelAt(10, 10), kRed);
    EXPECT_EQ(before->pixelAt(25, 65), kBlue);
    EXPECT_EQ(before->pixelAt(80, 10), kWhite);
    EXPECT_NEAR(before->pixelAt(400, 130) & 0xFF, 128, 60);  // the blurred edge
    scene->disposeContext();
    EXPECT_EQ(pixelsThatDiffer(nextFrame(false), *before, 0), 0);
}

TEST_F(Frames, BlurALayerLiveOrOnce) {
    auto* layer = make<gpu::Sprite>();
    scene->addChild(layer);
    gpu::Image* image = addImage(layer, Bitmap(100, 100, kBlack), 100, 100);
    layer->filter.emplace(2, 2);
    layer->filter->resolution = 0.5;
    for (const bool cached : {false, true}) {
        if (cached) layer->filter->cache();
        nextFrame();
        EXPECT_THAT(shot->pixelAt(150, 150), IsAbout(kBlack));
        EXPECT_NEAR(shot->pixelAt(96, 150) & 0xFF, 205, 15);
        EXPECT_NEAR(shot->pixelAt(150, 103) & 0xFF, 50, 15);
    }
    image->visible = false;
    layer->x = 300;
    EXPECT_THAT(nextFrame().pixelAt(450, 150), IsAbout(kBlack));
}

// A narrow blur reads whole texels rather than smoothing between them, and must weigh them as the taps of the bell
// curve that fall between them: just outside a black edge, 0.267 of the black is spread, just inside 0.733 stays.
TEST_F(Frames, BlurNarrowlyAsTheTapsOfTheBellCurveFall) {
    auto* layer = make<gpu::Sprite>();
    scene->addChild(layer);
    addImage(layer, Bitmap(100, 100, kBlack), 100, 100);
    layer->filter.emplace(0.8, 0.8);
    nextFrame();
    for (const auto& [x, y, shade] :
         {std::tuple{99, 150, 187}, {100, 150, 68}, {199, 150, 68}, {200, 150, 187}, {150, 99, 187}, {150, 100, 68}}) {
        EXPECT_NEAR(shot->pixelAt(x, y) & 0xFF, shade, 3) << x << ", " << y;
    }
    EXPECT_THAT(shot->pixelAt(150, 150), IsAbout(kBlack));
}

TEST(Profiles, ASmallGpuOffersOnlyTheConstrainedOnesAndAnswersBetweenFrames) {
    using enum gpu::Profile;
    for (const auto& [largest, automatic, offersExtended] :
         {std::tuple{2048, StandardConstrained, false}, {4096, Standard, true}}) {
        app().open({.size = PixelSize{100, 100}, .output = Output::OffScreen, .largestTexture = largest});
        EXPECT_EQ(make<gpu::Stage>()->profile(), automatic) << largest;
        std::optional<bool> offered;
        gpu::probeProfile(BaselineExtended, [&](bool yes) { offered = yes; });
        EXPECT_FALSE(offered);
        runPostedCalls();
        EXPECT_EQ(offered, offersExtended) << largest;
        app().close();
    }
}

// A renderer of the test's own, to look into its caches and to take the paths of a graphics card.
class OwnRenderer : public Frames {
protected:
    Bitmap& draw(const std::vector<std::pair<render::Art, Matrix>>& items) {
        render::DrawList list(render::toRect({0, 0, kDisplay.width, kDisplay.height}));
        for (const auto& [art, matrix] : items) list.add(art, matrix, {});
        renderer->draw(list, canvas->target());
        return *render::readPixels(canvas->target());
    }

    void TearDown() override {
        renderer.reset();
        canvas.reset();
    }

    std::optional<render::Renderer> renderer{render::Driver::Hardware};
    std::optional<render::RenderTexture> canvas{std::in_place, render::Driver::Hardware, kDisplay.width,
                                                kDisplay.height};
};

TEST_F(OwnRenderer, StoresSixteenBitTextures) {
    using enum gpu::TextureFormat;
    const std::pair<gpu::TextureFormat, std::uint32_t> cases[] = {
        {Full, 0xFFFF8418}, {Packed, 0xFFFF8811}, {PackedOpaque, 0xFFFF8218}};
    for (const auto& [format, expected] : cases) {
        auto* bitmap = make<Bitmap>(33, 33, 0xFFFF8418);
        const Bitmap& drawn = draw({{render::BitmapArt{bitmap, bitmap->rect(), format}, {}}});
        EXPECT_LE(largestChannelGap(drawn.pixelAt(32, 32), expected), format == PackedOpaque ? 8 : 0);
    }
}

// Level art shown far smaller than it was drawn: its pages are made smaller too, and two tiles still meet cleanly.
TEST_F(OwnRenderer, ShowsArtFarSmallerInSmallerPagesWithoutSeams) {
    const double scale = 0.13;
    std::vector<std::pair<render::Art, Matrix>> tiles;
    Bitmap expected(kDisplay.width, kDisplay.height, kWhite);
    for (const int tile : {0, 1}) {
        auto* bitmap = make<Bitmap>(3001, 2999, 0xFF3366CC);
        bitmap->fillRect({1000, 1000, 1000, 900}, kRed);
        const Matrix place = Matrix::translation(tile * 3001, 0).then(Matrix::scaling(scale, scale));
        tiles.push_back({render::BitmapArt{bitmap, bitmap->rect()}, place});
        expected.draw(*bitmap, place);
    }
    const Bitmap& drawn = draw(tiles);
    EXPECT_EQ(pixelsThatDiffer(drawn, expected, 48), 0);
    const int join = static_cast<int>(3001 * scale);
    for (const int y : {10, 200, 380}) {
        for (const int x : {join - 1, join, join + 1}) EXPECT_THAT(drawn.pixelAt(x, y), IsAbout(0xFF3366CCU)) << x;
    }
    EXPECT_LT(renderer->pages().pixelsHeld(), 2 * 3001 * 2999 / 8);
}

// Art that leaves the view gives its pages back after a while, art still shown keeps them, and art that returns is cut
// again and shows as before.
TEST_F(OwnRenderer, LetsGoOfThePagesOfArtLongOutOfView) {
    auto* left = make<Bitmap>(300, 500, 0xFF3366CC);
    auto* right = make<Bitmap>(300, 500, 0xFFCC6633);
    const std::pair<render::Art, Matrix> both[] = {
        {render::BitmapArt{left, left->rect()}, {}},
        {render::BitmapArt{right, right->rect()}, Matrix::translation(350, 0)}};
    draw({both[0], both[1]});
    const std::size_t heldByBoth = renderer->pages().pixelsHeld();
    for (std::uint64_t frame = 0; frame < render::PageCache::kIdleFrames; ++frame) draw({both[0]});
    const std::size_t heldByOne = renderer->pages().pixelsHeld();
    EXPECT_GT(heldByOne, 0U);
    EXPECT_LT(heldByOne, heldByBoth);

    const int cut = renderer->pages().pagesCut();
    const Bitmap& drawn = draw({both[0], both[1]});
    EXPECT_EQ(drawn.pixelAt(100, 100), 0xFF3366CCU);
    EXPECT_EQ(drawn.pixelAt(400, 100), 0xFFCC6633U);
    EXPECT_GT(renderer->pages().pagesCut(), cut);
    EXPECT_EQ(renderer->pages().pixelsHeld(), heldByBoth);
}

// Frames that are not drawn, the screen keeping its picture, pass for the pages as drawn ones do.
TEST_F(OwnRenderer, LetsGoOfThePagesOfArtLongOutOfViewAlsoOverFramesNotDrawn) {
    auto* gone = make<Bitmap>(300, 500, 0xFF3366CC);
    draw({{render::BitmapArt{gone, gone->rect()}, {}}});
    draw({});
    for (std::uint64_t frame = 0; frame < render::PageCache::kIdleFrames; ++frame) renderer->passFrame();
    EXPECT_EQ(renderer->pages().pixelsHeld(), 0U);
}

// Frames not drawn show the picture of the last one drawn, which keeps every page and sheet it needs, beyond the
// budget too, rather than cut and rasterise them again when the next frame is drawn.
TEST_F(OwnRenderer, KeepsWhatTheShownPictureNeedsOverFramesNotDrawn) {
    std::vector<std::pair<render::Art, Matrix>> items;
    for (int layer = 0; layer < 16; ++layer) {
        auto* veil = make<Bitmap>(kDisplay.width, kDisplay.height, 0x10000000U + layer);
        items.emplace_back(render::BitmapArt{veil, veil->rect()}, Matrix{});
    }
    for (int shape = 0; shape < 40; ++shape) {
        items.emplace_back(filled(Path::rectangle({shape * 3.0, 0, 170, 170}), kBlack + shape), Matrix{});
    }
    draw(items);
    ASSERT_GT(renderer->pages().pixelsHeld(), render::PageCache::kBudgetPixels);
    ASSERT_GT(renderer->shapes().sheetCount(), render::ShapeCache::kSheetsKept);
    const int cut = renderer->pages().pagesCut();
    const int rasterised = renderer->shapes().shapesRasterised();
    for (std::uint64_t frame = 0; frame < render::PageCache::kIdleFrames; ++frame) renderer->passFrame();
    draw(items);
    EXPECT_EQ(renderer->pages().pagesCut(), cut);
    EXPECT_EQ(renderer->shapes().shapesRasterised(), rasterised);
}

// A picture drawn once, such as a square of a blurred rail, keeps showing what its pages held after they have gone,
// and they go within a few frames; a page that the frame also shows on its own stays as long as a shown page does.
TEST_F(OwnRenderer, LetsGoOfThePagesOfAPictureDrawnOnceSoonAfter) {
    auto* inPicture = make<Bitmap>(300, 300, 0xFF3366CC);
    auto* alsoShown = make<Bitmap>(300, 300, 0xFFCC6633);
    auto picture = std::make_shared<render::Layer>(render::toRect({0, 0, 300, 700}));
    picture->area = picture->content.view();
    picture->drawnOnce = true;
    picture->content.add(render::BitmapArt{inPicture, inPicture->rect()}, {}, {});
    picture->content.add(render::BitmapArt{alsoShown, alsoShown->rect()}, Matrix::translation(0, 400), {});
    const std::pair<render::Art, Matrix> layer{render::LayerArt(picture), {}};
    const std::pair<render::Art, Matrix> beside{render::BitmapArt{alsoShown, alsoShown->rect()},
                                                Matrix::translation(350, 0)};

    draw({layer, beside});
    const std::size_t heldByBoth = renderer->pages().pixelsHeld();
    for (std::uint64_t frame = 0; frame < render::PageCache::kIdleFramesForPicturesDrawnOnce; ++frame) {
        const Bitmap& drawn = draw({layer, beside});
        EXPECT_EQ(drawn.pixelAt(100, 100), 0xFF3366CCU);
        EXPECT_EQ(drawn.pixelAt(100, 500), 0xFFCC6633U);
        EXPECT_EQ(drawn.pixelAt(400, 100), 0xFFCC6633U);
    }
    EXPECT_EQ(renderer->pages().pixelsHeld(), heldByBoth / 2);

    // Without the picture the other page, last shown on its own just now, stays for as long as any shown page.
    for (std::uint64_t frame = 1; frame < render::PageCache::kIdleFrames; ++frame) draw({});
    EXPECT_EQ(renderer->pages().pixelsHeld(), heldByBoth / 2);
    draw({});
    EXPECT_EQ(renderer->pages().pixelsHeld(), 0U);
}

// Pictures drawn once in one frame, each from more pages than the budget leaves room for beside the others, hold no
// more than the budget once drawn; each still shows its own art, and a page the frame shows on its own stays.
TEST_F(OwnRenderer, HoldsPagesOfPicturesDrawnOnceWithinTheBudgetInTheirFrame) {
    constexpr int kSide = 1500;
    const std::uint32_t colors[] = {0xFF3366CC, 0xFFCC6633, 0xFF33CC66};
    std::vector<std::pair<render::Art, Matrix>> items;
    for (int index = 0; index < 3; ++index) {
        auto* art = make<Bitmap>(kSide, kSide, colors[index]);
        auto picture = std::make_shared<render::Layer>(render::toRect({0, 0, kSide, kSide}));
        picture->area = picture->content.view();
        picture->drawnOnce = true;
        picture->content.add(render::BitmapArt{art, art->rect()}, {}, {});
        items.emplace_back(render::LayerArt(picture),
                           Matrix::scaling(0.1, 0.1).then(Matrix::translation(index * 200, 0)));
    }
    auto* shown = make<Bitmap>(kDisplay.width, 300, kBlack);
    items.emplace_back(render::BitmapArt{shown, shown->rect()}, Matrix::translation(0, 300));
    ASSERT_GT(3 * kSide * kSide, static_cast<int>(render::PageCache::kBudgetPixels));

    const Bitmap& drawn = draw(items);
    EXPECT_LE(renderer->pages().pixelsHeld(), render::PageCache::kBudgetPixels);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(drawn.pixelAt(index * 200 + 75, 75), colors[index]) << index;
    EXPECT_EQ(drawn.pixelAt(350, 450), kBlack);
    const int cut = renderer->pages().pagesCut();
    EXPECT_EQ(draw({items.back()}).pixelAt(350, 450), kBlack);
    EXPECT_EQ(renderer->pages().pagesCut(), cut);
}

// A page of sparse art holds only the part of its square that shows, and draws as the whole page would, upright or
// turned, at its edges too.
TEST_F(OwnRenderer, HoldsOnlyTheShownPartOfAPage) {
    auto* sparse = make<Bitmap>(900, 800);
    sparse->draw(*filled(Path::ellipse({400, 400}, 40, 25), kRed));
    sparse->fillRect({869, 700, 30, 99}, kBlue);  // a pixel from the corner of the picture
    for (const Matrix& place :
         {Matrix::translation(-300.5, -250.25), Matrix::turning(12).then(Matrix::translation(-250, -450))}) {
        Bitmap expected(kDisplay.width, kDisplay.height, kWhite);
        expected.draw(*sparse, place);
        EXPECT_EQ(pixelsThatDiffer(draw({{render::BitmapArt{sparse, sparse->rect()}, place}}), expected, 48), 0);
    }
    constexpr int kPagePixels = (render::PageCache::kPageSide + 2) * (render::PageCache::kPageSide + 2);
    EXPECT_LT(renderer->pages().pixelsHeld(), kPagePixels / 4);
}

// A row of an atlas that is no longer shown gives its texture back after a while, one still shown keeps it, and a row
// that comes back is uploaded again and shows as before.
TEST_F(OwnRenderer, LetsGoOfAtlasRowsLongOutOfView) {
    auto* atlas = make<Bitmap>(64, 64, 0xFF3366CC);
    atlas->fillRect({0, 32, 64, 32}, 0xFFCC6633);
    atlas->pack();
    const auto frameOfRow = [&](int row) -> std::pair<render::Art, Matrix> {
        const render::BitmapArt art{atlas, {0, row * 32, 32, 32}, gpu::TextureFormat::Full, true,
                                    true,  {0, row * 32, 64, 32}};
        return {art, Matrix::translation(row * 100, 0)};
    };
    draw({frameOfRow(0), frameOfRow(1)});
    const std::size_t heldByBoth = renderer->pages().atlasPixelsHeld();
    for (std::uint64_t frame = 0; frame < render::PageCache::kIdleAtlasFrames; ++frame) draw({frameOfRow(0)});
    EXPECT_GT(renderer->pages().atlasPixelsHeld(), 0U);
    EXPECT_LT(renderer->pages().atlasPixelsHeld(), heldByBoth);

    const Bitmap& drawn = draw({frameOfRow(0), frameOfRow(1)});
    EXPECT_EQ(drawn.pixelAt(10, 10), 0xFF3366CCU);
    EXPECT_EQ(drawn.pixelAt(110, 10), 0xFFCC6633U);
    EXPECT_EQ(renderer->pages().atlasPixelsHeld(), heldByBoth);
}

TEST_F(OwnRenderer, RasterisesAMovingShapeOnce) {
    const render::ShapeArt shape = filled(Path::ellipse({}, 20, 10), kRed);
    for (int frame = 0; frame < 20; ++frame) {
        const double scale = 1.45 + frame * 0.01;
        draw({{shape,
               Matrix::scaling(scale, -scale).then(Matrix::turning(frame)).then(Matrix::translation(frame, 50))}});
    }
    EXPECT_EQ(renderer->shapes().shapesRasterised(), 1);
}

// Shapes seen once, long ago, give their sheets back; a shape still shown, on top of them, keeps its pixels.
TEST_F(OwnRenderer, KeepsOnlyTheSheetsOfShapesStillShown) {
    const std::pair<render::Art, Matrix> shown{filled(Path::ellipse({600, 500}, 40, 30), kRed), Matrix{}};
    draw({shown});
    std::vector<std::pair<render::Art, Matrix>> items;
    for (int shape = 0; shape < 150; ++shape) {
        items.emplace_back(filled(Path::rectangle({shape * 3.0, 0, 170, 170}), kBlack + shape), Matrix{});
    }
    items.push_back(shown);
    draw(items);
    ASSERT_GT(renderer->shapes().sheetCount(), render::ShapeCache::kSheetsKept);
    const int rasterised = renderer->shapes().shapesRasterised();

    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(draw({shown}).pixelAt(600, 500), kRed);
    EXPECT_EQ(renderer->shapes().sheetCount(), render::ShapeCache::kSheetsKept);
    EXPECT_EQ(renderer->shapes().shapesRasterised(), rasterised);

    // All of them once more: those whose sheets went are drawn again, and each still finds its own pixels.
    const Bitmap& drawn = draw(items);
    for (const int shape : {0, 1, 40, 70, 110, 149})
        EXPECT_EQ(drawn.pixelAt(shape * 3 + 1, 9), kBlack + shape) << shape;
    EXPECT_EQ(drawn.pixelAt(600, 500), kRed);
    EXPECT_GT(renderer->shapes().shapesRasterised(), rasterised);
}

TEST_F(OwnRenderer, StaysWithinItsBoundsAndCorrectWhenTheCachesOverflow) {
    for (int frame = 0; frame < 3; ++frame) {
        // More than the sheets hold, even within one frame.
        std::vector<std::pair<render::Art, Matrix>> items;
        items.reserve(150);
        for (int shape = 0; shape < 150; ++shape) {
            items.emplace_back(filled(Path::rectangle({shape * 3.0, 0, 170, 170}), shape + (frame << 20)), Matrix{});
        }
        const Bitmap& drawn = draw(items);
        for (const int shape : {0, 70, 149}) EXPECT_EQ(drawn.pixelAt(shape * 3 + 1, 9), kBlack + shape + (frame << 20));
        EXPECT_EQ(renderer->shapes().sheetCount(), render::ShapeCache::kMaxSheets);
    }

    const render::ShapeArt vast = filled(Path::rectangle({0, 0, 1e5, 1e3}), kBlue);
    for (int frame = 0; frame < 40; ++frame) draw({{vast, Matrix::translation(-1000.0 * frame, 0)}});
    EXPECT_LE(renderer->pages().pixelsHeld(), render::PageCache::kBudgetPixels);
}

}  // namespace
}  // namespace inkstride
