// What she gains in the course of the story, and in the shop.
#include "hud/root_hud.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Grants abilities and upgrades to a hero and passes each change on to the settings, the saved
// progress, the HUD or the achievements. The three special moves share one path that sets the
// flag, saves it and recounts the moves. loadUpgrades rebuilds the same state from saved progress,
// and the update methods then raise it one level at a time.
constexpr int kBaseHealth = 100;
constexpr int kHealthPerUpgrade = 20;
constexpr unsigned kMovesToLearn = 3;

// Level 0 gives 1 and level 3 gives 2.5.
double powerAt(double level) {
    return 1 + 0.5 * level;
}

void equipEveryone(bool withPen) {
    // The exchange stores the new flag and compares the old one, so a repeated call sets up no
    // pencils again.
    if (std::exchange(Char::hasPen, withPen) == withPen) return;
    for (Char* hero : Char::CharArray) hero->setupPencil();
    for (Char* hero : Char::DisabledArray) hero->setupPencil();
}

void checkAllMoves(const Char& hero) {
    const unsigned learned = hero.canBuzzSaw + hero.canPokeDown + hero.canRising;
    if (learned == kMovesToLearn) Achievements::unlock("Zonkiest_Fighter");
    Achievements::SendScore("movesLearned", learned);
}

void learn(const Char& hero, bool& move, std::string_view progressKey) {
    // Set before the recount, which reads the flag through hero.
    move = true;
    Main::saveProgress(progressKey, true);
    checkAllMoves(hero);
}

}  // namespace

void Char::givePens() {
    equipEveryone(true);
}

void Char::takePens() {
    equipEveryone(false);
}

void Char::giveShoot() {
    rootHUD::HUD->showBars();
    hasShoot = Main::localSettings.hasShoot = true;
    Main::saveSettings();
}

void Char::giveZip() {
    hasZip = Main::localSettings.hasZip = true;
    // Zip brings shooting with it, so a hero never gains it here without hasShoot.
    if (!hasShoot) giveShoot();
    Main::saveSettings();
}

void Char::loadUpgrades() {
    const Progress& saved = Main::world4Progress;
    health = healthMax = kBaseHealth + kHealthPerUpgrade * saved.healthLevel;
    powerLevel = saved.powerLevel;
    power = powerAt(powerLevel);
    // A level above 0 unlocks the move even when its own flag was not saved.
    canBuzzSaw = saved.canBuzzSaw || saved.threeLevel > 0;
    canPokeDown = saved.canPokeDown || saved.fourLevel > 0;
    canRising = saved.canRising || saved.fiveLevel > 0;
    checkAllMoves(*this);
}

void Char::updateMaxHealth() {
    // Both rise equally, so lost health stays lost: 70 of 100 becomes 90 of 120.
    healthMax += kHealthPerUpgrade;
    health += kHealthPerUpgrade;
    textureOnBar();
    rootHUD::upgradeHealth(ID, health, healthMax);
}

void Char::updatePower() {
    power = powerAt(++powerLevel);
    if (rootHUD::myUpgradePanel) rootHUD::myUpgradePanel->updatePowerText(power);
}

void Char::unlockBuzzSaw() {
    learn(*this, canBuzzSaw, "canBuzzSaw");
}

void Char::unlockPokeDown() {
    learn(*this, canPokeDown, "canPokeDown");
}

void Char::unlockRising() {
    learn(*this, canRising, "canRising");
}

}  // namespace inkstride
