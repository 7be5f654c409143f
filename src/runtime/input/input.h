#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/geometry.h"
#include "runtime/core/signal.h"
#include "runtime/input/controller.h"
#include "runtime/input/keys.h"

namespace inkstride {

class Clip;

struct KeyEvent {
    int keyCode = 0;
    // Sent again by the system because the key is still held, not pressed anew.
    bool repeat = false;
    // Set by a listener of `applicationKeyDown` to keep the key from `keyDown` and from its default action (the back
    // key's is to leave the application).
    mutable bool consumed = false;
};

// A mouse or touch event.
struct PointerEvent {
    double x = 0;  // screen pixels
    double y = 0;
    int touchId = 0;
    Clip* target = nullptr;  // the topmost clip there that takes pointer input; null on empty screen
};

enum class PointerPhase { Begin, Move, End };

// Keys, mouse, touches and controllers. Events arrive between frames.
class Input {
public:
    // Hears every key press first.
    Signal<const KeyEvent&> applicationKeyDown;
    // A held key repeats.
    Signal<const KeyEvent&> keyDown;
    Signal<const KeyEvent&> keyUp;

    // The primary pointer: the mouse, or the first finger on the screen (after its touch event).
    Signal<const PointerEvent&> mouseDown;
    Signal<const PointerEvent&> mouseMove;
    Signal<const PointerEvent&> mouseUp;

    // Every finger, each under its own id.
    Signal<const PointerEvent&> touchBegin;
    Signal<const PointerEvent&> touchMove;
    Signal<const PointerEvent&> touchEnd;

    Signal<Controller&> controllerAdded;
    // The controller is destroyed after this event.
    Signal<Controller&> controllerRemoved;

    // Where the primary pointer was last, in screen pixels.
    Point pointer() const { return pointer_; }

    // The connected controllers, in order of arrival.
    std::vector<Controller*> controllers() const;

    // The window feeds real devices through the functions below; a script that calls them looks the same to the game.

    void sendKeyDown(int keyCode, bool repeat = false);
    void sendKeyUp(int keyCode);
    // On a device with a touch screen the mouse acts as a finger.
    void sendMouse(PointerPhase phase, double x, double y);
    void sendTouch(PointerPhase phase, int touchId, double x, double y);

    Controller& connectController(std::string name, std::vector<std::string> controlIds);
    // A pad with the name and numbering of standardPad().
    Controller& connectStandardPad();
    void disconnectController(Controller& controller);

    // The numbering of standard pads on this device.
    const PadNumbering& standardPad() const;

private:
    void sendPrimary(PointerPhase phase, const PointerEvent& event);

    Point pointer_;
    std::set<int> touches_;
    std::optional<int> primaryTouch_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    int controllersSeen_ = 0;
};

Input& input();

}  // namespace inkstride
