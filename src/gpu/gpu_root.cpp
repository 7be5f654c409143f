// Starts the GPU stage and makes the textures that last as long as the program.

#include <algorithm>

#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_root.h"
#include "gpu/gpu_smoke.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "objects/story/text_bubbles.h"
#include "runtime/app/application.h"
#include "runtime/app/timer.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The driver gets a moment to let go of the probe's context, and longer after a failure.
constexpr double kWaitAfterProbeMs = 100;
constexpr double kWaitAfterFailedProbeMs = 1000;

constexpr double kAtlasScale = 1.5;
constexpr std::string_view kGroundStamps = "groundStampW4";

// What a global atlas was built from, to fill it again.
struct GlobalAtlas {
    std::string_view container;
    SheetOptions options;
    gpu::Texture texture;
};
std::vector<GlobalAtlas> globalAtlases;

// The options hold the packed and wide flags of the default profile; a constrained one packs every atlas.
gpu::TextureAtlas createEffect(std::string_view container, SheetOptions options, double constrainedScale = 1) {
    options.scale = GpuBackgrounds::constrained ? constrainedScale : kAtlasScale;
    options.packed = options.packed || GpuBackgrounds::constrained;
    options.largestSide = largestTextureSide();
    gpu::TextureAtlas atlas = FrameSheetBuilder::fromClipContainer(*library().create(container), options);
    globalAtlases.push_back({container, options, atlas.texture()});
    return atlas;
}

void createAllAtlases() {
    const bool packedEffects = GpuBackgrounds::backFormat == gpu::TextureFormat::Packed;
    GpuSmoke::createAtlas(createEffect("toBeCachedSmoke", {.wide = true}, 0.74));
    GpuInteract::createAtlas(createEffect("toBeCachedInteracts", {}));
    GpuEffect::createAtlas(createEffect("toBeCachedEffects", {.packed = packedEffects}));
    GpuDecals::createAtlas(createEffect("toBeCachedDecals", {}));
}

// The art as it stands, drawn from the corner of its bounds.
Bitmap* drawFromCorner(const Clip& art, const Rect& bounds) {
    auto* bitmap = make<Bitmap>(toInt(bounds.width), toInt(bounds.height));
    bitmap->draw(art, Matrix::translation(-bounds.x, -bounds.y));
    return bitmap;
}

gpu::Image* stampImage(const gpu::Texture& texture, int rail) {
    auto* image = make<gpu::Image>();
    image->texture = texture;
    GpuBackgrounds::addObjectBack(image, rail);
    return image;
}

// The atlases and stamps keep their pixels, so the art they were drawn from goes once the clips drawn are gone at
// the end of the frame: a lost context is restored from the pixels, and only a redraw would compile the art again.
void forgetDrawnArt() {
    std::vector<std::string_view> drawn = {kGroundStamps};
    for (const GlobalAtlas& atlas : globalAtlases) drawn.push_back(atlas.container);
    library().forget(drawn);
}

void adaptToProfile() {
    if (GpuBackgrounds::myGpu->profile() == gpu::Profile::StandardConstrained) GpuBackgrounds::constrained = true;
    GpuBackgrounds::backBitMax = largestTextureSide() - 2 * kTileApron;
    const bool packed = app().osName().starts_with("Win") && !Main::shared->data.flag("forceuncompressed");
    GpuBackgrounds::backFormat = packed ? gpu::TextureFormat::Packed : gpu::TextureFormat::Full;
}

void onGpuReady() {
    textBubbles::setConstrained(GpuBackgrounds::constrained);
    GpuBackgrounds::StaticBackground = make<gpu::Sprite>();
    GpuBackgrounds::myGpu->addChild(GpuBackgrounds::StaticBackground);
    adaptToProfile();
    createAllAtlases();
    GpuBackgrounds::groundCache();
    delayCall(0, forgetDrawnArt);
    Main::stageRoot->StartAfterGpu();
}

void reallyStartGpu(gpu::Profile profile) {
    GpuBackgrounds::myGpu = make<gpu::Stage>(profile);
    if (Main::FadeClip) Main::FadeClip->moveTo(Main::realStageX, Main::realStageY);
    GpuBackgrounds::myGpu->start(onGpuReady);
}

void onExtendedComplete() {
    delayCall(kWaitAfterProbeMs, [] { reallyStartGpu(gpu::Profile::BaselineExtended); });
}

void onExtendedFailed() {
    GpuBackgrounds::constrained = true;
    delayCall(kWaitAfterFailedProbeMs, [] { reallyStartGpu(gpu::Profile::BaselineConstrained); });
}

}  // namespace

int largestTextureSide() {
    return GpuBackgrounds::constrained ? 2048 : 4096;
}

void GpuBackgrounds::startGpu() {
    if (rootHUD::HUD->isReallyMobile) {
        reallyStartGpu(gpu::Profile::Automatic);
    } else {
        gpu::probeProfile(gpu::Profile::BaselineExtended,
                          [](bool extended) { extended ? onExtendedComplete() : onExtendedFailed(); });
    }
}

void GpuBackgrounds::onResize() {
    stage().setViewPort(app().displaySize().width, app().displaySize().height);
}

gpu::Stage& GpuBackgrounds::stage() {
    if (!myGpu) myGpu = make<gpu::Stage>();
    return *myGpu;
}

// Nothing in the game calls these two: the GPU restores its textures itself after losing them.

void GpuBackgrounds::updateAllAtlases() {
    for (GlobalAtlas& atlas : globalAtlases) {
        const Bitmap* canvas = FrameSheetBuilder::justGetCanvas(*library().create(atlas.container), atlas.options);
        if (canvas) atlas.texture.replacePixels(*canvas);
    }
}

// The frames are drawn all at once on the drawing threads, each from an instance of its own at its frame, and packed
// here: packed there, their pixels would lie in those threads' own heaps. Each texture turns and stretches about the
// art's own origin, and keeps its pixels for a lost context, packed: the screen reads them a page at a time, as it
// reads level art.
void GpuBackgrounds::groundCache() {
    groundTextures.clear();
    std::vector<Ref<Clip>> stamps;
    std::vector<Rect> bounds;
    std::vector<Bitmap::Apart> pictures;
    for (int frame = 1; stamps.empty() || frame <= stamps.front()->totalFrames(); ++frame) {
        Clip* stamp = stamps.emplace_back(library().create(kGroundStamps)).get();
        stamp->gotoFrame(frame);
        const Rect& own = bounds.emplace_back(stamp->localBounds());
        auto* bitmap = make<Bitmap>(toInt(own.width), toInt(own.height));
        pictures.push_back({bitmap, stamp, Matrix::translation(-own.x, -own.y), {}});
    }
    Bitmap::drawApart(pictures);
    for (const Bitmap::Apart& picture : pictures) picture.into->pack();
    for (std::size_t frame = 0; frame < pictures.size(); ++frame) {
        Bitmap* bitmap = pictures[frame].into;
        groundTextures.push_back(gpu::Texture::adopt(bitmap, 1, gpu::TextureFormat::Packed)
                                     .region(bitmap->rect(), {-bounds[frame].x, -bounds[frame].y}));
    }
}

void GpuBackgrounds::rebaseGroundCache() {
    Clip* stamps = library().create(kGroundStamps);
    for (int frame = 1; frame <= stamps->totalFrames() && hasIndex(groundTextures, frame - 1); ++frame) {
        stamps->gotoFrame(frame);
        groundTextures[frame - 1].replacePixels(*drawFromCorner(*stamps, stamps->localBounds()));
    }
}

gpu::Image* GpuBackgrounds::getGroundSmoke(int index, int rail) {
    if (hasIndex(groundTextures, index)) return stampImage(groundTextures[index], rail);
    logError("\"groundStampW4\" has no frame {}", index + 1);
    return stampImage({}, rail);
}

}  // namespace inkstride
