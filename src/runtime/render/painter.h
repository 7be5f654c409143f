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

    bool isUpright() const { return texelsToTarget.b == 0 && texelsToTarget.c == 0; }
};

// Draws patches in as few calls as their order allows, each with the cheapest shader that serves.
class Painter {
public:
    // Throws std::runtime_error when the driver refuses a shader.
    explicit Painter(Driver driver);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    static void clear(const Target& target, const Color& color);
    // Returns once everything sent so far is drawn.
    static void waitUntilDrawn();
    void paint(const Target& target, std::span<const Patch> patches);

private:
    enum Shader { kPlain, kTinted, kRecolored, kBlurred, kNearBlurred, kShaderCount };

    using Floats = std::array<float, 4>;

    // Colours are uniforms: the fast path of Mesa 22's software renderer miscomputes those that come with vertices.
    struct State {
        unsigned texture = 0;
        Blend blend = Blend::Over;
        bool smooth = true;
        Shader shader = kPlain;
        Floats factors{};
        Floats extra{};

        bool operator==(const State&) const = default;
    };

    struct Program {
        unsigned name = 0;
        int factorsLocation = -1;
        int extraLocation = -1;
        int nearWeightsLocation = -1;
    };

    void paintPass(const Target& target, std::span<const Patch> patches);
    static State stateOf(const Patch& patch);
    void addVertices(const Patch& patch, const Matrix& targetToClip);
    void apply(const State& state) const;

    Driver driver_;
    std::array<Program, kShaderCount> programs_;
    std::array<unsigned, 2> samplers_{};  // without and with smoothing
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<Floats> vertices_;  // x and y on the target, then in the texture
};

}  // namespace inkstride::render
