// Packages: SVG files that hold classes of clips and, for a level, a scene. docs/packages.md describes the format.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

class Clip;
struct Symbol;

// Its text reads "file:line: cause".
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Package {
public:
    // Reads and checks a whole package, or throws PackageError. It may refer to files in the content folder and
    // under `home` (by default its own folder), and nowhere else.
    static std::shared_ptr<Package> read(const std::filesystem::path& file, const std::filesystem::path& home = {});
    static std::shared_ptr<Package> fromText(std::string_view text, const std::filesystem::path& file = "package.svg",
                                             const std::filesystem::path& home = {});

    const std::filesystem::path& file() const { return file_; }

    // A new instance of the outermost clip, with everything that is placed in the file.
    Clip* createRoot() const;
    const Symbol& root() const { return *root_; }

    bool has(std::string_view className) const { return symbol(className) != nullptr; }
    Clip* create(std::string_view className) const;  // null when the package has no such class
    std::shared_ptr<const Symbol> symbol(std::string_view className) const;
    std::vector<std::string> classNames() const;

private:
    std::filesystem::path file_;
    std::shared_ptr<const Symbol> root_;
    std::vector<std::shared_ptr<const Symbol>> classes_;
};

struct PackageCallbacks {
    std::function<void(double bytesLoaded, double bytesTotal)> onProgress;
    std::function<void(std::shared_ptr<Package>)> onComplete;
    std::function<void(const std::string& message)> onFail;
};

// Reads a package and reports between frames: progress, then completion or failure.
void loadPackage(const std::filesystem::path& file, const std::filesystem::path& home, PackageCallbacks callbacks);

}  // namespace inkstride
