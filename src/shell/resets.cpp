// Starting a level over without going through a door.

#include <algorithm>
#include <iterator>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "objects/fades.h"
#include "objects/gpu_interact.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Not just FadeClip: a fade-out may have begun before a fade-in ended.
staticInteractObjects::List runningFades() {
    staticInteractObjects::List fades;
    std::ranges::copy_if(staticInteractObjects::InteractEnterFrameArray, std::back_inserter(fades),
                         [](const auto& object) { return object->ItIs == "FadeIn" || object->ItIs == "FadeOut"; });
    return fades;
}

void forgetCollectedSquiggles(const std::string& level) {
    GpuInteract::dontCheat[level].clear();
}

void bringPlayersBackToStart() {
    if (Main::DirIt == "World 1" && Main::LoadIt == "Level3" && !Main::FadeClip) Main::showFade(make<FadeIn>());

    Main::closeInnerRooms();
    Main::DoorIt = 0;
    Main::setupChars();
    Main::setupCamera();
    Main::setScroll();
    Main::DoorIt = -1;
    Main::stageRoot->addChild(rootHUD::HUD);
}

void restartRace() {
    Main::stageRoot->startRaceClock();
    aPlat::replaceRaceWall();
    if (Sounds::musicPlaying == "nothing") Sounds::playMusic(Main::LevelLoaded);
}

}  // namespace

void Main::levelQuickReset(bool objectsOnly) {
    const staticInteractObjects::List fades = runningFades();
    EndLevel(false, false);
    preservePlayers = false;

    if (!objectsOnly) {
        levelScale = 1;
        cameraZ = 0;
        hasUberForeground = false;
    }
    DoorLoaded = 0;
    if (LevelLoaded == "Level7") forgetCollectedSquiggles(LevelLoaded);
    populateLevel(false);

    if (!objectsOnly) bringPlayersBackToStart();
    if (LevelStatus == "Race") restartRace();

    // The teardown took them along with every other vector object, but a fade-out carries a level change.
    for (staticInteractObjects* fade : fades) {
        fade->joinTicks();
        addChild(fade);
    }
}

void Main::refreshLevel() {
    if (gameMode == "vase") return;
    forgetCollectedSquiggles(LoadIt);
    for (Char* player : Char::ActiveCharArray) player->resetOnPlatSides();
    EndLevel(true, false);
    startLoad(LevelLoaded, DirLoaded);
}

}  // namespace inkstride
