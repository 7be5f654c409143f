#pragma once

#include <filesystem>

#include "levels/level_names.h"
#include "runtime/core/paths.h"
#include "shell/main.h"

namespace inkstride {

// Until the opening level is drawn, a new game begins on the plains.
inline void skipMissingOpening() {
    const auto isDrawn = [](std::string_view level) {
        return std::filesystem::exists(paths::content() / "Levels" / *levelPackagePath(level, "World 4"));
    };
    if (Main::LoadIt != "Menus0-a" || isDrawn(Main::LoadIt) || !isDrawn("Level1-b")) return;
    Main::LoadIt = "Level1-b";
    Main::DoorIt = 0;
}

}  // namespace inkstride
