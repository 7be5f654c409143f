#pragma once

#include <array>
#include <span>
#include <vector>

#include "runtime/render/gl_texture.h"

namespace inkstride::render {

enum class Blend {
    Over,
    Replace,     // for opaque pixels, which need no blending
    KeepWithin,  // multiplies what is there by the patch's alpha
};

// A rectangle of a texture, placed on a target.
struct Patch {
    const GlTexture* texture = nullptr;
    Rect texels;
    Matrix texelsToTarget;
    ColorTransform color;
    Blend blend = Blend::Over;
    bool smooth = true;
    Point blur;  // a spread along one direction, in texels
};

// Draws patches in as few calls as their order allows, each with the cheapest shader that serves.
class Painter {
public:
    // Throws std::runtime_error when the driver refuses a shader.
    Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    static void clear(const Target& target, const Color& color);
    void paint(const Target& target, std::span<const Patch> patches);

private:
    enum Shader { kPlain, kTinted, kRecolored, kBlurred, kShaderCount };

    struct State {
        unsigned texture = 0;
        Shader shader = kPlain;
        Blend blend = Blend::Over;
        bool smooth = true;

        bool operator==(const State&) const = default;
    };

    struct Vertex {
        std::array<float, 4> place;  // x and y on the target, then in the texture
        std::array<float, 4> factors;
        std::array<float, 4> extra;
    };

    static State stateOf(const Patch& patch);
    void addVertices(const Patch& patch, Shader shader, const Matrix& targetToClip);
    void apply(const State& state) const;

    std::array<unsigned, kShaderCount> programs_{};
    std::array<unsigned, 2> samplers_{};  // without and with smoothing
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace inkstride::render
