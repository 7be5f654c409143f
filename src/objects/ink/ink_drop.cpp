/*
 * Moves a drop from its release to the end of its splash. A maker calls release, which spawns the
 * drop and hands it its landing line; each tick then either falls, lands or advances the splash,
 * and finally moves. Landing puts the drop exactly on the line, and that equality is what later
 * ticks take as the sign to splash. The half steps only move it.
 */
#include "objects/ink/ink_drop.h"

#include <cmath>

#include "audio/sounds.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Its pictures: wobbling while slow, stretching as it gains speed, flickering between two at speed, splashing.
constexpr int kFirstSlowPicture = 3;
constexpr int kLastSlowPicture = 21;
constexpr int kLastFastPicture = 37;
constexpr int kFirstSplashPicture = 38;
constexpr int kLastSplashPicture = 70;

constexpr double kInkDropGravity = 0.8;
constexpr double kSlowSpeed = 5;
constexpr double kAudibleRange = 2000;

}  // namespace

inkDropGpu::inkDropGpu(std::string_view kind) : GpuInteract(kind) {
    isWide = 2;
    isTall = 10;
}

inkDropGpu& inkDropGpu::release(GpuInteract& maker, double startY, int landY, double scale) {
    auto& drop = static_cast<inkDropGpu&>(*Spawn("inkDrop", maker.x, maker.y, 0, scale, scale, 0, 0, maker.onRail));
    // These values are set after Spawn because reset leaves them alone. A pooled drop could still
    // show the last splash picture, which would remove it in its first tick.
    drop.showFrame(1);
    drop.y = startY;
    drop.groundY = landY;
    drop.spawner = &maker;
    return drop;
}

void inkDropGpu::reset() {
    halfArray.emplace_back(this);
}

bool inkDropGpu::interactsEnterFrame() {
    if (currentFrame() == kLastSplashPicture) return true;
    // On its line it has landed, and splashes.
    if (y == groundY) {
        // The exact comparison works because land() copies the whole number groundY into y and
        // stops the fall.
        showFrame(currentFrame() + 1);
    } else if (moveUD > 0 && y + moveUD * 0.5 > groundY) {
        // It looks half its velocity ahead: at speed 8 it lands once it is less than 4 above the
        // line.
        land();
    } else if (currentFrame() == kLastFastPicture) {
        // The step back to 36 alternates with fall(), which shows 37 again. Gravity is therefore
        // added in every second tick from here on, and the splash pictures are reached only
        // through land().
        showFrame(kLastFastPicture - 1);
    } else {
        fall();
    }
    // Below speed 5 the wobble repeats from 3 to 21. A rising drop that has stepped back to 21
    // enters the loop here too.
    if (moveUD < kSlowSpeed && currentFrame() == kLastSlowPicture) showFrame(kFirstSlowPicture);
    return halfEnterFrame();
}

void inkDropGpu::land() {
    showFrame(kFirstSplashPicture);
    moveUD = 0;
    y = groundY;
    scaleX = -scaleX;
    if (spawner) spawner->inkLand();
}

// A drop that was thrown starts upside down and stretched, and rounds off as it slows.
void inkDropGpu::fall() {
    moveUD += kInkDropGravity;
    if (moveUD < 0 && currentFrame() > kLastSlowPicture) {
        showFrame(currentFrame() - 1);
    } else {
        showFrame(currentFrame() + 1);
        scaleY = std::abs(scaleY);
    }
}

bool inkDropGpu::halfEnterFrame() {
    move();
    return false;
}

bool inkDropGpu::hitChar(const Contact&, Char& hero) {
    // Once on its line the drop is harmless, though it is still splashing.
    if (y < groundY) dripOn(hero, 35, x);
    return false;
}

void dripOn(Char& hero, double damage, double fromX) {
    if (hero.alpha != 1) return;
    hero.wallRot = 0;
    // The push has the sign of the hero's offset: at 120 with the drip at 100 she is thrown by +8.
    hero.hurtChar(damage, 20, 5, 8 * sign(hero.x - fromX), 20);
    hero.downTime = 60;
}

void playDripSound(const GpuInteract& source, std::string_view sound, double volume) {
    if (std::abs(source.x - Main::cameraX) < kAudibleRange) Sounds::playSound(sound, source.x, volume, source.onRail);
}

GpuInteract* makeInkDropGpu(std::string_view kind) {
    return make<inkDropGpu>(kind);
}

}  // namespace inkstride
