// Hands the level's art to the GPU: each rail from the farthest to rail 0, then the foreground overlays.

#include "gpu/cached_effects.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/load_hud.h"
#include "levels/level_package.h"
#include "levels/level_setup.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::string_view kCachedEffects[] = {"Splat",        "Slash1",       "Slash2",      "Slash3",      "Slash4",
                                               "SlashMedium1", "SlashMedium2", "SlashHeavy1", "BuzzSaw",     "SwipeUp",
                                               "HeavyUp",      "HeavyDown",    "PokeDown",    "SlashRising", "Impact"};

int cacheBackgroundN = 0;  // the rail being cached
// Each rail's art, which leaves the level root once cached and stays here for a refresh until the level goes.
std::vector<Ref<Clip>> levelArt;
Main::Step handlerBeforeRefresh = nullptr;

Clip& artOf(int rail) {
    return *levelArt[rail];
}

double resolutionOf(int rail) {
    return Main::stageRatios[rail] * Main::bitRes * (rail == 0 ? Main::foreRes : Main::backRes);
}

// False once every rail is done.
bool cacheNextTile() {
    const DepthTable& table = loadedDepthTable();
    for (; cacheBackgroundN >= 0; --cacheBackgroundN) {
        const int rail = cacheBackgroundN;
        const double defocus = (Main::stageRatios[rail] - table.blurOffset) * table.blurStrength;
        gpu::Sprite* layer = GpuBackgrounds::BackgroundArray[rail];
        if (!GpuBackgrounds::toGpuFromMC(artOf(rail), resolutionOf(rail), layer, defocus)) return true;
    }
    return false;
}

void cacheForegrounds() {
    const DepthTable& table = loadedDepthTable();
    for (int number = 1; Clip* overlay = Main::AllEverything->child(layerName("uberforeground", number)); ++number) {
        GpuBackgrounds::addScrollObject(*overlay, -number * table.uberSpacing, table.uberRes);
        overlay->removeFromParent();
    }
}

// Gives every rail all three collision layers, so that moving ground pieces have one to join, and drops its art.
void fillWithFaux() {
    for (int rail = 0; rail < Main::backgroundsN; ++rail) {
        for (const std::string_view kind : {"ground", "platforms", "walls"}) {
            Clip* layer = Main::AllEverything->child(layerName(kind, rail));
            if (!layer) {
                layer = Main::AllEverything->addChild(make<Clip>());
                layer->name = layerName(kind, rail);
            }
            layer->visible = false;
        }
        artOf(rail).visible = false;
        artOf(rail).removeFromParent();
    }
}

void finishLevelCache() {
    logDebug("bitmap area {}", Main::bitmapTotal);
    Main::bitmapTotal = 0;
    if (Main::myLoadHUD) Main::myLoadHUD->removeFromParent();
    Main::myLoadHUD = nullptr;
    fillWithFaux();
    if (Main::justBitmaps) {
        Main::stageRoot->setupJustBitmaps();
        return;
    }
    logDebug("-- level setup {}", Main::appBackgrounded);
    setupLevel();
}

// For the loading bar.
void countCacheSteps() {
    for (int rail = 0; rail < Main::backgroundsN; ++rail) {
        Main::levelTileTotal += GpuBackgrounds::addCacheBacks(artOf(rail), resolutionOf(rail));
    }
}

void startCaching() {
    cacheBackgroundN = Main::backgroundsN - 1;
    Main::levelTileCount = Main::levelTileTotal = 0;
    countCacheSteps();
    GpuBackgrounds::beforeLevelCache();
}

}  // namespace

void prepareLayerCache() {
    levelArt.clear();
    for (int rail = 0; rail < Main::backgroundsN; ++rail) {
        levelArt.emplace_back(&Main::AllEverything->part(layerName("background", rail)));
    }
    startCaching();
}

void forgetLevelArt() {
    levelArt.clear();
}

void Main::refreshBackgrounds() {
    if (static_cast<int>(levelArt.size()) < backgroundsN) return;  // no level has been cached
    justBitmaps = true;
    handlerBeforeRefresh = frameHandler();
    for (int rail = 0; rail < backgroundsN; ++rail) {
        gpu::Sprite* layer = GpuBackgrounds::BackgroundArray[rail];
        while (layer->numChildren() > 0) layer->getChildAt(0)->dispose();
    }
    startCaching();
    CacheLevelEnterFrame();
}

void Main::setupJustBitmaps() {
    justBitmaps = false;
    render();
    dropFade();
    if (handlerBeforeRefresh) {
        installFrameHandler(handlerBeforeRefresh);
    } else {
        removeFrameHandler(&Main::CacheLevelEnterFrame);
    }
    handlerBeforeRefresh = nullptr;
}

// Every tile takes one frame, drawn on or not, so a run without a picture keeps the same time as one with.
void Main::CacheLevelEnterFrame() {
    installFrameHandler(&Main::CacheLevelEnterFrame);
    advanceMusicFade();
    checkGamepads();
    if (cacheNextTile()) {
        showLoadProgress(static_cast<double>(++levelTileCount) / levelTileTotal);
        return;
    }
    cacheForegrounds();
    finishLevelCache();
}

void Main::cacheEffects() {
    for (const std::string_view effect : kCachedEffects) cachedEffects::cacheMe(effect);
}

}  // namespace inkstride
