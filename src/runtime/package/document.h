// SVG files as they were read: their elements, their style sheets and the references between them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/package/package.h"
#include "runtime/package/syntax.h"

namespace inkstride::svg {

// What making a package may cost, in points of outline or their like, and what each element costs of it: far beyond
// any real package, and well short of what would exhaust the memory or the player's patience.
inline constexpr double kMostWork = 20'000'000;
inline constexpr double kWorkPerElement = 60;

class Document;

class Element {
public:
    Element(Document& document, pugi::xml_node node) : document_(&document), node_(node) {}

    Document& document() const { return *document_; }
    pugi::xml_node node() const { return node_; }
    std::string_view tag() const;
    std::optional<Element> parent() const;
    std::vector<Element> children() const;

    bool has(const char* attribute) const { return !node_.attribute(attribute).empty(); }
    std::string_view get(const char* attribute) const { return node_.attribute(attribute).value(); }
    double number(const char* attribute, double fallback = 0) const;
    std::string_view href() const { return has("href") ? get("href") : get("xlink:href"); }

    // This element, then the one that it is `data-like` (or whose rig it takes), and so on.
    std::vector<Element> lineage() const;

    int line() const;
    std::string where() const;  // "file:line"
    [[noreturn]] void fail(std::string_view cause) const;

    // Runs `read`, and gives this element's place to any syntax error in it.
    template <class Read>
    auto reading(Read read) const {
        try {
            return read();
        } catch (const SyntaxError& error) {
            fail(error.what());
        }
    }

private:
    Document* document_;
    pugi::xml_node node_;
};

struct StyleRule {
    std::string className;
    std::string declarations;
    std::filesystem::path folder;  // what its references are relative to
};

class DocumentSet;

class Document {
public:
    Document(DocumentSet& set, std::filesystem::path file, std::string_view text);

    const std::filesystem::path& file() const { return file_; }
    Element root() { return {*this, xml_.document_element()}; }
    const std::vector<Element>& symbols() const { return symbols_; }
    const std::vector<StyleRule>& rules() const { return rules_; }
    int lineAt(std::ptrdiff_t offset) const;
    std::string placeOf(std::ptrdiff_t offset) const;

    std::optional<Element> find(std::string_view id);

    // The element that "#id" or "other.svg#id" names. Throws SyntaxError.
    Element resolve(std::string_view reference);

    // What has been compiled from this file's elements, so that each is compiled once for each style. Several threads
    // may compile at once: the first to keep a symbol gives it to all who kept one after, and to all who look later.
    using CompiledKey = std::pair<const void*, std::string>;
    std::shared_ptr<const Symbol> compiled(const CompiledKey& key) const;
    std::shared_ptr<const Symbol> keepCompiled(const CompiledKey& key, std::shared_ptr<const Symbol> symbol);
    bool forgetUnheld();  // what nothing else holds; true if anything went

private:
    void survey(const Element& element, int depth);
    void readStyleSheet(std::string sheet, const std::filesystem::path& folder, int depth);

    DocumentSet& set_;
    std::filesystem::path file_;
    std::vector<std::ptrdiff_t> lineEnds_;
    pugi::xml_document xml_;
    std::unordered_map<std::string_view, pugi::xml_node> ids_;
    std::vector<Element> symbols_;
    std::vector<StyleRule> rules_;
    mutable std::mutex compiledLock_;
    std::map<CompiledKey, std::shared_ptr<const Symbol>> compiled_;
};

// The files under one folder. Those of the content folder are read once and shared by everything.
class DocumentSet {
public:
    explicit DocumentSet(const std::filesystem::path& home);
    static DocumentSet& content();

    Document& add(const std::filesystem::path& file, std::string_view text);
    Document& open(const std::filesystem::path& file);

    // Throws SyntaxError for a file outside both this set's folder and the content folder.
    std::string readAllowed(const std::filesystem::path& file) const;

    // The file itself, or for one beyond this set's folder, the file that the shipped Levels folder reaches by the
    // same way: so that a level copied into a Levels folder elsewhere still finds the kits that it shares.
    std::filesystem::path located(const std::filesystem::path& file) const;

    // Forgets what was compiled from these files that nothing else holds any longer, such as the parts of art that
    // was drawn once into bitmaps and let go. Whatever asks for it later has it compiled anew.
    void forgetUnheld();

private:
    std::filesystem::path home_;
    std::recursive_mutex lock_;  // files are opened as they are first referred to, maybe by several threads at once
    std::map<std::filesystem::path, std::unique_ptr<Document>> documents_;
    std::unordered_map<std::string, Document*> opened_;  // by the spelling asked for
};

// Throws SyntaxError when the file cannot be read or is far too large.
std::string readTextFile(const std::filesystem::path& file);

}  // namespace inkstride::svg
