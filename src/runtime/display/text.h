#pragma once

#include <memory>
#include <string>

#include "runtime/core/color.h"
#include "runtime/core/geometry.h"

namespace inkstride {

class Drawing;

enum class TextAlign { Left, Centre, Right };

// Without a box, the first line's baseline passes through `origin` and `align` says which part of the line is there.
// With a box, the text wraps in it, is centred from top to bottom, and shrinks until it fits.
struct TextField {
    std::string text;
    double size = 16;
    bool bold = true;
    TextAlign align = TextAlign::Left;
    Color color;
    Color outlineColor;
    double outlineWidth = 0;
    Point origin;
    Rect box;

    bool operator==(const TextField&) const = default;
};

struct TextLayout {
    std::shared_ptr<const Drawing> drawing;
    double shrink = 1;  // how much smaller than asked it had to be set
};

TextLayout layOutText(const TextField& field);

}  // namespace inkstride
