/*
 * Works out the look of an element from what its ancestors hand down and what it sets itself.
 * Values are kept as text, one string for each property, where an empty string means unset.
 * above() climbs to the root and applies at() to each ancestor on the way back down. at() starts
 * from the handed-down values and lets each later source overwrite the earlier ones, completing
 * references as it stores them. Numbers and colours are parsed only when asked for.
 */
#include "runtime/package/style.h"

#include <fmt/core.h>

#include <algorithm>

#include "runtime/core/lists.h"

namespace inkstride::svg {
namespace {

struct Spelling {
    std::string_view name;       // in a style
    std::string_view attribute;  // as an attribute
};

// In the order of Property.
constexpr Spelling kSpellings[] = {
    {"fill", "fill"},
    {"fill-opacity", "fill-opacity"},
    {"fill-rule", "fill-rule"},
    {"stroke", "stroke"},
    {"stroke-width", "stroke-width"},
    {"stroke-opacity", "stroke-opacity"},
    {"stroke-linecap", "stroke-linecap"},
    {"stroke-dasharray", "stroke-dasharray"},
    {"color", "color"},
    {"font-size", "font-size"},
    {"font-weight", "font-weight"},
    {"text-anchor", "text-anchor"},
    {"ink-brush", "data-ink"},
    {"hatch", "data-hatch"},
    {"edge-bands", "data-bands"},
    {"scatter", "data-scatter"},
    {"language", "data-language"},
    {"opacity", "opacity"},
    {"display", "display"},
    {"clip-path", "clip-path"},
    {"wash", "data-wash"},
    {"stop-color", "stop-color"},
    {"stop-opacity", "stop-opacity"},
};
// This checks the number of rows but not their order, so a new property needs its row at the
// matching position.
static_assert(countOf(kSpellings) == static_cast<int>(Property::Count));

// Everything before Opacity is handed down, so a property's place in the enum decides whether
// children receive it.
constexpr int kHandedDown = static_cast<int>(Property::Opacity);

// The member pointer picks the column to search. An unknown name gives the index past the last
// row, which callers filter out with hasIndex.
int propertyIndex(std::string_view Spelling::*spelling, std::string_view name) {
    return static_cast<int>(std::ranges::find(kSpellings, name, spelling) - std::begin(kSpellings));
}

// A style can reach elements of other files, so its references are made to stand on their own.
std::string withFullReferences(std::string_view value, const std::filesystem::path& folder, const Element& element) {
    constexpr std::string_view kOpening = "url(";
    std::string full;
    for (std::size_t at = value.find(kOpening); at != std::string_view::npos; at = value.find(kOpening)) {
        const std::size_t end = value.find(')', at);
        if (end == std::string_view::npos) throw SyntaxError("url( is not closed");
        const std::string_view reference = withoutUrl(value.substr(at, end + 1 - at));
        // A bare "#g" belongs to the element's file, anything else to the folder of the style. In
        // art/hero.svg, "url(#g) 2" becomes "url(art/hero.svg#g) 2".
        const std::string target = reference.starts_with('#')
                                       ? element.document().file().string() + std::string(reference)
                                       : (folder / reference).string();
        full += fmt::format("{}url({})", value.substr(0, at), target);
        // Drops what has been handled, so the next search cannot find the same reference again.
        value.remove_prefix(end + 1);
    }
    return full.append(value);
}

}  // namespace

Style Style::above(const Element& element) {
    const std::optional<Element> parent = element.parent();
    // The element's own settings are left out, and a root element gets an empty style.
    return parent ? above(*parent).at(*parent) : Style{};
}

Style Style::at(const Element& element) const {
    Style style;
    // Copies only the handed-down part, so a parent's opacity or clip does not apply a second time
    // to its children.
    style.overlay(*this);
    element.reading([&] {
        const std::filesystem::path folder = element.document().file().parent_path();
        for (const pugi::xml_attribute attribute : element.node().attributes()) {
            const int index = propertyIndex(&Spelling::attribute, attribute.name());
            if (hasIndex(values_, index)) style.values_[index] = withFullReferences(attribute.value(), folder, element);
        }
        const std::vector<std::string_view> classes = words(element.get("class"));
        const std::vector<StyleRule>& rules = element.document().rules();
        for (const std::string_view name : classes) {
            if (std::ranges::find(rules, name, &StyleRule::className) == rules.end()) {
                throw SyntaxError(fmt::format("no style rule has the class \"{}\"", name));
            }
        }
        // The order of the rules decides, not that of the class names: with rules a then b, class
        // "b a" still ends with b on top.
        for (const StyleRule& rule : rules) {
            if (contains(classes, rule.className)) style.declare(rule.declarations, rule.folder, element);
        }
        style.declare(element.get("style"), folder, element);
    });
    return style;
}

void Style::declare(std::string_view declarations, const std::filesystem::path& folder, const Element& element) {
    for (const std::string_view declaration : split(declarations, ";")) {
        // Splits at the first colon, so later ones stay in the value.
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) throw SyntaxError(fmt::format("\"{}\" lacks its colon", declaration));
        const int index = propertyIndex(&Spelling::name, trimmed(declaration.substr(0, colon)));
        const std::string_view value = trimmed(declaration.substr(colon + 1));
        // Unknown properties are skipped without an error, and "inherit" leaves the value that is
        // already there.
        if (hasIndex(values_, index) && value != "inherit") values_[index] = withFullReferences(value, folder, element);
    }
}

void Style::overlay(const Style& other) {
    for (int i = 0; i < kHandedDown; ++i) {
        // An empty value leaves the current one alone, but "none" is text and does replace it, so
        // a child can switch off an inherited fill.
        if (!other.values_[i].empty()) values_[i] = other.values_[i];
    }
}

double Style::number(Property property, double fallback) const {
    // has() treats "none" as unset, so that gives the fallback too.
    return has(property) ? parseNumber(get(property)) : fallback;
}

inkstride::Color Style::color(std::string_view text) const {
    if (text != "currentColor") return parseColor(text);
    return has(Property::Color) ? parseColor(get(Property::Color)) : inkstride::Color{};
}

std::string Style::key() const {
    std::string key;
    // The separator keeps neighbouring values apart: without it, "ab" then "" would read the same
    // as "a" then "b".
    for (int i = 0; i < kHandedDown; ++i) key.append(values_[i]).push_back('|');
    return key;
}

}  // namespace inkstride::svg
