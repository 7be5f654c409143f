// Whether the weapon hits, where the blow sends its target, and how it looks and feels.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/cached_effects.h"
#include "gpu/gpu_effect.h"
#include "physics/frame.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kBladeLength = 70;
constexpr double kDownwardReach = 50;
constexpr double kReachBesideBlade = 30;
// How far behind the grip, on top of the target's width, a target still counts as hit, so one that
// stands very close is not missed.
constexpr double kReachBehindGrip = 20;
constexpr int kSafeTicksAfterHit = 5;
constexpr double kRumblingKnock = 75;

constexpr std::string_view kSwipes[] = {"Swipe1", "Swipe2", "Swipe3", "Swipe4"};
constexpr std::string_view kUpwardMoves[] = {"SwipeUp", "HeavyUp", "Rising"};
constexpr std::string_view kDownwardMoves[] = {"HeavyDown", "PokeDown"};

// Degrees from straight up, towards the way she faces (an impact) or away from her (a launch).
struct Impact {
    std::string_view name;
    double degrees;
};
struct Launch {
    std::string_view name;
    double degrees;
    // Used instead of degrees when the blow is expected to leave no health.
    double degreesOfKill;
};

constexpr Impact kImpacts[] = {
    {"Swipe1", 110}, {"Swipe2", 45},  {"Swipe3", 110},   {"Swipe4", 45},     {"Medium1", 130},
    {"Medium2", 40}, {"Heavy1", 140}, {"PokeDown", 180}, {"HeavyDown", 180},
};
constexpr Launch kLaunches[] = {{"Medium1", 40, 50}, {"Medium2", 40, 15}, {"Heavy1", 55, 55}, {"BuzzSaw", 55, 55}};
constexpr Launch kLightLaunch = {"", 10, 10};
constexpr double kSlopeShareOfLaunch = 0.35;

// Leaves the offset from the target to the grip in her scratch fields, where the spin's rebound finds it.
bool bladeTouches(Char& hero, const AttackTarget& target, Point grip, double degrees, double reach) {
    hero.angle = (degrees + hero.rotation) * kRadiansPerDegree;
    hero.distRL = hero.x + grip.x - target.x;
    hero.distUD = hero.y + grip.y - target.y;
    const Framed offset = Frame(hero.angle).fromWorld(hero.distRL, hero.distUD);
    hero.ax = offset.along;
    hero.ay = offset.into;
    // ax is how far the target lies to the side of the blade and ay how far along it. A target
    // with isTall 40 is hit up to 70 to either side, from a little behind the grip to the end of
    // the reach.
    return std::abs(hero.ax) < target.isTall + kReachBesideBlade && hero.ay > -(target.isWide + kReachBehindGrip) &&
           hero.ay < reach;
}

double impactAngle(const Char& hero, double targetX, double targetY) {
    // Upward moves and the spin take their direction from where the two stand, not from the table,
    // with 150 added so that it leans towards vertical.
    if (contains(kUpwardMoves, hero.subStatus) || hero.subStatus == "BuzzSaw") {
        return -std::atan2(hero.x - targetX, hero.y - targetY + 150);
    }
    const Impact* impact = findByName(kImpacts, hero.subStatus);
    if (!impact) logDebug("default {}", hero.subStatus);
    const double scatter = randomUnit() * 40 - 20;
    // scaleX mirrors the table angle, so Medium1's 130 becomes -130 when she faces the other way,
    // give or take 20 degrees. A move missing from the table counts as 0 and is logged.
    return ((impact ? impact->degrees : 0) * hero.scaleX + hero.rotation + scatter) * kRadiansPerDegree;
}

void hover(Char& hero, unsigned ticks) {
    hero.FloatUp = hero.initialFloat = ticks;
    hero.FloatLock = true;
}

void recoil(Char& hero) {
    hero.moveRL = -5 * hero.scaleX;
    // Lifts her at 20 at least, but keeps a faster rise: -30 stays, 5 becomes -20.
    hero.moveUD = std::min(hero.moveUD, -20.0);
    hover(hero, 6);
}

void bounceOffSpinning(Char& hero) {
    constexpr double kReboundSpeed = 20;
    // distRL and distUD still hold the offset from the blade test that hit, so no other test may
    // run in between. Taking 100 off sends the rebound upwards: with no offset at all she flies
    // straight up.
    const double away = std::atan2(hero.distUD - 100, hero.distRL);
    hero.moveRL = std::cos(away) * kReboundSpeed;
    hero.moveUD = std::sin(away) * kReboundSpeed;
    hero.Still = hero.TempStill = true;
    hero.rotter = 60 * sign(hero.rotter);
}

// Hits keep her up, so that a chain can go on in the air.
void hangInTheAir(Char& hero) {
    hero.moveRL /= 2;
    // Judged on the speed just halved: an original 30 leaves 15 and gives the stronger lift, 28
    // does not.
    hero.moveUD = std::abs(hero.moveRL) > 14 ? -5 : -2;
    hover(hero, 4);
    // Moves groundY 40 percent of the way to her feet on each hit, so it follows her up through a
    // long chain.
    hero.groundY += (hero.y + hero.isTall - hero.groundY) * 0.4;
}

}  // namespace

bool Char::CheckPencilOnBad(const AttackTarget& victim) {
    const bool pointsDown = std::abs(pencilRot) >= 135;
    // Pointing down, the reach is a fixed length plus the target's height and ignores the pencil's
    // scale; otherwise it is the scaled blade plus the target's width.
    const double reach = pointsDown ? kDownwardReach + victim.isTall : kBladeLength * Pencil->scaleY + victim.isWide;
    if (bladeTouches(*this, victim, {pencilX, pencilY}, pencilRot, reach)) return true;
    // extraBlade ends the loop by returning null. These blades are placed in her own unmirrored
    // space, so scaleX flips both position and rotation.
    for (int i = 0; const Clip* blade = extraBlade(i); ++i) {
        const double bladeReach = kBladeLength * blade->scaleY + victim.isWide;
        if (bladeTouches(*this, victim, {blade->x * scaleX, blade->y}, blade->rotation * scaleX, bladeReach))
            return true;
    }
    return false;
}

double Char::getAttackAngle(double targetX, double targetY, std::string_view move, double healthLeft) const {
    if (inkstride::contains(kUpwardMoves, move)) {
        // Sends the target up and a little to the side: the sideways offset is halved and the
        // result held within half a radian of vertical.
        return std::clamp(-std::atan2((x - targetX) * 0.5, y - targetY + 200), -0.5, 0.5);
    }
    // Taking 100 off makes the angle lean downwards: a target right below her is driven straight
    // down.
    if (inkstride::contains(kDownwardMoves, move)) return -std::atan2(x - targetX, y - targetY - 100);

    const int side = sign(targetX - x);
    // Only the light swipes have this case: more than 20 damage beyond what was needed throws the
    // target 40 degrees to the side, measured from the full slope.
    const bool overkill = inkstride::contains(kSwipes, move) && healthLeft < -20;
    if (overkill) return (wallRot + 40 * side) * kRadiansPerDegree;
    const Launch* found = findByName(kLaunches, move);
    const Launch& launch = found ? *found : kLightLaunch;
    const double degrees = healthLeft > 0 ? launch.degrees : launch.degreesOfKill;
    // On a slope of 20 degrees a surviving target hit to the right by Medium2 flies at 7 + 40 = 47
    // degrees.
    return (wallRot * kSlopeShareOfLaunch + degrees * side) * kRadiansPerDegree;
}

bool Char::CheckAttack(Attackable& victim) {
    // Taken before the blow, because the launch angle must be known when the victim is hit. The
    // health left is therefore a forecast, the present health minus chargePower.
    const AttackTarget before = victim.target();
    if (!CheckPencilOnBad(before)) return false;
    const Attack attack = {.x = x,
                           .y = y,
                           .angle = getAttackAngle(before.x, before.y, subStatus, before.health - chargePower),
                           .attacker = this,
                           .move = subStatus,
                           .charge = static_cast<double>(chargePower),
                           .power = power};
    // The victim may refuse the blow; then there are no effects, no rebound and no change to her
    // speed.
    if (!victim.currentGetAttacked(attack)) return false;

    // Read again, since the blow may have changed the victim's position and health.
    const AttackTarget after = victim.target();
    AttackEffects(after.x, after.y, victim.smashKnockback(chargePower), after.backEffect, after.inky);
    if (subStatus == "BuzzSaw") {
        bounceOffSpinning(*this);
        // Returning here keeps the rebound speed from being replaced by the steps below.
        return true;
    }
    if (Status == "PencilAir" && subStatus == "Heavy1") {
        recoil(*this);
    } else if (Status == "PencilAir" && moveUD > -5) {
        hangInTheAir(*this);
    }
    // Comes last so that it replaces the sideways speed recoil or hangInTheAir has just set.
    if (after.health == 0) moveRL = fakeRL;  // a kill does not slow her
    return true;
}

void Char::AttackEffects(double targetX, double targetY, double knock, bool behind, bool splashesInk) {
    if (inkstride::contains(kDownwardMoves, subStatus)) {
        canQuickDrop = false;
        // Striking downwards bounces her up off the target.
        moveUD = subStatus == "PokeDown" ? -22 : -24;
    }
    downTime = kSafeTicksAfterHit;

    const double impact = impactAngle(*this, targetX, targetY);
    const bool crushing = knock > kRumblingKnock;
    // The shake jumps at the threshold: a knock of 70 shakes by 35, one of 80 by 160.
    Main::shakeScreen(knock * (crushing ? 2 : 0.5), impact + 3.14, crushing || subStatus == "PokeDown");

    // Four fifths of the way from her to the target, so the flash sits near the point of contact.
    const Point at = Point{x, y} * 0.2 + Point{targetX, targetY} * 0.8;
    GpuEffect::SpawnFadeEffect("flashEffect", at.x, at.y, 8, onRail);
    // The cached effect is drawn inside her container, so it is used only when the effect need not
    // lie behind and she has a charVector.
    if (behind || !charVector) {
        GpuEffect::Spawn("impactEffect", at.x, at.y, impact, 1.3, 0, 0, onRail);
    } else {
        cachedEffects::spawnCachedEffect("Impact", at.x, at.y, impact, 1, 0, 0, onRail, container);
    }
    if (splashesInk) {
        GpuEffect::Spawn("Splat", at.x, at.y, randomUnit() * 3.14, 0.5, rotXRand(20, impact), rotYRand(20, impact),
                         onRail);
    }
}

// Being hit by another player

AttackTarget Char::target() const {
    return {x, y, static_cast<double>(isWide), static_cast<double>(isTall), health};
}

bool Char::currentGetAttacked(const Attack& attack) {
    damageChar(attack.charge);
    getAttackedShared(attack.x, attack.y, attack.angle, attack.attacker, attack.move, attack.charge);
    // Both players pause for the same time, so the attacker is written to here and must be set.
    hitPause = attack.attacker->hitPause = toUint(smashKnockback(attack.charge) * 0.2);
    if (attack.charge < 25) {
        rotter *= 0.8;
        landQuick = true;
    }
    // Needs the new hitPause, so it has to follow the line that sets it.
    hurtChar(0, 0, hitPause, moveRL, -moveUD, false, false, false);
    flashRed(toInt(2 + hitPause * 0.5));
    wallRot = wallAngle = 0;
    Sounds::playSound("Hit", x, 1, onRail);
    // A player never refuses a blow, so CheckAttack always goes on to its effects.
    return true;
}

}  // namespace inkstride
