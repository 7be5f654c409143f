#pragma once

#include <array>
#include <limits>

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

class rootHUD;

// The on-screen pad and buttons, which set the same held-input flags on player 0 as her keys do.
// One thumb moves and one acts; all points are in view units.
class TouchControls : public Object {
public:
    explicit TouchControls(rootHUD& hud) : hud_(hud) {}

    // Layout and looks (touch_layout.cpp)

    void setUp();
    void takeDown();
    bool isBuilt() const { return built_; }
    void show(bool shown);
    void showArrows(bool shown);
    void offerInkButton(bool offered);
    void showDoor(bool atDoor);  // one tick of its fade
    void animate();
    void pulseInkCircle() { ink_.circleScale += 0.1; }

    // The tip a tablet may show until the first touch. Those touches go to the AfterTip handlers, which no
    // touch routing uses as yet.
    bool holdTipShows() const { return showHoldMe != nullptr; }
    void removeHoldTip();
    void moveButtonAfterTip(Point touch);
    void actionButtonAfterTip(Point touch);

    // Thumbs (touch_input.cpp)

    bool checkDoorButton(Point touch);
    void startMove(Point touch);
    void dragMove(Point touch);
    void endMove(Point touch);
    void switchInkboard(bool riding);
    void startAction(Point touch);
    void dragAction(Point touch);
    void endAction();
    bool inkZoneIsHeld() const { return specialDown; }

private:
    // A button's picture and the circle that swells round it. They are empty clips until the layout is built.
    struct Button {
        Ref<Clip> face = make<Clip>();
        Ref<Clip> circle = make<Clip>();
        double faceScale = 1;  // both before the device's buttonScale
        double circleScale = 1;

        void show(bool shown) const { face->visible = circle->visible = shown; }
        void setX(double x) const { face->x = circle->x = x; }
        void setY(double y) const { face->y = circle->y = y; }
    };
    enum class Look { Prominent, Plain };  // a plain button's circle vanishes at rest

    std::array<Button*, 6> buttons() { return {&left_, &right_, &jump_, &duck_, &attack_, &ink_}; }
    void build();
    void placeOnPhone();
    void placeOnTablet();
    void placeColumn();
    void shiftAllButtons(double rowY);
    void animate(Button& button, bool pressed, Look look) const;

    void steer(int direction);
    void takeOverFromGamepad();
    void testZones(Point touch, bool start);
    void pressZone(Point touch, bool start);
    void checkSpecial();
    void followActionThumb();

    rootHUD& hud_;
    bool built_ = false;
    Button left_, right_, jump_, duck_, attack_, ink_;
    Ref<Clip> door_ = make<Clip>();
    Ref<Clip> pause_ = make<Clip>();
    Ref<Clip> showHoldMe;

    // The lines between the zones
    int moveSplit = 0;
    int buttonSplit = 0;
    int inkSplit = 0;
    int jumpduckSplit = 0;

    // The move thumb
    Point lastMouse;  // where its last press, swipe or release was counted
    double movePressedLast = -std::numeric_limits<double>::infinity();  // clock time of that release
    bool sliding = false;
    bool inkboarding = false;

    // The action thumb
    bool canSpecial = false;    // it is down
    bool specialDown = false;   // it holds the ink zone
    bool specialDown2 = false;  // it has flicked a zip
    double specialDownX = 0;
    double specialDownX2 = 0;  // trails specialDownX, so only a quick flick opens a gap
    double specialDownRL = 0;
    double specialDownUD = 0;
};

}  // namespace inkstride
