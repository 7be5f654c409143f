// Where the program's files are, found from its own location whatever the working directory.
#pragma once

#include <filesystem>

namespace inkstride::paths {

// Holds library/, Levels/ and text/.
const std::filesystem::path& content();

// Holds the rendered sounds/ and music/.
const std::filesystem::path& audio();

// The fonts that an installation brings along; absent in a build folder, where the system's serve.
const std::filesystem::path& fonts();

}  // namespace inkstride::paths
