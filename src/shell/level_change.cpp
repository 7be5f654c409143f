// Every move to another level or screen goes one way: somebody names a target, a fade covers the screen and writes
// the target into LoadIt and DoorIt, and at the end of that tick the play loop hands it to ChangeLevel.

#include <array>

#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/map_screen.h"
#include "hud/root_hud.h"
#include "levels/level_names.h"
#include "levels/level_setup.h"
#include "objects/fades.h"
#include "player/char.h"
#include "runtime/app/application.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/input_handlers.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kWarpStartDepth = 100;

void fadeOutTo(std::string_view level, int door, std::string_view fadeClass) {
    Main::boundsShiftX = Main::boundsShiftY = 0;
    Main::showFade(make<FadeOut>(level, door, fadeClass));
    Sounds::fadeOutMusic(Sounds::getMusic(level, door));
}

// A copy on purpose: callers pass the shell's own fields, and ending the level comes first.
void load(std::string level) {  // NOLINT(performance-unnecessary-value-param)
    Main::stageRoot->EndLevel(true, true);
    Main::startLoad(level, std::string(Main::DirIt));
}

void leaveLevelFor(std::string_view screen, Main::Step frameHandler) {
    Main::numPlayers = 1;
    Main::stageRoot->EndLevel(true, true);
    Main::listenForMouseDown(false);
    Main::LevelLoaded = screen;
    Main::stageRoot->installFrameHandler(frameHandler);
}

void openMap() {
    leaveLevelFor("MapScreen", &Main::mapEnterFrame);
    Main::FadeClip = nullptr;
    Main::MapClip = make<MapScreen>(Main::DoorIt);
    Main::MapClip->mouseEnabled = false;
    Main::stageRoot->addChild(Main::MapClip);
    GpuBackgrounds::volcanoBackground->visible = false;
    Main::transLevelOffsetX = Main::transLevelOffsetY = 0;
    listenForMapClicks(true);
    // The map is steered by the first player's keys. A resume from the pause menu that leads here leaves them
    // unheard, so they are listened to again; taps and controllers reach the map without them.
    if (!Main::isTouchScreen) Main::startControls();
    rootHUD::HUD->visible = false;
    Main::pauseStatus = "Map";
}

void openLevelSelect() {
    leaveLevelFor("LevelSelect", &Main::nullEnterFrame);
    rootHUD::HUD->setupLevelSelect();
}

// The resume point of a custom level lies in the story, whose levels that folder does not hold.
void keepToAFolderHolding(std::string_view level) {
    if (levelPackageExists(level, Main::DirIt)) return;
    const std::string folder = Main::localSettings.dirit.value_or(std::string(kStoryFolder));
    logDebug("respawn: \"{}\" has no level \"{}\", so play goes on in \"{}\"", Main::DirIt, level, folder);
    Main::DirIt = folder;
}

void respawn() {
    Sounds::musicPlaying = "nothing";
    Char::checkHealths();

    const bool firstWorld = Main::DirIt == "World 1";
    const std::string level = firstWorld ? Main::LastFullLevel : Main::localSettings.loadit.value_or(Main::LevelLoaded);
    if (level == Main::LevelLoaded) {
        Main::LoadIt = level;
        Main::stageRoot->levelQuickReset();
    } else {
        if (firstWorld) Main::DoorIt = -1;
        keepToAFolderHolding(level);
        load(level);
    }
    if (!Main::FadeClip) Main::showFade(Main::makeFadeIn());
    Sounds::playMusic(Main::LoadIt);
}

void startWarp() {
    Main::stageRoot->doTurtleWarp();
    Main::LevelLoaded = "TurtleWarp";
}

void enterBonusRoom() {
    Main::DoorIt = 0;
    load("Bonus" + std::string(levelSuffix(Main::LevelLoaded)));
}

void returnFromChallenge() {
    if (isAnyOf(Main::DirIt, {"Extra", "Golf", "Retro"})) {
        Main::leaveArcade();
        load(Main::LoadIt);
    } else if (Main::DirIt == "World 4") {
        Main::DoorIt = Main::kBonusDoor;
        load("Level" + std::string(levelSuffix(Main::LevelLoaded)));
    } else {
        Main::DoorIt = -1;
        load(Main::LastFullLevel);
    }
}

struct SpecialTarget {
    std::string_view name;
    void (*go)();
};

constexpr auto kSpecialTargets = std::to_array<SpecialTarget>({
    {"MapScreen", openMap},
    {"LevelSelect", openLevelSelect},
    {"Respawn", respawn},
    {"TurtleWarp", startWarp},
    {"bonus", enterBonusRoom},
    {"return", returnFromChallenge},
    {"finish", returnFromChallenge},
});

}  // namespace

void Main::FadeItOut(std::string_view level, int door) {
    fadeOutTo(level, door, "FadeOut");
}

void Main::FadeItOutWhite(std::string_view level, int door) {
    fadeOutTo(level, door, "FadeOutWhite");
}

// The screen is black already, so no fade is needed.
void Main::FadeItBlack(std::string_view level, int door) {
    LoadIt = level;
    DoorIt = door;
}

std::string_view Main::fadeInClass() {
    if (LoadIt == "Level1-a" && DoorIt == 0) return "FadeInWhite";
    return LoadIt == "Level5-a" ? "FadeInBlack" : "FadeIn";
}

staticInteractObjects* Main::makeFadeIn() {
    return make<FadeIn>(fadeInClass());
}

void Main::showFade(staticInteractObjects* fade) {
    FadeClip = fade;
    stageRoot->addChild(fade);
}

void Main::dropFade() {
    if (!FadeClip) return;
    FadeClip->leaveTicks();
    FadeClip->removeFromParent();
    FadeClip = nullptr;
}

void Main::ChangeLevel(std::string target) {
    if (const SpecialTarget* special = findByName(kSpecialTargets, target)) {
        special->go();
    } else {
        load(std::move(target));
    }
}

void Main::doTurtleWarp() {
    killControls();
    cameraZ = kWarpStartDepth;
    showFade(make<FadeOutTBC>(kHomeAfterTheEnding.level, kHomeAfterTheEnding.door));

    Char& hero = *Char::CharArray.front();
    hero.gotoBuffer = "TurtleWarp";
    hero.coreSwitchAnim();

    switchScroll("turtleWarpScroll");
    scrollEngine();
    app().setFrameRate(Application::kMaxFrameRate);
    installFrameHandler(&Main::TurtleWarpEnterFrame);
}

void Main::clickMap() {
    listenForMapClicks(false);
}

void Main::loadAfterMap() {
    LevelStatus = "Normal";
    setupCharIcons();
    restoreTouchButtons();
    GpuBackgrounds::volcanoBackground->visible = true;

    clock.restartSlowFrames();
    removeFrameHandler(&Main::mapEnterFrame);
    listenForMapClicks(false);
    removeChild(MapClip);
    MapClip = nullptr;
    rootHUD::HUD->visible = true;
    hideAllHUD(true);

    startLoad(std::string(LoadIt), "World 4");
    Sounds::fadeOutMusic(Sounds::getMusic(LoadIt));
}

}  // namespace inkstride
