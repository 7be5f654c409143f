// Which control of a controller is which button, by the name that the controller reports.

#include <algorithm>

#include "hud/setup_gamepad.h"
#include "runtime/app/application.h"
#include "runtime/core/lists.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Layout = setupGamepad::Layout;

constexpr int kSlotsSetUp = 11;  // reset and refresh are never asked for

struct KnownPad {
    std::string_view name;
    // The position is the button's slot, the value the control that works it. Lists may differ in
    // length.
    std::initializer_list<int> controls;
};

const KnownPad kDesktopPads[] = {
    {"Xbox 360 Controller (XInput STANDARD GAMEPAD)", {0, -1, 16, 17, 18, 19, 6, 4, 11, 9, 13, 12, 8}},
    {"Wiimote Device", {0, 1, 6, 7, 8, 9, 12, 11, 15, 14, 18, 13, 19}},
    {"Logitech RumblePad 2 USB", {0, -1, 5, 5, 5, 5, 10, 8, 15, 13, 12, 11, 9}},
    {"HORIPAD ULTIMATE", {0, -1, 5, 5, 5, 5, 10, 8, 15, 13, 12, 11, 9}},
    {"Wireless Controller", {0, 1, 6, 7, 8, 9, 10, 11, 4, 15, 19, 13, 12}},
    {"PLAYSTATION(R)3 Controller", {0, 1, 8, 10, 11, 9, 19, 18, 13, 15, 7, 4, 15}},
    {"Xbox One Wired Controller", {0, 1, 6, 7, 8, 9, 19, 17, 5, 5, 10, 12, 12}},
    {"Pro Controller", {0, 1, 4, 5, 6, 7, 10, 8, 15, 17, 16, 12}},
    {"Joy-Con (L)", {0, 1, 4, 5, 6, 7, 11, 9, 13, 12, 16, 0, 1}},
    {"Joy-Con (R)", {0, 1, 4, 5, 6, 7, 10, 8, 13, 12, 16, 0, 1}},
};

bool mentions(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

Layout desktopLayout(std::string_view name) {
    if (name == "Logitech RumblePad 2 USB") {
        // Only Mac and Windows have their own numbers here; elsewhere the pad falls through to its
        // entry in kDesktopPads.
        if (app().osName().starts_with("Mac")) return {1, 2, 5, 6, 7, 8, 9, 10, 18};
        if (app().osName().starts_with("Windows")) return {0, 1, 4, 5, 6, 7, 8, 9, 17};
    }
    // Comes before the test for "360", which would also match the first entry of the table and
    // give it the general layout.
    if (const KnownPad* pad = findByName(kDesktopPads, name)) return {pad->controls.begin(), pad->controls.end()};
    // Apart from the exact name "Controller", an unlisted pad needs "360" in its name; others get
    // an empty layout.
    if (name != "Controller" && !mentions(name, "360")) return {};
    if (mentions(name, "Vendor")) return {0, 1, 16, 17, 18, 19, 6, 4, 11, 13, 12, 9};
    return {0, 1, 6, 7, 8, 9, 19, 17, 5, 15, 10, 12, 2};
}

Layout builtInLayout(std::string_view name) {
    // Tested before the device, so this name gets the same layout on a PC as elsewhere.
    if (name == "Sony Computer Entertainment Wireless Controller") return {0, 1, 7, 7, 6, 6, 8, 9, 4, 17, 16, 12};
    if (Main::deviceID == "PC") return desktopLayout(name);
    if (mentions(name, "Remote")) return {0, 0, 4, 3, 1, 2, 5, 6, 0, 0, 0, 0, 0};
    return {11, 12, 1, 2, 3, 4, 6, 5, 16, 10, 9, 8, 7};
}

const Record* savedRecord(std::string_view name) {
    // Null at any stage, be it no store, no controllers or no entry for this name, means that
    // nothing was saved.
    const Record* controllers = Main::shared ? Main::shared->data.get("controllers").record() : nullptr;
    return controllers ? controllers->get(name).record() : nullptr;
}

}  // namespace

Layout setupGamepad::getLayout(std::string_view deviceName, bool ignoreSaved) {
    Layout layout = builtInLayout(deviceName);
    const Record* saved = ignoreSaved ? nullptr : savedRecord(deviceName);
    const ValueList* controls = saved ? saved->get("controls").list() : nullptr;
    if (!controls) return layout;

    // Grown but never cut: a layout of 9 slots becomes 11, and slots beyond the eleventh keep
    // their built-in controls.
    layout.resize(std::max(countOf(layout), kSlotsSetUp));
    for (int slot = 0; slot < kSlotsSetUp; ++slot) {
        const bool isSet = hasIndex(*controls, slot) && (*controls)[slot].isNumber();
        // A saved set-up replaces these slots as a whole. With {3, 4} saved, slots 0 and 1 are 3
        // and 4, and slots 2 to 10 are empty, whatever the built-in layout had there.
        layout[slot] = isSet ? std::optional((*controls)[slot].integer()) : std::nullopt;
    }
    return layout;
}

// A set-up that skipped the stick has measured no range, and the hero divides by it.
double setupGamepad::getRange(std::string_view deviceName) {
    const Record* saved = savedRecord(deviceName);
    // A missing or zero range falls through to the built-in ones, such as 0.75 for a "Pro
    // Controller".
    if (saved && saved->number("padRange") > 0) return saved->number("padRange");
    if (deviceName == "Pro Controller") return 0.75;
    return deviceName == "Wiimote Device" ? 0.6 : 1;
}

}  // namespace inkstride
