#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sprites/texture.h"

namespace inkstride::gpu {

// The textures of one animation, in order. Cheap to copy.
class TextureList {
public:
    TextureList() = default;
    explicit TextureList(std::vector<Texture> textures);

    int size() const { return textures_ ? static_cast<int>(textures_->size()) : 0; }
    bool empty() const { return size() == 0; }

    // Counts from 0. Outside the list there is no texture.
    const Texture& operator[](int index) const;

private:
    std::shared_ptr<const std::vector<Texture>> textures_;
};

// One entry of an atlas's frame description, in pixels of the atlas.
struct AtlasFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int frameX = 0;  // the registration point, from the frame's top-left corner
    int frameY = 0;
    int frameWidth = 0;  // the size of the union of all frames of the animation
    int frameHeight = 0;
    std::string frameLabel;
};

// Many named frames in one texture, so that they are drawn in one batch.
class TextureAtlas {
public:
    TextureAtlas() = default;
    TextureAtlas(Texture texture, std::vector<AtlasFrame> frames);

    // Every frame whose name begins with `prefix`, in name order. Case is ignored in the order, so "Shot_00000" comes
    // before "ShotBad_00000".
    TextureList getTextures(std::string_view prefix) const;

    const Texture& texture() const { return texture_; }
    // The description, in the order it was given.
    const std::vector<AtlasFrame>& frames() const { return frames_; }

    void dispose() { *this = {}; }
    explicit operator bool() const { return static_cast<bool>(texture_); }

private:
    Texture texture_;
    std::vector<AtlasFrame> frames_;
    std::map<int, PixelRect> rows_;  // the frames that begin on each row of pixels, in the bitmap's pixels
};

}  // namespace inkstride::gpu
