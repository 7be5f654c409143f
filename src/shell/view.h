#pragma once

#include "runtime/raster/bitmap.h"

// The steps of fitting the game's 800 x 500 view to a screen, whose size is given in pixels.
namespace inkstride {

// On such a screen the view fills the width and grows in height; on any other the reverse.
bool isTallScreen(double width, double height);

// Sets the shell's scale, view size and screen centre, with the copies that other classes keep.
void fitViewTo(double width, double height);

void stretchBackdrops();

// The static backdrop as the screen wants it, blurred.
Bitmap* drawStaticBackdrop();

}  // namespace inkstride
