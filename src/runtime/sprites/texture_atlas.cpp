/*
 * Groups an atlas's frames into rows of pixels once, then cuts textures from it on request.
 * getTextures() picks frames by prefix, sorts them and gives each its region, registration point
 * and row. The TextureList it returns shares one constant vector among its copies.
 */
#include "runtime/sprites/texture_atlas.h"

#include <algorithm>
#include <cctype>

namespace inkstride::gpu {
namespace {

bool inNameOrder(const AtlasFrame* first, const AtlasFrame* second) {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    // '_' is 95, between 'B' at 66 and 'b' at 98, so it sorts before letters only once they are in
    // lower case.
    return std::ranges::lexicographical_compare(first->name, second->name, {}, lower, lower);
}

}  // namespace

TextureList::TextureList(std::vector<Texture> textures)
    : textures_(std::make_shared<const std::vector<Texture>>(std::move(textures))) {}

const Texture& TextureList::operator[](int index) const {
    static const Texture none;
    return index >= 0 && index < size() ? (*textures_)[index] : none;
}

// Frames are laid out in rows, each beginning on the same row of pixels, and a level shows frames from few of them.
TextureAtlas::TextureAtlas(Texture texture, std::vector<AtlasFrame> frames)
    : texture_(std::move(texture)), frames_(std::move(frames)) {
    const PixelRect& whole = texture_.pixelRegion();
    for (const AtlasFrame& frame : frames_) {
        const PixelRect placed{whole.x + frame.x, whole.y + frame.y, frame.width, frame.height};
        PixelRect& row = rows_[frame.y];
        // Frames at y 200 with heights of 50 and 80 share a row 80 high, if the texture reaches
        // that far.
        row = row.united(placed.intersection(whole));
    }
}

TextureList TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<const AtlasFrame*> found;
    for (const AtlasFrame& frame : frames_) {
        if (frame.name.starts_with(prefix)) found.push_back(&frame);
    }
    // Stable, so that names differing only in case keep the description's order.
    std::stable_sort(found.begin(), found.end(), inNameOrder);

    std::vector<Texture> textures;
    textures.reserve(found.size());
    for (const AtlasFrame* frame : found) {
        const Point origin{static_cast<double>(frame->frameX), static_cast<double>(frame->frameY)};
        // at() finds a row here because the constructor entered the y of every frame.
        textures.push_back(
            texture_.region({frame->x, frame->y, frame->width, frame->height}, origin).inRow(rows_.at(frame->y)));
    }
    return TextureList(std::move(textures));
}

}  // namespace inkstride::gpu
