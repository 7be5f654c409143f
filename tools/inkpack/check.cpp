/*
 * Runs the content checks, which report by logging errors, and turns the number of logged errors
 * into the exit status. Given files, it checks just those packages; given none, it goes through
 * the whole content folder, the ways into the story, the needs files, the texts and the sounds.
 * The packages must come before checkWaysIn, which reads what the level checks gathered about map
 * icons.
 */
#include <algorithm>

#include "inkpack/inkpack.h"
#include "inkpack/level_check.h"
#include "inkpack/needs.h"
#include "inkpack/sound_check.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"
#include "runtime/package/package.h"
#include "runtime/package/texts.h"

namespace inkstride::inkpack {
namespace {

namespace fs = std::filesystem;

// A key with a '#' in it is not looked up. The walk goes down through the symbols of the slots, so
// a text nested at any depth is reached.
void checkTextKeys(const Symbol& symbol, const fs::path& file) {
    if (!symbol.textKey.empty() && !contains(symbol.textKey, '#') && !texts::has(symbol.textKey, "English")) {
        logError("{}: there is no text \"{}\"", file.string(), symbol.textKey);
    }
    for (const Slot& slot : symbol.slots) checkTextKeys(*slot.symbol, file);
}

void checkPackage(const fs::path& file) {
    try {
        const std::shared_ptr<Package> package = Package::read(file, homeOf(file));
        for (const std::string& name : package->classNames()) checkTextKeys(*package->symbol(name), file);
        checkTextKeys(package->root(), file);
        // A file under a Levels folder is checked as a level even without an "AllEverything" slot,
        // so a level that lacks its root is not passed over.
        if (findByName(package->root().slots, "AllEverything") || homeOf(file).filename() == "Levels")
            checkLevel(*package);
    } catch (const PackageError& error) {
        // A package that cannot be read counts as one fault, and the remaining files are still
        // checked.
        logError("{}", error.what());
    }
    destroyUnowned();
}

void checkTexts() {
    for (const std::string& language : texts::languages()) {
        for (const std::string& key : texts::keys(language)) {
            // Compares each language with each other one, so a key that one of three languages
            // lacks is logged twice, once for each language that has it.
            for (const std::string& other : texts::languages()) {
                if (texts::has(key, other)) continue;
                logError("{}: the text \"{}\" is missing", (paths::content() / "text" / (other + ".txt")).string(),
                         key);
            }
        }
    }
}

}  // namespace

int check(const std::vector<std::string>& files) {
    std::ranges::for_each(files, checkPackage);
    if (files.empty()) {
        library();
        std::ranges::for_each(filesUnder(paths::content(), ".svg"), checkPackage);
        checkWaysIn();
        std::ranges::for_each(filesUnder(paths::content() / "needs", ".txt"), checkNeeds);
        checkTexts();
        checkSounds(paths::audio(), gameSoundRules());
    }
    fmt::print("{} faults\n", loggedErrors().size());
    return loggedErrors().empty() ? 0 : 1;
}

}  // namespace inkstride::inkpack
