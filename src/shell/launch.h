#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/application.h"

namespace inkstride {

struct StartPoint {
    std::string folder;
    std::string level;
    int door = 0;
};

struct LaunchOptions {
    AppOptions app;
    std::filesystem::path saveFolder;
    std::vector<std::string> levelFolders;  // searched, in order, before the shipped levels
    std::uint64_t seed = 1;
    std::optional<StartPoint> start;  // takes the place of the saved resume point
};

// Opens the application and puts the shell on its display; start-up goes on from the next frame. Once per process.
// Throws std::runtime_error when the output cannot be had.
void launchGame(const LaunchOptions& options);

// True while a level runs and no menu has stopped it.
bool isPlaying();

// Reads "1280x800". Nothing for other text, or for a size that no screen has.
std::optional<PixelSize> parsePixelSize(const std::string& text);

}  // namespace inkstride
