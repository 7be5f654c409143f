/*
 * Keeps the latest reading of each control of a game controller, and settles which numbers the
 * places on a standard pad go by. In a PadNumbering the position of an entry is its control
 * number: controlIds derives the ids from it, and set uses it to find where a reading belongs.
 */
#include "runtime/input/controller.h"

#include <algorithm>
#include <array>

namespace inkstride {
namespace {

// In the order of PadControl.
constexpr auto kPadControlNames = std::to_array<std::string_view>(
    {"LeftX",        "LeftY",         "RightX",    "RightY",     "LeftTrigger", "RightTrigger", "Up",
     "Down",         "Left",          "Right",     "South",      "East",        "West",         "North",
     "LeftShoulder", "RightShoulder", "LeftStick", "RightStick", "Start",       "Back",         "Guide"});
// Fails the build when names and enum differ in number, as long as Guide stays the last value.
static_assert(kPadControlNames.size() == static_cast<std::size_t>(PadControl::Guide) + 1);

bool isStickAxis(PadControl control) {
    // Relies on the four stick axes standing first in the enum. Triggers come after them and so
    // get "BUTTON_" ids.
    return control <= PadControl::RightY;
}

}  // namespace

// The values are counted from the member, since the parameter has been moved from by then;
// controlIds_ must stay declared before values_.
Controller::Controller(std::string id, std::string name, std::vector<std::string> controlIds)
    : id_(std::move(id)), name_(std::move(name)), controlIds_(std::move(controlIds)), values_(controlIds_.size()) {}

std::vector<double> Controller::values() const {
    // Readings are still stored while the controller is disabled, so enabling it shows the latest
    // ones at once.
    return enabled ? values_ : std::vector<double>(values_.size());
}

bool Controller::setValue(int control, double value) {
    if (control < 0 || control >= std::ssize(values_)) return false;
    values_[control] = std::clamp(value, -1.0, 1.0);
    return true;
}

std::string controlId(int control, bool isAxis) {
    return (isAxis ? "AXIS_" : "BUTTON_") + std::to_string(control);
}

std::optional<PadControl> padControlFromName(std::string_view name) {
    const auto* found = std::ranges::find(kPadControlNames, name);
    if (found == kPadControlNames.end()) return std::nullopt;
    return static_cast<PadControl>(found - kPadControlNames.begin());
}

std::vector<std::string> PadNumbering::controlIds() const {
    std::vector<std::string> ids;
    ids.reserve(controls.size());
    for (const PadControl control : controls) {
        ids.push_back(controlId(static_cast<int>(ids.size()), isStickAxis(control)));
    }
    return ids;
}

void PadNumbering::set(Controller& controller, PadControl control, double value) const {
    // The search goes on after a match, because a control may have two numbers: LeftX is both 0
    // and 11 on the mobile pad. One that is not listed, such as Guide there, changes nothing.
    for (int number = 0; number < std::ssize(controls); ++number) {
        if (controls[number] == control) controller.setValue(number, value);
    }
}

// The built-in layouts know these names and numbers, so a standard pad needs no set-up: South jumps, West attacks, the
// right trigger shoots and the right shoulder zips.

const PadNumbering& desktopPadNumbering() {
    using enum PadControl;
    // Reordering this list renumbers the controls; as it stands, South is control 17.
    static const PadNumbering numbering{
        "Controller",
        {LeftX, LeftY,     LeftTrigger, RightX,       RightY,        RightTrigger, Up,    Down, Left, Right, Start,
         Back,  LeftStick, RightStick,  LeftShoulder, RightShoulder, Guide,        South, East, West, North}};
    return numbering;
}

// Control 0 repeats the stick, because pushing control 0 is how an idle pad is taken up.
const PadNumbering& mobilePadNumbering() {
    using enum PadControl;
    static const PadNumbering numbering{"Gamepad",
                                        {LeftX, Up, Down, Left, Right, South, West, Back, North, Start, RightShoulder,
                                         LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, East, LeftShoulder}};
    return numbering;
}

}  // namespace inkstride
