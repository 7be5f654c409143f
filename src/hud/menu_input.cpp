/*
 * Turns a held stick or key push into spaced menu steps, and picks the signal that carries pointer
 * events on this device.
 */
#include "hud/menu_input.h"

#include <cmath>

#include "shell/main.h"

namespace inkstride {

int KeyRepeat::direction(double push) {
    constexpr double kDeadZone = 0.3;
    return std::abs(push) > kDeadZone ? sign(push) : 0;
}

bool KeyRepeat::due(double push, double frames) {
    if (direction(push) == 0) {
        menuKeyThresh = 0;
        return false;
    }
    // The wait shrinks by the strength of the push: with frames at 10, a full push of 1 fires
    // again on the tenth call, a push of 0.5 on the twentieth.
    menuKeyThresh -= std::abs(push);
    if (!(menuKeyThresh <= 0)) return false;
    menuKeyThresh = frames;
    return true;
}

Signal<const PointerEvent&>& pointerEvents(PointerPhase phase) {
    Input& events = input();
    if (phase == PointerPhase::Begin) return Main::isTouchScreen ? events.touchBegin : events.mouseDown;
    if (phase == PointerPhase::Move) return Main::isTouchScreen ? events.touchMove : events.mouseMove;
    return Main::isTouchScreen ? events.touchEnd : events.mouseUp;
}

bool isPressOn(const PointerEvent& press, const Clip* control) {
    return control && press.target && control->contains(press.target);
}

}  // namespace inkstride
