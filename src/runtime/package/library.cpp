/*
 * Indexes the symbols of the SVG files under the content library folder once, then compiles each
 * class on demand and remembers the result. The index homes_ is filled in the constructor and only
 * read afterwards, so it needs no lock, whereas compiled_ is shared with the raster workers and is
 * used only under compiledLock_. No lock is held while a class compiles, so two threads may
 * compile the same one; emplace() then keeps the first result.
 */
#include "runtime/package/library.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/display/clip.h"
#include "runtime/package/compiler.h"
#include "runtime/raster/workers.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> libraryFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    const fs::path folder = paths::content() / "library";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    if (error) logError("cannot read {}: {}", folder.string(), error.message());
    // Directory order is unspecified, so sorting is what makes the same file win on each run when
    // two of them define one class.
    std::ranges::sort(files);
    return files;
}

}  // namespace

Library::Library() {
    for (const fs::path& file : libraryFiles()) {
        // Caught for each file, so one that throws here does not keep out the files after it.
        try {
            svg::Document& document = svg::DocumentSet::content().open(file);
            for (const svg::Element& symbol : document.symbols()) {
                const std::string_view name = symbol.get("id");
                // The first file to define a name keeps it; a later definition is logged and
                // skipped.
                if (homes_.emplace(name, &document).second) continue;
                logError("{}: the class {} is also defined at {}", symbol.where(), name, whereIs(name));
            }
        } catch (const std::runtime_error& error) {
            logError("{}", error.what());
        }
    }
}

bool Library::has(std::string_view className) const {
    return homes_.contains(className) || (joined_ && joined_->has(className));
}

Clip* Library::create(std::string_view className) {
    return make<Clip>(className);
}

std::shared_ptr<const Symbol> Library::symbol(std::string_view className) {
    {
        const std::scoped_lock lock(compiledLock_);
        if (const auto known = compiled_.find(className); known != compiled_.end()) return known->second;
    }
    const auto home = homes_.find(className);
    if (home == homes_.end()) {
        // A class of the joined package is not put in compiled_, since join() may replace the
        // package later and a remembered form would go stale. Library classes win over joined ones
        // of the same name.
        std::shared_ptr<const Symbol> levelClass = joined_ ? joined_->symbol(className) : nullptr;
        if (!levelClass) logError("the library has no class {}", className);
        return levelClass;
    }
    std::shared_ptr<const Symbol> symbol;
    try {
        symbol = svg::compile(*home->second->find(className));
    } catch (const PackageError& error) {
        logError("{}", error.what());
    }
    const std::scoped_lock lock(compiledLock_);
    // A class that failed is stored as null too, so its error is logged once and later calls
    // return null at once, until forget() drops the entry.
    return compiled_.emplace(home->first, std::move(symbol)).first->second;
}

void Library::compileAll(const std::vector<std::string>& classNames) {
    runJobs(static_cast<int>(classNames.size()), true, [&](int index) {
        const std::string& name = classNames[index];
        const auto home = homes_.find(name);
        if (home == homes_.end()) return;
        {
            const std::scoped_lock lock(compiledLock_);
            if (compiled_.contains(name)) return;
        }
        std::shared_ptr<const Symbol> symbol;
        try {
            symbol = svg::compile(*home->second->find(name));
        } catch (const std::exception&) {
            return;  // symbol() compiles it again, on this thread, and tells why it fails
        }
        const std::scoped_lock lock(compiledLock_);
        compiled_.emplace(home->first, std::move(symbol));
    });
    // Back on the calling thread, finished classes are merely found, while failed or unknown ones
    // log their errors in the order of classNames.
    for (const std::string& name : classNames) symbol(name);
}

void Library::forget(std::span<const std::string_view> classNames) {
    const std::scoped_lock lock(compiledLock_);
    for (const std::string_view className : classNames) {
        if (const auto known = compiled_.find(className); known != compiled_.end()) compiled_.erase(known);
    }
    // Comes after the erasing, as the references in compiled_ would otherwise still hold the
    // forms.
    svg::DocumentSet::content().forgetUnheld();
}

std::vector<std::string> Library::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, home] : homes_) names.push_back(name);
    return names;
}

std::string Library::whereIs(std::string_view className) const {
    const auto home = homes_.find(className);
    return home == homes_.end() ? "" : home->second->find(className)->where();
}

Library& library() {
    // Built on the first call, which therefore reads the whole library folder.
    static Library classes;
    return classes;
}

}  // namespace inkstride
