// Turns a container of library art into a texture atlas. Each named child becomes a run of frames, "Slash1_00000"
// onward, and a sprite that shows them has its origin at the child's own.
#pragma once

#include <span>
#include <string_view>

#include "runtime/sprites/texture_atlas.h"

namespace inkstride {

class Bitmap;
class Clip;

struct SheetOptions {
    double scale = 1;  // pixels per unit
    int margin = 1;    // transparent pixels around each frame
    bool preserveColor = true;
    bool checkBounds = true;  // record the size of each child over all its frames
    bool packed = true;       // 16-bit colour
    bool wide = false;        // 4096 pixels across, not 2048
    int largestSide = 4096;   // of a texture on this GPU
};

class FrameSheetBuilder {
public:
    FrameSheetBuilder() = delete;

    // Leaves the children on other frames. Art that does not fit is reported, and drawn coarser until it does.
    static gpu::TextureAtlas fromClipContainer(Clip& container, const SheetOptions& options);

    // The same build's canvas, for filling an atlas again after the GPU lost its textures; `show` also puts it on the
    // display root, at 0.4, to be looked at. Null when nothing could be drawn.
    static Bitmap* justGetCanvas(Clip& container, SheetOptions options, bool show = false);

    // The frames of exactly this child. One that the atlas lacks is reported and has none, so its sprites are blank.
    static gpu::TextureList framesOf(const gpu::TextureAtlas& atlas, std::string_view child);

    // An atlas of one instance of each library class, named after its class, on a canvas 2048 pixels across.
    static gpu::TextureAtlas fromClassList(std::span<const std::string_view> classes, SheetOptions options);
    // The frames of the instance that fromClassList() made of the class.
    static gpu::TextureList framesOfClass(const gpu::TextureAtlas& atlas, std::string_view className);
    // A white text field in the font, left-aligned and as large as its text, handed to fontSheet(). The game's text
    // is always set in its own fonts and smoothed, so the font only names the field.
    static Clip* makeFontSheet(std::string_view font, double size);
    static void fontSheet(Clip& /*field*/) {}
};

}  // namespace inkstride
