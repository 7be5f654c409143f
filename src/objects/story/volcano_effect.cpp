/*
 * Plays the eruption clip once, keeping it on the volcano background's position and scale. On its
 * last frame it raises the hero's top speed, shouts, changes the music and queues its own removal.
 */
#include "objects/story/volcano_effect.h"

#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/root_hud.h"
#include "objects/warp_box.h"
#include "player/char.h"

namespace inkstride {

volcanoEffect::volcanoEffect(double startX, double startY, double startScaleX, double startScaleY, WarpBox* source)
    : staticInteractObjects({"volcanoEffect", "volcanoEffect", startX, startY, startScaleX, startScaleY, 3}),
      from(source) {
    joinTicks();
}

bool volcanoEffect::InteractEnterFrame() {
    if (atLastFrame()) {
        startTheRun();
        return false;
    }
    nextFrame();
    if (const ScrollingObject* volcano = GpuBackgrounds::volcanoBackground) {
        moveTo(volcano->x, volcano->y);
        setScale(volcano->scaleX);
    }
    return false;
}

void volcanoEffect::startTheRun() {
    // A dropBaddie box reads propX as the kind of creature, propY as how many and propZ as the
    // contacts between drops.
    if (from) from->changeProperties("dropBaddie", 1, 5, 10);
    Char::CharArray[0]->maxRL = 20;
    rootHUD::HUD->shoutTheBox("RUN");
    Sounds::fadeOutMusic("Volcano_Slow", 0.005, "crossFade", 0.75);
    queueRemoval();
}

}  // namespace inkstride
