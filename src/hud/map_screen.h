#pragma once

#include <array>

#include "hud/key_repeat.h"
#include "runtime/display/clip.h"

namespace inkstride {

// The world map, from which the player picks an area to travel to.
class MapScreen : public Clip {
public:
    explicit MapScreen(int select = -1);

    // Once per display frame.
    void InteractEnterFrame();
    // A press at the pointer; true when it chose an area.
    bool clickX();

    static inline bool revealVolcano = false;  // the next map to open plays the volcano's reveal

private:
    static constexpr int kAreas = 7;

    enum class Phase { Open, VolcanoReveal, Leaving };

    Clip& icon(int area) const;
    bool isUnderPointer(int area) const;
    void mapKeys(double sideways, double vertical);
    int neighbour(int sideways, int vertical) const;
    void popupOnMap();
    void selectIt();
    void springIcon(int area, double towards);
    void stepOpen();
    void stepVolcanoReveal();
    void stepLeaving();

    Phase phase_ = Phase::Open;
    bool setup_ = true;  // the first step shows the selection
    int levels = 5;      // areas that can be chosen
    int selected = -1;
    int popup = -1;  // the area that the overlay describes
    std::array<double, kAreas> springs{};
    KeyRepeat repeat_;
    int volcanoUnlock = 0;  // frames of the reveal so far
    bool swipeBlack = false;
    int b = 0;  // frames until the closing wipe
};

}  // namespace inkstride
