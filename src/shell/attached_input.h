#pragma once

namespace inkstride {

// Which of the shell's input handlers are attached. An event goes to those that were attached when it began.
struct AttachedInput {
    enum class Keys { None, Play, Pause };
    enum class Touch { None, Zones, TapOnly };
    enum class RowDrag { None, Pants, Hats };

    Keys keys = Keys::None;
    Touch touch = Touch::None;
    RowDrag rowDrag = RowDrag::None;  // a wardrobe row of the pause menu follows the pointer
    bool pauseTouch = false;
    bool mouseDown = false;
    bool mouseUp = false;
    bool map = false;
    bool arcade = false;
    bool debugKeys = false;
};

}  // namespace inkstride
