// Textures and render targets of the current GL context.
#pragma once

#include "runtime/sprites/texture.h"

namespace inkstride::render {

enum class Driver {
    // Twice as fast when textures and targets are all 32-bit with blue first, the layout that bitmaps have anyway.
    Software,
    Hardware,
};

Driver currentDriver();
int maxTextureSize();

class GlTexture {
public:
    // Its pixels are undefined until they are uploaded.
    GlTexture(Driver driver, int width, int height, gpu::TextureFormat format = gpu::TextureFormat::Full);
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    void upload(const Bitmap& bitmap, const PixelRect& from, int toX = 0, int toY = 0);

    unsigned name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Driver driver_;
    gpu::TextureFormat format_;
    int width_;
    int height_;
    unsigned name_ = 0;
};

// Where drawing goes: a texture, or the window.
struct Target {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;

    // The window's first row is its bottom one; in our textures it is the top one.
    bool isWindow() const { return framebuffer == 0; }
};

class RenderTexture {
public:
    RenderTexture(Driver driver, int width, int height);
    ~RenderTexture();

    const GlTexture& texture() const { return texture_; }
    Target target() const { return {framebuffer_, texture_.width(), texture_.height()}; }

private:
    GlTexture texture_;
    unsigned framebuffer_ = 0;
};

// What a target shows, as an opaque bitmap.
Bitmap* readPixels(const Target& target);

}  // namespace inkstride::render
