#pragma once

#include <array>
#include <string>
#include <string_view>

#include "runtime/package/document.h"

namespace inkstride::svg {

enum class Property {
    // Handed down to children.
    Fill,
    FillOpacity,
    FillRule,
    Stroke,
    StrokeWidth,
    StrokeOpacity,
    StrokeLinecap,
    StrokeDasharray,
    Color,
    FontSize,
    FontWeight,
    TextAnchor,
    InkBrush,
    Hatch,
    EdgeBands,
    Scatter,
    Language,
    // Of one element alone.
    Opacity,
    Display,
    ClipPath,
    Wash,
    StopColor,
    StopOpacity,
    Count,
};

// The look in force at an element: from its attributes, then its classes, then its style attribute.
class Style {
public:
    // The style that an element has in its own file, from its ancestors.
    static Style above(const Element& element);

    // The style of a child of the element that has this one.
    Style at(const Element& element) const;

    // Takes the handed-down properties that `other` sets.
    void overlay(const Style& other);

    bool has(Property property) const { return !get(property).empty() && get(property) != "none"; }
    const std::string& get(Property property) const { return values_[static_cast<int>(property)]; }
    void set(Property property, std::string_view value) { values_[static_cast<int>(property)] = value; }
    double number(Property property, double fallback) const;
    inkstride::Color color(std::string_view text) const;  // also reads "currentColor"

    std::string key() const;  // equal for styles that hand down the same

private:
    void declare(std::string_view declarations, const std::filesystem::path& folder, const Element& element);

    std::array<std::string, static_cast<int>(Property::Count)> values_;
};

}  // namespace inkstride::svg
