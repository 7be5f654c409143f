/*
 * Reads SVG text into indexed documents and follows the references between them. Building a
 * Document records its line ends, parses the XML, then surveys the tree for ids, symbols and style
 * rules, so that later lookups need not walk it. A reference goes from an Element to its
 * Document's resolve and, for another file, on to DocumentSet::open, which finds or builds the
 * Document for the real path. Errors thrown as SyntaxError carry no place until Element::reading
 * adds one. Elements point back at their Document, so it must stay where it was built.
 */
#include "runtime/package/document.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

#include "runtime/core/paths.h"

namespace inkstride::svg {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFile = 32 << 20;
constexpr int kDeepestElement = 100;
constexpr int kDeepestImport = 3;
constexpr std::size_t kMostStyleRules = 5000;
constexpr std::size_t kLongestLineage = 12;

// Links and dots are resolved as far as the path exists, so a missing file still gets a path to
// compare. A failure gives an empty path, which liesUnder refuses.
fs::path realPath(const fs::path& path) {
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(path, ignored), ignored);
}

// Compares path components without touching the disk, so both sides must have been through
// realPath. From /kits, /kits/a.svg is "a.svg" and lies under it, while /kitsch/a.svg is
// "../kitsch/a.svg" and doesn't. An empty folder holds nothing.
bool liesUnder(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !folder.empty() && !relative.empty() && *relative.begin() != "..";
}

// Where the start tags pass the most that a package can be made of, found before the file is parsed so that a
// package far too large is refused at once. Empty when they never do.
std::optional<std::ptrdiff_t> offsetOfElementBeyond(std::string_view text, std::ptrdiff_t most) {
    std::ptrdiff_t count = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('<', at + 1)) {
        const char next = text[at + 1];
        const bool startsAnElement = std::isalpha(static_cast<unsigned char>(next)) || next == '_' || next == ':';
        if (startsAnElement && ++count > most) return static_cast<std::ptrdiff_t>(at);
    }
    return std::nullopt;
}

void dropComments(std::string& sheet) {
    for (std::size_t at = sheet.find("/*"); at != std::string::npos; at = sheet.find("/*", at)) {
        const std::size_t end = sheet.find("*/", at + 2);
        sheet.erase(at, end == std::string::npos ? end : end + 2 - at);
    }
}

}  // namespace

std::string readTextFile(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) throw SyntaxError(fmt::format("cannot read {}: {}", file.string(), error.message()));
    if (size > kLargestFile) throw SyntaxError(fmt::format("{} is too large", file.string()));
    std::string text(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(text.data(), static_cast<std::streamsize>(size))) {
        throw SyntaxError(fmt::format("cannot read {}", file.string()));
    }
    return text;
}

// Element

std::string_view Element::tag() const {
    const std::string_view name = node_.name();
    return name.starts_with("svg:") ? name.substr(4) : name;
}

std::optional<Element> Element::parent() const {
    if (node_.parent().type() != pugi::node_element) return std::nullopt;
    return Element(*document_, node_.parent());
}

std::vector<Element> Element::children() const {
    std::vector<Element> elements;
    for (const pugi::xml_node child : node_.children()) {
        if (child.type() == pugi::node_element) elements.emplace_back(*document_, child);
    }
    return elements;
}

double Element::number(const char* attribute, double fallback) const {
    return has(attribute) ? parseNumber(get(attribute)) : fallback;
}

std::vector<Element> Element::lineage() const {
    std::vector<Element> line{*this};
    while (line.back().has("data-like") || line.back().has("data-rig")) {
        // Nothing looks for a repeated element: a loop runs until the line holds twelve, and the
        // error names the element that lineage was asked of.
        if (line.size() == kLongestLineage) fail("it is like itself, or like too many others in turn");
        const Element last = line.back();
        // data-like wins where both are present. The document of the element holding the reference
        // resolves it, since a path in it is relative to that file.
        const std::string_view reference = last.get(last.has("data-like") ? "data-like" : "data-rig");
        line.push_back(last.reading([&] { return last.document().resolve(reference); }));
    }
    return line;
}

int Element::line() const {
    return document_->lineAt(node_.offset_debug());
}

std::string Element::where() const {
    return document_->placeOf(node_.offset_debug());
}

void Element::fail(std::string_view cause) const {
    throw PackageError(fmt::format("{}: {}", where(), cause));
}

// Document

Document::Document(DocumentSet& set, fs::path file, std::string_view text) : set_(set), file_(std::move(file)) {
    // 20,000,000 / 60 comes to 333,333, so the 333,334th start tag is refused.
    constexpr auto kMostElements = static_cast<std::ptrdiff_t>(kMostWork / kWorkPerElement);
    if (const auto beyond = offsetOfElementBeyond(text, kMostElements)) {
        const auto line = std::count(text.begin(), text.begin() + *beyond, '\n') + 1;
        throw PackageError(
            fmt::format("{}:{}: here the package passes {} elements, more than any package can be made of",
                        file_.string(), line, kMostElements));
    }
    // Filled before the parse, because placeOf needs it for parse errors and for whatever survey
    // refuses. The ascending order is what lineAt's binary search relies on.
    for (std::ptrdiff_t i = 0; i < std::ssize(text); ++i) {
        if (text[i] == '\n') lineEnds_.push_back(i);
    }
    // The encoding is fixed so that pugixml's offsets count bytes of this same text. load_buffer
    // takes its own copy, and the keys of ids_ are views into that, so xml_ must not be changed
    // afterwards.
    const pugi::xml_parse_result parsed =
        xml_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) throw PackageError(fmt::format("{}: malformed XML: {}", placeOf(parsed.offset), parsed.description()));
    if (root().tag() != "svg") root().fail("the outermost element is not <svg>");
    survey(root(), 0);
}

int Document::lineAt(std::ptrdiff_t offset) const {
    return static_cast<int>(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin()) + 1;
}

std::string Document::placeOf(std::ptrdiff_t offset) const {
    return fmt::format("{}:{}", file_.string(), lineAt(offset));
}

void Document::survey(const Element& element, int depth) {
    if (depth > kDeepestElement) element.fail("elements are nested too deeply");
    if (element.has("id") && !ids_.emplace(element.get("id"), element.node()).second) {
        element.fail(fmt::format("the id \"{}\" is used twice", element.get("id")));
    }
    if (element.tag() == "symbol" && element.has("id")) symbols_.push_back(element);
    if (element.tag() == "style") {
        element.reading([&] { readStyleSheet(element.node().text().get(), file_.parent_path(), 0); });
    }
    for (const Element& child : element.children()) survey(child, depth + 1);
}

// The sheet is taken by value because its comments are cut out in place and rest then views it. An
// import is read where it stands, so its rules come before those that follow it.
void Document::readStyleSheet(std::string sheet, const fs::path& folder, int depth) {
    constexpr std::string_view kImport = "@import";
    dropComments(sheet);
    for (std::string_view rest = trimmed(sheet); !rest.empty();) {
        const bool imports = rest.starts_with(kImport);
        const std::size_t end = rest.find(imports ? ';' : '}');
        const std::size_t brace = imports ? 0 : rest.find('{');
        if (end == std::string_view::npos || brace > end) throw SyntaxError("a style rule is not closed");
        if (imports) {
            if (depth == kDeepestImport) throw SyntaxError("style sheets import one another too deeply");
            const fs::path imported = folder / withoutUrl(rest.substr(kImport.size(), end - kImport.size()));
            // located may have led to the shipped files, so the import's own references start from
            // the folder where it was really found.
            readStyleSheet(set_.readAllowed(imported), set_.located(imported).parent_path(), depth + 1);
        }
        // In ".a,.b{fill:red}", brace is 5 and end is 14, so a and b each get the eight characters
        // between. An import has brace at 0 and so an empty selector list, for which split must
        // give no pieces.
        for (const std::string_view selector : split(rest.substr(0, brace), ",")) {
            if (!selector.starts_with('.')) throw SyntaxError(fmt::format("\"{}\" is not a class selector", selector));
            rules_.push_back(
                {std::string(selector.substr(1)), std::string(rest.substr(brace + 1, end - brace - 1)), folder});
        }
        if (rules_.size() > kMostStyleRules) throw SyntaxError("there are too many style rules");
        rest = trimmed(rest.substr(end + 1));
    }
}

std::optional<Element> Document::find(std::string_view id) {
    const auto found = ids_.find(id);
    return found == ids_.end() ? std::nullopt : std::optional(Element(*this, found->second));
}

std::shared_ptr<const Symbol> Document::compiled(const CompiledKey& key) const {
    const std::scoped_lock lock(compiledLock_);
    const auto found = compiled_.find(key);
    return found == compiled_.end() ? nullptr : found->second;
}

std::shared_ptr<const Symbol> Document::keepCompiled(const CompiledKey& key, std::shared_ptr<const Symbol> symbol) {
    const std::scoped_lock lock(compiledLock_);
    // emplace leaves an earlier symbol in place, so a caller must go on with the result and not
    // with what it passed in.
    return compiled_.emplace(key, std::move(symbol)).first->second;
}

bool Document::forgetUnheld() {
    const std::scoped_lock lock(compiledLock_);
    // compiled() can't hand out another copy while the lock is held, so a count of 1 means that
    // the map alone holds the symbol.
    return std::erase_if(compiled_, [](const auto& record) { return record.second.use_count() == 1; }) > 0;
}

Element Document::resolve(std::string_view reference) {
    // The last '#' divides the two: in "kit.svg#hat" it is at 7, giving the file "kit.svg" and the
    // id "hat". At 0 the id is sought in this document.
    const std::size_t hash = reference.rfind('#');
    if (hash == std::string_view::npos) throw SyntaxError(fmt::format("\"{}\" names no #id", reference));
    Document& home = hash == 0 ? *this : set_.open(file_.parent_path() / reference.substr(0, hash));
    const std::optional<Element> found = home.find(reference.substr(hash + 1));
    if (!found) throw SyntaxError(fmt::format("\"{}\" refers to nothing", reference));
    return *found;
}

// DocumentSet

DocumentSet::DocumentSet(const fs::path& home) : home_(home.empty() ? home : realPath(home)) {}

DocumentSet& DocumentSet::content() {
    static DocumentSet documents(paths::content());
    return documents;
}

// Letting go of a record may leave the parts it held held by nothing else, so this goes round until nothing changes.
void DocumentSet::forgetUnheld() {
    const std::scoped_lock lock(lock_);
    for (bool letGo = true; letGo;) {
        letGo = false;
        for (auto& [file, document] : documents_) {
            letGo |= document->forgetUnheld();
        }
    }
}

Document& DocumentSet::add(const fs::path& file, std::string_view text) {
    const std::scoped_lock lock(lock_);
    const fs::path real = realPath(file);
    auto document = std::make_unique<Document>(*this, real, text);
    return *(documents_[real] = std::move(document));
}

Document& DocumentSet::open(const fs::path& file) {
    const std::scoped_lock lock(lock_);
    // If opening throws, this stays null and the next request tries again.
    Document*& known = opened_[file.native()];
    if (known) return *known;
    const fs::path real = located(file);
    if (const auto found = documents_.find(real); found != documents_.end()) return *(known = found->second.get());
    // A content file asked for through another set is opened by the content set, which then owns
    // it. The locks are taken from this set to that one and not back, so two threads can't wait on
    // each other here.
    const bool shared = this != &content() && liesUnder(real, content().home_);
    return *(known = shared ? &content().open(real) : &add(real, readAllowed(real)));
}

fs::path DocumentSet::located(const fs::path& file) const {
    const fs::path real = realPath(file);
    if (liesUnder(real, home_) || liesUnder(real, content().home_)) return real;
    // With home /mods/Levels and content /game, /mods/kits/rock.svg is "../kits/rock.svg" from
    // home and becomes /game/kits/rock.svg. Otherwise the path stays as it was, and readAllowed
    // refuses it.
    const fs::path shipped = realPath(content().home_ / "Levels" / real.lexically_relative(home_));
    return this != &content() && !home_.empty() && liesUnder(shipped, content().home_) ? shipped : real;
}

std::string DocumentSet::readAllowed(const fs::path& file) const {
    // The check is made on the resolved path, so a link inside the folder is judged by its target.
    const fs::path real = located(file);
    if (!liesUnder(real, home_) && !liesUnder(real, content().home_)) {
        throw SyntaxError(fmt::format("the reference to {} leaves the content folder", file.filename().string()));
    }
    return readTextFile(real);
}

}  // namespace inkstride::svg
