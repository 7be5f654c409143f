// What the game tells the HUD's bars and counters. A layout that lacks the piece ignores the news.

#include <fmt/core.h>

#include <algorithm>

#include "audio/sounds.h"
#include "hud/elements.h"
#include "hud/hud_pieces.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// A payment of 12 leaves the counter in three ticks: 12, 7, 2, 0.
constexpr int kPouredPerTick = 5;
constexpr double kPourShake = 10;
constexpr int kShopRail = 4;
constexpr double kShopScale = 0.75;  // of the room that the shop is in

// Shared by the pour's step and clearPaySquiggles(), so that the pour can be ended from outside
// its animation.
int pourSquiggles = 0;  // still to leave the counter

// A counter's paper tag ends this far past its last digit. Its shadow falls a little further.
constexpr double kTagMargin = 6;
constexpr double kTagShadow = 3;

// Both are null before the HUD exists, as when bodies are stepped without a game around them.
Clip* squiggleCounter() {
    return rootHUD::HUD ? rootHUD::HUD->child("counterSquiggles") : nullptr;
}

// The stage offset is negated and divided by the shop's scale, because the result is in the shop's
// own units. An offset of 200 with no random part gives x = -(200 - 50) / 0.75 = -200.
void throwSquiggleFromCounter() {
    const int x = toInt(-(Main::relativeStageX - 50 - randomUnit() * 30) / kShopScale);
    const int y = toInt(-(Main::relativeStageY - 30 - randomUnit() * 10) / kShopScale + 60 / Main::overRatio);
    const double speedX = 10 + randomUnit() * 8;
    const double speedY = 20 + randomUnit() * 10;
    GpuInteract::Spawn("paySquiggle", x, y, 0, 1, 1, speedX, speedY, kShopRail);
}

void refill(Clip& healthBar, double health, double bulge) {
    healthBar.part("bar").scaleX = health / 100;
    // The bulge adds to the scale it finds, so a size left by an interrupted animation is cleared
    // first.
    healthBar.setScale(1);
    elements::bulge(healthBar, bulge);
}

}  // namespace

Clip* hudPiece(std::string_view kind, int player) {
    return rootHUD::HUD ? rootHUD::HUD->child(fmt::format("{}{}", kind, player)) : nullptr;
}

void showCount(Clip* counter, int count, std::string_view unit) {
    if (!counter) return;
    counter->part("smoke").setText(fmt::format("{}{}", count, unit));
    fitTag(*counter);
}

void fitTag(Clip& counter) {
    Clip* tag = counter.child("tag");
    if (!tag) return;
    const double drawnWidth = tag->localBounds().right() - kTagShadow;
    // With the number ending at 40 and the tag at x = -20, 66 is wanted; a tag drawn 44 wide is
    // then stretched to 1.5. A short number leaves the tag at its drawn width.
    const double wanted = counter.part("smoke").bounds().right() + kTagMargin - tag->x;
    if (drawnWidth > 0) tag->scaleX = std::max(1.0, wanted / drawnWidth);
}

void rootHUD::updateHealth(int player, double health) {
    Clip* healthBar = hudPiece("HealthBar", player);
    if (!healthBar) return;
    // Health below zero shows an empty bar; a negative scale would mirror it.
    healthBar->part("bar").scaleX = std::max(health, 0.0) * 0.01;
    elements::shake(*healthBar);
}

void rootHUD::restoreHealth(int player, double health) {
    Clip* healthBar = hudPiece("HealthBar", player);
    // The bar's own width serves as the last known health, so news that brings no gain starts no
    // bulge.
    if (healthBar && healthBar->part("bar").scaleX < health / 100) refill(*healthBar, health, 0.05);
}

void rootHUD::upgradeHealth(int player, int health, int healthMax) {
    if (myUpgradePanel) myUpgradePanel->updateHealthText(healthMax / 100.0);
    HUD->arrangeHUD(player, health, healthMax);
    if (Clip* healthBar = hudPiece("HealthBar", player)) refill(*healthBar, health, 0.2);
}

void rootHUD::updateInk(int player, double fraction, double change) {
    Clip* inkBar = hudPiece("InkBar", player);
    if (!inkBar) return;
    inkBar->part("bar").scaleX = fraction;
    elements::bulge(*inkBar, change * 0.015);
}

void rootHUD::updateLives(int player, int lives) {
    Clip* counter = hudPiece("counterLives", player);
    // The shown text is the record of the last count, so repeated news of the same count causes no
    // shake.
    if (!counter || counter->part("smoke").text() == std::to_string(lives)) return;
    showCount(counter, lives);
    elements::shake(*counter);
}

void rootHUD::restoreLives(int player, int lives) {
    Clip* counter = hudPiece("counterLives", player);
    showCount(counter, lives);
    if (counter) elements::bulge(*counter, 0.5);
}

void rootHUD::updateSquiggles(int count) {
    Clip* counter = squiggleCounter();
    showCount(counter, count);
    if (counter) elements::spring(*counter, 40, 30);
}

// The total is already lowered, so the counter runs down to it.
void rootHUD::paySquiggles(int amount) {
    Clip* counter = squiggleCounter();
    if (!counter) return;
    pourSquiggles = amount;
    // Replaces whatever animates the counter. With 88 left after paying 12, it shows 95, 90 and 88
    // and throws one squiggle at each of the three ticks; the amplitude stays at 10 until then.
    elements::animate(*counter, [counter, amplitude = kPourShake]() mutable {
        if (pourSquiggles > 0) {
            pourSquiggles = std::max(pourSquiggles - kPouredPerTick, 0);
            showCount(counter, Char::Squiggles + pourSquiggles);
            throwSquiggleFromCounter();
        } else {
            // Fades from 10 through 7 and 3.4 to -0.92; jitter() then puts the counter to rest and
            // returns false, which ends the animation.
            amplitude = elements::dampedShake(amplitude);
        }
        return elements::jitter(*counter, amplitude);
    });
}

void rootHUD::clearPaySquiggles() {
    Clip* counter = squiggleCounter();
    // An unfinished pour is emptied, and the spring takes the place of its step. Without a pour
    // the counter does not spring, but its text is still set to the real total.
    if (std::exchange(pourSquiggles, 0) > 0 && counter) elements::spring(*counter, 60, 60);
    showCount(counter, Char::Squiggles);
}

void rootHUD::updateCounter(double damage, double hit, int player) {
    Clip* counter = hudPiece("counterSmash", player);
    if (!counter) {
        logDebug("bum hud smash {} {}", player, HUD->currentFrame());
        return;
    }
    showCount(counter, toInt(roundHalfUp(damage)), "%");
    // A hit of 12 gives a velocity of 60, so the first tick enlarges the counter by 0.6.
    elements::smashSpring(*counter, hit * 5);
}

void rootHUD::hidePostSmash(int player) {
    for (const std::string_view kind : {"counterLives", "counterSmash"}) {
        if (Clip* counter = hudPiece(kind, player)) counter->visible = false;
    }
}

void rootHUD::updateScore(int side, int score, double bulge) {
    Sounds::playSoundSimple("success", 1, side == 0 ? 1 : -1);
    Clip* counter = hudPiece("score", side);
    showCount(counter, score);
    if (counter) elements::bulge(*counter, bulge, 60);
}

}  // namespace inkstride
