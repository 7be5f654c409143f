#pragma once

#include "runtime/display/clip.h"

namespace inkstride {

// The loading bar. Frame 1 shows during start-up, 2 while a level is read, 3 while its art is cached.
class loadHUD : public Clip {
public:
    loadHUD();

    // Moves it to its corner of a screen of this size in pixels.
    void place(double screenWidth, double screenHeight);
};

}  // namespace inkstride
