// Stand-ins for the HUD and the menus: they draw nothing, and do just enough for the game to run.

#include "hud/map_screen.h"
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "hud/tutorial_popup.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

upgradePanel::upgradePanel() = default;
void upgradePanel::updateHealthText(double) {}
void upgradePanel::updatePowerText(double) {}

// The new object puts itself behind HUD, which tempHideControls, tempShowControls and setOnlyMove
// go through, so it must exist before they are called.
rootHUD::rootHUD() {
    HUD = this;
    mouseEnabled = mouseChildren = false;
    Clip* centerText = addChild(make<Clip>());
    // setCenterText finds the clip by this name, so the two strings must stay the same.
    centerText->name = "centerText";
    centerText->moveTo(380, 30);
}
void rootHUD::allElements() {}
void rootHUD::setCenterText(std::string_view shown) {
    part("centerText").setText(shown);
}
void rootHUD::setDebugText(std::string_view) {}
void rootHUD::appendDebugText(std::string_view) {}
void rootHUD::setupBars(int) {}
void rootHUD::showBars() {}
void rootHUD::updateHealth(int, double) {}
void rootHUD::restoreHealth(int, double) {}
void rootHUD::upgradeHealth(int, int, int) {}
void rootHUD::updateInk(int, double, double) {}
void rootHUD::updateLives(int, int) {}
void rootHUD::restoreLives(int, int) {}
void rootHUD::updateSquiggles(int) {}
void rootHUD::paySquiggles(int) {}
void rootHUD::clearPaySquiggles() {}
void rootHUD::updateCounter(double, double, int) {}
void rootHUD::hidePostSmash(int) {}
void rootHUD::updateScore(int, int, double) {}
void rootHUD::shoutTheBox(std::string_view) {}
void rootHUD::finishChallenge() {}
void rootHUD::clearSplashScreens() {}
// Nothing is drawn, but myBossHealth is not null from here until removeBossHealth, so a test of
// the pointer tells whether a health bar is up.
void rootHUD::spawnBossHealth() {
    myBossHealth = make<Clip>();
}
void rootHUD::updateBossHealth(double) {}
void rootHUD::removeBossHealth() {
    myBossHealth = nullptr;
}
void rootHUD::spawnMyBlackBlank() {}
void rootHUD::toggleMyBlackBlank(bool) {}
void rootHUD::removeMyBlackBlank() {}
// As with the boss health, the object exists so that myUpgradePanel is set until
// removeUpgradePanel. Its own update functions do nothing.
void rootHUD::spawnUpgradePanel() {
    myUpgradePanel = make<upgradePanel>();
}
void rootHUD::removeUpgradePanel() {
    myUpgradePanel = nullptr;
}
void rootHUD::tempHideControls() {
    HUD->visible = false;
}
void rootHUD::tempShowControls() {
    HUD->visible = true;
}
void rootHUD::setupLevelSelect() {}
// Passes on the opposite of onlyMove: when that is true, the touchscreen is switched off.
void rootHUD::setupTouchScreen() {
    Main::switchTouchscreen(!onlyMove);
}
void rootHUD::animateControls() {}
bool rootHUD::checkDoorButton(double, double) {
    return false;
}
// A touch at 189 holds left and one at 190 holds right. The other flag is left alone, so a second
// touch on the far side can hold both. CharArray must not be empty, here and in the other button
// functions.
void rootHUD::moveButtonStart(double touchX, double) {
    Char& hero = *Char::CharArray.front();
    (touchX < 190 ? hero.fakeLeftIsDown : hero.fakeRightIsDown) = true;
}
// Sliding over the border at 190 does not change direction: the flag from the start of the touch
// stays until moveButtonEnd.
void rootHUD::moveButtonMove(double, double) {}
// The end of a touch does not look at which side it began on, so both directions are let go.
void rootHUD::moveButtonEnd(double, double) {
    Char::CharArray.front()->fakeLeftIsDown = Char::CharArray.front()->fakeRightIsDown = false;
}
// The top strip, with y below 80, pauses the game, and all the rest is the jump button. The jump
// flag stays set until buttonsButtonEnd.
void rootHUD::buttonsButtonStart(double, double touchY) {
    if (touchY < 80) {
        Main::PauseGame(true, 0);
    } else {
        Char::CharArray.front()->fakeJumpIsDown = true;
    }
}
void rootHUD::buttonsButtonMove(double, double) {}
// This also runs for a touch that paused the game, where clearing the jump flag is simply
// harmless.
void rootHUD::buttonsButtonEnd(double, double) {
    Char::CharArray.front()->fakeJumpIsDown = false;
}
void rootHUD::buttonsVisible(bool) {}
void rootHUD::justArrowsVisible(bool) {}
void rootHUD::switchInkboard(bool) {}
void rootHUD::giveShoot() {}
void rootHUD::takeShoot() {}
bool rootHUD::checkSpecialLite() const {
    return false;
}
void rootHUD::pulseShoot() {}
// Only stores the choice. The touchscreen follows when setupTouchScreen next reads it.
void rootHUD::setOnlyMove(bool on) {
    HUD->onlyMove = on;
}
// A gamepad takes the place of the touchscreen: adding one switches touch off, and removeGamepad
// switches it back on.
void rootHUD::addGamepad() {
    usingGamepad = true;
    Main::switchTouchscreen(false);
}
void rootHUD::removeGamepad() {
    usingGamepad = false;
    Main::switchTouchscreen(true);
}

// An empty child under this name, so that a lookup of "confirm" finds a clip.
PauseMenu::PauseMenu() {
    addChild(make<Clip>())->name = "confirm";
}
// The menu is made the first time it is shown and then used again, so it must be made visible each
// time after destroy has hidden it.
void PauseMenu::showPause(int) {
    if (!pausemenu) pausemenu = make<PauseMenu>();
    Main::stageRoot->addChild(pausemenu)->visible = true;
}
// Hides the menu and keeps the object for the next showPause. The menu must have been shown once,
// since the pointer is used without a test.
void PauseMenu::destroy() {
    pausemenu->visible = false;
}
void PauseMenu::PauseEnterFrame() {
    Char::CharArray.front()->pauseStuff();
}
void PauseMenu::settings() {
    Char::CharArray.front()->saveCustom();
}
void PauseMenu::ask(Question) {}
void PauseMenu::clickSetupGamepad() {}
void PauseMenu::clickLanguage() {}
void PauseMenu::selectLanguage(Clip*) {}
void PauseMenu::removeLanguageSelector() {}
void PauseMenu::clickCredits() {}
void PauseMenu::removeCredits() {}
// Nothing slides in here, so the answer is yes at once and a caller that waits for it can go on.
bool PauseMenu::iconsHaveArrived() const {
    return true;
}
void PauseMenu::displayColors() {}
void PauseMenu::scrollCustomsEnterFrame() {}
void PauseMenu::setScrollPantsOffset(double) {}
void PauseMenu::setScrollHatsOffset(double) {}
void PauseMenu::scrollPants(double) {}
void PauseMenu::scrollHats(double) {}
void PauseMenu::clickSomething(Clip*) {}

setupGamepad::setupGamepad() = default;
// The platform is tested first: off the PC, one layout serves whatever the device is called. On
// the PC only the exact name "Controller" has a layout, and any other name gets a default Layout.
setupGamepad::Layout setupGamepad::getLayout(std::string_view deviceName, bool) {
    if (Main::deviceID != "PC") return {11, 12, 1, 2, 3, 4, 6, 5, 16, 10, 9, 8, 7};
    if (deviceName == "Controller") return {0, 1, 6, 7, 8, 9, 19, 17, 5, 15, 10, 12, 2};
    return {};
}
double setupGamepad::getRange(std::string_view) {
    return 1;
}
void setupGamepad::PauseEnterFrame() {}
void setupGamepad::killSetupGamepad() {}

MapScreen::MapScreen(int) {}
void MapScreen::InteractEnterFrame() {}
bool MapScreen::clickX() {
    return false;
}

tutorialPopup::tutorialPopup(int, int, double, int) {}
bool tutorialPopup::clickTutorial(Clip*) {
    return true;
}
void tutorialPopup::menuKeys(double) {}

}  // namespace inkstride
