#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace inkstride {

// The whole of a file, or "" when there is none.
inline std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace inkstride
