// The stages that turn a package into a running level, in the order they hand over to one another:
// Main::startLoad(), a wait of 30 frames, Main::CacheLevelEnterFrame(), setupLevel().
#pragma once

#include <string_view>
#include <vector>

namespace inkstride {

struct DepthTable;

// loading.cpp

// The table of the loaded level, with whatever it left open carried over from the level before.
const DepthTable& loadedDepthTable();
void showLoadProgress(double fraction);
// Whether the Levels folders hold that level's package.
bool levelPackageExists(std::string_view level, std::string_view folder);

// layer_cache.cpp

// Counts the tiles to come and points the cache at the farthest rail.
void prepareLayerCache();
// Lets go of the art that the last level cached.
void forgetLevelArt();

// level_extras.cpp

// Builds the atlas of the sprites that only this level uses, if it has any.
void setupTemporaryCache();
// Creates the level's scripted scenery, if it has any.
void setupUberForegrounds();

// population.cpp

// Turns the level's placers into the records of Main::AllLevelObjects.
void populateLevelArray();
// The kinds that population makes itself, rather than the factories of enemies, objects and decals.
std::vector<std::string_view> kindsMadeByPopulation();

// level_setup.cpp

void setupLevel();
// Whether the level being entered is the first scene of a new game.
bool isOpeningScene();

}  // namespace inkstride
