#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

// A connected game controller: a name and numbered controls.
class Controller {
public:
    Controller(std::string id, std::string name, std::vector<std::string> controlIds);

    // Until it is enabled, every control reads 0.
    bool enabled = false;

    // Tells it from every other controller of this run.
    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }

    // One id per control, in control order. Those of axes begin with "AXIS".
    const std::vector<std::string>& controlIds() const { return controlIds_; }

    // One value per control: 0 to 1 for buttons and triggers, -1 to 1 for sticks.
    std::vector<double> values() const;

    // For whoever feeds the controller. False when it has no such control.
    bool setValue(int control, double value);

private:
    std::string id_;
    std::string name_;
    std::vector<std::string> controlIds_;
    std::vector<double> values_;
};

// "AXIS_0", "BUTTON_7".
std::string controlId(int control, bool isAxis);

// The controls of a standard pad, by where they sit. Sticks read positive to the right and downwards.
enum class PadControl {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Up,
    Down,
    Left,
    Right,
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    Start,
    Back,
    Guide,
};

// "LeftX", "South", "Start" and so on.
std::optional<PadControl> padControlFromName(std::string_view name);

// How every standard pad, whoever made it, is presented. Desktops and the other devices number their pads differently.
struct PadNumbering {
    std::string_view name;
    std::vector<PadControl> controls;  // by control number

    std::vector<std::string> controlIds() const;
    // Moves every numbered control of `controller` that stands for `control`.
    void set(Controller& controller, PadControl control, double value) const;
};

const PadNumbering& desktopPadNumbering();
const PadNumbering& mobilePadNumbering();

}  // namespace inkstride
