// Layers, and the families of sprites that live on them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gpu/backgrounds.h"
#include "gpu/cached_effects.h"
#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "gpu/gpu_temporary.h"
#include "gpu/shadow_fire.h"
#include "physics/collision.h"
#include "runtime/core/lists.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Gpu = GpuBackgrounds;

// Fixture with three rails at depths 0, 25 and 100. One package with a single three-frame child,
// "puff", feeds the atlases of both effects and smoke, so either family can spawn it by that name.
class Sprites : public testing::Test {
protected:
    void SetUp() override {
        Main::backgroundZs = {0, 25, 100};
        Main::backgroundsN = 3;
        for (int rail = 2; rail >= 0; --rail) Gpu::addBackground(rail);
        const gpu::TextureAtlas atlas = FrameSheetBuilder::fromClipContainer(*package->createRoot(), {});
        GpuEffect::createAtlas(atlas);
        GpuSmoke::createAtlas(atlas);
    }

    std::shared_ptr<Package> package = Package::fromText(R"(<svg>
        <symbol id="effectThree" data-frames="3"><rect width="20" height="20"/></symbol>
        <use data-name="puff" href="#effectThree"/></svg>)");
};

TEST_F(Sprites, AnEffectDriftsPlaysAFrameATickAndIsReused) {
    // The start is cut to whole units, so -12.7 becomes -12, and the minus sign of the scale does
    // not reach scaleY, which stays at +1.5.
    GpuEffect::Spawn("puff", -12.7, 0, 0, -1.5, 10, 0, 1);
    const GpuEffect* puff = GpuEffect::GrabLastEffect();
    EXPECT_EQ(puff->parent(), Gpu::BackgroundObjArray[1]);
    EXPECT_EQ(puff->scaleY, 1.5);
    GpuEffect::effectsEnterFrames(0.5);
    GpuEffect::effectsEnterFrames(0.5);
    // Two half ticks add 10 * 0.5 = 5 and then 8.9 * 0.5 = 4.45: the speed has dropped from 10 to
    // 8.9 between them. Together they make one whole tick, so the clip has moved on by one frame.
    EXPECT_DOUBLE_EQ(puff->x, -12 + 5 + 4.45);
    EXPECT_EQ(puff->currentFrame(), 2);
    GpuEffect::effectsEnterFrames(2);
    EXPECT_TRUE(GpuEffect::effectsArray.empty());
    EXPECT_EQ(puff->parent(), nullptr);

    // The finished effect has no parent here, yet the next spawn must hand out the same object, so
    // being off the stage must not cost the pool its sprite.
    destroyUnowned();
    GpuEffect::setColor(0x00141E);
    GpuEffect::Spawn("puff", 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(GpuEffect::GrabLastEffect(), puff);
    // A reused sprite starts again at frame 1 and takes the colour set just before the spawn, with
    // nothing left over from its first life.
    EXPECT_EQ(std::tuple(puff->currentFrame(), puff->tint), std::tuple(1, 0x00141EU));
}

TEST_F(Sprites, RubbleInABoxFallsOutOfItAtScaleOne) {
    Main::MaxY = 100;
    // Rail 3 is not one of the fixture's rails 0 to 2. The last argument picks the picture: the
    // piece still shows frame 2 after its fall.
    GpuEffect::SpawnShrapnel("puff", 0, 0, 0, 1, 5, -10, 3, 2);
    const GpuEffect* piece = GpuEffect::GrabLastEffect();
    for (int i = 0; i < 100; ++i) GpuEffect::effectsEnterFrames(1);
    EXPECT_TRUE(GpuEffect::effectsArray.empty());
    // The accepted range is 500 to 540, so the piece goes at least 400 below MaxY before it is
    // removed. At a gain of 1.5 a tick, as in the next test, y would be 472 after 32 ticks and
    // 511.5 after 33, well within the loop's 100.
    EXPECT_NEAR(piece->y, 520, 20);
    EXPECT_EQ(piece->currentFrame(), 2);
}

TEST_F(Sprites, AFlashFadesAFifthATickAndRubbleThatFallsStraightDoesNotSpin) {
    GpuEffect::SpawnShrapnel("puff", 0, 0, 0.5, 1, 0, -10, 0, 1);
    const GpuEffect* piece = GpuEffect::GrabLastEffect();
    GpuEffect::effectsEnterFrames(1);
    // The upward speed of 10 loses 1.5 before the piece moves, which gives -8.5 and not -10. With
    // no sideways speed the rotation keeps its starting value of 0.5.
    EXPECT_EQ(std::pair(piece->rotation, piece->y), std::pair(0.5, -8.5));

    GpuEffect::SpawnFadeEffect("puff", 0, 0, 2, 0);
    const GpuEffect* flash = GpuEffect::GrabLastEffect();
    EXPECT_NE(flash, piece);
    double alpha = flash->alpha;
    // The loop follows the effect instead of counting ticks, because 0.2 has no exact binary form:
    // five subtractions from 1 would leave a tiny positive rest. The assertion inside it demands
    // that a flash leaves the array in the very step that takes its alpha to zero or below.
    while (contains(GpuEffect::effectsArray, flash)) {
        ASSERT_GT(alpha, 0);
        GpuEffect::effectsEnterFrames(1);
        EXPECT_NEAR(flash->alpha, alpha - 0.2, 1e-9);
        alpha = flash->alpha;
    }
    EXPECT_LE(alpha, 0);
}

TEST_F(Sprites, ASpriteGivenBackTwiceIsStillLentOnlyOnce) {
    GpuSmoke::meshCache(Gpu::BackgroundObjArray[0]);
    const Handle<GpuSmoke> prompt = GpuSmoke::Spawn("puff", 0, 0, 0, 1, 0, 0, 0);
    GpuSmoke::clearAllSmokes();
    // clearAllSmokes has already given the sprite back. This second return must not add a second
    // pool entry, or two later spawns could share one sprite.
    prompt->goSwim();
    EXPECT_EQ(GpuSmoke::pooled("puff"), 1);

    GpuSmoke* again = GpuSmoke::Spawn("puff", 0, 0, 0, 1, 0, 0, 0);
    EXPECT_NE(again, prompt);
    // The extra true puts the sprite into the rail's back container instead of its object layer.
    // It stands at the same spot as the other one, yet checkByName below finds only the one in
    // front.
    const GpuSmoke* behind = GpuSmoke::Spawn("puff", 0, 0, 0, 1, 0, 0, 0, true);
    EXPECT_NE(behind, again);
    EXPECT_EQ(behind->parent(), Gpu::BackContainerArray[0]);
    EXPECT_EQ(GpuSmoke::checkByName("puff", 20, 0, 10, 10, 0), again);
    destroyUnowned();
    EXPECT_FALSE(prompt) << "the owner that outlived the teardown holds nothing";

    GpuSmoke::pressMeshes();
    // Of the two live sprites on rail 0 only the front one belongs in this layer's batch, hence
    // one mesh. The cast to a reference throws if the layer's first child is not a batch.
    EXPECT_EQ(dynamic_cast<gpu::MeshBatch&>(*Gpu::BackgroundObjArray[0]->getChildAt(0)).numMeshes(), 1);
}

TEST_F(Sprites, ElevatedOnesLeaveTheirLayerAgainAtTheTeardown) {
    // The effect starts on rail 2 and the smoke on rail 0, and after elevating both are children
    // of rail 0's layer. Clearing therefore has to take a sprite from the parent it has now, not
    // from the rail it was spawned on.
    GpuEffect::Spawn("puff", 0, 0, 0, 1, 0, 0, 2);
    GpuSmoke::Spawn("puff", 0, 0, 0, 1, 0, 0, 0);
    GpuEffect::elevate();
    GpuSmoke::elevate();
    EXPECT_EQ(Gpu::BackgroundObjArray[0]->numChildren(), 2);
    GpuEffect::clearAllEffects();
    GpuSmoke::clearAllSmokes();
    EXPECT_EQ(Gpu::BackgroundObjArray[0]->numChildren(), 0);
}

TEST_F(Sprites, ALevelsOwnSpritesLoopAndAreNumberedAfreshAfterAReset) {
    GpuTemporary::createCache(*package->createRoot(), 1, false);
    // Spawn returns the sprite's number, counted from 0. On rail -1 the sprite exists and can be
    // looked up, but has no parent.
    EXPECT_EQ(GpuTemporary::Spawn("puff", 0, 0, 0, 1, -1), 0);
    const GpuTemporary* loop = GpuTemporary::justGetWithN(GpuTemporary::Spawn("puff", 0, 0, 0, 1, 0, true));
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        GpuTemporary::tempEnterFrames();
        shown.push_back(loop->currentFrame());
    }
    EXPECT_THAT(shown, testing::ElementsAre(2, 3, 1, 2));
    EXPECT_EQ(GpuTemporary::justGetWithN(0)->parent(), nullptr);

    GpuTemporary* resting = GpuTemporary::justGetWithN(GpuTemporary::Spawn("puff", 0, 0, 0, 1, 0, true, 60));
    for (int i = 0; i < 3; ++i) GpuTemporary::tempEnterFrames();
    // Three ticks play frames 2, 3 and 1 again, and the pause of fewer than 60 ticks begins there.
    // The value is copied before the loop, which then expects frame 1 for exactly that many ticks
    // and frame 2 on the next.
    const int rest = resting->rand;
    EXPECT_LT(rest, 60);
    for (int i = 0; i < rest; ++i) {
        GpuTemporary::tempEnterFrames();
        ASSERT_EQ(resting->currentFrame(), 1);
    }
    GpuTemporary::tempEnterFrames();
    EXPECT_EQ(resting->currentFrame(), 2);

    GpuTemporary::clearAll();
    // Number 1 was given out before the reset and now names nothing, so this call has to pass
    // without effect. The cache outlives the reset: the next sprite is number 0 and still has
    // three frames.
    GpuTemporary::setVisible(1, false);
    EXPECT_EQ(Gpu::BackgroundObjArray[0]->numChildren(), 0);
    EXPECT_EQ(GpuTemporary::Spawn("puff", 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(GpuTemporary::justGetWithN(0)->numFrames(), 3);
}

TEST_F(Sprites, ALevelsAtlasIsDrawnAgainIntoItsTexture) {
    GpuTemporary::createCache(*package->createRoot(), 1, false);
    gpu::Texture frame = GpuTemporary::justGetWithN(GpuTemporary::Spawn("puff", 0, 0, 0, 1, -1))->texture;
    const PixelRect area = frame.pixelRegion();
    // The bitmap is fetched from the texture at each call, since replacePixels changes what the
    // texture holds. The region is measured once, beforehand, so all readings are of the same
    // spot.
    const auto middle = [&] { return frame.bitmap()->pixelAt(area.x + area.width / 2, area.y + area.height / 2); };
    const std::uint32_t drawn = middle();
    frame.replacePixels(Bitmap(1, 1));
    ASSERT_NE(middle(), drawn);
    GpuTemporary::updateCache(*package->createRoot(), 1, false);
    EXPECT_EQ(middle(), drawn);
}

TEST_F(Sprites, VectorEffectsAreEachSteppedOnceWhileOthersFinish) {
    library().join(package);
    auto* holder = make<Clip>();
    const auto spawn = [holder](bool animate) {
        return cachedEffects::spawnCachedEffect("Three", 0, 0, 0, 1, 10, 0, 0, holder, animate);
    };
    const cachedEffects* early = spawn(true);
    cachedEffects::EffectEnterFrames();
    const cachedEffects* late = spawn(true);
    const cachedEffects* slash = spawn(false);
    cachedEffects::EffectEnterFrames();
    cachedEffects::EffectEnterFrames();
    EXPECT_FALSE(early->visible);
    EXPECT_TRUE(late->visible);
    // The late effect has been stepped twice, 10 and then 8 units. The early one ends in the last
    // of those passes, and dropping it from the list must not make the pass skip its neighbour (x
    // would be 10) or step it twice.
    EXPECT_DOUBLE_EQ(late->x, 18);
    EXPECT_EQ(slash->frame, 0);
    EXPECT_EQ(spawn(true), early);
}

TEST_F(Sprites, AHeroStandsJustAboveHerRailAndAClosedBoxLeavesNoLayer) {
    Gpu::setupCharGpu(1.5, 0);
    Gpu::ArrangeBackgrounds(2, 0);
    const gpu::Stage& stage = Gpu::stage();
    EXPECT_EQ(stage.getChildAt(3), Gpu::charImage[0]);
    EXPECT_EQ(stage.getChildAt(4), Gpu::pencilImage[0]);
    // Later children of the stage are drawn on top. Three layers lie below the hero, her pencil
    // image comes directly above her, and the layers of rail 1 start after that.
    EXPECT_EQ(stage.getChildAt(5), Gpu::BackContainerArray[1]);

    const int before = stage.numChildren();
    Gpu::addBackground(3);
    Gpu::removeOneBackground(3);
    EXPECT_EQ(stage.numChildren(), before);

    Gpu::addCharGpu(0);
    EXPECT_EQ(stage.getChildAt(before - 1), Gpu::pencilImage[0]);
}

TEST_F(Sprites, LiveBlurGrowsWithTheDistanceFromTheHerosRail) {
    Gpu::depthOfField = true;
    Gpu::setBlur(1);
    // The first call puts the hero on rail 1, so moving her to rail 0 must also take away a filter
    // that her new rail had. Depth 25 then gives 0.55 and depth 100 gives 1: blur grows with
    // distance, but not in proportion.
    Gpu::setBlur(0);
    EXPECT_FALSE(Gpu::BackgroundArray[0]->filter);
    EXPECT_DOUBLE_EQ(Gpu::BackgroundArray[1]->filter->blurX, 0.55);
    EXPECT_DOUBLE_EQ(Gpu::BackgroundObjArray[2]->filter->blurX, 1);
}

TEST_F(Sprites, AnOverlayAtOrBehindTheCameraIsHidden) {
    const ScrollingObject* overlay = Gpu::addScrollObject(*make<Clip>(), -550);
    // The overlay vanishes when its depth minus the camera's, plus 100, is not above zero: -550 +
    // 450 + 100 = 0 is hidden, while a camera at -451 leaves 1 and shows it.
    for (const auto& [cameraDepth, shown] : {std::pair(0, false), {-450, false}, {-451, true}}) {
        Gpu::scrollBackgroundObjects(0, 0, cameraDepth);
        EXPECT_EQ(overlay->visible, shown) << cameraDepth;
    }
}

TEST_F(Sprites, AnAnimatedClipTakenAwayLeavesItsLayerAndItsFrames) {
    const gpu::TextureAtlas atlas = FrameSheetBuilder::fromClipContainer(*package->createRoot(), {});
    auto* clip = make<gpu::FrameClip>(FrameSheetBuilder::framesOf(atlas, "puff"));
    Gpu::addObject(clip, 1);
    ASSERT_EQ(clip->numFrames(), 3);
    Gpu::removeAnimatedClip(clip);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(clip->numFrames(), 1);
    Gpu::removeAnimatedClip(nullptr);
}

TEST_F(Sprites, ClipsOfTheDisplayListScrollInPerspectiveThroughTheirOwnFocalLength) {
    Main::overRatio = 2;
    auto* clip = make<Clip>();
    clip->moveTo(100.7, 50);
    BackgroundObjects::addObject(clip, 200);
    EXPECT_EQ(BackgroundObjects::backgroundObjectssArray[0].theX, 100);
    const struct {
        double cameraZ;
        bool shown;
        double x, scale;
    } cases[] = {{0, true, 100, 1}, {200, true, 200, 2}, {400, false, 200, 2}, {399, true, 40000, 400}};
    // The scale is overRatio * 200 / (depth - cameraZ + 200): 400 / 400 = 1 at camera 0, 400 / 200
    // = 2 at 200 and 400 / 1 = 400 at 399. At 400 the divisor is zero, so the clip is hidden and
    // keeps the x and scale of the case before, which is why the order of the cases matters.
    for (const auto& [cameraZ, shown, x, scale] : cases) {
        BackgroundObjects::scrollBackgroundObjects(0, 0, cameraZ);
        EXPECT_EQ(clip->visible, shown) << cameraZ;
        EXPECT_DOUBLE_EQ(clip->x, x) << cameraZ;
        EXPECT_DOUBLE_EQ(clip->scaleX, scale) << cameraZ;
    }
    Main::overRatio = 1;
}

TEST_F(Sprites, AShadowFlameRisesBesideItsSpawnerAndAsksToGoAfterItsLastFrame) {
    auto* spawner = make<collision>();
    spawner->moveTo(100, 50);
    spawner->onRail = 0;
    spawner->moveRL = 8;
    staticInteractObjects::framin = 0.5;
    auto* fire = make<shadowFire>(*spawner);
    EXPECT_NEAR(fire->x, 100, 8);
    EXPECT_NEAR(fire->y, 50, 8);
    EXPECT_GE(fire->scaleX, 0.6);
    EXPECT_LT(fire->scaleX, 1.2);
    EXPECT_EQ(fire->currentFrame(), 3);  // a spawner at 8 units a tick skips two frames of its life

    const Point start = {fire->x, fire->y};
    // One step carries the flame sideways by 1.2, which is 0.15 of the spawner's speed of 8, and
    // up by 0.75.
    fire->HalfInteractEnterFrame();
    EXPECT_DOUBLE_EQ(fire->x, start.x + 1.2);
    EXPECT_DOUBLE_EQ(fire->y, start.y - 0.75);

    int ticks = 0;
    while (!fire->InteractEnterFrame()) ++ticks;
    // The count holds the calls that returned false, one for each frame after the third. The call
    // that returns true has also put the flame on the kill list.
    EXPECT_EQ(ticks, fire->totalFrames() - 3);
    EXPECT_EQ(staticInteractObjects::killInteract.back(), fire);

    spawner->moveUD = 1000;
    EXPECT_TRUE(make<shadowFire>(*spawner)->InteractEnterFrame());  // born burnt out
    // framin is static and shared with other tests, so it is put back.
    staticInteractObjects::framin = 1;
}

}  // namespace
}  // namespace inkstride
