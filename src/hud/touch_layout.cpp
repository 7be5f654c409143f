// Where the touch buttons sit and how they look.

#include <algorithm>
#include <cmath>

#include "hud/root_hud.h"
#include "hud/touch_controls.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Builds the touch buttons, places them for a phone or a tablet, and shows, fades and swells them.
// setUp may run again for a new layout: it builds only once, then places the faces, and last
// derives from them the circles' places and the split lines by which touches are sorted into
// zones. On tablets shiftAllButtons later moves the rows and has to keep jumpduckSplit in step.
// animate reads the hero's flags each tick to draw the buttons as pressed or at rest, and moves
// the action thumb's trailing point.
constexpr int kUpFrame = 1, kPressedFrame = 2;
constexpr double kPressedScale = 1.3;
constexpr double kDoorAlpha = 0.8;

// On tablets the row of buttons follows the move thumb up and down the screen.
constexpr double kRowRestHeight = 0.8;
constexpr double kRowSlack = 20;
constexpr double kRowReach = 325;
constexpr double kActionRowFollow = 0.8633980881899477;

int midway(double first, double second) {
    return toInt((first + second) / 2);
}

}  // namespace

void TouchControls::setUp() {
    specialDownRL = 0;
    if (!built_) build();
    // Any earlier tip goes first, so a second layout does not leave two on the screen.
    if (hud_.tablet && hud_.shouldShowHold) {
        removeHoldTip();
        showHoldMe = hud_.addChild(make<Clip>("holdMe"));
        showHoldMe->name = "holdMe";
        showHoldMe->moveTo(Main::relativeStageX, Main::relativeStageY);
    }
    door_->alpha = 0;
    hud_.tablet ? placeOnTablet() : placeOnPhone();
    for (Button* button : buttons()) {
        // The circles follow faces that have just been placed, so this must come after the
        // placing.
        button->circle->moveTo(button->face->x, button->face->y);
        button->circle->setScale(hud_.buttonScale);
    }

    // Read from the faces, so these lines are right only after placing. On a phone without a
    // border the arrows at 110 and 270 give 190; the other two lie 138 and 278 in from the right
    // edge.
    moveSplit = midway(left_.face->x, right_.face->x);
    jumpduckSplit = midway(jump_.face->y, duck_.face->y);
    buttonSplit = midway(attack_.face->x, jump_.face->x);
    inkSplit = midway(attack_.face->x, ink_.face->x);

    // The layout can be set up before there are players, hence the test for an empty list.
    const bool onGamepad = !Char::CharArray.empty() && Char::CharArray.front()->usingGamepad;
    if (onGamepad) rootHUD::usingGamepad = true;
    const bool hidden = onGamepad || hud_.onlyMove;
    if (hidden) show(false);
    Main::switchTouchscreen(!hidden);
}

// The buttons move from their sheet onto the HUD, where they stay whichever layout it shows.
void TouchControls::build() {
    const std::string device = hud_.tablet ? "iPad" : "";
    const Clip* sheet = make<Clip>("touchButtons" + device);
    const auto take = [&](std::string_view name) { return hud_.addChild(&sheet->part(name)); };

    constexpr std::array kNames = {"leftButton", "rightButton",  "jumpButton",
                                   "downButton", "attackButton", "specialButton"};
    // The names must stand in the order of buttons(), since the two are matched by index.
    for (std::size_t i = 0; i < kNames.size(); ++i) buttons()[i]->face = take(kNames[i]);
    door_ = take("doorButton");
    door_->visible = false;
    pause_ = take("pauseButton");
    for (Button* button : buttons()) {
        button->circle =
            hud_.addChild(make<Clip>((button == &ink_ ? "inkButtonCircle" : "arrowButtonCircle") + device));
        button->circle->name = button->face->name + "Circle";
    }
    built_ = true;
}

// The members keep the removed clips until build replaces them, so other methods still have clips
// to work on. Clearing built_ makes the next setUp build anew.
void TouchControls::takeDown() {
    for (Button* button : buttons()) {
        button->face->removeFromParent();
        button->circle->removeFromParent();
    }
    door_->removeFromParent();
    pause_->removeFromParent();
    built_ = false;
}

void TouchControls::removeHoldTip() {
    if (showHoldMe) showHoldMe->removeFromParent();
    // holdTipShows goes by this being null.
    showHoldMe = nullptr;
}

void TouchControls::placeOnPhone() {
    const double border = hud_.screenBorder;
    // relativeStageX is half the stage's width. With 480 and a border of 20 the right edge is 940,
    // so jump sits at 872 and attack at 732. Heights are left as the sheet has them.
    const double rightEdge = Main::relativeStageX * 2 - border;
    left_.setX(110 + border);
    right_.setX(270 + border);
    jump_.setX(rightEdge - 68);
    duck_.setX(rightEdge - 68);
    attack_.setX(rightEdge - 208);
    ink_.setX(rightEdge - 348);
    door_->x = rightEdge - 458;
    pause_->x = rightEdge - 49;
}

void TouchControls::placeOnTablet() {
    const double size = hud_.buttonScale;
    left_.setX(45 * size);
    right_.setX(108 * size);
    jump_.setX(Main::kViewWidth - 38 * size);
    duck_.setX(Main::kViewWidth - 38 * size);
    attack_.setX(Main::kViewWidth - 96 * size);
    ink_.setX(Main::kViewWidth - 154 * size);
    door_->x = Main::kViewWidth - 210 * size;

    for (Button* button : buttons()) button->face->setScale(size);
    door_->setScale(size);
    // shiftAllButtons returns early when the row is already near its height, so the column is
    // fitted to the new scale here first.
    placeColumn();
    shiftAllButtons(Main::relativeStageY * 2 * kRowRestHeight);
}

// Jump and duck, above and below the height of the attack button.
void TouchControls::placeColumn() {
    jump_.setY(attack_.face->y - 30 * hud_.buttonScale);
    duck_.setY(attack_.face->y + 30 * hud_.buttonScale);
}

void TouchControls::shiftAllButtons(double rowY) {
    // Within 20 units the row stays put, so small differences between presses do not make it
    // jitter.
    if (std::abs(rowY - right_.face->y) <= kRowSlack) return;
    const double middle = Main::relativeStageY;
    const double arrowsY = std::clamp(rowY, middle - kRowReach, middle + kRowReach);
    left_.setY(arrowsY);
    right_.setY(arrowsY);

    // The action row moves a little less than the arrows: with the arrows 300 below the middle, it
    // lies about 259 below.
    const double actionY = (arrowsY - middle) * kActionRowFollow + middle;
    attack_.setY(actionY);
    ink_.setY(actionY);
    placeColumn();
    // The line between jump and duck moves with them, or pressZone would still sort touches by the
    // old height. The other lines are horizontal positions, which do not change here.
    jumpduckSplit = toInt(actionY);
    door_->y = actionY + 15 * hud_.buttonScale;
}

void TouchControls::show(bool shown) {
    showArrows(shown);
    // With onlyMove, showing brings back just the arrows and the pause button, while hiding still
    // reaches the action buttons.
    if (!(hud_.onlyMove && shown)) {
        for (const Button* button : {&attack_, &jump_, &duck_}) button->show(shown);
        if (Char::hasShoot) ink_.face->visible = shown;
        // animate sets this again from the ink face, so the circle does not stay without its
        // button.
        ink_.circle->visible = shown;
    }
    pause_->visible = shown;
    // Only hidden here; showDoor brings it back when she is at a door.
    if (!shown) door_->visible = false;
}

void TouchControls::showArrows(bool shown) {
    left_.show(shown);
    right_.show(shown);
}

void TouchControls::offerInkButton(bool offered) {
    // Follows the attack button, so an offer made while the controls are hidden does not put a
    // lone ink button on the screen.
    ink_.face->visible = offered && attack_.face->visible;
}

void TouchControls::showDoor(bool atDoor) {
    if (atDoor) {
        // Starts from 0 only if the door was hidden; coming back during a fade goes on from the
        // present alpha. Four ticks of 0.2 reach 0.8, and fading out takes about twice as long.
        if (!std::exchange(door_->visible, true)) door_->alpha = 0;
        door_->alpha = std::min(door_->alpha + 0.2, kDoorAlpha);
    } else if (door_->alpha > 0) {
        door_->alpha -= 0.1;
    } else {
        // Undoes the pressed frame that checkDoorButton set, ready for the next door.
        door_->gotoFrame(kUpFrame);
        door_->alpha = 0;
        door_->visible = false;
    }
}

void TouchControls::animate() {
    if (Char::CharArray.empty()) return;
    followActionThumb();
    const Char& hero = *Char::CharArray.front();
    animate(left_, hero.fakeLeftIsDown && !inkboarding, Look::Prominent);
    animate(right_, hero.fakeRightIsDown && !inkboarding, Look::Prominent);
    animate(jump_, hero.fakeJumpIsDown, Look::Prominent);
    animate(duck_, hero.fakeDownIsDown, Look::Prominent);
    animate(attack_, hero.fakeAttackIsDown, Look::Plain);
    animate(ink_, hero.fakeSpecialIsDown, Look::Plain);
}

// A scale is written only while its clip is still on the move.
void TouchControls::animate(Button& button, bool pressed, Look look) const {
    const bool prominent = look == Look::Prominent;
    const double size = hud_.buttonScale;
    double& circle = button.circleScale;
    double& face = button.faceScale;
    const auto showFace = [&](int frame) {
        button.face->setScale(face * size);
        button.face->gotoFrame(frame);
    };

    if (pressed) {
        circle += (kPressedScale - circle) * 0.25;
        // The upper bound matters for the ink circle, which pulseInkCircle can push beyond 1.31;
        // it then has to be drawn shrinking back.
        if (circle < 1.29 || circle > 1.31) button.circle->setScale(circle * size);
        face += (kPressedScale - face) * (prominent ? 0.25 : 0.2);
        if (button.face->scaleX < 1.299) showFace(kPressedFrame);
    } else {
        // From 1.3, a plain circle goes to 1.14 in the first tick and a prominent one to 1.24.
        circle += ((prominent ? 1 : 0.5) - circle) * 0.2;
        if (circle > (prominent ? 1.01 : 0.501)) button.circle->setScale(circle * size);
        face += (1 - face) * 0.2;
        if (face > 1.01) showFace(kUpFrame);
    }

    // A scale of 1 gives 0.8, and 0.6 or less gives nothing, so a plain circle resting at 0.5 is
    // hidden while a prominent one at 1 stays in view.
    button.circle->alpha = (circle - 0.5) * 2 - 0.2;
    if (!prominent || button.face->visible) button.circle->visible = button.face->visible && button.circle->alpha > 0;
}

}  // namespace inkstride
