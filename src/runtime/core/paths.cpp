#include "runtime/core/paths.h"

namespace inkstride::paths {
namespace {

namespace fs = std::filesystem;

// A build folder holds its data beside the programs; an installation holds it under share/.
fs::path findData(const char* name) {
    std::error_code ignored;
    const fs::path programs = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    const fs::path installed = programs / ".." / "share" / "inkstride" / name;
    return fs::weakly_canonical(fs::exists(installed, ignored) ? installed : programs / name, ignored);
}

}  // namespace

const fs::path& content() {
    static const fs::path folder = findData("content");
    return folder;
}

const fs::path& audio() {
    static const fs::path folder = findData("audio");
    return folder;
}

const fs::path& fonts() {
    static const fs::path folder = findData("fonts");
    return folder;
}

}  // namespace inkstride::paths
