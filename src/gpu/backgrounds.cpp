/*
 * Keeps one display layer for each rail in a shared array, and places loose scrolling clips in
 * perspective. A layer registers itself when constructed; lookups go through layerOf(), which lets
 * callers treat a rail without a layer as a harmless null.
 */
#include "gpu/backgrounds.h"

#include <typeinfo>

#include "runtime/core/lists.h"
#include "runtime/core/numbers.h"
#include "shell/main.h"

namespace inkstride {

Backgrounds::Backgrounds(int rail) : container(addChild(make<Clip>())), backContainer(addChild(make<Clip>())) {
    // Growing the array can leave null entries for the rails skipped over, which layerOf() returns
    // like an absent rail.
    if (rail >= countOf(backgroundsArray)) backgroundsArray.resize(rail + 1);
    backgroundsArray[rail] = this;
}

Backgrounds* Backgrounds::layerOf(int rail) {
    return hasIndex(backgroundsArray, rail) ? backgroundsArray[rail].get() : nullptr;
}

void Backgrounds::addTo(int rail, Clip* clip) {
    if (Backgrounds* layer = layerOf(rail)) layer->addChild(clip);
}

void Backgrounds::flushOne(int rail) {
    Backgrounds* layer = layerOf(rail);
    if (!layer) return;
    layer->removeChildren();
    layer->removeFromParent();
}

// A level can end while a box is open, so this takes the rooms' layers too.
void Backgrounds::flushBackgrounds() {
    for (int rail = 0; rail < countOf(backgroundsArray); ++rail) flushOne(rail);
    backgroundsArray.clear();
}

void Backgrounds::flushStranglers() {
    for (int rail = 0; rail < Main::backgroundsN; ++rail) {
        const Backgrounds* layer = layerOf(rail);
        // Goes backwards because a removal shifts the children after it. A missing layer starts at
        // -1 and skips the loop.
        for (int i = layer ? layer->numChildren() - 1 : -1; i >= 0; --i) {
            Clip* child = layer->childAt(i);
            // typeid compares the exact type, so a class derived from Clip is removed, while a
            // plain Clip without a library class, such as container, stays.
            if (child->hasClass() || typeid(*child) != typeid(Clip)) child->removeFromParent();
        }
    }
}

void BackgroundObjects::addObject(Clip* clip, int z) {
    // The position is copied here because scrolling overwrites the clip's own x and y; reading
    // those back would add up the projection.
    backgroundObjectssArray.push_back({clip, toInt(clip->x), toInt(clip->y), z});
}

void BackgroundObjects::scrollBackgroundObjects(double camX, double camY, double camZ) {
    for (const ScrollingClip& object : backgroundObjectssArray) {
        // Must be above 0 before it divides below. A clip at depth 200 with camZ 0 has distance
        // 400, so it is drawn at half size times overRatio.
        const double distance = cameraFocalLength + object.theZ - camZ;
        object.clip->visible = distance > 0;
        if (!object.clip->visible) continue;
        const double factor = cameraFocalLength / distance * Main::overRatio;
        object.clip->moveTo(originalStageX + (object.theX - camX) * factor,
                            originalStageY + (object.theY - camY) * factor);
        object.clip->setScale(factor);
    }
}

}  // namespace inkstride
