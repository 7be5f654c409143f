#pragma once

#include <optional>

#include "runtime/display/clip.h"

namespace inkstride {

struct PointerEvent;

// The pause menu's two sliders. A knob's y runs from 0 (silent) through -100 (normal) to -150.
class VolumeSliders : public Object {
public:
    explicit VolumeSliders(Clip& menu) : menu_(menu) {}

    void showSavedVolumes();
    void listen();
    // A drag that this ends is not saved yet.
    void stopListening();

private:
    void press(const PointerEvent& event);
    void drag(const PointerEvent& event);
    void letGo();
    bool holdsMusic() const;

    Clip& menu_;
    Handle<Clip> currentKnob;
    int finger_ = 0;
};

}  // namespace inkstride
