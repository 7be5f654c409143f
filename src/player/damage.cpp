// Taking a hurt: whether it counts, what it costs and which state follows.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/gpu_effect.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Decides whether a hit counts, then applies it in a fixed order: health, footing, speed, and last
// the state she goes to. hurtChar is the way in for squish and for enemy strikes through
// checkAttackFromBad. It queues the next state in gotoBuffer, except for a puppet, which changes
// at once and passes the hurt on to its owner. Smash damage is kept apart, as a growing number
// that scales knockback instead of draining health.
constexpr std::string_view kProtectedStates[] = {"DoorIn", "DoorOut", "Hurt", "Celebrate", "Zip", "ZipAir"};
constexpr double kMostHealthPerHit = 0.4;
constexpr int kCoolDownTicks = 5;
constexpr double kCurledKnockShare = 0.8;

// She is see-through after a hit, and safe until she has faded back in.
bool isProtected(const Char& hero) {
    return contains(kProtectedStates, hero.Status) || hero.downTime > 0 || hero.alpha < 1;
}

void loseHealth(Char& hero, double damage) {
    if (hero.health - damage > 0) {
        hero.health = toInt(hero.health - damage);
        return;
    }
    hero.health = 0;
    // The music fades only when no partner has health left.
    if (!hero.hasPartnerWithHealthAbove(0)) Sounds::fadeOutMusic("nothing", 0.08);
}

void loseFooting(Char& hero) {
    hero.Still = hero.FloatLock = hero.FloatStill = hero.onGround = false;
    hero.FloatUp = 0;
    // Set by harmless knocks too, and isProtected refuses damage while it is above zero.
    hero.downTime = kCoolDownTicks;
    hero.attackN = 0;
}

// kKeepSpeed leaves that axis as it was. Jumper counts upwards and moveUD downwards, so a knockUp
// of 10 gives a moveUD of -10.
void knock(Char& hero, double knockRL, double knockUp) {
    if (knockRL != Char::kKeepSpeed) hero.fakeRL = knockRL;
    if (knockUp != Char::kKeepSpeed) hero.Jumper = knockUp;
    hero.moveRL = hero.fakeRL;
    hero.moveUD = -hero.Jumper;
}

// In a low tunnel there is no room to tumble, and a harmless knock only rolls a player who is curled up.
void reactToKnock(Char& hero, bool harmless) {
    if (hero.CheckHead()) return;
    if (harmless && hero.Status == "Roll") {
        // knock has already copied the speeds, so a fakeRL of 10 stays 10 here while moveRL
        // becomes 8.
        hero.moveRL *= kCurledKnockShare;
        hero.moveUD *= kCurledKnockShare;
    } else if (harmless && hero.Status == "Duck") {
        hero.fakeRL *= kCurledKnockShare;
        hero.Jumper *= kCurledKnockShare;
        hero.gotoBuffer = "Roll";
    } else {
        hero.gotoBuffer = "Hurt";
    }
}

}  // namespace

bool Char::hurtChar(double damage, double shake, unsigned pause, double knockRL, double knockUp, bool faceAway,
                    bool fatal, bool withSound) {
    // Protection stops only hits that do damage and are not fatal; knocks without damage and fatal
    // hits pass through it.
    if (health < 0 || (!fatal && damage != 0 && isProtected(*this))) return false;
    if (withSound) {
        fatal = fatal || inBonus;
        Sounds::playSound("Ow", x, 0.4, onRail);
    }
    // With a healthMax of 100, a hit of 60 costs 40. The cap holds for fatal hits as well, which
    // rely on the flag rather than on health reaching 0.
    damage = std::min(damage, kMostHealthPerHit * healthMax);
    if (Main::LevelStatus == "Normal") loseHealth(*this, damage);
    loseFooting(*this);
    if (damage > 0) {
        setOpacity(kHurtOpacity);
        rootHUD::updateHealth(ID, health);
    }
    if (shake != 0) {
        shakeRL = shake;
        Main::shakeScreen(shake, 0, true);
    }
    if (pause != 0) hitPause = pause;
    knock(*this, knockRL, knockUp);
    if (Status == "InkBoard") leaveInkBoard();
    if (faceAway && knockRL != 0) face(-sign(knockRL));
    if (fatal) superHurt = true;

    // Tested before reactToKnock, whose low-ceiling rule would otherwise leave her without the
    // Hurt state.
    if (health == 0 || fatal) {
        gotoBuffer = "Hurt";
    } else {
        reactToKnock(*this, damage <= 0);
    }
    if (puppet) {
        // Sends the capped damage and the fatal flag as raised above, not the values passed in.
        sendHurtToOwner({damage, shake, pause, knockRL, knockUp, faceAway, fatal, withSound});
        if (gotoBuffer != "nothing") changeFrame(gotoBuffer);
        gotoBuffer = "nothing";
    }
    return true;
}

void Char::damageChar(double amount) {
    if (!isSmash) return;
    smashDamage = toInt(smashDamage + amount / 3);
    rootHUD::updateCounter(smashDamage, amount / 3, ID);
}

double Char::smashKnockback(double knockback) const {
    // A knockback of 20 becomes 14 at no smash damage, 20 at 75 and 26 at 150.
    return isSmash ? 8 + (knockback - 8) * (smashDamage / 150.0 + 0.5) : knockback;
}

void Char::squish() {
    // The hit sets hitPause to 5, so further calls do nothing until that pause has run out.
    if (hitPause == 0) hurtChar(20, 20, 5, 0, 0, false, true);
}

// Hits only the first player in reach. With strikeX 100, direction 1 and reach 80, a player at 150
// is hit, but not one at 100, behind it, or at 180. The answer is true whatever hurtChar returns.
bool Char::checkAttackFromBad(double strikeX, double strikeY, double reach, double height, double direction,
                              double knock) {
    for (Char* player : ActiveCharArray) {
        if (player->alpha != 1 || player->health <= 0) continue;
        const int offset = toInt(player->x - strikeX);
        const bool inReach = offset * direction > 0 && std::abs(offset) < reach &&
                             std::abs(player->y - strikeY) < height + player->isTall;
        if (!inReach) continue;
        GpuEffect::Spawn("impactEffect", player->x, player->y, 120 * direction, 1, 0, 0, player->onRail);
        player->hurtChar(25, 15, 7, sign(offset) * knock, 10);
        player->flashRed(6);
        return true;
    }
    return false;
}

void Char::flashRed(int ticks) {
    colorTransform = head->colorTransform = Main::getTint(1, -0.6, -0.6);
    RedHurt = ticks;
}

// Head and body are separate clips and must fade together.
void Char::setOpacity(double opacity) {
    alpha = head->alpha = opacity;
}

}  // namespace inkstride
