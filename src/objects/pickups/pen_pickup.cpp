/*
 * Holds the pen in place until a hero standing on the ground touches it, then has her play
 * "PenGet" through gotoBuffer.
 */
#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "player/char.h"

namespace inkstride {
namespace {

// The pen, stuck in the ground until the hero pulls it out.
class PenPickup : public staticInteractObjects {
public:
    explicit PenPickup(Placement& placement)
        : staticInteractObjects(movedToRail(placedWithBox(placement, "PenPickup", "PenPickup", 10, 30), 0)) {
        rotation = placement.rotation();
        showOnRail();
    }

    void hitChar(const Contact&, Char& hero) override {
        if (!hero.onGround) return;
        if (hero.Status != "PenGet") {
            hero.gotoBuffer = "PenGet";
            hero.fakeX = x;
        } else if (hero.charClip->currentFrameLabel() == "a") {
            // On later contacts, with "PenGet" already running, the pen waits for the clip's label
            // "a" before it goes.
            queueRemoval();
        }
    }
};

}  // namespace

staticInteractObjects* makePenPickup(Placement& placement) {
    return make<PenPickup>(placement);
}

}  // namespace inkstride
