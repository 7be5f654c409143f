/*
 * Draws textured patches into a target in their given order, with few changes of GL state. paint()
 * may split the patches into passes; paintPass() turns each patch into a State and six vertices,
 * joins neighbours of equal state into batches, uploads the vertices together and draws batch by
 * batch. What factors and extra mean depends on the shader, so stateOf(), which fills them, and
 * the fragment bodies, which read them, have to change together. The programs, samplers and vertex
 * array made by the constructor serve every pass.
 */
#include "runtime/render/painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "runtime/render/draw_list.h"

namespace inkstride::render {
namespace {

constexpr int kVerticesPerPatch = 6;

// The blur is a bell curve of nine taps, two thirds of its spread apart.
constexpr std::array kBellWeights{0.2666, 0.2134, 0.1096, 0.0361, 0.0076};
// The blur shader repeats this spacing and the weights above as literals, so a change has to be
// made in both places. The middle weight plus twice the other four is 1, which keeps a blurred
// picture as bright as it was.
constexpr double kTapSpacing = 2.0 / 3;
// A blur whose taps all lie within this many texels of the middle one reads those texels once each, rather than
// smoothing between two of them for every tap: a third as many reads, and half the time of the wider blur.
constexpr int kNearTexels = 3;
// Seven: the middle texel and three on either side. The shaders write the same size as plain
// numbers, in nearWeights[7], in the loop's bound and in its offset of 3.
constexpr int kNearBlurTexels = 2 * kNearTexels + 1;

// Each tap falls between two texels, and its weight is shared between them by how near it lies to each, as smoothing
// would share it.
std::array<float, kNearBlurTexels> nearBlurWeights(double spread) {
    // Index 3 is the middle texel. At a spread of 0.75 the taps are 0.5 texels apart, so the first
    // tap to the left, at -0.5, has floor -1 and gives half its 0.2134 to index 2 and half to
    // index 3. The spread must pass isNear(), or the indices leave the array.
    std::array<double, kNearBlurTexels> weights{};
    weights[kNearTexels] = kBellWeights[0];
    for (std::size_t tap = 1; tap < kBellWeights.size(); ++tap) {
        for (const double side : {-1.0, 1.0}) {
            const double away = side * spread * kTapSpacing * static_cast<double>(tap);
            const double nearer = std::floor(away);
            const int texel = kNearTexels + toInt(nearer);
            weights[texel] += kBellWeights[tap] * (1 - (away - nearer));
            // A tap exactly 3 texels away has no share left for the next texel, whose index of 7
            // would be past the end.
            if (away > nearer) weights[texel + 1] += kBellWeights[tap] * (away - nearer);
        }
    }
    std::array<float, kNearBlurTexels> texelWeights{};
    std::transform(weights.begin(), weights.end(), texelWeights.begin(),
                   [](double weight) { return static_cast<float>(weight); });
    return texelWeights;
}

bool isNear(double spread) {
    // The outermost tap lies at 8/3 of the spread, so this holds for spreads up to about 1.125
    // texels.
    return spread * kTapSpacing * static_cast<double>(kBellWeights.size() - 1) <= kNearTexels;
}

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 place;
out vec2 uv;
void main() {
    uv = place.zw;
    gl_Position = vec4(place.xy, 0.0, 1.0);
})";

// The head leaves main() open; linkProgram() adds a body and the closing brace.
constexpr const char* kFragmentHead = R"(#version 300 es
precision highp float;
uniform highp sampler2D art;
uniform vec4 factors;
uniform vec4 extra;
uniform float nearWeights[7];
in vec2 uv;
out vec4 result;
void main() {
)";

// In the order of Painter::Shader. All colours are premultiplied.
constexpr std::array kFragmentBodies{
    "result = texture(art, uv);",

    "result = texture(art, uv) * factors;",

    R"(vec4 pixel = texture(art, uv);
    result = vec4(clamp(pixel.rgb * factors.rgb + extra.rgb * pixel.a, 0.0, pixel.a), pixel.a) * factors.a;)",

    // Nine taps of a bell curve, two thirds of its spread apart.
    R"(const float weights[5] = float[](0.2666, 0.2134, 0.1096, 0.0361, 0.0076);
    result = texture(art, uv) * weights[0];
    for (int tap = 1; tap < 5; ++tap) {
        vec2 away = extra.xy * (float(tap) * 2.0 / 3.0);
        result += (texture(art, uv + away) + texture(art, uv - away)) * weights[tap];
    })",

    // The texels of nearBlurWeights() along one direction, clamped to the edge as smoothing is.
    R"(ivec2 size = textureSize(art, 0);
    ivec2 middle = ivec2(uv * vec2(size));
    ivec2 along = ivec2(extra.zw);
    result = vec4(0.0);
    for (int texel = 0; texel < 7; ++texel) {
        ivec2 at = clamp(middle + along * (texel - 3), ivec2(0), size - ivec2(1));
        result += texelFetch(art, at, 0) * nearWeights[texel];
    })",
};

void attachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // GL only marks the shader here and keeps it while the program has it attached. A shader that
    // did not compile makes the link fail, so linkProgram() checks for both.
    glDeleteShader(shader);
}

GLuint linkProgram(const char* fragmentBody) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, kVertexShader);
    attachShader(program, GL_FRAGMENT_SHADER, (std::string(kFragmentHead) + fragmentBody + "}").c_str());
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    std::array<char, 1024> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    throw std::runtime_error(std::string("the graphics driver refused a shader: ") + log.data());
}

// A bound sampler overrides the filter and wrapping of the texture itself, so one texture can be
// drawn both smooth and sharp. Clamping keeps smoothing at an edge from mixing in the opposite
// edge.
GLuint makeSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

std::array<float, 4> floats(double a, double b, double c, double d) {
    return {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)};
}

// Such a change cannot push a premultiplied colour below 0 or above its alpha, so the tinting
// shader can do without the clamp of the recolouring one.
bool onlyDarkens(const ColorTransform& color) {
    const auto [lowest, highest] = std::minmax({color.redMultiplier, color.greenMultiplier, color.blueMultiplier});
    return lowest >= 0 && highest <= 1 && color.redOffset == 0 && color.greenOffset == 0 && color.blueOffset == 0;
}

void bind(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

Matrix pixelsToClipSpace(const Target& target) {
    // Pixel row 0 goes to clip height 1, the top, in a window, and to -1, the first row in memory,
    // in a texture. In a window 800 high, row 800 comes to -1.
    const double down = target.isWindow() ? -1 : 1;
    return {2.0 / target.width, 0, 0, down * 2 / target.height, -1, -down};
}

double areaOf(std::span<const Patch> patches) {
    double area = 0;
    for (const Patch& patch : patches) {
        // The determinant is the number of target pixels per texel, negative for a mirrored patch.
        // Overlaps and parts outside the target are counted too.
        area += patch.texels.width * patch.texels.height * std::abs(patch.texelsToTarget.determinant());
    }
    return area;
}

}  // namespace

// The samplers' order matters: apply() takes the second for smooth patches. The programs likewise
// follow the order of the fragment bodies.
Painter::Painter(Driver driver) : driver_(driver), samplers_{makeSampler(GL_NEAREST), makeSampler(GL_LINEAR)} {
    std::transform(kFragmentBodies.begin(), kFragmentBodies.end(), programs_.begin(), [](const char* body) {
        const GLuint name = linkProgram(body);
        return Program{name, glGetUniformLocation(name, "factors"), glGetUniformLocation(name, "extra"),
                       glGetUniformLocation(name, "nearWeights")};
    });

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // first. Later passes refill the same buffer, and this layout stays good.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Floats), nullptr);
    glEnableVertexAttribArray(0);
    glDisable(GL_DITHER);
}

Painter::~Painter() {
    for (const Program& program : programs_) glDeleteProgram(program.name);
    glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void Painter::clear(const Target& target, const Color& color) {
    bind(target);
    glClearBufferfv(GL_COLOR, 0, floats(color.red, color.green, color.blue, color.alpha).data());
}

void Painter::waitUntilDrawn() {
    // Blocks until GL has carried out its commands, where the glFlush() of paintPass() merely
    // hands them over.
    glFinish();
}

Painter::State Painter::stateOf(const Patch& patch) {
    State state{patch.texture->name(), patch.blend, patch.smooth};
    const ColorTransform& color = patch.color;
    const double opacity = opacityOf(color);
    // Blur is tested first, and its shaders read no factors, so a blurred patch is drawn without
    // its colour transform.
    if (const double spread = std::max(patch.blur.x, patch.blur.y); spread > 0 && isNear(spread)) {
        state.shader = kNearBlurred;
        // apply() turns the first number into the weights; the last two are the direction in whole
        // texels, so a blur of (0, 0.9) gives (0.9, 0, 0, 1).
        state.extra = floats(spread, 0, patch.blur.x > 0 ? 1 : 0, patch.blur.x > 0 ? 0 : 1);
    } else if (spread > 0) {
        state.shader = kBlurred;
        // This shader steps in texture coordinates, so a spread of 4 texels in a texture 512 wide
        // becomes 4 / 512.
        state.extra = floats(patch.blur.x / patch.texture->width(), patch.blur.y / patch.texture->height(), 0, 0);
    } else if (!onlyDarkens(color)) {
        state.shader = kRecolored;
        state.factors = floats(color.redMultiplier, color.greenMultiplier, color.blueMultiplier, opacity);
        state.extra = floats(color.redOffset / 255, color.greenOffset / 255, color.blueOffset / 255, 0);
    } else if (color != ColorTransform{}) {
        state.shader = kTinted;
        // The art is premultiplied, so opacity has to scale the colours as well as the alpha: a
        // red multiplier of 0.5 at opacity 0.5 gives 0.25. The recolouring shader applies opacity
        // itself, after its clamp.
        state.factors = floats(color.redMultiplier * opacity, color.greenMultiplier * opacity,
                               color.blueMultiplier * opacity, opacity);
    }
    return state;
}

void Painter::addVertices(const Patch& patch, const Matrix& targetToClip) {
    const double width = patch.texture->width();
    const double height = patch.texture->height();
    const Matrix toClip = patch.texelsToTarget.then(targetToClip);
    const Rect& texels = patch.texels;
    const Point topRight{texels.right(), texels.y};
    const Point bottomLeft{texels.x, texels.bottom()};
    // Two triangles that share the diagonal from top right to bottom left. The number of corners
    // has to equal kVerticesPerPatch, from which paintPass() counts.
    for (const Point corner : {Point{texels.x, texels.y}, topRight, bottomLeft, bottomLeft, topRight,
                               Point{texels.right(), texels.bottom()}}) {
        const Point placed = toClip.apply(corner);
        vertices_.push_back(floats(placed.x, placed.y, corner.x / width, corner.y / height));
    }
}

void Painter::apply(const State& state) const {
    const Program& program = programs_[state.shader];
    glUseProgram(program.name);
    // A uniform that a program does not use has location -1, and GL ignores values sent there.
    glUniform4fv(program.factorsLocation, 1, state.factors.data());
    glUniform4fv(program.extraLocation, 1, state.extra.data());
    if (state.shader == kNearBlurred) {
        glUniform1fv(program.nearWeightsLocation, kNearBlurTexels, nearBlurWeights(state.extra[0]).data());
    }
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glBindSampler(0, samplers_[state.smooth ? 1 : 0]);
    if (state.blend == Blend::Replace) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (state.blend == Blend::Over) {
        // The source is premultiplied and so is added as it is: half-opaque red (0.5, 0, 0, 0.5)
        // over white gives (1, 0.5, 0.5).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // The patch's colours are not used: what is in the target is scaled by the patch's alpha,
        // kept where that is 1 and cleared where it is 0.
        glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
    }
}

// The software renderer works in tiles, and one turned patch halves the speed of everything else in its tiles. So each
// large run of upright patches is sent as a pass of its own.
void Painter::paint(const Target& target, std::span<const Patch> patches) {
    // A quarter of the target: 256000 pixels at 1280 x 800.
    const double largeArea = target.width * target.height / 4.0;
    auto unsent = patches.begin();
    // On a hardware driver the loop does not run, and everything goes out in the one pass after
    // it. If the first patch is turned, the first run is empty and the search moves on to the next
    // upright one.
    for (auto run = unsent; driver_ == Driver::Software && run != patches.end();) {
        const auto runEnd = std::find_if_not(run, patches.end(), std::mem_fn(&Patch::isUpright));
        if (areaOf({run, runEnd}) >= largeArea) {
            // What waits before the run goes first, to keep the order of drawing. Smaller runs are
            // left waiting and go out with the turned patches around them.
            paintPass(target, {unsent, run});
            paintPass(target, {run, runEnd});
            unsent = runEnd;
        }
        run = std::find_if(runEnd, patches.end(), std::mem_fn(&Patch::isUpright));
    }
    paintPass(target, {unsent, patches.end()});
}

void Painter::paintPass(const Target& target, std::span<const Patch> patches) {
    if (patches.empty()) return;
    struct Batch {
        State state;
        int first = 0;
        int count = 0;
    };
    std::vector<Batch> batches;
    const Matrix targetToClip = pixelsToClipSpace(target);
    vertices_.clear();
    for (const Patch& patch : patches) {
        const State state = stateOf(patch);
        // Only the latest batch is compared: joining a patch to an earlier one would draw it
        // beneath patches it should cover.
        if (batches.empty() || batches.back().state != state) {
            batches.push_back({state, static_cast<int>(vertices_.size())});
        }
        batches.back().count += kVerticesPerPatch;
        addVertices(patch, targetToClip);
    }

    bind(target);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Fresh storage for each pass spares the driver from waiting for draws that still read the
    // last one's vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Floats)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Batch& batch : batches) {
        apply(batch.state);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    // Ends the pass for the software renderer, so that the split made by paint() reaches its
    // tiles.
    if (driver_ == Driver::Software) glFlush();
}

}  // namespace inkstride::render
