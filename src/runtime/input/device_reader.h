#pragma once

#include <SDL_events.h>

#include <map>

#include "runtime/input/input.h"

namespace inkstride {

// Feeds input() from SDL's keyboard, mouse, touch screens and controllers.
class DeviceReader {
public:
    DeviceReader();
    DeviceReader(const DeviceReader&) = delete;
    DeviceReader& operator=(const DeviceReader&) = delete;
    ~DeviceReader();

    // `mouseScale` takes the window's coordinates to the display's pixels, which differ on a dense screen.
    void handle(const SDL_Event& event, Point mouseScale = {1, 1});
    void readControllers();

private:
    struct Pad {
        SDL_Joystick* joystick = nullptr;
        SDL_GameController* standard = nullptr;  // when SDL knows where its controls sit
        Controller* controller = nullptr;

        void close() const;
    };

    void handleFinger(PointerPhase phase, const SDL_TouchFingerEvent& finger);
    void addPad(int deviceIndex);
    void removePad(SDL_JoystickID id);

    std::map<SDL_JoystickID, Pad> pads_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> touchIds_;
    int lastTouchId_ = 0;
};

}  // namespace inkstride
