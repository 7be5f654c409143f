// What she touches after each sub-step of movement: objects, enemies and whatever her weapon reaches.
#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/interact_objects.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_effect.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "physics/a_wall.h"
#include "physics/frame.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Settles what a sub-step of movement ran into: objects first, then enemies, and breakable things
// last, with the later stages skipped once her move has ended. For each enemy nearby, touch stores
// the offset in distRL, distUD, ax and ay, and pushBack reads them back, so those fields must be
// fresh before it runs. An attack is tried on an enemy before that enemy's own touch. Footsteps
// stand apart from this: they turn a step into a sound and, at enough speed, dust.
constexpr double kEnemyReach = 50;        // beyond the two bodies' sizes, within which an enemy is asked
constexpr int kWeakEnemyHealth = 20;      // leaving an enemy this weak speeds the chain up
constexpr int kLastUntouchableFrame = 6;  // of an attack
constexpr double kRunningSpeed = 20;

// An enemy in justHitArray is not struck again, except by a BuzzSaw while her downTime is 0; that
// can list the same enemy twice. Health is read after CheckAttack, so the choice of flag rests on
// what the strike left: 21 sets justAttackQuick, 20 sets justAttackHit.
void strike(Char& hero, Baddies* enemy) {
    const bool sawIsReady = hero.subStatus == "BuzzSaw" && hero.downTime == 0;
    if (!sawIsReady && contains(hero.justHitArray, enemy)) return;
    if (!hero.CheckAttack(*enemy)) return;
    hero.justHitArray.emplace_back(enemy);
    if (enemy->inky) hero.updateInk(hero.chargePower);
    (enemy->health > kWeakEnemyHealth ? hero.justAttackQuick : hero.justAttackHit) = true;
}

// True when the touch ends her move.
bool touch(Char& hero, Baddies* enemy) {
    hero.distRL = enemy->x - hero.x;
    hero.distUD = enemy->y - hero.y;
    const bool near = std::abs(hero.distRL) < hero.isTall + enemy->isWide + kEnemyReach &&
                      std::abs(hero.distUD) < hero.isTall + enemy->isTall + kEnemyReach;
    if (!near) return false;
    // The offset is turned into the enemy's own axes, so that pushBack can compare it with the
    // enemy's width and height even when the enemy is tilted.
    const Framed offset = Frame(enemy->rotation.radians()).fromWorld(hero.distRL, hero.distUD);
    hero.ax = offset.along;
    hero.ay = offset.into;

    if (hero.Status == "Pencil" || hero.Status == "PencilAir") {
        hero.pushBack(enemy);
        // Up to frame 6 of the attack she is only slowed by the enemy, not hit.
        if (hero.charClip->currentFrame() > kLastUntouchableFrame) enemy->baddieHitChar(&hero);
        return false;
    }
    enemy->baddieHitChar(&hero);
    return hero.gotoBuffer != "nothing";
}

bool meetEnemies(Char& hero) {
    // Over a copy, for a touch may send an enemy away: those that leave are skipped, the rest are all asked.
    const std::vector<Ref<Baddies>> present = Baddies::activeBaddieArray;
    for (Baddies* enemy : present) {
        if (enemy->onRail != hero.onRail || !contains(Baddies::activeBaddieArray, enemy)) continue;
        if (hero.isAttacking) strike(hero, enemy);
        // downTime is read after the strike, so an enemy whose downTime the strike has raised
        // cannot touch her in the same pass.
        if (enemy->downTime == 0 && touch(hero, enemy)) return true;
    }
    return false;
}

void strikeObjects(Char& hero) {
    if (aWall::checkBreakables(&hero)) hero.justAttackQuick = true;
    GpuInteract::checkAttackables(&hero, hero.onRail);
    InteractObjects::checkAttackables(&hero, hero.onRail);
    staticInteractObjects::checkAttackables(&hero, hero.onRail);
    hero.hideExtraBlades();
}

struct Dust {
    double size;
    double lean;  // radians back from the ground's angle
    double speedAlong;
    double speedInto;
};

Dust runningDust(const Char& hero, double speed) {
    // At a pace of 22 the size falls between 0.4 and 0.6. The sign flipped below only mirrors the
    // puff, which is why the speed takes the absolute size.
    double size = std::min(randomUnit() * 0.2 + 0.2 * (speed - kRunningSpeed), 1.5);
    if (randomUnit() < 0.5) size = -size;
    return {size, hero.scaleX * (0.5 + randomUnit()), hero.groundRL, -3 * std::abs(size)};
}

Dust pushingDust(const Char& hero, double speed) {
    // Slower pushing makes bigger puffs: 0.45 to 0.85 at speed 5, but 0 to 0.4 at speed 20.
    const double size = randomUnit() * 0.4 + 0.03 * (kRunningSpeed - speed);
    return {size, (0.8 + randomUnit() * 0.5) * hero.onWall, -20 * size * hero.onWall, -3 * size};
}

}  // namespace

bool Char::checkAfterMove() {
    CheckInteracts();
    if (hasPencilAdv) checkLedgeHang();
    if (hitPause == 0) charCheckChars();
    if (gotoBuffer == "Hurt" || Status == "Die" || Status == "Disabled") return true;
    if (meetEnemies(*this)) return true;
    if (isAttacking) strikeObjects(*this);
    return false;
}

void Char::CheckInteracts() {
    Main::refreshCamera();  // a camera zone that she still touches takes hold again below
    // Cleared before the passes below, which are handed `this`; a pool mask is taken off at the
    // end unless the flag has been set again by then.
    touchingPool = false;
    InteractObjects::charCheckObjects(x, y, isWide, isTall, onRail, this);
    GpuInteract::charCheckObjects(x, y, isWide, isTall, onRail, this);
    staticInteractObjects::charCheckObjects(x, y, isWide, isTall, onRail, this);
    if (onRail == 0) GpuDecals::charCheckObjects(x, y, toInt(isWide + std::abs(moveRL)), isTall, onRail, this);
    if (maskedByPool && !touchingPool) removeMask();
}

void Char::pushBack(const collision* target) {
    if (target->health == 0 || std::abs(distRL) > 500 || std::abs(distUD) > 500) return;
    // A product of zero or less means that she stands still or is already moving away, so there is
    // nothing to hold back.
    if (distRL * moveRL <= 0 || subStatus == "PokeDown" || subStatus == "SwipeUp" || subStatus == "BuzzSaw") return;
    if (std::abs(ax) >= kEnemyReach + target->isWide || std::abs(ay) >= isTall + 1.2 * target->isTall) return;
    if (Status == "Pencil") {
        // With framin at 1, a speed of 12 drops to 6. In the other branch only this step's moveRL
        // is lost and fakeRL survives.
        fakeRL -= fakeRL * 0.5 * framin;
    } else {
        moveRL = 0;
    }
}

void Char::footStep(double stepX, double stepY, double groundAngle, double speed) {
    const double pace = std::abs(speed);
    Sounds::playSound("Footstep", stepX, 0.8 + 0.02 * pace, onRail);
    // Against a wall any movement raises dust; elsewhere the pace must exceed 20, which also keeps
    // runningDust's size from going below zero before its flip.
    if (pace <= (onWall == 0 ? kRunningSpeed : 0)) return;

    const Dust dust = onWall == 0 ? runningDust(*this, pace) : pushingDust(*this, pace);
    const double driftX = rotXRand(dust.speedAlong, groundAngle + 1.57) + rotXRand(dust.speedInto, groundAngle + 3.14);
    const double driftY = rotYRand(dust.speedAlong, groundAngle + 1.57) + rotYRand(dust.speedInto, groundAngle + 3.14);
    GpuEffect::Spawn("smokePuff", stepX, stepY, groundAngle - dust.lean, scaleX * dust.size, driftX, driftY, onRail);
}

}  // namespace inkstride
