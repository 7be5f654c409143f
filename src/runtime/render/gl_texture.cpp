/*
 * Carries pixels between bitmaps, which hold alpha in the top byte and then red, green and blue,
 * and GL's textures and framebuffers. The texture's constructor and upload() both take their
 * layout from storageFor(), so the pixels sent match the storage made. Software textures receive
 * bitmap rows as they lie, the others a converted copy, and readPixels() converts back. These
 * calls need a current context and leave what they bind bound.
 */
#include "runtime/render/gl_texture.h"

#include <GLES3/gl3.h>

// The extensions' header needs the one above.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace inkstride::render {
namespace {

using gpu::TextureFormat;

struct Storage {
    GLenum layout;
    GLenum type;
};

// Software is tested first, so the format has no effect there. A caller that wants 16-bit texels
// on that driver passes Hardware instead, as PageCache::findAtlasRow() does.
Storage storageFor(Driver driver, TextureFormat format) {
    if (driver == Driver::Software) return {GL_BGRA_EXT, GL_UNSIGNED_BYTE};
    switch (format) {
        case TextureFormat::Packed: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case TextureFormat::PackedOpaque: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case TextureFormat::Full: break;
    }
    return {GL_RGBA, GL_UNSIGNED_BYTE};
}

std::string_view glText(GLenum which) {
    // glGetString() gives null on failure, and a string_view cannot be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    return text ? text : "";
}

std::uint32_t swapRedAndBlue(std::uint32_t pixel) {
    // Green and alpha stay while the other two change places: 0xFF102030 becomes 0xFF302010. On a
    // little-endian machine its bytes then lie in memory as red, green, blue, alpha, as GL_RGBA
    // reads them.
    return (pixel & 0xFF00FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
}

// The channel at bit `shift`, brought down to 0..top. `threshold` (0..254) says where it rounds up.
unsigned reduced(std::uint32_t pixel, int shift, unsigned top, unsigned threshold = 127) {
    // The default of 127 rounds to the nearest step: 128 on a scale to 15 is (1920 + 127) / 255 =
    // 8. A threshold of 255 would lift even 0 to 1.
    return ((pixel >> shift & 0xFF) * top + threshold) / 255;
}

std::uint16_t packed(std::uint32_t pixel, int /*x*/, int /*y*/) {
    return reduced(pixel, 16, 15) << 12 | reduced(pixel, 8, 15) << 8 | reduced(pixel, 0, 15) << 4 |
           reduced(pixel, 24, 15);
}

// Dithered, since this is the format of skies.
std::uint16_t packedOpaque(std::uint32_t pixel, int x, int y) {
    constexpr std::array<unsigned, 4> kThresholds{32, 160, 224, 96};
    // Red 100 is 12.16 of 31, and the four thresholds give 12, 12, 13 and 12, so a flat area
    // averages close to it. The position is the bitmap's, so the pattern runs on across areas
    // uploaded separately.
    const unsigned threshold = kThresholds[(x & 1) + 2 * (y & 1)];
    return reduced(pixel, 16, 31, threshold) << 11 | reduced(pixel, 8, 63, threshold) << 5 |
           reduced(pixel, 0, 31, threshold);
}

const std::uint32_t* pixelAddress(const Bitmap& bitmap, int x, int y) {
    return bitmap.pixels() + static_cast<std::ptrdiff_t>(y) * bitmap.width() + x;
}

template <class Convert>
auto converted(const Bitmap& bitmap, const PixelRect& area, Convert convert) {
    std::vector<decltype(convert(0, 0, 0))> result;
    result.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint32_t* row = pixelAddress(bitmap, 0, y);
        for (int x = area.x; x < area.x + area.width; ++x) result.push_back(convert(row[x], x, y));
    }
    return result;
}

}  // namespace

Driver currentDriver() {
    const bool software = glText(GL_RENDERER).starts_with("llvmpipe");
    const bool takesBlueFirst = glText(GL_EXTENSIONS).find("GL_EXT_texture_format_BGRA8888") != std::string_view::npos;
    return software && takesBlueFirst ? Driver::Software : Driver::Hardware;
}

int maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

GlTexture::GlTexture(Driver driver, int width, int height, TextureFormat format)
    : driver_(driver), format_(format), width_(width), height_(height) {
    const Storage storage = storageFor(driver, format);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // so that no room is made for mipmaps
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(storage.layout), width, height, 0, storage.layout, storage.type,
                 nullptr);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &name_);
}

void GlTexture::upload(const Bitmap& bitmap, const PixelRect& from, int toX, int toY) {
    const Storage storage = storageFor(driver_, format_);
    const auto send = [&](const void* pixels, int rowLength) {
        glBindTexture(GL_TEXTURE_2D, name_);
        // Rows of 16-bit pixels lie close together: three take 6 bytes, and GL's default alignment
        // of 4 would look for the next row at byte 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        glTexSubImage2D(GL_TEXTURE_2D, 0, toX, toY, from.width, from.height, storage.layout, storage.type, pixels);
    };
    if (driver_ == Driver::Software) {
        // No copy is made: the row length lets GL step over the rest of each bitmap row.
        send(pixelAddress(bitmap, from.x, from.y), bitmap.width());
    } else if (format_ == TextureFormat::Full) {
        // The vector lives until send() returns, by which time GL has taken its copy.
        send(converted(bitmap, from, [](std::uint32_t pixel, int, int) { return swapRedAndBlue(pixel); }).data(), 0);
    } else {
        send(converted(bitmap, from, format_ == TextureFormat::Packed ? packed : packedOpaque).data(), 0);
    }
}

RenderTexture::RenderTexture(Driver driver, int width, int height) : texture_(driver, width, height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.name(), 0);
}

RenderTexture::~RenderTexture() {
    glDeleteFramebuffers(1, &framebuffer_);
}

Bitmap* readPixels(const Target& target) {
    std::vector<std::uint32_t> read(static_cast<std::size_t>(target.width) * target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());

    auto* bitmap = make<Bitmap>(target.width, target.height);
    std::uint32_t* out = bitmap->editPixels();
    for (int y = 0; y < target.height; ++y) {
        // In a window 3 rows high, the bitmap's row 0 comes from row 2 of what was read.
        const std::ptrdiff_t row = target.isWindow() ? target.height - 1 - y : y;
        const auto first = read.begin() + row * target.width;
        out = std::transform(first, first + target.width, out,
                             [](std::uint32_t pixel) { return swapRedAndBlue(pixel) | 0xFF000000; });
    }
    return bitmap;
}

}  // namespace inkstride::render
