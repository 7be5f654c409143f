/*
 * Looks texts up by key in one table per language. The first lookup reads every .txt file in the
 * text folder, with the file's stem as the language name, and the tables then stay as they are
 * until the program ends. setLanguage() changes just the default that the one-argument get()
 * passes on. A lookup tries the wanted language, then kFirstLanguage, and at last gives back the
 * key.
 */
#include "runtime/package/texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/package/syntax.h"

namespace inkstride::texts {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kFirstLanguage = "English";

std::string currentLanguage(kFirstLanguage);

std::string withLineBreaks(std::string_view written) {
    std::string text(written);
    // The search goes on from the line break just written, which cannot match again.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.replace(at, 2, "\n");
    return text;
}

Table readTable(const std::filesystem::path& file) {
    Table table;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view entry = svg::trimmed(line);
        if (entry.empty() || entry.starts_with('#')) continue;
        // The first equals sign divides the line, so "sum = a = b" has the text "a = b".
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            logError("{}:{}: expected \"key = text\"", file.string(), number);
            continue;
        }
        const std::string_view key = svg::trimmed(entry.substr(0, equals));
        // emplace() does not overwrite, so the first of two equal keys stays.
        if (!table.emplace(key, withLineBreaks(svg::trimmed(entry.substr(equals + 1)))).second) {
            logError("{}:{}: the text \"{}\" is given twice", file.string(), number, key);
        }
    }
    return table;
}

const std::map<std::string, Table, std::less<>>& tables() {
    static const auto all = [] {
        std::map<std::string, Table, std::less<>> read;
        std::error_code ignored;
        // With the error code, a missing folder gives an empty range instead of an exception, and
        // so no languages.
        for (const auto& entry : std::filesystem::directory_iterator(paths::content() / "text", ignored)) {
            if (entry.path().extension() == ".txt") read[entry.path().stem().string()] = readTable(entry.path());
        }
        return read;
    }();
    return all;
}

const Table& tableOf(std::string_view language) {
    // Static, because a reference to it is returned.
    static const Table none;
    const auto found = tables().find(language);
    return found == tables().end() ? none : found->second;
}

template <class Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

}  // namespace

void setLanguage(std::string_view language) {
    currentLanguage = language;
}

const std::string& language() {
    return currentLanguage;
}

std::string get(std::string_view key) {
    return get(key, currentLanguage);
}

std::string get(std::string_view key, std::string_view language) {
    for (const std::string_view tried : {language, kFirstLanguage}) {
        if (has(key, tried)) return tableOf(tried).find(key)->second;
    }
    logError("there is no text \"{}\"", key);
    return std::string(key);
}

bool has(std::string_view key, std::string_view language) {
    return tableOf(language).contains(key);
}

std::vector<std::string> languages() {
    return keysOf(tables());
}

std::vector<std::string> keys(std::string_view language) {
    return keysOf(tableOf(language));
}

}  // namespace inkstride::texts
