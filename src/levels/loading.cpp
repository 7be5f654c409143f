// Finds and reads a level's package, and makes the layers that it will be shown in.

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "audio/sounds.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/load_hud.h"
#include "hud/notices.h"
#include "hud/root_hud.h"
#include "levels/level_names.h"
#include "levels/level_package.h"
#include "levels/level_setup.h"
#include "levels/placer_faults.h"
#include "levels/resume_point.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/app/application.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "shell/main.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

constexpr int kReadingFrame = 2;  // of the loading bar
constexpr int kCachingFrame = 3;
constexpr int kFramesBeforeCaching = 30;
constexpr Rect kUnmarkedBounds = {-10000, -10000, 20000, 20000};
constexpr double kLargestSharpArea = 50'000'000;

// The package of the running level, kept for createFromLevel(). Null before the first level and
// after unloadLevelPackage().
std::shared_ptr<Package> levelClasses;
// The table last put to use. tableForLevel() borrows from it, so it must go on describing the
// previous level until the new package has been accepted.
DepthTable depthTable;

void showLoadingBar(int frame) {
    if (!Main::myLoadHUD) Main::myLoadHUD = make<loadHUD>();
    Main::stageRoot->addChild(Main::myLoadHUD);
    Main::myLoadHUD->gotoFrame(frame);
    showLoadProgress(0);
}

// The player arrives in the hub, told which level failed; the log tells why.
void onLevelLoadFail(const std::string& message) {
    logDebug("load fail {}", Main::LoadIt);
    logError("{}", message);
    // Every other failure leads to the hub. If the hub itself fails, going there again would fail
    // in the same way without end, so the game quits with the message.
    if (Main::LoadIt == kHubLevel && Main::DirIt == kStoryFolder) {
        Main::loadFailure = fmt::format("The game cannot go on without its hub level. {}", message);
        app().quit();
        return;
    }
    Main::levelRefusal = message;
    notices::levelRefused(Main::DirIt, Main::LoadIt, message);
    Main::numPlayers = 1;
    // Otherwise the hub would be entered as if from the level that was left before the refused
    // one: both the resume point and the door back are worked out from this name.
    Main::LevelLoaded = "nothing";
    Main::startLoad(kHubLevel, kStoryFolder);
    Sounds::playMusic(kHubLevel);
}

// Fills gaps from the level before. Depths are not carried over in "Custom", where an empty list
// must stay empty so that readLevelLayout() takes the depths from the package. Elsewhere the
// package is asked only if the previous table has no depths either.
DepthTable tableForLevel() {
    const DisplayProfile profile = {Main::deviceID, GpuBackgrounds::constrained, Main::numPlayers};
    DepthTable table = getBackgroundZs(Main::LoadIt, Main::DirIt, profile);
    if (table.depths.empty() && Main::DirIt != "Custom") table.depths = depthTable.depths;
    if (!table.volcanoDist) table.volcanoDist = depthTable.volcanoDist;
    return table;
}

void useDepthTable(const DepthTable& table) {
    depthTable = table;
    Main::backgroundZs = table.depths;
    // The number of rails is the number of depths, and both counters have to agree with the list
    // just stored.
    GpuInteract::backgroundsN = Main::backgroundsN = countOf(table.depths);
    Main::zOffset = table.zOffset;
    Main::vOffset = table.vOffset;
    Main::foreRes = table.foreRes;
    Main::backRes = table.backRes;
    // With alwaysLiveBlur the live blur is on and the baked one off, whatever the table says.
    // Otherwise the table decides, and where it is silent the setting of the previous level stays.
    GpuBackgrounds::depthOfField =
        GpuBackgrounds::alwaysLiveBlur || table.liveBlur.value_or(GpuBackgrounds::depthOfField);
    GpuBackgrounds::depthOfFieldCache =
        !GpuBackgrounds::alwaysLiveBlur && table.bakedBlur.value_or(GpuBackgrounds::depthOfFieldCache);
    GpuBackgrounds::canFadeBackground = table.canFadeBackground;
    Char::forceBitmap = table.forceBitmap;
    Char::forceAllBitmaps(table.forceBitmap);
}

// Has to follow useDepthTable(), which would overwrite the resolution that a huge level gets here.
// A level without markers spans -10000 to 10000 both ways and keeps the resolution of its table.
void useBounds(const std::optional<Rect>& marked) {
    const Rect bounds = marked.value_or(kUnmarkedBounds);
    Main::originalMinX = toInt(Main::MinX = bounds.x);
    Main::originalMaxX = toInt(Main::MaxX = bounds.right());
    Main::originalMinY = toInt(Main::MinY = bounds.y);
    Main::originalMaxY = toInt(Main::MaxY = bounds.bottom());
    if (!marked) return;

    const double area = bounds.width * bounds.height;
    logDebug("level area is {}", area);
    if (area <= kLargestSharpArea) return;
    // The resolution falls as the area grows: 10000 by 10000 is an area of 100,000,000, twice the
    // limit, and gives 0.5.
    Main::foreRes = kLargestSharpArea / area;
    logDebug("huuuge {}", Main::foreRes);
}

void addRail(int rail) {
    const double scale = Main::getBlurOffset(rail);
    Main::stageRatios[rail] = Main::rootRatios[rail] = scale;
    Main::stageXs[rail] = Main::originalStageX / scale;
    Main::stageYs[rail] = Main::originalStageY / scale;
    // Rail 0 has a live layer in any level; the farther rails get one where the table allows it or
    // the level is custom. The GPU background below is made for each rail regardless.
    if (rail == 0 || depthTable.canBackground || Main::DirIt == "Custom") {
        Clip* layer = Main::stageRoot->addChild(make<Backgrounds>(rail));
        layer->mouseEnabled = false;
        layer->mouseChildren = isAnyOf(Main::LoadIt, {"Lockd0", "Menus0Clean", "Menus3"});
    }
    GpuBackgrounds::addBackground(rail);
}

// Compares the level being left with the one being entered, so it has to run while
// Main::LevelLoaded still holds the old name. Where no resume point results, the saved one stays.
void levelProgress() {
    const auto point = resumePointAfter(Main::LevelLoaded, {Main::LoadIt, Main::DoorIt, Main::DirIt});
    if (point) Main::saveLevelProgress(point->level, point->door, point->folder);
}

void loadLevel(const LevelLayout& layout) {
    levelProgress();
    useDepthTable(layout.table);
    useBounds(layout.bounds);
    Achievements::SendScore("maxCombo", 2);

    // addRail() writes by index and begins with the highest rail, so the lists need their full
    // length beforehand.
    Main::reserveRail(Main::backgroundsN - 1);
    // Counts down, so that the layer of rail 0 joins the stage last, after those of the farther
    // rails.
    for (int rail = Main::backgroundsN - 1; rail >= 0; --rail) addRail(rail);
    if (Clip* sign = layout.root->child("background0/selectLanguage")) sign->gotoLabel(Main::localSettings.language);

    Main::stageRoot->addChild(rootHUD::HUD);
    if (Main::FadeClip) Main::stageRoot->addChild(Main::FadeClip);
    showLoadingBar(kCachingFrame);

    prepareLayerCache();
    // From here the frame handler carries the load on. Mouse input stays off meanwhile;
    // setupLevel() turns it on again where there is no touch screen.
    Main::waitToCacheN = kFramesBeforeCaching;
    Main::stageRoot->installFrameHandler(&Main::waitToCacheEnterFrame);
    Main::listenForMouseDown(false);
}

// What plays on regardless, and would otherwise be lost without a word.
void logPlacerFaults(const Package& package, int rails) {
    // The hub is looked for in the story's folder even from a level of another folder; other
    // targets must lie beside the current level.
    const auto exists = [](const std::string& level) {
        return levelPackageExists(level, level == kHubLevel ? kStoryFolder : std::string_view(Main::DirIt));
    };
    for (const PlacerFault& fault : placerFaults(package, rails, Main::LoadIt, Main::DirIt, exists))
        logError("{}:{}: {}", package.file().string(), fault.line, fault.cause);
}

// Nothing is kept or saved until the package has proved sound.
void onLevelLoadComplete(const std::shared_ptr<Package>& package) {
    Clip* outermost = package->createRoot();
    LevelLayout layout;
    try {
        // tableForLevel() only reads the previous state, so a refused package leaves the table and
        // the classes of the old level as they were.
        layout = readLevelLayout(*outermost, tableForLevel());
    } catch (const LevelError& error) {
        onLevelLoadFail(fmt::format("{}: {}", package->file().string(), error.what()));
        return;
    }
    logPlacerFaults(*package, countOf(layout.table.depths));

    // Stored ahead of loadLevel(), so that createFromLevel() already draws on the new package
    // while the layers are built.
    levelClasses = package;
    if (Main::deviceID != "PC") library().join(package);
    Main::levelContainer = Main::stageRoot->addChild(outermost);
    outermost->visible = false;  // its art is shown as tiles, and its collision layers are only hit-tested
    Main::AllEverything = layout.root;
    layout.root->setMatrix({});
    loadLevel(layout);
}

// The extra folders are tried in their order and the first that has the package wins. A folder
// that cannot be read counts as not having it. The game's own folder is the fallback and is not
// checked, so the caller must still expect a missing file.
fs::path levelsFolderHolding(const fs::path& package) {
    std::error_code unreadable;
    for (const std::string& extra : Main::extraLevelFolders) {
        if (fs::exists(extra / package, unreadable)) return extra;
    }
    return Main::whereAt + "Levels";
}

}  // namespace

const DepthTable& loadedDepthTable() {
    return depthTable;
}

bool levelPackageExists(std::string_view level, std::string_view folder) {
    const std::optional<std::string> path = levelPackagePath(level, folder);
    std::error_code unreadable;
    return path && fs::exists(levelsFolderHolding(*path) / *path, unreadable);
}

void showLoadProgress(double fraction) {
    // A download may report more bytes than it announced; the bar stops at its full length, half the art.
    if (Main::myLoadHUD) Main::myLoadHUD->part("bar").scaleX = std::clamp(fraction, 0.0, 1.0) * 0.5;
}

void Main::startLoad(std::string_view level, std::string_view folder) {
    stageRoot->removeFrameHandler(&Main::nullEnterFrame);
    // Set before anything can go wrong, because onLevelLoadFail() reports and judges the failure
    // by these two names.
    LoadIt = std::string(level);
    DirIt = std::string(folder);
    showFade(FadeClip ? FadeClip.get() : makeFadeIn());
    showLoadingBar(kReadingFrame);
    rootHUD::HUD->appendDebugText(fmt::format("\n start load {}\n{}", LoadIt, whereAt));

    const std::optional<std::string> path = levelPackagePath(LoadIt, DirIt);
    if (!path) {
        const std::string message = fmt::format(
            "\"{}\" in \"{}\" is no level: such names hold no \"/\", \"\\\", \":\" or \"..\"", LoadIt, DirIt);
        // Posted rather than called, since onLevelLoadFail() starts the load of the hub and would
        // otherwise run a second startLoad() inside this one.
        postCall([message] { onLevelLoadFail(message); });
        return;
    }
    if (isFullLevel(LoadIt, DirIt)) LastFullLevel = LoadIt;
    logDebug("start load {}", path->substr(0, path->rfind('.')));
    const fs::path home = levelsFolderHolding(*path);
    // While the total is unknown or zero the bar stays empty instead of dividing by it.
    loadPackage(home / *path, home,
                {.onProgress = [](double loaded, double total) { showLoadProgress(total > 0 ? loaded / total : 0); },
                 .onComplete = onLevelLoadComplete,
                 .onFail = onLevelLoadFail});
}

void Main::unloadLevelPackage() {
    // The cached art goes first, while the package it was made from is still held.
    forgetLevelArt();
    levelClasses.reset();
    library().join(nullptr);
}

Clip* Main::createFromLevel(std::string_view className) {
    return levelClasses ? levelClasses->create(className) : nullptr;
}

// The scale of a rail as seen with the camera at rest. A rail without a depth gets 1, its natural
// size.
double Main::getBlurOffset(int rail) {
    return hasIndex(backgroundZs, rail) ? perspectiveScale(backgroundZs[rail]) : 1;
}

}  // namespace inkstride
