/*
 * Finds content files, works out which level a file is from its place on disk, and prints what the
 * library, audio and Levels folders hold. levelIn rests on homeOf, and the other tools share these
 * helpers, so a change to how homes are found also moves where packages look for what they refer
 * to.
 */
#include <fmt/core.h>

#include <algorithm>

#include "inkpack/inkpack.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"
#include "runtime/sound/sound.h"

namespace inkstride::inkpack {

namespace fs = std::filesystem;

std::vector<fs::path> filesUnder(const fs::path& folder, const char* extension) {
    std::vector<fs::path> files;
    std::error_code ignored;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps listings and reports the same from run to run.
    std::ranges::sort(files);
    return files;
}

std::vector<LevelFile> shippedLevels() {
    std::vector<LevelFile> levels;
    for (const fs::path& file : filesUnder(paths::content() / "Levels", ".svg")) levels.push_back(levelIn(file));
    return levels;
}

fs::path homeOf(const fs::path& file) {
    fs::path own = fs::absolute(file).parent_path();
    // Climbs to the nearest Levels folder and stops at the root of the file system:
    // /a/Levels/World 4/Level1-b.svg gives /a/Levels.
    for (fs::path folder = own; folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "Levels") return folder;
    }
    return own;
}

LevelFile levelIn(const fs::path& file) {
    // Takes the first folder below the home, here "World 4". A file directly in its home leaves
    // this empty, and the home's own name is used.
    const fs::path folder = fs::absolute(file).lexically_relative(homeOf(file)).parent_path();
    return {folder.empty() ? homeOf(file).filename().string() : folder.begin()->string(), file.stem().string(), file};
}

int list() {
    for (const std::string& name : library().classNames()) {
        if (const auto symbol = library().symbol(name)) fmt::print("clip {} {}\n", name, symbol->frames);
    }
    for (const fs::path& file : filesUnder(paths::audio() / "sounds", ".wav")) {
        fmt::print("sound {} {:.2f}\n", file.stem().string(), Sound::stream(file).lengthMs() / 1000);
    }
    for (const fs::path& file : filesUnder(paths::audio() / "music", ".ogg")) {
        fmt::print("music {} {:.2f}\n", file.stem().string(), Sound::stream(file).lengthMs() / 1000);
    }
    for (const LevelFile& level : shippedLevels()) fmt::print("level {}/{}\n", level.folder, level.name);
    return loggedErrors().empty() ? 0 : 1;
}

}  // namespace inkstride::inkpack
