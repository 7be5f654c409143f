// Turns SVG shapes and text, with their style, into art.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "runtime/package/style.h"

namespace inkstride::svg {

bool isShape(const Element& element);
Path outlineOf(const Element& shape);

// The shapes of a <clipPath>, as one outline.
Path clipOutline(const Element& clipPath);

// Fixes a shape's wobble by its place and size, so that it outlasts edits elsewhere in the file.
std::uint64_t seedOf(const Path& path);

// Gives the still art that a reference in a scatter names.
using PropFinder = std::function<std::shared_ptr<const Drawing>(std::string_view reference)>;

// A path with its fill, hatching, edge bands, scattered props and stroke.
std::shared_ptr<const Drawing> drawShape(const Path& path, const Style& style, Document& document, std::uint64_t seed,
                                         const PropFinder& findProp);

TextField textFieldOf(const Element& text, const Style& style);

}  // namespace inkstride::svg
