/*
 * Runs short-lived effects on sprites borrowed from one shared family. A spawner takes a sprite,
 * places it and hands it to launch(), which sets its drift, lets its class prepare itself and
 * lists it in effectsArray. On each tick effectsEnterFrames() steps the listed sprites and retires
 * those that report their end. The subclasses differ in that step: some slow down, some drift on,
 * some fade or fall.
 */
#include "gpu/gpu_effect.h"

#include <cmath>

#include "gpu/frame_sheet_builder.h"
#include "gpu/gpu_backgrounds.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Share of the drift lost per tick: with framin 1, a drift of 10 becomes 7.8, then about 6.08.
constexpr double kDrag = 0.22;

SpriteFamily<GpuEffect> family;

// Bubbles and flames drift on without slowing.
class GpuBubble : public GpuEffect {
public:
    using GpuEffect::GpuEffect;

private:
    bool effectsEnterFrame() override {
        drift();
        return nextFrameStep(framin);
    }
};

class GpuFire : public GpuBubble {
public:
    using GpuBubble::GpuBubble;
};

class GpuEffectFade : public GpuEffect {
public:
    using GpuEffect::GpuEffect;

private:
    static constexpr int kPictures = 4;
    static constexpr double kFadeRate = 0.2;

    void setupEffect() override {
        // A sprite that comes back from the pool may still have the alpha its last fade ended on.
        alpha = 1;
        rotation = randomUnit() * 3;
        // Frames count from 1, so a draw of 0.6 gives 2.4 and lands on frame 3.
        gotoFrame(1 + toInt(randomUnit() * kPictures));
    }

    bool effectsEnterFrame() override {
        // Time alone ends a fade, not its frames: with framin 1 alpha is used up after about five
        // ticks.
        alpha -= kFadeRate * framin;
        return alpha <= 0;
    }
};

class GpuShrapnel : public GpuEffect {
public:
    using GpuEffect::GpuEffect;

private:
    static constexpr double kEffectGravity = 1.5;
    static constexpr double kFallBelowLevel = 400;

    // Spin grows with launch speed and follows its sideways direction: a drift of -6 and 8 has
    // length 10, so the piece turns by -5 to -10 degrees a tick.
    void setupEffect() override { rotter_ = std::hypot(moveRL, moveUD) * (0.5 + randomUnit() * 0.5) * sign(moveRL); }

    bool effectsEnterFrame() override {
        moveUD += kEffectGravity * framin;
        rotation += rotter_ * kRadiansPerDegree * framin;
        drift();
        // The fall limit stretches with the rail's ratio: with a MaxY of 1000 and a ratio of 0.5,
        // the piece ends below 2400. A rail that has no ratio counts as 1.
        const bool onLevelRail = onRail < Main::backgroundsN && hasIndex(Main::stageRatios, onRail);
        return y > Main::MaxY / (onLevelRail ? Main::stageRatios[onRail] : 1) + kFallBelowLevel;
    }

    double rotter_ = 0;  // degrees per tick
};

}  // namespace

void GpuEffect::createAtlas(gpu::TextureAtlas atlas) {
    family.frames.reset(std::move(atlas));
    GpuBackgrounds::inkSplat = make<gpu::FrameClip>(family.frames.of("inkSplat"));
}

void GpuEffect::setColor(std::uint32_t tint) {
    family.tint = tint;
}

void GpuEffect::meshCache(gpu::Sprite* layer) {
    family.makeBatch(layer);
}

void GpuEffect::Spawn(std::string_view kind, double x, double y, double rotation, double scale, double moveRL,
                      double moveUD, int rail) {
    GpuEffect* effect = kind == "bubble" ? family.take<GpuBubble>(kind)
                        : kind == "fire" ? family.take<GpuFire>(kind)
                                         : family.take(kind);
    effect->place(x, y, rotation, scale, rail);
    effect->launch(moveRL, moveUD);
}

void GpuEffect::SpawnFadeEffect(std::string_view kind, double x, double y, double scale, int rail) {
    GpuEffect* effect = family.take<GpuEffectFade>(kind);
    effect->place(x, y, 0, scale, rail);
    effect->launch(0, 0);
}

void GpuEffect::SpawnShrapnel(std::string_view kind, double x, double y, double rotation, double scale, double moveRL,
                              double moveUD, int rail, int frame) {
    GpuEffect* effect = family.take<GpuShrapnel>(kind);
    effect->place(x, y, rotation, scale, rail);
    // The shrapnel's step never advances the frame, so this one stays for the whole fall.
    effect->gotoFrame(frame);
    effect->launch(moveRL, moveUD);
}

// The drift has to be set before setupEffect(), because shrapnel works out its spin from it.
void GpuEffect::launch(double driftRL, double driftUD) {
    moveRL = driftRL;
    moveUD = driftUD;
    setupEffect();
    effectsArray.emplace_back(this);
    // Rail 0 gets no layer here, since its effects are drawn through the batch that pressMeshes()
    // fills.
    if (onRail > 0) GpuBackgrounds::addObject(this, onRail);
}

// The spawners return nothing, so a caller who wants the new sprite asks for it here straight
// after spawning.
GpuEffect* GpuEffect::GrabLastEffect() {
    return effectsArray.empty() ? nullptr : effectsArray.back().get();
}

void GpuEffect::effectsEnterFrames(double stepFactor) {
    framin = stepFactor;
    // Walks from the back, so erasing an entry does not shift those still to be visited.
    for (int i = countOf(effectsArray) - 1; i >= 0; --i) {
        if (!effectsArray[i]->effectsEnterFrame()) continue;
        family.retire(effectsArray[i]);
        effectsArray.erase(effectsArray.begin() + i);
    }
}

void GpuEffect::drift() {
    x += moveRL * framin;
    y += moveUD * framin;
}

bool GpuEffect::effectsEnterFrame() {
    drift();
    moveRL -= moveRL * kDrag * framin;
    moveUD -= moveUD * kDrag * framin;
    return nextFrameStep(framin);
}

// Retires the sprite only if it was still listed, so a second call cannot put it in the pool
// twice.
void GpuEffect::goSwim() {
    if (removeFirst(effectsArray, this)) family.retire(this);
}

void GpuEffect::elevate() {
    for (GpuEffect* effect : effectsArray) GpuBackgrounds::addObject(effect, 0);
}

void GpuEffect::pressMeshes() {
    family.press(effectsArray);
}

void GpuEffect::clearAllEffects() {
    family.retireAll(effectsArray);
}

}  // namespace inkstride
