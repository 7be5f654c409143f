// What single levels bring along: an atlas of their own, or scripted scenery.

#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "levels/level_names.h"
#include "levels/level_setup.h"
#include "objects/story/overlords.h"
#include "runtime/package/library.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::string_view kOtherFolders;  // the empty name: all but "Arcade" and the story's
// Replaces the resolution of a wide atlas on constrained devices, so rows with 3 and with 4 both
// come down to 1.9.
constexpr double kConstrainedWideResolution = 1.9;

// `container` names the library clip whose children make up the atlas. `wide` rows change both
// resolution and the last createCache argument, depending on the device.
struct LevelAtlas {
    std::string_view folder;
    std::string_view level;
    std::string_view container;
    double resolution = 1;
    bool wide = false;
};

constexpr LevelAtlas kLevelAtlases[] = {
    {"Arcade", "Races1", "toBeCachedR1"},
    {kStoryFolder, "Level0-a", "toBeCachedHouse", 2},
    {kStoryFolder, "Level1-j", "toBeCachedBaddie1XL", 3, true},
    {kStoryFolder, "Villa0-a", "toBeCachedCamp"},
    {kStoryFolder, "Villa0-b", "toBeCachedTub", 3},
    {kStoryFolder, "Villa0-d", "toBeCachedBaddie1XL", 4, true},
    {kStoryFolder, "Villa0-f", "toBeCachedBoss1"},
    {kStoryFolder, "Level2-j", "toBeCachedCaptLiftoff"},
    {kStoryFolder, "Level3-a", "toBeCachedShip2"},
    {kOtherFolders, "Level1", "toBeCachedW1L1"},
    {kOtherFolders, "Level2", "toBeCachedW1L2"},
    {kOtherFolders, "Level3", "toBeCachedW1L3"},
    {kOtherFolders, "Trans1", "toBeCachedW1T1"},
    {kOtherFolders, "Bonus2", "toBeCachedW1B2"},
    {kOtherFolders, "Bonus3", "toBeCachedW1B3"},
    {kOtherFolders, "Bonus5", "toBeCachedW1B5"},
    {kOtherFolders, "Bonus8", "toBeCachedW1B8", 3},
};

// Compares with the level and folder that Main currently holds, so both have to be set before the
// setup functions below are called.
bool isLoading(std::string_view folder, std::string_view level) {
    if (Main::LoadIt != level) return false;
    return folder == kOtherFolders ? !isAnyOf(Main::DirIt, {"Arcade", kStoryFolder}) : Main::DirIt == folder;
}

staticInteractObjects* makeEraserScene() {
    auto* scene = make<Level3Overlord>();
    scene->x = -1960;
    // Reads the mode, so Main::LevelStatus must already be that of the new level.
    if (Main::LevelStatus == "Birds") scene->gotoFrame(60);
    return scene;
}

// Null for every level without scripted scenery.
staticInteractObjects* makeOverlord() {
    if (isLoading("World 1", "Level3")) return makeEraserScene();
    if (isLoading("World 1", "Level6")) return make<Level6Overlord>();
    if (isLoading(kStoryFolder, "Arena10")) return make<Arena5Overlord>();
    return nullptr;
}

}  // namespace

void setupTemporaryCache() {
    // An existing cache is kept, whatever level it was made for.
    if (GpuTemporary::alreadyCached()) return;
    for (const LevelAtlas& atlas : kLevelAtlases) {
        if (!isLoading(atlas.folder, atlas.level)) continue;
        Clip* container = library().create(atlas.container);
        // An empty container ends the setup without a cache.
        if (container->numChildren() == 0) return;
        // On a constrained device a wide atlas loses its own resolution and the wide flag
        // together: "Level1-j" is cached at 1.9 without the flag, elsewhere at 3 with it.
        const bool narrowed = atlas.wide && GpuBackgrounds::constrained;
        GpuTemporary::createCache(*container, narrowed ? kConstrainedWideResolution : atlas.resolution, false,
                                  atlas.wide && !narrowed);
    }
}

void setupUberForegrounds() {
    // Assigned even when null, so a level without scenery does not keep the pointer of an earlier
    // one.
    Main::Overlord = makeOverlord();
    if (Main::Overlord) Backgrounds::addTo(0, Main::Overlord);
}

}  // namespace inkstride
