// What comes and goes on top of the HUD: the victory screen, the boss bar, the black cover, the shop's panel and
// message cards.

#include <fmt/core.h>

#include "hud/elements.h"
#include "hud/popup_message.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kPanelX = 700;
constexpr double kPanelHiddenY = -100;
constexpr double kPanelShownY = 80;
constexpr double kShopExitX = 320;  // past it, or when she jumps, the panel gets out of her way
constexpr double kRisingFast = -20;
constexpr int kTicksBetweenPopups = 30;

// Plays in once, then loops until the HUD clears it.
class victoryScreen : public Clip {
public:
    victoryScreen() : Clip("victoryScreen") { moveTo(Main::relativeStageX, Main::relativeStageY); }

    void elementEnterFrame() {
        nextFrame();
        if (currentFrameLabel() == "a") gotoLabel("loopa");
    }
};

// The callback keeps a bare pointer to the overlay, so the overlay must leave through dismiss,
// which stops the stepping before it lets go.
template <class Overlay>
Overlay* showAnimated() {
    auto* overlay = make<Overlay>();
    rootHUD::HUD->addChild(overlay);
    elements::animate(*overlay, [overlay] {
        overlay->elementEnterFrame();
        return true;
    });
    return overlay;
}

// Does nothing on null, so callers need not check whether the overlay is up, and clears the
// caller's reference so that it can be shown again.
template <class Overlay>
void dismiss(Ref<Overlay>& overlay) {
    if (!overlay) return;
    elements::stop(overlay);
    overlay->removeFromParent();
    overlay = nullptr;
}

}  // namespace

upgradePanel::upgradePanel() : Clip("upgradePanel") {
    moveTo(kPanelX, kPanelHiddenY);
    const Char& hero = *Char::CharArray.front();
    updateHealthText(hero.healthMax / 100.0);
    updatePowerText(hero.power);
}

void upgradePanel::updateHealthText(double factor) {
    showFactor("healthText", factor);
}

void upgradePanel::updatePowerText(double factor) {
    showFactor("powerText", factor);
}

// Whole factors get a decimal: a healthMax of 200 gives 2 and shows as "x2.0", while 150 shows as
// "x1.5". Each new text also kicks the scale, so the panel pops when it is made and at every
// change.
void upgradePanel::showFactor(std::string_view field, double factor) {
    const std::string number = fmt::format("{}", factor);
    part(field).setText("x" + number + (number.find('.') == std::string::npos ? ".0" : ""));
    spring = 0.1;
}

void upgradePanel::elementEnterFrame() {
    setScale(scaleX + spring);
    // The pull back to scale 1 is damped by half: after a kick of 0.1 the scale goes to 1.1, then
    // 1.145, and then swings back.
    spring = (spring + (1 - scaleX) * 0.1) * 0.5;
    // While b counts down the panel stays at its height, though its scale goes on springing.
    if (b > 0) {
        --b;
        return;
    }
    const Char& hero = *Char::CharArray.front();
    const bool inTheWay = hero.x > kShopExitX || hero.moveUD < kRisingFast;
    // Covers a fifth of the remaining way per step: from -100 towards 80 the first step goes to
    // -64.
    y += ((inTheWay ? kPanelHiddenY : kPanelShownY) - y) * 0.2;
}

void rootHUD::spawnUpgradePanel() {
    if (!myUpgradePanel) myUpgradePanel = showAnimated<upgradePanel>();
}

void rootHUD::removeUpgradePanel() {
    dismiss(myUpgradePanel);
}

void rootHUD::finishChallenge() {
    // A victory screen still up is replaced, so the new one plays in from its start.
    dismiss(victory);
    victory = showAnimated<victoryScreen>();
}

void rootHUD::clearSplashScreens() {
    dismiss(victory);
    dismiss(myShoutBox);
    nowShouting = "nothing";
}

void rootHUD::spawnBossHealth() {
    dismiss(myBossHealth);
    myBossHealth = addChild(make<Clip>("finalBossHealth"));
    // relativeStageY is half the height of the view, so the bar lies 85% of the way down.
    myBossHealth->moveTo(Main::relativeStageX, Main::relativeStageY * 1.7);
    myBossHealth->alpha = 0;
}

void rootHUD::updateBossHealth(double fraction) {
    // A blow can take the fraction below zero, and a negative scale would mirror the bar. A full
    // bar has scale 2, half of it scale 1.
    if (myBossHealth) myBossHealth->part("bar").scaleX = std::max(fraction, 0.0) * 2;
}

void rootHUD::removeBossHealth() {
    dismiss(myBossHealth);
}

void rootHUD::spawnMyBlackBlank() {
    removeMyBlackBlank();
    Clip* cover = HUD->myBlackBlank = HUD->addChild(make<Clip>("blackBlank"));
    // The stage values are half the view, so a view 1000 wide over a kViewWidth of 800 stretches
    // the cover by 1.25.
    cover->scaleX = 2.0 * Main::relativeStageX / Main::kViewWidth;
    cover->scaleY = 2.0 * Main::relativeStageY / Main::kViewHeight;
}

void rootHUD::toggleMyBlackBlank(bool shown) {
    if (HUD->myBlackBlank) HUD->myBlackBlank->visible = shown;
}

void rootHUD::removeMyBlackBlank() {
    dismiss(HUD->myBlackBlank);
}

void rootHUD::tempHideControls() {
    HUD->visible = false;
}

void rootHUD::tempShowControls() {
    HUD->visible = true;
}

// Makes at most one card per call. The count of 30 must run out first, so the next waiting card
// comes on the 31st call after the last.
void rootHUD::stepPopups() {
    if (popupN > 0) {
        --popupN;
    } else if (!toPopupArray.empty()) {
        HUD->addChild(make<popupMessage>(toPopupArray.front()));
        toPopupArray.erase(toPopupArray.begin());
        popupN = kTicksBetweenPopups;
    }
    // Walks a copy, because a card that has slid off removes itself from popupsArray during its
    // step; the copy's references also keep it alive until then.
    for (popupMessage* card : std::vector(popupMessage::popupsArray)) card->popupEnterFrame();
}

}  // namespace inkstride
