// Dying, coming back, and the squiggles that heal her and buy lives.
#include <algorithm>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kDead = -1;  // as health; at 0 she is still falling to her death
constexpr int kFullLives = 3;
constexpr int kOutOfTheMatch = -2;  // as smashLives

constexpr int kDeathTicks = 130;
constexpr int kLeftForDeadTicks = 85;  // of those, left when a living partner plays on without her

constexpr int kHealthPerSquiggle = 10;
constexpr int kSquigglesPerLife = 100;

// Health 0 does not count yet, which lets DieSetupFrame tell a fresh death from one already paid
// for.
bool isDead(const Char* player) {
    return player->health <= kDead;
}

void leaveSmashMatch(Char& hero) {
    // Marked before the count, so that she is not among the fighters left. One at -1 still counts.
    hero.smashLives = kOutOfTheMatch;
    const auto fighters = std::ranges::count_if(Char::ActiveCharArray,
                                                [](const Char* player) { return player->smashLives > kOutOfTheMatch; });
    rootHUD::HUD->setCenterText(std::to_string(fighters));
    if (fighters == 1) Main::stageRoot->finishSmash();
}

void loseLife(Char& hero) {
    --hero.lives;
    hero.health = kDead;
    // A partner with health 0, still falling, is enough to keep this silent.
    if (!hero.hasPartnerWithHealthAbove(kDead)) Sounds::playSound("deathStrings", hero.x, 1, hero.onRail);
}

// The life has already been taken off, so 0 means she is on her last one and still comes back; -1
// ends the game.
void restartAfterDeath(const Char& hero) {
    if (hero.lives < 0) {
        Char::GameOver();
    } else {
        Main::FadeItOut(Char::inBonus ? "return" : "Respawn", 0);
    }
}

// springBounce has to be restored along with health, because DieEnterFrame clears it when she is
// left for dead.
void revive(Char& hero) {
    hero.springBounce = &Char::charSpringBounce;
    hero.health = hero.healthMax;
}

void reviveEveryone() {
    // The empty test must come first, as front needs an element. Those sitting out return if
    // nobody is active or the first active player is dead.
    if (Char::ActiveCharArray.empty() || isDead(Char::ActiveCharArray.front())) {
        for (Char* player : Char::InactiveCharArray) {
            if (player->lives >= 0) Char::ActiveCharArray.emplace_back(player);
        }
        // Also drops those with lives below 0, who were not taken back above.
        Char::InactiveCharArray.clear();
    }
    for (Char* player : Char::ActiveCharArray) {
        if (!isDead(player)) continue;
        player->updateInk(player->inkMax);
        revive(*player);
    }
}

void layDown(Char& hero) {
    hero.gotoBuffer = "Dead";
    hero.coreSwitchAnim();
}

}  // namespace

// Partners

bool Char::hasPartnerWithHealthAbove(int least) const {
    return std::ranges::any_of(ActiveCharArray,
                               [&](const Char* player) { return player != this && player->health > least; });
}

// Gives an index into ActiveCharArray, not an ID, or -1 when nobody is standing. It holds for as
// long as nothing before it is removed.
int Char::findGroundedPartner() const {
    for (int i = 0; i < countOf(ActiveCharArray); ++i) {
        const Char* player = ActiveCharArray[i];
        if (player != this && player->health > 0 && player->onGround) return i;
    }
    return -1;
}

void Char::sitOut() {
    // The last active player stays in the list. Testing the removal keeps one who was not active
    // from being added to the inactive list again.
    if (ActiveCharArray.size() > 1 && removeFirst(ActiveCharArray, this)) InactiveCharArray.emplace_back(this);
}

// Can be called for one who is already active; she still ends up in the list once.
void Char::rejoin() {
    removeFirst(InactiveCharArray, this);
    if (!inkstride::contains(ActiveCharArray, this)) ActiveCharArray.emplace_back(this);
}

void Char::checkInactives() {
    if (Main::numPlayers != 1 || CharArray.empty()) return;
    ActiveCharArray = {CharArray.front()};
    InactiveCharArray.clear();
}

// Appends without looking, so she must not be in either list when this is called. Health is
// refilled, lives are left as they were.
void Char::reEnableChar() {
    CharArray.emplace_back(this);
    ActiveCharArray.emplace_back(this);
    container->visible = true;
    CharN = ID + 1;
    revive(*this);
    landSlow = false;
    colorTransform = Main::getColorTransform(pantsN);
    colorHealthBar();
    drawPantsIcon();
}

// Death

void Char::DieSetupFrame() {
    // loseLife sets health to -1, so entering this state again costs no second life.
    if (!isDead(this)) {
        if (Main::LevelStatus == "Smash") {
            leaveSmashMatch(*this);
        } else {
            loseLife(*this);
        }
        downTime = 300;
    }
    if (ID == 0) Main::localSettings.lives = lives;
    placeHead(*charClip);
    b = kDeathTicks;
}

void Char::DieEnterFrame() {
    // Tested at a single tick, 45 after the start (130 - 85). If no partner is alive just then,
    // the count runs on to 0 and the restart.
    if (b == kLeftForDeadTicks && hasPartnerWithHealthAbove(0)) {
        layDown(*this);
        springBounce = nullptr;
    } else if (b > 0) {
        --b;
        charClip->nextFrame();
    } else {
        restartAfterDeath(*this);
        // Replaces this handler, so that the restart is asked for once.
        CharEnterFrame = &Char::lieStill;
    }
    lieStill();
    placeHead(*charClip);
}

void Char::lieStill() {
    slideSlow(2);
}

void Char::DeadSetupFrame() {
    placeHead(*charClip);
    Vanity();
    // Must precede the size test below, which counts those still playing.
    sitOut();
    if (Main::LevelStatus != "Smash") return;
    rootHUD::hidePostSmash(ID);
    if (ActiveCharArray.size() == 1) Main::setScrollAfterRace(ActiveCharArray.front(), 80);
}

void Char::DeadEnterFrame() {
    // Nothing draws an inactive player, and it is drawing that lets go of the controller's buttons.
    if (hasGamepad) clearGamepadReadings();
    CheckGamepads();
    if (!JumpIsDown()) SisDown = false;
    // Lives of 0 still allow a return. A queued state blocks it, so that the two do not collide.
    if (Main::LevelStatus == "Smash" || lives < 0 || !JumpIsDown() || gotoBuffer != "nothing") return;
    SisDown = true;
    const int partner = findGroundedPartner();
    if (partner < 0) return;
    // Appends to ActiveCharArray, so the partner's index found above remains valid.
    rejoin();
    revive(*this);
    rootHUD::updateLives(ID, lives);
    rootHUD::restoreHealth(ID, health);
    respawnChar(partner);
}

void Char::checkHealths() {
    // all_of is true for an empty list, hence the separate test.
    if (!CharArray.empty() && std::ranges::all_of(CharArray, isDead)) {
        reviveEveryone();
    } else {
        // Goes backwards because a character laid down can leave this list through sitOut, which
        // would shift those behind her.
        for (int i = countOf(ActiveCharArray) - 1; i >= 0; --i) {
            if (ActiveCharArray[i]->health <= 0) layDown(*ActiveCharArray[i]);
        }
    }
    for (const auto* roster : {&CharArray, &DisabledArray}) {
        for (Char* player : *roster) {
            player->smashDamage = 0;
            player->smashLives = kFullLives;
        }
    }
}

void Char::GameOver() {
    for (Char* player : CharArray) {
        player->landSlow = true;
        // Lives must be refilled before checkHealths, whose revival passes over inactive players
        // with lives below 0.
        player->lives = Main::localSettings.lives = kFullLives;
    }
    checkHealths();
    GpuInteract::dontCheat.clear();
    Main::GameOver();
}

// Squiggles

void Char::squiggleGetFake(int count) {
    Sounds::playSound("Coin", x, 1, onRail);
    // Healing stops at healthMax: at 95 of 100, one squiggle adds 5.
    health = std::min(health + kHealthPerSquiggle * count, healthMax);
    rootHUD::restoreHealth(ID, health);
}

// squiggleGetFake does the healing and the sound; the total and its saved copy are changed here.
void Char::squiggleGet(int count) {
    squiggleGetFake(count);
    Squiggles += count;
    Main::localSettings.squiggles = Squiggles;
    rootHUD::updateSquiggles(Squiggles);
    if (Squiggles % kSquigglesPerLife != 0) return;
    Sounds::playSound("extraLife", x, 1, onRail);
    Main::localSettings.lives = ++lives;
    rootHUD::restoreLives(ID, lives);
}

// Pays in full or not at all. Spending exactly what she has is allowed and leaves 0.
bool Char::spendSquiggles(int count) {
    if (count > Squiggles) return false;
    Squiggles -= count;
    Main::localSettings.squiggles = Squiggles;
    rootHUD::paySquiggles(count);
    return true;
}

}  // namespace inkstride
