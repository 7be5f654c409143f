/*
 * Makes a uniquely named temporary folder on construction and deletes it on destruction.
 */
#include "runtime/store/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace inkstride {

ScratchFolder::ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "inkstride-XXXXXX").string();
    // mkdtemp() replaces the Xs within `name` itself.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, remove_all() reports failures without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace inkstride
