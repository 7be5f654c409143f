// Input as the menus read it.
#pragma once

#include "hud/key_repeat.h"
#include "runtime/input/input.h"

namespace inkstride {

// Any finger on a touch screen, else the mouse.
Signal<const PointerEvent&>& pointerEvents(PointerPhase phase);

// Whether the press is on this clip or on something inside it.
bool isPressOn(const PointerEvent& press, const Clip* control);

}  // namespace inkstride
