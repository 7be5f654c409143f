#pragma once

#include <filesystem>

namespace inkstride::inkpack {

// Logs an error for each line of a needs file that the library does not meet.
void checkNeeds(const std::filesystem::path& file);

}  // namespace inkstride::inkpack
