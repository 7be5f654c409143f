// The window over a list of decals sorted by x: only the stretch of it near the camera is active. Each entry has `ex`
// and `clip`; each decal has x, y, isWide and isTall.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "gpu/decal_family.h"
#include "runtime/core/geometry.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride::decalWindow {

constexpr double kMargin = 50;  // beyond each side of the view

// Moves the cursor over the entries that have crossed the edge; one exactly on it stays on the side it came from.
template <class Entry>
void moveCursorTo(const std::vector<Entry>& entries, int& cursor, double edge) {
    const auto fromCamera = [&entries](int index) { return entries[index].ex - Main::cameraX; };
    while (cursor + 1 < countOf(entries) && fromCamera(cursor + 1) < edge) ++cursor;
    while (cursor >= 0 && fromCamera(cursor) > edge) --cursor;
}

// The active entries lie after `left` up to `right`.
template <class Entry, class Action>
void forActive(const std::vector<Entry>& entries, int left, int right, Action action) {
    for (int i = left + 1; i <= right; ++i) action(*entries[i].clip);
}

// Moves the active stretch to the camera. `show(decal, shown)` shows or hides one. Only the entries that crossed an
// edge are touched, so a tick costs the same in a level of ten decals as in one of ten thousand.
template <class Entry, class Show>
void follow(const std::vector<Entry>& entries, int& right, int& left, Show show) {
    const int wasRight = right, wasLeft = left;
    const double reach = Main::stageX + kMargin;
    moveCursorTo(entries, right, reach);
    moveCursorTo(entries, left, -reach);
    const auto showAll = [&](int after, int upTo, bool shown) {
        forActive(entries, after, upTo, [&](auto& decal) { show(decal, shown); });
    };
    showAll(wasLeft, std::min(wasRight, left), false);   // out across the left edge
    showAll(std::max(wasLeft, right), wasRight, false);  // back out across the right edge
    showAll(left, std::min(right, wasLeft), true);       // back in across the left edge
    showAll(std::max(left, wasRight), right, true);      // in across the right edge
}

// Hands `hit` each active decal that a body at `at` reaches. Only bodies on rail 0 touch decals.
template <class Entry, class Hit>
void touch(const std::vector<Entry>& entries, int left, int right, Point at, double halfWidth, double halfHeight,
           int rail, Hit hit) {
    if (rail != 0) return;
    forActive(entries, left, right, [&](auto& decal) {
        if (std::abs(at.x - decal.x) < halfWidth + decal.isWide &&
            std::abs(at.y - decal.y) < halfHeight + decal.isTall) {
            hit(decal);
        }
    });
}

}  // namespace inkstride::decalWindow

namespace inkstride {

template <class Decal>
void DecalFamily<Decal>::sortByX() {
    std::ranges::stable_sort(staticOnDeckArray, {}, &OnDeck::ex);
}

template <class Decal>
void DecalFamily<Decal>::staticOnDeckOverlord() {
    decalWindow::follow(staticOnDeckArray, onDeckN, onDeckN2, [](Decal& decal, bool shown) { decal.showDecal(shown); });
}

template <class Decal>
void DecalFamily<Decal>::InteractEnterFrames() {
    decalWindow::forActive(staticOnDeckArray, onDeckN2, onDeckN, [](Decal& decal) { decal.decalEnterFrame(); });
}

template <class Decal>
void DecalFamily<Decal>::charCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail,
                                          Char* hero) {
    decalWindow::touch(staticOnDeckArray, onDeckN2, onDeckN, {x, y}, halfWidth, halfHeight, rail, [&](Decal& decal) {
        decal.hitChar({x, y}, *hero);
    });
}

template <class Decal>
void DecalFamily<Decal>::baddieCheckObjects(double x, double y, double halfWidth, double halfHeight, int rail,
                                            collision* enemy) {
    decalWindow::touch(staticOnDeckArray, onDeckN2, onDeckN, {x, y}, halfWidth, halfHeight, rail, [&](Decal& decal) {
        decal.hitBaddie({x, y}, *enemy);
    });
}

}  // namespace inkstride
