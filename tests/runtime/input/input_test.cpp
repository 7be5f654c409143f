/*
 * Feeds made-up touches, mouse moves, keys and SDL virtual joysticks into the input layer and
 * checks the events and control values that come out. Pointer and key tests send straight to
 * input(); pad tests go through SDL and a DeviceReader, so a changed control is read after pump().
 * Both fixtures hang listeners on shared signals when they are built and take them off when they
 * are destroyed, as the listeners point into the fixture.
 */
#include "runtime/input/input.h"

#include <SDL.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/app/application.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/input/device_reader.h"

namespace inkstride {
namespace {

using testing::ElementsAre;
using enum PointerPhase;

class Pointers : public testing::Test {
protected:
    Pointers() {
        listen(input().touchBegin, "begin");
        listen(input().touchMove, "move");
        listen(input().touchEnd, "end");
        listen(input().mouseDown, "down");
        listen(input().mouseUp, "up");
    }
    ~Pointers() override {
        for (auto* signal :
             {&input().touchBegin, &input().touchMove, &input().touchEnd, &input().mouseDown, &input().mouseUp}) {
            signal->remove("test");
        }
    }

    // Nothing stands between the touch id and the target's name in the text, so a test gives its
    // target a name that begins with a space.
    void listen(Signal<const PointerEvent&>& signal, const char* what) {
        signal.add("test", [this, what](const PointerEvent& event) {
            heard.push_back(fmt::format("{} {}{}", what, event.touchId, event.target ? event.target->name : ""));
        });
    }

    std::vector<std::string> heard;
};

// Finger 8 stays a plain touch even once 7 has lifted: it sends no down or up, and pointer() keeps
// the place where 7 let go.
TEST_F(Pointers, OnlyTheFirstFingerIsThePrimaryPointer) {
    input().sendTouch(Begin, 7, 10, 10);
    input().sendTouch(Begin, 8, 500, 20);
    input().sendTouch(End, 7, 12, 10);
    input().sendTouch(Move, 8, 510, 20);
    input().sendTouch(End, 8, 510, 20);
    EXPECT_THAT(heard, ElementsAre("begin 7", "down 7", "begin 8", "end 7", "up 7", "move 8", "end 8"));
    EXPECT_EQ(input().pointer(), (Point{12, 10}));
}

TEST_F(Pointers, TheMouseIsAFingerOnATouchScreenAndFindsItsTarget) {
    app().open({.device = findDeviceProfile("Android")});
    auto square = std::make_shared<Drawing>();
    square->fill(Path::rectangle({0, 0, 50, 50}), {});
    Clip* button = app().stage().addChild(make<Clip>());
    button->name = " button";
    button->setDrawing(square);

    // Moving with no button held is not heard as a touch move.
    input().sendMouse(Move, 5, 5);
    input().sendMouse(Begin, 5, 5);
    // At x = 90 the pointer is off the 50 wide square, so the end has no target.
    input().sendMouse(End, 90, 5);
    EXPECT_THAT(heard, ElementsAre("begin 0 button", "down 0 button", "end 0", "up 0"));
}

TEST(Keys, HaveTheStandardCodes) {
    const std::pair<const char*, int> cases[] = {
        {"S", 83},         {"s", 83},         {"7", 55},         {"Right", 39},      {"Space", 32},
        {"Escape", 27},    {"Return", 13},    {"/", 191},        {"Left Shift", 16}, {"Keypad 0", 96},
        {"Keypad 6", 102}, {"Keypad +", 107}, {"Keypad .", 110}, {"F12", 123},       {"AC Back", keys::kBack}};
    for (const auto& [name, code] : cases) EXPECT_EQ(keys::fromName(name), code) << name;
    EXPECT_FALSE(keys::fromName("Sideways"));
}

TEST(Keys, TheBackKeyLeavesUnlessItIsConsumed) {
    int heard = 0;
    input().keyDown.add("test", [&](const KeyEvent&) { ++heard; });
    // These listeners are asked first; consuming the key here keeps it from keyDown and from
    // quitting the application.
    input().applicationKeyDown.add("test", [](const KeyEvent& event) { event.consumed = true; });
    input().sendKeyDown(keys::kBack);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(app().quitting());

    input().applicationKeyDown.clear();
    input().sendKeyDown(keys::kBack);
    EXPECT_TRUE(app().quitting());
    input().keyDown.remove("test");
}

// SDL's virtual joysticks stand in for real ones.
class Pads : public testing::Test {
protected:
    Pads() {
        // SDL otherwise drops joystick events while no window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        input().controllerAdded.add("test", [this](Controller& added) { pad = &added; });
        input().controllerRemoved.add("test", [this](Controller&) { pad = nullptr; });
        pump();
    }
    ~Pads() override {
        input().controllerAdded.remove("test");
        input().controllerRemoved.remove("test");
    }

    // pump() makes the reader report the new joystick, and the controllerAdded listener then sets
    // pad. The device index is kept for unplugging, the open joystick for setting its controls.
    void plugIn(SDL_JoystickType type, int axes, int buttons, int hats) {
        index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        joystick = SDL_JoystickOpen(index);
        pump();
        ASSERT_TRUE(pad);
        pad->enabled = true;
    }

    void pump() {
        // The queue comes first so that pads are added or removed before their values are read.
        for (SDL_Event event; SDL_PollEvent(&event);) reader.handle(event);
        reader.readControllers();
    }

    void pushLeftAndPressSouthAndStart() {
        plugIn(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
        pump();
    }

    DeviceReader reader;
    Controller* pad = nullptr;
    SDL_Joystick* joystick = nullptr;
    int index = 0;
};

TEST_F(Pads, AStandardPadHasTheDesktopNumberingUntilItIsUnplugged) {
    pushLeftAndPressSouthAndStart();
    EXPECT_EQ(pad->name(), "Controller");
    // Counting from 0, the push reads -1 at place 0 and the two buttons read 1 at places 10 and
    // 17.
    EXPECT_THAT(pad->values(), ElementsAre(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0));
    pad->enabled = false;
    EXPECT_THAT(pad->values(), testing::Each(0));

    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(pad);
}

TEST_F(Pads, AStandardPadHasTheMobileNumberingOnOtherDevices) {
    app().open({.device = findDeviceProfile("AppleTV")});
    pushLeftAndPressSouthAndStart();
    // Here the one push shows at places 0 and 11 and the buttons at 5 and 9, among 19 values
    // instead of 21.
    EXPECT_THAT(pad->values(), ElementsAre(-1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(Pads, AnyOtherHasAxesThenHatsThenButtons) {
    plugIn(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 1, 2, 1);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFTUP);
    SDL_JoystickSetVirtualButton(joystick, 1, 1);
    pump();
    EXPECT_EQ(pad->controlIds().front(), "AXIS_0");
    // One axis, four values for the hat and two buttons make seven; up and left set the hat's
    // first and third.
    EXPECT_THAT(pad->values(), ElementsAre(0, 1, 0, 1, 0, 0, 1));
}

}  // namespace
}  // namespace inkstride
