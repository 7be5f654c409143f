// What it means when the hero's body touches an enemy: she knocks it away, lands on it, or is hurt by it.
#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "physics/frame.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr int kZipCarryOnFrame = 4;  // of the hero's zip clip
constexpr int kKickEndFrame = 16;    // of her kick clip

void showZipImpact(const collision& enemy, const Char& hero) {
    GpuEffect::Spawn("impactEffect", enemy.x, enemy.y, 1.57 * hero.scaleX, 1, 0, 0, enemy.onRail);
}

}  // namespace

// The handler's word decides what follows. "Hit" leads to knockAway and sets this hero's flag in
// justHitChars, "nothing" clears it, and words such as "Attack" or "Stomped" leave it as it was.
std::string_view Baddies::baddieHitChar(Char* hero) {
    const std::string_view word = currentHitChar(*this, *hero);
    if (word == "Hit") knockAway(*hero);
    if (word == "Hit" || word == "nothing") justHitChars.at(hero->ID) = word == "Hit";
    return word;
}

// Runs after the strike has set hurtPower and the enemy's new speed, and uses both: hurtBaddie is
// given no hat speed, so a hat flies off at half the enemy's own.
void Baddies::knockAway(Char& hero) {
    if (inky) {
        sound("InkSpit", 1.3);
    } else {
        sound("BadStomp", 0.1 * nowSpeed());
    }
    countHit();
    stunN = stunMax;
    Main::popBetween(&hero, this);
    lastStomped = &hero;
    hurtBaddie(hurtPower);

    // The speed of whatever carried the enemy becomes part of its own, and is then zeroed so that
    // it is not counted twice once it leaves the ride.
    x += platRL + wallRL;
    moveRL += platRL + wallRL;
    moveUD += platUD + wallUD;
    platRL = platUD = wallRL = wallUD = 0;
    leaveRides();

    if (Status != "deadJump" && !keepsStateWhenHit()) {
        rotation = 0;
        ChangeFrame("Hit");
    }
    springTall += spring;
    scaleY = springTall / originalSpringTall * scale;
    // Width makes up for height, the two adding up to twice the scale: at scale 1, a springTall of
    // 40 against 50 gives 0.8 tall and 1.2 wide.
    scaleX = (2 * scale - scaleY) * sign(scaleX);
}

bool Baddies::touches(const Char& hero, double extraHeight) const {
    return std::abs(hero.ax) <= isWide + hero.isWide && std::abs(hero.ay) <= isTall + hero.isTall + extraHeight;
}

// Degrees are measured from straight up, positive to the right. A speed of 20 at 30 degrees gives
// moveRL 10 and moveUD about -17.3.
void Baddies::launch(double speed, double degrees) {
    moveRL = speed * std::sin(degrees * kRadiansPerDegree);
    moveUD = -speed * std::cos(degrees * kRadiansPerDegree);
    downTime = 5;
}

std::string_view Baddies::ballHitChar(Char& hero) {
    return standardBeABall(hero.x, hero.y, hero.moveRL, hero.moveUD, &hero);
}

// Leaves the hero's velocity, as seen along the enemy's own tilt, in aRL and aUD. isStompedBy
// reads aUD, so this has to run first.
void Baddies::seeHeroVelocity(const Char& hero) {
    const Framed velocity = Frame(rotation.radians()).fromWorld(hero.moveRL, hero.moveUD);
    aRL = velocity.along;
    aUD = velocity.into;
}

// The order of tests settles who wins: her strikes are tried before she can be hurt, which comes
// last. The zip branch sets no outer limit on distance, so it counts on being called for heroes
// already near.
std::string_view Baddies::standardHitChar(Char& hero) {
    seeHeroVelocity(hero);
    if (isZipping(hero)) {
        // A zip strikes as it closes in; one that starts on top of the enemy passes through.
        if (touches(hero, 20)) return "nothing";
        struckByZip(hero);
        return "Hit";
    }
    if (!touches(hero)) return "nothing";
    if (hero.Status == "Kick" && hero.charClip->currentFrame() < kKickEndFrame) {
        struckByKick(hero);
        return "Hit";
    }
    if (isSliding(hero)) {
        struckBySlide(hero);
        return "Hit";
    }
    if (hero.StompedOn) return Status == "Stomped" ? "nothing" : "";
    if (hero.Status == "Skateboard") {
        struckBySkateboard(hero);
        return "Hit";
    }
    if (isStompedBy(hero)) {
        stompedBy(hero);
        return "Stomped";
    }
    if (!isVulnerable(hero)) return "nothing";
    hurtByTouch(hero);
    return "Attack";
}

// A hero who jumps off hands the enemy only her new, slower speed.
void Baddies::struckByZip(Char& hero) {
    hero.hitPause = 3;
    hero.justAttackHit = hero.justAttackQuick = true;
    if (hero.JumpIsDown()) {
        splat(splatSize(), 0.2 * hero.moveRL, 0);
        hero.jumpFromZip(true);
    }
    hitPause = 4;
    shakeRL = 20;
    downTime = 5;
    moveRL = 0.5 * hero.moveRL;
    moveUD = -20;
    spring = 0;
    if (hero.SpecialIsDown()) {
        hero.charClip->gotoFrame(kZipCarryOnFrame);
        hero.smokeB = 2 + isWide * 2 / 60;
    }
    showZipImpact(*this, hero);
    hurtPower = 20;
}

void Baddies::struckByKick(Char& hero) {
    const double speed = 20 + std::abs(hero.moveRL);
    launch(speed, 30 * sign(hero.moveRL));
    shakeRL = speed;
    rumble(speed / 2);
    rotter = moveRL * rotPerc;
    hero.moveUD = -10;
    hero.FloatUp = 2;
    // Going back to frame 1 reopens the window before kKickEndFrame, so one kick can strike
    // several enemies in turn.
    hero.charClip->gotoFrame(1);
    hero.placeHead(*hero.charClip);
    hitPause = hero.hitPause = 2;
    hurtPower = 20;
}

// A slow slide throws her back into a jump, a fast roll does 40 damage, and another fast slide
// does 10 at a flatter angle. Speed is tested first, so a roll below 15 counts as slow.
void Baddies::struckBySlide(Char& hero) {
    constexpr double kFastSlide = 15;
    Achievements::track("Super_Slider", 120, 4, true);
    const double speed = 5 + 1.5 * std::abs(hero.moveRL);
    rumble(speed / 5);
    if (CheckHead()) return shovedAlong(hero);

    double tilt = 35;
    hurtPower = 10;
    if (std::abs(hero.fakeRL) < kFastSlide) {
        hero.Jumper = 10;
        hero.fakeRL = -4 * sign(hero.scaleX);
        hero.FloatUp = 4;
        hero.gotoBuffer = "Jump";
        hitPause = 2;
        shakeRL = speed / 2;
        Sounds::playSound("BadStomp", hero.x, 2, onRail);
    } else if (hero.Status == "Roll") {
        sound("PinCrash");
        hurtPower = 40;
    } else {
        tilt = 20;
        sound("BadStomp", 3);
    }
    launch(speed, hero.wallRot + tilt * sign(hero.moveRL));
    rotter = std::abs(moveUD) * rotPerc * -sign(moveRL);
}

// In a tunnel there is no room to fly.
void Baddies::shovedAlong(const Char& hero) {
    // Speed along the surface, split by the enemy's tilt: a hero at 10 gives 18, which at 30
    // degrees is about 15.6 across and 9 down.
    fakeRL = 1.8 * hero.moveRL;
    moveRL = std::cos(rotation.radians()) * fakeRL;
    moveUD = std::sin(rotation.radians()) * fakeRL;
    hurtPower = 5;
    downTime = 10;
    shakeRL = hero.moveRL;
}

void Baddies::struckBySkateboard(Char& hero) {
    const double speed = 5 + 1.5 * std::abs(hero.moveRL);
    rumble(speed / 10);
    shakeRL = speed;
    launch(speed, hero.wallRot);
    hurtPower = 60;
    rotter = std::abs(moveUD) * rotPerc * -sign(moveRL);
    hitPause = hero.hitPause = 4;
}

// She must be in the top band of the contact box, which grows with the speed at which the two close.
bool Baddies::isStompedBy(const Char& hero) const {
    if (hero.Status == "Hurt" || hero.gotoBuffer == "Hurt" || hero.Status == "Hang") return false;
    // With both still and a combined height of 60, she must be above 55; closing at an aUD of 10
    // lowers that to 35.
    return aUD > -2 && hero.ay + 2 * aUD + std::abs(moveUD) + 5 > isTall + hero.isTall;
}

void Baddies::stompedBy(Char& hero) {
    wallX = x;
    wallY = hero.wallY = y + isTall;
    // She turns halfway to the enemy's tilt at once and gets a third of the rest as spin: from 30
    // over a level enemy she goes to 15 with a rotter of -5.
    hero.rotation = (hero.rotation + rotation) / 2;
    hero.rotter = (rotation - hero.rotation) / 3;
    hero.wallRot = wallRot;
    hero.wallAngle = wallAngle;
    lastStomped = &hero;
    sound("BadStomp", 3);
    if (hatN > 0) return bounceOffHat(hero);

    spring = -10;
    fakeRL = moveRL = fakeUD = moveUD = rotter = 0;
    hero.StompedOn = this;
    hero.gotoBuffer = "Stomp";
    Achievements::track("Floor_Is_Lava", 150, 5, true);
    ChangeFrame("Stomped");
}

void Baddies::bounceOffHat(Char& hero) {
    // The hat stays on and no health is lost, since "Stomped" does not reach knockAway. Holding
    // jump gives 1.3 times the thrust but no float.
    spring = -3;
    springTall -= 5;
    downTime = 10;
    faceN = kSmugFace;

    const bool jumping = hero.JumpIsDown();
    hero.downTime = 5;
    hero.FloatLock = false;
    hero.Jumper = jumping ? 1.3 * thrust : thrust;
    hero.FloatUp = jumping ? 0 : 6;
    hero.resetPencil();
    hero.fakeRL = hero.moveRL;
    hero.gotoBuffer = "Jump";
}

void Baddies::hurtByTouch(Char& hero) {
    constexpr double kHarmfulShare = 0.75;  // a graze at the edge of the box is forgiven
    if (std::abs(hero.ax) >= kHarmfulShare * (isWide + hero.isWide)) return;
    if (!hero.hurtChar(20, 15, 5, 8 * sign(hero.x - x), 20, true)) return;
    spring = 10 * scale;
    springy = 10;
    springDecay = 0.8;
    faceN = kSmugFace;
}

std::string_view Baddies::inkyHitChar(Char& hero) {
    seeHeroVelocity(hero);
    // Contact comes before the zip here, unlike in standardHitChar, so a zip strikes once inside
    // the box. No other move of hers is looked for, and she may be hurt while making it.
    if (!touches(hero)) return "nothing";
    if (isZipping(hero)) {
        inkStruckByZip(hero);
        return "Hit";
    }
    const bool rolling = Status == "Roll";
    const int away = sign(hero.x - x);
    const bool hurt = rolling ? hero.hurtChar(30 * power, 10, 5, 6 * away, 15 + std::abs(moveRL), true)
                              : hero.hurtChar(25 * power, 10, 5, 12 * away, 16, true);
    if (hurt) {
        spring = 5 * scale;
        Achievements::clearTracked("Untouchable");
    }
    return rolling ? "Attack" : "";
}

void Baddies::inkStruckByZip(Char& hero) {
    constexpr double kSlowestCarryOn = 15;
    hero.justAttackHit = hero.justAttackQuick = true;
    if (hero.JumpIsDown() || forceJump) hero.jumpFromZip(true);
    // Read after the jump, so the splat and the knock both use the speed she has left.
    const double zipSpeed = hero.moveRL;
    splat(splatSize() + 0.2, 0.5 * zipSpeed, 0);
    Main::shakeScreen(10, randomBetween(0, 6.28), true);
    hitPause = 3;
    shakeRL = 20;
    downTime = 10;
    moveRL = 0.5 * zipSpeed;
    rotter = ItIs == "Boss2" ? -zipSpeed : -10 * zipSpeed;
    if (hero.SpecialIsDown()) {
        hero.charClip->gotoFrame(kZipCarryOnFrame);
        hero.smokeB = std::max(hero.smokeB, 3 + isWide * 2 / 60);
        // Raises a slow attack to 15 and keeps its direction: -8 becomes -15, while -20 stays.
        hero.attackRL = std::max(std::abs(hero.attackRL), kSlowestCarryOn) * sign(hero.attackRL);
    }
    moveUD = -20;
    spring = 0;
    showZipImpact(*this, hero);
    hurtPower = 20;
}

}  // namespace inkstride
