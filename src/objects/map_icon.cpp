/*
 * Makes the icon hop in a repeating cycle, then swell and shrink away when touched, and fades to
 * the map at the end. Hopping and vanishing share spring, so hitChar() resets it.
 */
#include "objects/map_icon.h"

#include "audio/sounds.h"
#include "objects/placed.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kHopCycleTicks = 90;
constexpr int kFirstHopTick = 20;
constexpr int kSecondHopTick = 8;
constexpr double kHopSpeed = -10;
constexpr double kMapIconGravity = 1.5;

}  // namespace

MapIcon::MapIcon(Placement& placement)
    : staticInteractObjects(placedWithBox(placement, "MapIcon", "MapIcon", 20, 20)),
      select(placement.integer("select", -1)) {
    alpha = 0.8;
    part("jump/upgrades").visible = false;
    if (Main::world4Progress.canMapAround) patch();
}

void MapIcon::patch() {
    disabled = false;
    joinTicks();
    showOnRail();
}

void MapIcon::hitChar(const Contact&, Char&) {
    if (disabled) return;
    disabled = true;
    spring = 0.2;
    part("jump").y = 0;
    Sounds::playSoundSimple("Pause");
}

bool MapIcon::InteractEnterFrame() {
    if (disabled) {
        springAway();
    } else {
        hop();
    }
    return false;
}

void MapIcon::hop() {
    b = b > 0 ? b - 1 : kHopCycleTicks;
    // The second hop starts 12 ticks after the first, when the icon is still 3 units up, so the
    // two run together.
    if (b == kFirstHopTick || b == kSecondHopTick) spring = kHopSpeed;
    spring += kMapIconGravity;
    Clip& jump = part("jump");
    jump.y += spring;
    if (jump.y > 0) jump.y = spring = 0;
}

void MapIcon::springAway() {
    if (scaleX + spring > 0) {
        setScale(scaleX + spring);
        // From scale 1 and spring 0.2 the icon swells for four steps to about 1.44, then shrinks
        // ever faster.
        spring -= scaleX * 0.05;
    } else if (scaleX != 0) {
        spring = 0;
        setScale(0);
        // The scale is 0 by now, so the fade is asked for once.
        Main::FadeItOut("MapScreen", select);
    }
}

}  // namespace inkstride
