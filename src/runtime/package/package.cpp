/*
 * Turns one SVG file into a Package whose root and classes are all compiled up front, so a
 * malformed class surfaces while loading and later lookups only search finished symbols.
 * loadPackage() wraps the same reading in a posted call and turns a PackageError into a callback.
 */
#include "runtime/package/package.h"

#include "runtime/core/signal.h"
#include "runtime/display/symbol.h"
#include "runtime/package/compiler.h"

namespace inkstride {

std::shared_ptr<Package> Package::read(const std::filesystem::path& file, const std::filesystem::path& home) {
    std::string text;
    try {
        text = svg::readTextFile(file);
    } catch (const svg::SyntaxError& error) {
        // loadPackage() catches PackageError, so a failed read has to arrive as one.
        throw PackageError(error.what());
    }
    // absolute() comes first because the parent of a bare name such as level.svg is an empty path.
    return fromText(text, file, home.empty() ? std::filesystem::absolute(file).parent_path() : home);
}

std::shared_ptr<Package> Package::fromText(std::string_view text, const std::filesystem::path& file,
                                           const std::filesystem::path& home) {
    svg::DocumentSet documents(home);
    svg::Document& document = documents.add(file, text);
    auto package = std::make_shared<Package>();
    package->file_ = file;
    package->root_ = svg::compile(document.root());
    for (const svg::Element& symbol : document.symbols()) package->classes_.push_back(svg::compile(symbol));
    return package;
}

Clip* Package::createRoot() const {
    return make<Clip>(root_);
}

Clip* Package::create(std::string_view className) const {
    const std::shared_ptr<const Symbol> found = symbol(className);
    return found ? make<Clip>(found) : nullptr;
}

std::shared_ptr<const Symbol> Package::symbol(std::string_view className) const {
    for (const auto& candidate : classes_) {
        // When two classes share a name, the one earlier in the file is found.
        if (candidate->className == className) return candidate;
    }
    return nullptr;
}

std::vector<std::string> Package::classNames() const {
    std::vector<std::string> names;
    for (const auto& symbol : classes_) names.push_back(symbol->className);
    return names;
}

void loadPackage(const std::filesystem::path& file, const std::filesystem::path& home, PackageCallbacks callbacks) {
    // The paths are copied into the closure, since the caller's references may have ended by the
    // time it runs.
    postCall([file, home, callbacks = std::move(callbacks)] {
        std::shared_ptr<Package> package;
        try {
            package = Package::read(file, home);
        } catch (const PackageError& error) {
            callbacks.onFail(error.what());
            return;
        }
        std::error_code ignored;
        const auto bytes = static_cast<double>(std::filesystem::file_size(file, ignored));
        // Reading is already over, so progress is reported once, as complete. Only onProgress may
        // be left empty.
        if (callbacks.onProgress) callbacks.onProgress(bytes, bytes);
        callbacks.onComplete(std::move(package));
    });
}

}  // namespace inkstride
