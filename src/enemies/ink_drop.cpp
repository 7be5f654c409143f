/*
 * Falls under its own gravity to a fixed height, tells its maker that it has landed, plays the
 * rest of its clip and hides. While hidden it does nothing.
 */
#include "enemies/ink_drop.h"

#include "gpu/backgrounds.h"
#include "objects/gpu_interact.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr double kInkDropGravity = 0.8;

}  // namespace

inkDrop::inkDrop(double startX, double startY, int rail, double landingY, GpuInteract* maker)
    : InteractObjects(rail), groundY(landingY), spawner(maker) {
    ItIs = "inkDrop";
    becomeInstanceOf("vectorInkDrop");
    moveTo(startX, startY);
    isWide = isTall = 10;
    visible = false;
    Backgrounds::addTo(onRail, this);
}

void inkDrop::InteractEnterFrame() {
    if (!visible) return;
    if (atLastFrame()) visible = false;
    nextFrame();
    if (currentFrame() > frameOfLabel("b")) return;

    moveUD += kInkDropGravity;
    if (currentFrameLabel() == "loopa") gotoLabel("a");
    // Looks one step ahead, so the drop stops exactly at groundY instead of passing it.
    if (y + moveUD < groundY) return;
    y = groundY;
    moveUD = 0;
    gotoLabel("b");
    if (spawner) spawner->inkLand();
}

void inkDrop::hitChar(Char& hero) {
    // After landing, y equals groundY and the splash is harmless.
    if (visible && y < groundY && hero.alpha == 1) hero.hurtChar(35, 20, 5, 8 * sign(hero.x - x), 20);
}

}  // namespace inkstride
