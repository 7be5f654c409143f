/*
 * Carries what SDL reports about keys, mouse, fingers and controllers over to input(). handle
 * passes events on as they come, but for controllers it only deals with their arrival and removal;
 * their positions are polled by readControllers. pads_ ties SDL's instance ids to the open devices
 * and to the controllers that input() handed out, and touchIds_ gives each finger on the screen a
 * number of its own.
 */
#include "runtime/input/device_reader.h"

#include <SDL.h>

#include <array>

#include "runtime/app/application.h"
#include "runtime/core/log.h"

namespace inkstride {
namespace {

constexpr auto kPadAxes = std::to_array<std::pair<SDL_GameControllerAxis, PadControl>>({
    {SDL_CONTROLLER_AXIS_LEFTX, PadControl::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadControl::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadControl::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadControl::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadControl::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadControl::RightTrigger},
});

constexpr auto kPadButtons = std::to_array<std::pair<SDL_GameControllerButton, PadControl>>({
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::Right},
    {SDL_CONTROLLER_BUTTON_A, PadControl::South},
    {SDL_CONTROLLER_BUTTON_B, PadControl::East},
    {SDL_CONTROLLER_BUTTON_X, PadControl::West},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadControl::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadControl::RightStick},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadControl::Guide},
});

// This order fixes the control numbers: on a joystick with 2 axes, the first hat's up, down, left
// and right are controls 2 to 5.
constexpr std::array kHatDirections{SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};

double axisValue(Sint16 raw) {
    // The raw range reaches one step further down than up, so the far end comes out just below -1
    // and Controller::setValue trims it.
    return static_cast<double>(raw) / SDL_JOYSTICK_AXIS_MAX;
}

void readStandardPad(SDL_GameController* pad, Controller& controller) {
    const PadNumbering& numbering = input().standardPad();
    for (const auto& [axis, control] : kPadAxes) {
        numbering.set(controller, control, axisValue(SDL_GameControllerGetAxis(pad, axis)));
    }
    for (const auto& [button, control] : kPadButtons) {
        numbering.set(controller, control, SDL_GameControllerGetButton(pad, button));
    }
}

// Any other controller has its axes first, then four buttons for each hat, then its buttons.
std::vector<std::string> rawControlIds(SDL_Joystick* joystick) {
    const int axes = SDL_JoystickNumAxes(joystick);
    const int all = axes + SDL_JoystickNumHats(joystick) * static_cast<int>(kHatDirections.size()) +
                    SDL_JoystickNumButtons(joystick);
    std::vector<std::string> ids;
    ids.reserve(all);
    for (int control = 0; control < all; ++control) ids.push_back(controlId(control, control < axes));
    return ids;
}

// One counter runs through axes, hats and buttons in the order that rawControlIds counted them, so
// that each value lands on its own id. With 2 axes and 1 hat the buttons start at control 6.
void readRawPad(SDL_Joystick* joystick, Controller& controller) {
    int control = 0;
    for (int axis = 0; axis < SDL_JoystickNumAxes(joystick); ++axis) {
        controller.setValue(control++, axisValue(SDL_JoystickGetAxis(joystick, axis)));
    }
    for (int hat = 0; hat < SDL_JoystickNumHats(joystick); ++hat) {
        for (const int direction : kHatDirections) {
            // A hat's state is a set of bits, so a diagonal such as up and right presses two of
            // its buttons at once.
            controller.setValue(control++, (SDL_JoystickGetHat(joystick, hat) & direction) != 0 ? 1 : 0);
        }
    }
    for (int button = 0; button < SDL_JoystickNumButtons(joystick); ++button) {
        controller.setValue(control++, SDL_JoystickGetButton(joystick, button));
    }
}

std::optional<int> keyCodeOf(const SDL_Keysym& key) {
    // A phone shown in a window has no back key of its own.
    if (key.sym == SDLK_ESCAPE && app().device().hasTouchScreen) return keys::kBack;
    // The layout's own symbol goes before the key's place, so where fromSdl knows the letter, that
    // letter counts even if the layout has moved it.
    if (const std::optional<int> code = keys::fromSdl(key.sym)) return code;
    // In a layout without Latin letters the keys count by their places.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return 'A' + (key.scancode - SDL_SCANCODE_A);
    return std::nullopt;
}

void handleKey(const SDL_KeyboardEvent& event) {
    const std::optional<int> code = keyCodeOf(event.keysym);
    // Holding the back key counts as one press, while repeats of other keys are passed on and
    // marked as such.
    if (!code || (*code == keys::kBack && event.repeat)) return;
    if (event.state == SDL_PRESSED) {
        input().sendKeyDown(*code, event.repeat != 0);
    } else {
        input().sendKeyUp(*code);
    }
}

// The scale stretches each axis by itself: with a scale of 2 across, a click at 100 is sent as
// 200.
void handleMouseButton(const SDL_MouseButtonEvent& event, Point scale) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const PointerPhase phase = event.state == SDL_PRESSED ? PointerPhase::Begin : PointerPhase::End;
    input().sendMouse(phase, event.x * scale.x, event.y * scale.y);
}

}  // namespace

DeviceReader::DeviceReader() {
    // Input makes the primary pointer out of touches, and a finger out of the mouse, itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With labels off, SDL names the face buttons by place, so its A is the bottom one whatever is
    // printed on it; kPadButtons counts on that.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // This starts SDL's joystick part too, which announces controllers that are already plugged in
    // as added, so they reach addPad like later ones. After a failure the other kinds of input
    // still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) logError("controllers cannot be used: {}", SDL_GetError());
}

DeviceReader::~DeviceReader() {
    // Devices are closed while the subsystem that they belong to is still running.
    for (const auto& [id, pad] : pads_) pad.close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DeviceReader::handle(const SDL_Event& event, Point mouseScale) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: handleMouseButton(event.button, mouseScale); break;
        case SDL_MOUSEMOTION:
            input().sendMouse(PointerPhase::Move, event.motion.x * mouseScale.x, event.motion.y * mouseScale.y);
            break;
        case SDL_FINGERDOWN: handleFinger(PointerPhase::Begin, event.tfinger); break;
        case SDL_FINGERMOTION: handleFinger(PointerPhase::Move, event.tfinger); break;
        case SDL_FINGERUP: handleFinger(PointerPhase::End, event.tfinger); break;
        // The same field holds a device index when a controller is added but an instance id when
        // it is removed. Indexes shift as devices come and go, hence addPad looks up the instance
        // id for pads_.
        case SDL_JOYDEVICEADDED: addPad(event.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED: removePad(event.jdevice.which); break;
        default: break;
    }
}

void DeviceReader::handleFinger(PointerPhase phase, const SDL_TouchFingerEvent& finger) {
    // Finger ids are told apart only within one touch device, so the device is part of the key.
    const std::pair key{finger.touchId, finger.fingerId};
    // Each new contact gets the next number, so a finger that comes back is not taken for the
    // earlier touch.
    if (phase == PointerPhase::Begin) touchIds_[key] = ++lastTouchId_;
    const auto found = touchIds_.find(key);
    // A move or an end whose beginning was not seen is dropped.
    if (found == touchIds_.end()) return;
    const int touchId = found->second;
    // The number was copied above, because erasing makes the iterator invalid.
    if (phase == PointerPhase::End) touchIds_.erase(found);

    const PixelSize display = app().displaySize();
    // SDL gives finger positions as fractions of the window: 0.5 across a display 1080 wide is
    // sent as 540.
    input().sendTouch(phase, touchId, double{finger.x} * display.width, double{finger.y} * display.height);
}

void DeviceReader::addPad(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.contains(id)) return;
    Pad pad{SDL_JoystickOpen(deviceIndex)};
    if (!pad.joystick) {
        logError("a controller cannot be opened: {}", SDL_GetError());
        return;
    }
    // The joystick stays open beside the game controller, so a standard pad holds two handles and
    // close gives back both. If this opening fails, the pad is treated as a raw one.
    if (SDL_IsGameController(deviceIndex)) pad.standard = SDL_GameControllerOpen(deviceIndex);
    if (pad.standard) {
        pad.controller = &input().connectStandardPad();
    } else {
        const char* name = SDL_JoystickName(pad.joystick);
        // SDL may know no name and return null, which could not be made into a string.
        pad.controller = &input().connectController(name ? name : "Joystick", rawControlIds(pad.joystick));
    }
    pads_[id] = pad;
}

void DeviceReader::removePad(SDL_JoystickID id) {
    // Taking the entry out keeps its handles and controller within reach for the two calls below,
    // while the map no longer holds it. An unknown id, such as that of a device that failed to
    // open, gives an empty entry.
    const auto entry = pads_.extract(id);
    if (!entry) return;
    entry.mapped().close();
    input().disconnectController(*entry.mapped().controller);
}

void DeviceReader::Pad::close() const {
    if (standard) SDL_GameControllerClose(standard);
    SDL_JoystickClose(joystick);
}

// Each call copies the present state of every open pad, so a press and release that both fall
// between two calls go unnoticed. SDL renews these states as it gathers events, so that should
// happen before the call.
void DeviceReader::readControllers() {
    for (const auto& [id, pad] : pads_) {
        if (pad.standard) {
            readStandardPad(pad.standard, *pad.controller);
        } else {
            readRawPad(pad.joystick, *pad.controller);
        }
    }
}

}  // namespace inkstride
