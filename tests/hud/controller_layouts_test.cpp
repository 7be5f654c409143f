/*
 * These tests pin down how a gamepad's name becomes a list of control slots and a stick range. The
 * first asks the built-in table alone, where both the device and the pad's name decide and an
 * unknown pad gets an empty layout. The second starts a game to have a save store and writes
 * layouts into it, which then take precedence slot by slot, with the table filling certain gaps.
 */
#include <gtest/gtest.h>

#include "hud/setup_gamepad.h"
#include "runtime/app/device.h"
#include "runtime/core/value.h"
#include "runtime/store/store.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

using Layout = setupGamepad::Layout;

// The slots of a layout are optional, so a built list has every slot filled and the tests reset
// single ones afterwards.
Layout layoutOf(std::initializer_list<int> controls) {
    return {controls.begin(), controls.end()};
}

struct BuiltIn {
    const char* device;
    const char* name;
    Layout layout;
};

// Without a save store, only the built-in table answers.
TEST(ControllerLayouts, TheBuiltInTableGoesByNameAndDevice) {
    // One name can answer differently by device: "Siri Remote" has a layout on AppleTV and none on
    // PC. Names need not be known in full either: "Vendor Pad 360" finds a layout, plain "Vendor
    // Pad" does not.
    const BuiltIn cases[] = {
        {"Android", "Sony Computer Entertainment Wireless Controller",
         layoutOf({0, 1, 7, 7, 6, 6, 8, 9, 4, 17, 16, 12})},
        {"PC", "Sony Computer Entertainment Wireless Controller", layoutOf({0, 1, 7, 7, 6, 6, 8, 9, 4, 17, 16, 12})},
        {"AppleTV", "Siri Remote", layoutOf({0, 0, 4, 3, 1, 2, 5, 6, 0, 0, 0, 0, 0})},
        {"iPad", "Pro Controller", layoutOf({11, 12, 1, 2, 3, 4, 6, 5, 16, 10, 9, 8, 7})},
        {"PC", "Siri Remote", {}},
        {"PC", "Xbox 360 Controller (XInput STANDARD GAMEPAD)",
         layoutOf({0, -1, 16, 17, 18, 19, 6, 4, 11, 9, 13, 12, 8})},
        {"PC", "Controller", layoutOf({0, 1, 6, 7, 8, 9, 19, 17, 5, 15, 10, 12, 2})},
        {"PC", "Vendor Pad 360", layoutOf({0, 1, 16, 17, 18, 19, 6, 4, 11, 13, 12, 9})},
        {"PC", "Vendor Pad", {}},
        {"PC", "Wiimote Device", layoutOf({0, 1, 6, 7, 8, 9, 12, 11, 15, 14, 18, 13, 19})},
        {"PC", "HORIPAD ULTIMATE", layoutOf({0, -1, 5, 5, 5, 5, 10, 8, 15, 13, 12, 11, 9})},
        {"PC", "PLAYSTATION(R)3 Controller", layoutOf({0, 1, 8, 10, 11, 9, 19, 18, 13, 15, 7, 4, 15})},
        {"PC", "Joy-Con (R)", layoutOf({0, 1, 4, 5, 6, 7, 10, 8, 13, 12, 16, 0, 1})},
        {"PC", "Blue Heron Pad", {}},
    };
    for (const BuiltIn& known : cases) {
        Main::deviceID = known.device;
        EXPECT_EQ(setupGamepad::getLayout(known.name), known.layout) << known.device << " " << known.name;
    }
    Main::deviceID = "PC";
    EXPECT_EQ(setupGamepad::getRange("Pro Controller"), 0.75);
    EXPECT_EQ(setupGamepad::getRange("Wiimote Device"), 0.6);
    EXPECT_EQ(setupGamepad::getRange("Controller"), 1);
}

class SavedLayouts : public GameTest {};

TEST_F(SavedLayouts, ASavedLayoutWinsButKeepsTheBuiltInResetAndRefresh) {
    // The options keep a pointer to this profile, so it is static and outlives the test body.
    static DeviceProfile mac = *findDeviceProfile("PC");
    mac.osName = "Mac OS 14.2";
    options.app.device = &mac;
    start("Flat", 0, "Custom");
    EXPECT_EQ(setupGamepad::getLayout("Logitech RumblePad 2 USB"), layoutOf({1, 2, 5, 6, 7, 8, 9, 10, 18}));

    const std::optional<Value> saved = parseJson(R"({
        "Wiimote Device": {"controls": [2, -3, 4, null, 5, 6, 7, 8, 9, 10, 11], "padRange": 0.8},
        "Pro Controller": {"controls": [0, 1], "padRange": 0},
        "Blue Heron Pad": {"controls": [0, 1, 2]}})");
    ASSERT_TRUE(saved);
    Main::shared->data.set("controllers", *saved);

    // Eleven slots are saved and the built-in layout has thirteen, so its last two, 13 and 19, are
    // appended. A saved null stays an empty slot and is not filled from the table.
    Layout wiimote = layoutOf({2, -3, 4, 0, 5, 6, 7, 8, 9, 10, 11, 13, 19});
    wiimote[3].reset();
    EXPECT_EQ(setupGamepad::getLayout("Wiimote Device"), wiimote);
    // The second argument asks for the built-in layout in spite of the saved one.
    EXPECT_EQ(setupGamepad::getLayout("Wiimote Device", true),
              layoutOf({0, 1, 6, 7, 8, 9, 12, 11, 15, 14, 18, 13, 19}));
    EXPECT_EQ(setupGamepad::getRange("Wiimote Device"), 0.8);

    // Twelve built-in entries leave no refresh slot; a skipped stick leaves the built-in range.
    Layout pro = layoutOf({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12});
    for (int slot = 2; slot < 11; ++slot) pro[slot].reset();
    EXPECT_EQ(setupGamepad::getLayout("Pro Controller"), pro);
    EXPECT_EQ(setupGamepad::getRange("Pro Controller"), 0.75);
    // A pad that neither the table nor the save gives a range falls back to 1.
    EXPECT_EQ(setupGamepad::getRange("Blue Heron Pad"), 1);
    EXPECT_FALSE(setupGamepad::getLayout("Blue Heron Pad").empty());
}

}  // namespace
}  // namespace inkstride
