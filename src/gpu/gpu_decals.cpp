#include "gpu/gpu_decals.h"

#include <algorithm>
#include <cmath>

#include "gpu/gpu_backgrounds.h"
#include "levels/placement.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kWindowMargin = 50;

NamedFrames decalFrames;

GpuDecals& decalAt(int index) {
    return *GpuDecals::staticOnDeckArray[index].clip;
}

double fromCamera(int index) {
    return GpuDecals::staticOnDeckArray[index].ex - Main::cameraX;
}

// Moves the cursor over the entries that have crossed the edge; one exactly on it stays on the side it came from.
void moveCursorTo(int& cursor, double edge) {
    while (cursor + 1 < countOf(GpuDecals::staticOnDeckArray) && fromCamera(cursor + 1) < edge) ++cursor;
    while (cursor >= 0 && fromCamera(cursor) > edge) --cursor;
}

template <class Action>
void forActive(Action action) {
    for (int i = GpuDecals::onDeckN2 + 1; i <= GpuDecals::onDeckN; ++i) action(decalAt(i));
}

void showActive(bool shown) {
    forActive([shown](GpuDecals& decal) { decal.visible = shown; });
}

template <class Body>
void touch(Point at, double halfWidth, double halfHeight, int rail, Body& body, void (GpuDecals::*hit)(Point, Body&)) {
    if (rail != 0) return;
    forActive([&](GpuDecals& decal) {
        if (std::abs(at.x - decal.x) < halfWidth + decal.isWide &&
            std::abs(at.y - decal.y) < halfHeight + decal.isTall) {
            (decal.*hit)(at, body);
        }
    });
}

}  // namespace

GpuDecals::GpuDecals(std::string_view kind, const Placement& record) : FamilySprite(kind, decalFrames.of(kind)) {
    x = record.x();
    y = record.y();
    rotation = record.rotation() * kRadiansPerDegree;
    onRail = std::max(record.onRail(), 0);
    GpuBackgrounds::addObject(this, onRail);

    // A box's room has no window: its decals are ornaments that stand still and go with its layer.
    const bool inRoom = onRail > 0 && onRail >= Main::backgroundsN;
    visible = inRoom;
    if (!inRoom) staticOnDeckArray.push_back({x, this});
}

void GpuDecals::createAtlas(gpu::TextureAtlas atlas) {
    decalFrames.reset(std::move(atlas));
}

void GpuDecals::sortByX() {
    std::ranges::stable_sort(staticOnDeckArray, {}, &OnDeck::ex);
}

void GpuDecals::staticOnDeckOverlord() {
    const double reach = Main::stageX + kWindowMargin;
    showActive(false);
    moveCursorTo(onDeckN, reach);
    moveCursorTo(onDeckN2, -reach);
    showActive(true);
}

void GpuDecals::InteractEnterFrames() {
    forActive([](GpuDecals& decal) { decal.decalEnterFrame(); });
}

void GpuDecals::charCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail, Char* hero) {
    touch({x, y}, halfWidth, halfHeight, rail, *hero, &GpuDecals::hitChar);
}

void GpuDecals::baddieCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail,
                                   collision* enemy) {
    touch({x, y}, halfWidth, halfHeight, rail, *enemy, &GpuDecals::hitBaddie);
}

void GpuDecals::shiftAllDecals(double y) {
    for (const OnDeck& entry : staticOnDeckArray) entry.clip->y = y;
}

void GpuDecals::elevate() {
    for (const OnDeck& entry : staticOnDeckArray) GpuBackgrounds::addObject(entry.clip, 0);
}

bool GpuDecals::inRange() const {
    return std::abs(x - Main::cameraX) < Main::stageX + kWindowMargin &&
           std::abs(y - Main::cameraY) < Main::stageY / 2 + kWindowMargin;
}

void GpuDecals::clearAllInteracts() {
    onDeckN = onDeckN2 = -1;
    for (const OnDeck& entry : staticOnDeckArray) entry.clip->dispose();
    staticOnDeckArray.clear();
}

}  // namespace inkstride
