#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace inkstride::notices {

// What the player must hear of although play cannot show it: the game cannot save, her save was lost, a level would
// not load. Each cause is told once, on message cards in her language, naming what was kept and where.

// A flush failed for this reason, in the save folder. `saveOnDisk`: a save from before is there.
void saveFailed(std::error_code why, const std::filesystem::path& folder, bool saveOnDisk);
// Saving works again, so a later failure is told anew.
void saveWorks();
// The save could not be read and a new game begins; the damaged file lies here.
void saveLost(const std::filesystem::path& keptAs);
// A level would not load, and the player is in the hub: the cards name it, and its file and the cause.
void levelRefused(std::string_view folder, std::string_view level, std::string_view why);

}  // namespace inkstride::notices
