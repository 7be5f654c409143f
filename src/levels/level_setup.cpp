// Turns a loaded package into a running level.

#include "levels/level_setup.h"

#include <algorithm>

#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "hud/root_hud.h"
#include "levels/camera.h"
#include "levels/level_modes.h"
#include "levels/level_names.h"
#include "objects/door_gpu.h"
#include "objects/static_interact_objects.h"
#include "player/char.h"
#include "runtime/app/application.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::uint32_t kShadowTint = 0x00141E;

bool isMatch() {
    return isAnyOf(Main::LevelStatus, {"Smash", "Sport"});
}

// Runs before the rest of the setup, because isMatch() and recordWorld1Progress() read the mode
// that it settles. Where levelModeFor() gives none, the mode of the level before stays in force.
void setMode() {
    const std::string packageMode = Main::AllEverything->props.text("LevelStatus");
    if (const auto mode = levelModeFor(Main::LoadIt, Main::DirIt, Main::LevelLoaded, packageMode)) {
        Main::LevelStatus = *mode;
    }
    Main::StatusName = Main::LevelStatus == "Race" ? "Time" : "nothing";
    Main::gameMode = Main::LoadIt == "Tests4" && Main::DirIt != "Custom" ? "showAll" : "level";
    camera::preferScrollX = isMatch() ? 0 : 1;
    camera::preferScrollY = isMatch() ? 0 : -1;
}

void forceColors() {
    const bool inShadow = Main::LoadIt == "Lockd3";
    const std::uint32_t tint = inShadow ? kShadowTint : gpu::kNoTint;
    GpuEffect::setColor(tint);
    GpuSmoke::setColor(tint);
    GpuBackgrounds::charColor = tint;
    for (Char* hero : Char::ActiveCharArray) inShadow ? hero->shadowVanity() : hero->resetAllVanity();
}

// Needs the rails that loading has added: the three mesh caches hang on the sprite of rail 0,
// which is taken here without a check that it exists. The records are made before populateLevel()
// runs.
void createObjects() {
    setupTemporaryCache();
    forceColors();
    populateLevelArray();
    Main::populateLevel(true);

    gpu::Sprite* front = GpuBackgrounds::BackgroundObjArray[0];
    GpuInteract::meshCache(front);
    GpuSmoke::meshCache(front);
    GpuEffect::meshCache(front);
}

// A door of -1 means that the load named none. The way in is then looked up by the level just
// left, which works because startPlaying() has not yet overwritten Main::LevelLoaded.
void checkDoorBack() {
    if (Main::DoorIt == Main::kBonusDoor) {
        Main::DoorIt = DoorGpu::findLevelDoor("bonus");
    } else if (Main::DoorIt == -1) {
        Main::DoorIt = DoorGpu::findLevelDoor(Main::LevelLoaded);
    }
}

void bringInPlayers() {
    // The door has to be settled before setupChars() at the end, since -1 and the bonus door are
    // requests rather than doors of this level.
    checkDoorBack();
    while (countOf(Char::CharArray) > Main::numPlayers) Char::removeChar();
    Char::CharN = Main::numPlayers;
    Char::checkInactives();
    Char::checkHealths();
    Main::setupChars();
}

// "Level3-a" in "World 1", played in the mode "Normal", counts as world 3. The exact name "Level5"
// is left out, but a longer name such as "Level5-a" is not.
void recordWorld1Progress() {
    const std::optional<int> world = levelWorld(Main::LoadIt);
    const bool counts = Main::DirIt == "World 1" && levelFamily(Main::LoadIt) == "Level" && Main::LoadIt != "Level5" &&
                        Main::LevelStatus == "Normal";
    if (!counts || !world) return;
    Main::murvStats("progress", *world);
    Settings& settings = Main::localSettings;
    // The larger value is kept, so going back to world 2 after reaching world 4 leaves 4 in the
    // settings.
    settings.W1RProgress = std::max(settings.W1RProgress, *world);
    settings.W1RContProg = std::max(settings.W1RContProg, *world);
    Main::saveSettings();
}

void reportStats() {
    recordWorld1Progress();
    Main::sendSessions();
    for (const std::string_view kind : {"Hats", "Pants", "Patterns"}) {
        Char::countUnlockables(kind, *Main::localSettings.ownedItems(kind));
    }
}

// A reload under the players' feet shows no fade.
void revealLevel() {
    Main::stageRoot->addChild(rootHUD::HUD);
    Main::setScroll();
    Main::render();
    // The flag holds for one load. It is cleared here, or the next ordinary level would lose its
    // fade as well.
    if (Main::preservePlayers) {
        Main::preservePlayers = false;
        Main::dropFade();
        return;
    }
    rootHUD::popupN = 30;
    if (Main::FadeClip) Main::stageRoot->addChild(Main::FadeClip);
}

// Copies the level, door and folder being entered over those just left, so whatever compares the
// two must run earlier. The door goes back to -1 so that the next load, if it names no door, looks
// for the way back.
void startPlaying() {
    Main::LevelLoaded = Main::LoadIt;
    Main::DoorLoaded = Main::DoorIt;
    Main::DirLoaded = Main::DirIt;
    Main::DoorIt = -1;
    rootHUD::HUD->setDebugText("");
    Main::stageRoot->restartClock();
    Main::pauseStatus = "nothing";
    Main::stageRoot->installFrameHandler(&Main::MainEnterFrame60);
    logDebug("finished setup {}", Main::appBackgrounded);
}

}  // namespace

// Holds during setup alone: startPlaying() sets the door to -1, and from then on this gives false.
bool isOpeningScene() {
    return Main::LoadIt == "Menus0-a" && Main::DoorIt == 1;
}

// Until the last step, Main::LevelLoaded still names the level just left.
void setupLevel() {
    if (!Main::isTouchScreen) Main::listenForMouseDown(true);
    setMode();
    collision::MaxY = toInt(Main::MaxY);
    Main::cameraZ = 0;
    Main::levelScale = 1;

    createObjects();
    bringInPlayers();
    Main::setupCamera();

    rootHUD::HUD->shoutTheBox(Main::LoadIt);
    if (Main::LoadIt == "Menus1-a") Main::fillUndefined(true);
    if (!isMatch()) Main::hideAllHUD(!Main::shouldHideHUD(Main::LoadIt));
    reportStats();

    revealLevel();
    // Before the clock starts again, so that play does not begin by making up for it.
    app().giveBackFreeMemory();
    startPlaying();
}

// Pauses once for each time the flag is set; further calls do nothing.
void Main::checkPauseAfterLoad() {
    if (!pauseAfterFade) return;
    PauseGame(true, 0);
    pauseAfterFade = false;
}

}  // namespace inkstride
