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

Clip& artOf(int rail) {
    return Main::AllEverything->part(layerName("background", rail));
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
        artOf(rail).removeFromParent();
    }
}

void finishLevelCache() {
    logDebug("bitmap area {}", Main::bitmapTotal);
    Main::bitmapTotal = 0;
    if (Main::myLoadHUD) Main::myLoadHUD->removeFromParent();
    Main::myLoadHUD = nullptr;
    fillWithFaux();
    logDebug("-- level setup {}", Main::LoadIt);
    setupLevel();
}

}  // namespace

void prepareLayerCache() {
    cacheBackgroundN = Main::backgroundsN - 1;
    Main::levelTileCount = Main::levelTileTotal = 0;
    for (int rail = 0; rail < Main::backgroundsN; ++rail) {
        Main::levelTileTotal += GpuBackgrounds::countTiles(artOf(rail), resolutionOf(rail));
    }
    GpuBackgrounds::beforeLevelCache();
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
