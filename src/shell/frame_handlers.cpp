// The frame handlers other than the play loop and the menus'.

#include <cmath>

#include "audio/sounds.h"
#include "gpu/cached_effects.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/map_screen.h"
#include "objects/static_interact_objects.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kWarpRadius = 80;
constexpr double kWarpRadiansPerTick = 0.2;

// In the warp, `fakeRL` is her angle on the circle.
void circleInWarp(Char& hero) {
    // Angle 0 is the point (0, 80), and a quarter turn on is (-80, 0). At 0.2 radians a tick, a
    // full circle takes about 31 ticks.
    hero.moveTo(-std::sin(hero.fakeRL) * kWarpRadius, std::cos(hero.fakeRL) * kWarpRadius);
    hero.fakeRL += kWarpRadiansPerTick * Main::framin;
    hero.rotation += hero.rotter * Main::framin;
}

}  // namespace

void Main::installFrameHandler(Step handler) {
    frameHandler_ = handler;
}

void Main::removeFrameHandler(Step handler) {
    // A handler that has been installed in place of the given one stays.
    if (isFrameHandler(handler)) frameHandler_ = nullptr;
}

void Main::run(Step step) {
    if (step) (this->*step)();
}

void Main::render() {
    GpuBackgrounds::stage().render();
}

// Together with renderAfterSteps this draws once a frame: a PC shows the steps just taken, other
// devices those of the frame before.
void Main::renderBeforeSteps() {
    if (deviceID != "PC") render();
}

void Main::renderAfterSteps() {
    if (deviceID == "PC") render();
}

void Main::advanceMusicFade() {
    if (fadingMusic) Sounds::musicEnterFrame();
}

void Main::waitToCacheEnterFrame() {
    advanceMusicFade();
    // With waitToCacheN at 2, two frames count down and the third does the caching; -1 then means
    // that nothing is waiting.
    if (waitToCacheN > 0) {
        --waitToCacheN;
    } else if (waitToCacheN == 0) {
        waitToCacheN = -1;
        removeFrameHandler(&Main::waitToCacheEnterFrame);
        render();
        CacheLevelEnterFrame();
    }
}

void Main::mapEnterFrame() {
    TickOrTockSlow();
    MapClip->InteractEnterFrame();
    checkGamepads();
    // Fades and effects move on with every third frame, while the map itself is handled on each.
    if (tick) {
        advanceMusicFade();
        cachedEffects::EffectEnterFrames();
    }
    render();
}

void Main::nullEnterFrame() {
    advanceMusicFade();
    render();
}

// The warp counts no steps: every display frame is a tick.
void Main::TurtleWarpEnterFrame() {
    renderBeforeSteps();
    // Called for the framin that it sets; the number of steps is not used.
    TickOrTock();

    Char& hero = *Char::CharArray.front();
    (hero.*hero.CharEnterFrame)();
    if (FadeClip) FadeClip->InteractEnterFrame();
    circleInWarp(hero);
    Char::HalfCharSwitchAnims();
    scrollEngine();

    // As long as no other level is asked for, the frame ends here.
    if (LoadIt == LevelLoaded) {
        renderAfterSteps();
        return;
    }
    dropFade();
    removeFrameHandler(&Main::TurtleWarpEnterFrame);
    saveProgress("beatGame", true);
    resetWorld();
    ChangeLevel(LoadIt);
    startControls();
}

}  // namespace inkstride
