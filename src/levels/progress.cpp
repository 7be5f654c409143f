// What the player's place in the story implies, and the ways out of a level that are no door.

#include "audio/sounds.h"
#include "levels/level_names.h"
#include "levels/level_setup.h"
#include "levels/resume_point.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {

void Main::saveLevelProgress(std::string_view level, int door, std::string_view folder) {
    if (level == "nothing") return;
    localSettings.loadit = std::string(level);
    localSettings.doorit = door;
    localSettings.dirit = std::string(folder);
    logDebug("-- {} {} {}", *localSettings.loadit, door, *localSettings.dirit);
    flushSaveData();
}

std::string Main::getReturnLevel() {
    return DirIt == "World 1" ? LastFullLevel : "Level" + std::string(levelSuffix(LevelLoaded));
}

void Main::quickEditSaveString(std::string_view kind, int index) {
    if (std::string* owned = localSettings.ownedItems(kind)) markItemOwned(*owned, index);
}

void Main::debugGivePen(std::string_view level, std::string_view folder) {
    if (folder == "World 1") return;
    const int world = levelWorld(level).value_or(0);
    const bool finalArena = level == "Arena10";
    if (world > 0 || isAnyOf(levelFamily(level), {"Villa", "Tests"}) || isAnyOf(level, {"Level0-i", "Level0-j"})) {
        Char::givePens();
    }
    if (world > 1 || (level == "Villa0-e" && DoorIt == 1) || finalArena) Char::hasShoot = true;
    if ((world > 2 && level != "Level3-a") || finalArena) Char::hasZip = true;
}

// With both names at "Respawn" the play loop changes nothing until the fade ends, and the load after it leaves the
// resume point alone.
// A folder without that level (custom levels, golf, the arcade) starts again in the story's hub instead: the world
// digit in such a level's name says nothing about the story.
void Main::GameOver() {
    numPlayers = 1;
    LevelEntry restart = gameOverEntry(LevelLoaded, DirIt);
    if (!levelPackageExists(restart.level, restart.folder)) {
        logDebug("game over: \"{}\" has no level \"{}\", so play goes on in the hub", restart.folder, restart.level);
        restart = {std::string(kHubLevel), restart.level == kHubLevel ? restart.door : 0, std::string(kStoryFolder)};
        DirIt = restart.folder;
    }
    FadeItOut(restart.level, restart.door);
    LoadIt = LevelLoaded = "Respawn";
}

void Main::leaveArcade() {
    if (!Char::CharArray.empty()) Char::CharArray.front()->inkReserve = Char::CharArray.front()->inkMax;
    LoadIt = kHubLevel;
    DoorIt = 1;
    DirIt = kStoryFolder;
    numPlayers = 1;
    Sounds::fadeOutMusic(Sounds::getMusic(LoadIt, DoorIt));
}

void Main::killWithDelay() {
    saveSettings();
    stageRoot->closeHandler();
}

}  // namespace inkstride
