#pragma once

#include "objects/static_interact_objects.h"
#include "runtime/sound/sound.h"

namespace inkstride {

class Placement;

// The vein of ink that a boss leaves behind. The hero stabs it to fill her pen, holding it at its label "b" and
// bursting it from "c".
class inkVein : public staticInteractObjects {
public:
    explicit inkVein(Placement& placement);

    void start();
    void finishSound();

    void hitChar(const Contact& contact, Char& hero) override;
    bool InteractEnterFrame() override;
    void cleanUp() override { finishSound(); }

private:
    SoundChannel currentSound;
};

}  // namespace inkstride
