/*
 * Checks the asset library against a text file in which a line names a symbol and what it must
 * offer, and logs what is lacking. The first word of a line picks the symbol; the words after it
 * are matched to small checks that return a complaint, or an empty string when the need is met. A
 * malformed line is logged as well, and the lines after it are still checked.
 */
#include "inkpack/needs.h"

#include <fstream>

#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"
#include "runtime/package/syntax.h"

namespace inkstride::inkpack {
namespace {

using Names = std::vector<std::string_view>;

// The child at a path, on whichever frame it is there.
const Symbol* descendant(const Symbol& symbol, std::string_view path) {
    const std::size_t slash = path.find('/');
    for (const Slot& slot : symbol.slots) {
        if (slot.name == path) return slot.symbol.get();
        if (slash == std::string_view::npos || slot.name != path.substr(0, slash)) continue;
        // Slots of one name may stand on different frames, so a failed search below one of them
        // goes on to the next.
        if (const Symbol* found = descendant(*slot.symbol, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Each of these says what is lacking, or nothing.

std::string lackOfLabels(const std::shared_ptr<const Symbol>& symbol, const Names& names) {
    for (const std::string_view name : names) {
        if (!findByName(symbol->labels, name)) return fmt::format("lacks the label \"{}\"", name);
    }
    return "";
}

std::string lackOfOrder(const std::shared_ptr<const Symbol>& symbol, const Names& names) {
    // This must come first: it makes sure that the labels exist, so that the lookups below can be
    // dereferenced.
    if (std::string lack = lackOfLabels(symbol, names); !lack.empty()) return lack;
    for (std::size_t i = 1; i < names.size(); ++i) {
        // Comparing neighbours is enough, as the order carries through the list. Two labels on one
        // frame fail.
        if (findByName(symbol->labels, names[i])->frame <= findByName(symbol->labels, names[i - 1])->frame) {
            return fmt::format("needs the label \"{}\" after \"{}\"", names[i], names[i - 1]);
        }
    }
    return "";
}

std::string lackOfChildren(const std::shared_ptr<const Symbol>& symbol, const Names& names) {
    for (const std::string_view name : names) {
        if (!descendant(*symbol, name)) return fmt::format("lacks the child \"{}\"", name);
    }
    return "";
}

std::string lackOnSomeFrame(const std::shared_ptr<const Symbol>& symbol, const Names& names) {
    Clip clip(symbol);
    for (int frame = 1; frame <= clip.totalFrames(); ++frame) {
        clip.gotoFrame(frame);
        for (const std::string_view name : names) {
            if (!clip.child(name)) return fmt::format("lacks the child \"{}\" on frame {}", name, frame);
        }
    }
    return "";
}

std::string lackOfFrames(const Symbol& symbol, std::string_view need) {
    // Cutting after the first equals sign serves both forms: "frames=12" and "frames>=12" each
    // leave "12".
    const int wanted = toInt(svg::parseNumber(need.substr(need.find('=') + 1)));
    const bool met = need.starts_with("frames>=") ? symbol.frames >= wanted : symbol.frames == wanted;
    return met ? "" : fmt::format("has {} frames but needs {}", symbol.frames, need);
}

struct ListNeed {
    std::string_view name;
    std::string (*lack)(const std::shared_ptr<const Symbol>&, const Names&);
};
constexpr ListNeed kListNeeds[] = {
    {"labels", lackOfLabels}, {"ordered", lackOfOrder}, {"children", lackOfChildren}, {"always", lackOnSomeFrame}};

void checkLine(const Names& words, const std::string& place) {
    const std::string_view subject = words.front();
    const std::string_view className = subject.substr(0, subject.find('/'));
    std::shared_ptr<const Symbol> symbol = library().has(className) ? library().symbol(className) : nullptr;
    // For "Hero/arm" this looks for "arm" inside Hero. The new pointer shares ownership of the
    // class but points at the part; if there is no such part it compares as null and is caught
    // below.
    if (symbol && className != subject) symbol = {symbol, descendant(*symbol, subject.substr(className.size() + 1))};
    if (!symbol) {
        logError("{}: the library has no {}", place, subject);
        return;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string lack;
        if (words[i].starts_with("frames=") || words[i].starts_with("frames>=")) {
            lack = lackOfFrames(*symbol, words[i]);
        } else if (const ListNeed* need = findByName(kListNeeds, words[i]); need && i + 1 < words.size()) {
            // Stepping on to the next word takes the comma-separated names, so the loop does not
            // read them as a need. A list need that ends the line has no names and falls through
            // to the error.
            lack = need->lack(symbol, svg::split(words[++i], ","));
        } else {
            throw svg::SyntaxError(fmt::format("\"{}\" is not a need", words[i]));
        }
        if (!lack.empty()) logError("{}: {} {} (asked at {})", library().whereIs(className), subject, lack, place);
    }
}

}  // namespace

void checkNeeds(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string place = fmt::format("{}:{}", file.string(), number);
        // These views point into `line`, so they hold only until the next line is read.
        const Names words = svg::words(std::string_view(line).substr(0, line.find('#')));
        try {
            if (!words.empty()) checkLine(words, place);
        } catch (const svg::SyntaxError& error) {
            logError("{}: {}", place, error.what());
        }
    }
}

}  // namespace inkstride::inkpack
