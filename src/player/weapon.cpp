// Drawing the weapon and putting it away.
#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "player/char.h"

namespace inkstride {

void Char::showPencil(int ticks) {
    if (pencilOut == 0) Sounds::playSound("PenCharge", x, 1, onRail);
    pencilOut = ticks;
    if (charVector) {
        Pencil->visible = true;
    } else {
        GpuBackgrounds::pencilVisible(true, ID);
    }
}

void Char::drawWeaponOnTop() {
    container->addChild(Pencil);
}

void Char::realResetPencil(bool force) {
    if ((pencilOut > 0 || force) && onRail != -1) Sounds::playSound("PenCharge", x, 0.75, onRail);
    stopAttacking();
    pencilOut = 0;
    // Both pictures of it: the way she is drawn may have changed while it was out.
    Pencil->visible = false;
    GpuBackgrounds::pencilVisible(false, ID);
    removeSlash();
}

void Char::stopAttacking() {
    isAttacking = false;
    justHitArray.clear();
}

Clip* Char::extraBlade(int index) const {
    return charClip->child("pencilFake" + std::to_string(index));
}

void Char::hideExtraBlades() {
    for (int i = 0; Clip* blade = extraBlade(i); ++i) blade->visible = false;
}

void Char::placeHeadAndPencil(Clip& clip) {
    placeHead(clip);
    placePencil(clip);
}

}  // namespace inkstride
