// The trail that the weapon draws. She steps it herself, so that it freezes with her in a hit pause.
#include "gpu/cached_effects.h"
#include "gpu/gpu_smoke.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kHeldFrame = 1;

}  // namespace

void Char::spawnSlash(std::string_view kind) {
    removeSlash();
    if (charVector) {
        Slash.effect =
            cachedEffects::spawnCachedEffect(kind, x, y, rotation.radians(), scaleX, 0, 0, onRail, container, false);
    } else {
        Slash.sprite = GpuSmoke::SpawnSlash(kind, x, y, rotation.radians(), scaleX, 0, 0, onRail);
    }
}

void Char::stepSlash() {
    if (Slash.effect) {
        if (Slash.effect->EffectEnterFrame()) removeSlash();
    } else if (Slash.sprite && !Slash.sprite->visible) {
        Slash = {};
    } else if (Slash.sprite) {
        Slash.sprite->gotoFrame(Slash.sprite->currentFrame() + 1);
        if (Slash.sprite->currentFrame() == Slash.sprite->numFrames()) removeSlash();
    }
}

void Char::holdSlash() {
    if (Slash.effect) Slash.effect->changeFrame(kHeldFrame);
    if (Slash.sprite) Slash.sprite->gotoFrame(kHeldFrame);
}

// A slash that she has turned away from stays where it was.
void Char::followWithSlash() {
    if (!Slash.effect || Slash.effect->scaleX * scaleX <= 0) return;
    Slash.effect->moveTo(x, y);
    Slash.effect->scaleX = scaleX;
    Slash.effect->rotation = rotation;
}

void Char::placeSlashOnScreen(double screenX, double screenY, double screenScale) {
    if (!Slash.sprite || Slash.sprite->scaleX * scaleX <= 0) return;
    Slash.sprite->x = screenX;
    Slash.sprite->y = screenY;
    Slash.sprite->scaleX = scaleX * screenScale;
    Slash.sprite->scaleY = screenScale;
    Slash.sprite->rotation = rotation.radians();
}

void Char::removeSlash() {
    if (Slash.effect) Slash.effect->goSwim();
    if (Slash.sprite) Slash.sprite->goSwim();
    Slash = {};
}

}  // namespace inkstride
