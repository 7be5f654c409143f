/*
 * Sizes the HUD for the device, steps its overlays and message cards, and hands touches on to
 * TouchControls. Static methods reach the one instance through HUD, which the constructor sets.
 * Many calls that show or animate touch controls first check for a touch screen without a gamepad,
 * so game code can make them on any device. addGamepad and removeGamepad flip that state.
 */
#include "hud/root_hud.h"

#include <algorithm>
#include <cmath>

#include "hud/elements.h"
#include "hud/pause_icon_cache.h"
#include "hud/touch_controls.h"
#include "runtime/app/application.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::string_view kSmallTablets[] = {"iPad2,5", "iPad2,6", "iPad2,7", "iPad4,4", "iPad4,5", "iPad4,6",
                                              "iPad4,7", "iPad4,8", "iPad4,9", "iPad5,1", "iPad5,2"};
constexpr double kLargestPhoneInches = 7;
constexpr double kFullTabletInches = 9.5;

}  // namespace

// touch_ is made before the body runs, so HUD does not yet point to this object while
// TouchControls is being constructed.
rootHUD::rootHUD() : Clip("rootHUD"), touch_(make<TouchControls>(*this)) {
    HUD = this;
    mouseEnabled = mouseChildren = false;
    measureDevice();
    part("debug").visible = Main::debug;
    PauseIconCache::createStamp();
}

void rootHUD::measureDevice() {
    const PixelSize screen = app().fullScreenSize();
    // The diagonal in inches: 1600 x 1200 pixels at 250 dots per inch make 2000 / 250 = 8, and an
    // inkboardRatio of 2. On Android that is a tablet with buttons at 1.2.
    const double inches = std::hypot(screen.width, screen.height) / app().dotsPerInch();
    inkboardRatio = inches / 4;

    const auto isThisModel = [](std::string_view model) { return app().osName().find(model) != std::string::npos; };
    if (std::ranges::any_of(kSmallTablets, isThisModel)) buttonScale = 1.4;
    const bool androidTablet = Main::deviceID == "Android" && inches > kLargestPhoneInches;
    // Android tablets of 9.5 inches or more keep the default button scale.
    if (androidTablet && inches < kFullTabletInches) buttonScale = 1.2;
    Main::isTablet = tablet = androidTablet || Main::deviceID == "iPad";
}

void rootHUD::allElements() {
    elements::stepAll();
    // Comes after the elements, so a card made in this call is first stepped by stepPopups itself.
    stepPopups();
    if (isTouchScreen && !usingGamepad) HUD->touch_->showDoor(Main::showDoorIcon);
}

void rootHUD::setCenterText(std::string_view shown) {
    part("centerText").setText(shown);
}

void rootHUD::setDebugText(std::string_view shown) {
    part("debug").setText(shown);
}

void rootHUD::appendDebugText(std::string_view more) {
    setDebugText(part("debug").text() + std::string(more));
}

// Touch controls

void rootHUD::setupTouchScreen() {
    // tablet must be known by now; measureDevice sets it in the constructor.
    gotoLabel(tablet ? "touchScreen43" : "touchScreen");
    mouseEnabled = mouseChildren = false;
    touch_->setUp();
}

void rootHUD::animateControls() {
    if (isTouchScreen && !usingGamepad) touch_->animate();
}

bool rootHUD::checkDoorButton(double touchX, double touchY) {
    return touch_->checkDoorButton({touchX, touchY});
}

void rootHUD::moveButtonStart(double touchX, double touchY) {
    touch_->startMove({touchX, touchY});
}

void rootHUD::moveButtonMove(double touchX, double touchY) {
    touch_->dragMove({touchX, touchY});
}

void rootHUD::moveButtonEnd(double touchX, double touchY) {
    touch_->endMove({touchX, touchY});
}

void rootHUD::buttonsButtonStart(double touchX, double touchY) {
    touch_->startAction({touchX, touchY});
}

void rootHUD::buttonsButtonMove(double touchX, double touchY) {
    touch_->dragAction({touchX, touchY});
}

// Ending an action needs no position, unlike endMove.
void rootHUD::buttonsButtonEnd(double /*touchX*/, double /*touchY*/) {
    touch_->endAction();
}

void rootHUD::buttonsVisible(bool shown) {
    touch_->show(shown);
}

void rootHUD::justArrowsVisible(bool shown) {
    if (!usingGamepad) touch_->showArrows(shown);
}

void rootHUD::switchInkboard(bool riding) {
    if (isTouchScreen && !usingGamepad) touch_->switchInkboard(riding);
}

void rootHUD::giveShoot() {
    if (isTouchScreen && !usingGamepad) touch_->offerInkButton(true);
}

void rootHUD::takeShoot() {
    // Unlike giveShoot this has no device check, so the offer is withdrawn even after a gamepad
    // has taken over.
    touch_->offerInkButton(false);
}

bool rootHUD::checkSpecialLite() const {
    return touch_->inkZoneIsHeld();
}

void rootHUD::pulseShoot() {
    // Static, so it goes through HUD, which must exist once a touch screen is in use without a
    // gamepad.
    if (isTouchScreen && !usingGamepad) HUD->touch_->pulseInkCircle();
}

bool rootHUD::holdTipShows() const {
    return touch_->holdTipShows();
}

void rootHUD::removeHoldTip() {
    touch_->removeHoldTip();
}

void rootHUD::moveButtonAfterTip(double touchX, double touchY) {
    touch_->moveButtonAfterTip({touchX, touchY});
}

void rootHUD::actionButtonAfterTip(double touchX, double touchY) {
    touch_->actionButtonAfterTip({touchX, touchY});
}

void rootHUD::setOnlyMove(bool on) {
    HUD->onlyMove = on;
}

void rootHUD::addGamepad() {
    // Set first, so that the guarded calls already leave the touch controls alone while the
    // buttons are being hidden.
    usingGamepad = true;
    // A gamepad may be added before the HUD is made. buttonsVisible does not check usingGamepad,
    // so it still hides the buttons here.
    if (HUD) HUD->buttonsVisible(false);
    Main::switchTouchscreen(false);
}

void rootHUD::removeGamepad() {
    usingGamepad = false;
    buttonsVisible(true);
    Main::switchTouchscreen(true);
}

}  // namespace inkstride
