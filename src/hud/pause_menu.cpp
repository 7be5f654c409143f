/*
 * Runs the pause screen: builds it once, shows it at each pause, steps it every frame and hides it
 * again. showPause picks the character and places the menu, PauseEnterFrame steps that character
 * before the menu's own rows, and destroy leaves the object in place for the next pause.
 * Main::pauseStatus decides who is in charge: with any value but "Menu" the frame step ends early,
 * which is how a sub-screen holds the menu still. Clothes go to Wardrobe and volumes to
 * VolumeSliders.
 */
#include "hud/pause_menu.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "hud/language_selector.h"
#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "hud/volume_sliders.h"
#include "hud/wardrobe.h"
#include "objects/story/big_speech_bubble.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// The values are frame numbers of the "PauseMenu" clip.
enum Layout { kDesktop = 1, kWebPortal, kTouch };

constexpr Point kMiddle = {Main::kViewWidth / 2.0, Main::kViewHeight / 2.0};
constexpr double kFocusedMapScale = 1.1;
constexpr int kGiftPattern = 2;
constexpr int kFirstGiftPage = 5, kLastGiftPage = 7;

Layout layoutForDevice() {
    if (Main::isTouchScreen) return kTouch;
    return Main::onSite == "Nudlo" || Main::onSite == "Wopa" ? kWebPortal : kDesktop;
}

void returnToMenu(Ref<Clip>& subScreen) {
    if (subScreen) subScreen->removeFromParent();
    subScreen = nullptr;
    Main::pauseStatus = "Menu";
}

}  // namespace

// The wardrobe and sliders must exist before showLayout, which uses both.
PauseMenu::PauseMenu() : wardrobe_(make<Wardrobe>(*this)), sliders_(make<VolumeSliders>(*this)) {
    pausemenu = this;
    showLayout();
}

// Captions take their language when they are made, so a change of language comes through here too.
void PauseMenu::showLayout() {
    becomeInstanceOf("PauseMenu");
    gotoFrame(layoutForDevice());
    sliders_->showSavedVolumes();
    wardrobe_->noteMissingHats();
    part("debugSelect").visible = Main::debug;
    part("language").mouseEnabled = false;
}

void PauseMenu::showOptions() {
    part("confirm").visible = false;
    part("language").setText(Main::localSettings.language);
    // The caption can be absent from a layout, so it is looked up with child and checked; the same
    // goes for controlsSelector below.
    if (Clip* caption = child("quitText")) {
        caption->visible = part("quitButton").visible = Main::DirIt != "World 4";
        caption->mouseEnabled = caption->mouseChildren = false;
    }
    part("mapIcon").visible = Main::world4Progress.canMapAround;
    if (Clip* selector = child("controlsSelector")) {
        selector->gotoFrame(Main::localSettings.oneHanded ? 2 : 1);
        selector->mouseEnabled = selector->mouseChildren = false;
    }
}

void PauseMenu::showPause(int player) {
    if (!pausemenu) make<PauseMenu>();
    pausemenu->forChar = Char::CharArray[player].get();
    Main::stageRoot->addChild(pausemenu)->visible = true;
    pausemenu->open();
    if (Main::debug) {
        rootHUD::HUD->setCenterText(fmt::format("{}      x: {}      y: {} 1.5", Main::LevelLoaded,
                                                std::floor(Main::cameraX), std::floor(Main::cameraY)));
    }
}

void PauseMenu::open() {
    // The offset to the middle grows with the scale, so the menu stays centred: at an overRatio of
    // 1.25, the 400 to its middle becomes 500.
    moveTo(Main::realStageX - kMiddle.x * Main::overRatio, Main::realStageY - kMiddle.y * Main::overRatio);
    setScale(Main::overRatio);
    // PauseEnterFrame fades it in, in two steps when framin is 1.
    alpha = 0;
    showOptions();
    sliders_->listen();
    wardrobe_->setupIcons();
}

void PauseMenu::destroy() {
    if (bubble) bubble->removeFromParent();
    bubble = nullptr;
    pausemenu->sliders_->stopListening();
    pausemenu->visible = false;
    rootHUD::HUD->setCenterText("");
}

void PauseMenu::PauseEnterFrame() {
    alpha = std::min(alpha + 0.5 * Main::framin, 1.0);
    wardrobe_->pushRows();
    // Runs before the status check because it can change pauseStatus; after a resume nothing more
    // of the menu may move.
    forChar->pauseStuff();
    if (Main::pauseStatus != "Menu") return;  // her controller has resumed the game
    wardrobe_->menuKeys(forChar->wantRL, forChar->wantUD);

    Clip& mapIcon = part("mapIcon");
    // Closes 40% of the gap each step: on gaining focus the icon goes from 1 to 1.04, then 1.064.
    mapIcon.setScale(mapIcon.scaleX + ((selectorCat == "Map" ? kFocusedMapScale : 1) - mapIcon.scaleX) * 0.4);
    wardrobe_->moveRowsAndIcons();
    if (auto* speech = dynamic_cast<staticInteractObjects*>(bubble.get())) speech->InteractEnterFrame();
}

void PauseMenu::settings() {
    if (forChar) forChar->saveCustom();
}

void PauseMenu::giveColors() {
    // Only a player with pattern 0 is given one, so a pattern already worn is not replaced.
    if (Main::localSettings.patternN == 0) pausemenu->forChar->changePattern(kGiftPattern);
    // The callback drops the static reference, so that the frame step and destroy no longer touch
    // the bubble.
    bubble = make<bigSpeechBubble>(kFirstGiftPage, kLastGiftPage, [] { bubble = nullptr; });
}

// Sub-screens

Clip* PauseMenu::openSubScreen(Clip* screen, std::string_view state) {
    // Leaving "Menu" stops the keys and rows in PauseEnterFrame until returnToMenu sets it back.
    Main::pauseStatus = state;
    Sounds::playSoundSimple("Pause");
    return addChild(screen);
}

void PauseMenu::ask(Question question) {
    Clip& box = part("confirm");
    box.gotoLabel(question == Question::Quit ? "quit" : "newGame");
    // Adding the box again brings it in front of the other children.
    addChild(&box)->visible = true;
}

void PauseMenu::clickSetupGamepad() {
    gamepadmenu = make<setupGamepad>();
    openSubScreen(gamepadmenu, "Gamepad");
}

void PauseMenu::clickLanguage() {
    if (myLanguageSelector) return;
    myLanguageSelector = openSubScreen(make<languageSelector>(), "Language");
    myLanguageSelector->moveTo(730, 190);
    myLanguageSelector->setScale(1.4);
}

// Needs an open selector, which it uses unchecked. After a choice the layout is rebuilt in the new
// language first; removeLanguageSelector then runs showOptions, which sets the captions and
// visibility of the new parts.
void PauseMenu::selectLanguage(Clip* target) {
    const bool chosen = static_cast<languageSelector&>(*myLanguageSelector).levelClicked(target);
    Sounds::playSoundSimple(chosen ? "Pause" : "UnPause");
    if (chosen) showLayout();
    removeLanguageSelector();
}

void PauseMenu::removeLanguageSelector() {
    showOptions();
    returnToMenu(myLanguageSelector);
}

void PauseMenu::clickCredits() {
    // A second press while the credits are up would otherwise stack another screen and lose the
    // reference to the first.
    if (myCredits) return;
    myCredits = openSubScreen(make<Clip>("CreditsScreen"), "Credits");
    myCredits->moveTo(kMiddle.x, kMiddle.y);
}

void PauseMenu::removeCredits() {
    Sounds::playSoundSimple("UnPause");
    returnToMenu(myCredits);
}

// Wardrobe

bool PauseMenu::iconsHaveArrived() const {
    return wardrobe_->iconsHaveArrived();
}

void PauseMenu::displayColors() {
    wardrobe_->displayColors();
}

void PauseMenu::scrollCustomsEnterFrame() {
    wardrobe_->showPressedIcon();
}

void PauseMenu::setScrollPantsOffset(double pointerX) {
    wardrobe_->grabRow(Garment::Pants, pointerX);
}

void PauseMenu::setScrollHatsOffset(double pointerX) {
    wardrobe_->grabRow(Garment::Hat, pointerX);
}

void PauseMenu::scrollPants(double pointerX) {
    wardrobe_->dragRow(Garment::Pants, pointerX);
}

void PauseMenu::scrollHats(double pointerX) {
    wardrobe_->dragRow(Garment::Hat, pointerX);
}

void PauseMenu::clickSomething(Clip* icon) {
    // Presses on clips that are not wardrobe icons, or on null, are ignored.
    if (auto* item = dynamic_cast<PauseIconCache*>(icon)) wardrobe_->choose(*item, false);
}

}  // namespace inkstride
