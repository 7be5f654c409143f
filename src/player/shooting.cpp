// The ink gauge and the ink shot. "Shoot" and "ShootAir" share their steps.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "gpu/gpu_effect.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "physics/a_wall.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Keeps the ink gauge and runs the shooting states on the ground and in the air. SpecialStuff
// queues a shot or a zip from the buttons, ShootSetupFrame aims and fires the first shot, and
// ShootEnterFrame repeats it or offers ways out. Two angles are shared throughout: inkAim is the
// tilt from straight ahead, and shootAngle is the resulting world angle in radians. Steps that
// change one have to bring the other into line before the arms are drawn.
constexpr double kShotCost = 5;
constexpr double kShotSpeed = 60;
constexpr int kShotLifeTicks = 12;
constexpr double kPenLength = 60;
constexpr double kArmLength = 15;
constexpr double kSteepestAim = 0.4;
constexpr double kSpreadStep = 0.025;
constexpr double kSpreadJitter = 0.04;
constexpr int kFirstExitFrame = 9;
constexpr std::string_view kMuzzleFlashes[] = {"inkImpact0", "inkImpact1", "inkImpact2"};

// A shot angle of 0 points down.
Point shotDirection(double radians) {
    return {-std::sin(radians), std::cos(radians)};
}

double straightAhead(const Char& hero) {
    // Upright and facing right this is -90 degrees, which shotDirection turns into (1, 0); facing
    // left it is 90 degrees and (-1, 0).
    return (hero.rotation - hero.scaleX * 90) * kRadiansPerDegree;
}

// How far the grip swings as the arm follows the aim.
Point armSwing(const Char& hero) {
    // Measured from the level arm, so an inkAim of 0 gives no swing.
    return {kArmLength * std::cos(hero.inkAim) - kArmLength, -kArmLength * std::sin(hero.inkAim)};
}

double readAim(Char& hero) {
    // attackUD counts in hundredths and overrides wantUD when set: 50 becomes 0.5, which gives an
    // aim of 0.2 radians.
    if (hero.attackUD != 0) hero.wantUD = hero.attackUD * 0.01;
    hero.wantUD = std::clamp(hero.wantUD, -1.0, 1.0);
    return hero.wantUD * kSteepestAim;
}

void aim(Char& hero, double inkAim) {
    hero.inkAim = inkAim;
    // Multiplying by scaleX mirrors the tilt, so the same inkAim slopes the same way up or down
    // whichever way she faces.
    hero.shootAngle = straightAhead(hero) + inkAim * hero.scaleX;
}

// Each kind of target may pull the shot from where the kind before it left it.
void autoAim(Char& hero) {
    hero.shootAngle = Baddies::findClosestCast(hero.x, hero.y, hero.shootAngle, hero.onRail);
    hero.shootAngle = staticInteractObjects::findClosestCast(hero.x, hero.y, hero.shootAngle, hero.onRail);
    hero.shootAngle = aWall::findClosestCast(hero.x, hero.y, hero.shootAngle, hero.onRail);
}

// The spread runs level, high, level, low.
double nextSpread(Char& hero) {
    // shootSwitch runs 1, 0, -1, -2 and back to 1, giving 0.025, 0, -0.025 and 0. The jitter of up
    // to 0.04 either way is added on top.
    const double spread = hero.shootSwitch == -2 ? 0 : kSpreadStep * hero.shootSwitch;
    if (--hero.shootSwitch == -3) hero.shootSwitch = 1;
    return spread + (2 * randomUnit() - 1) * kSpreadJitter;
}

void turnArms(Char& hero) {
    Clip& arms = hero.charClip->part("arms");
    arms.gotoFrame(hero.charClip->currentFrame());
    // Converts the world angle to the arms' own mirrored rotation: a shot straight ahead gives -90
    // + 90 = 0 on either side.
    arms.rotation = (hero.shootAngle / kRadiansPerDegree - hero.rotation) * hero.scaleX + 90;
}

void showAim(Char& hero) {
    // Has to come first: the lines below add the aim to the head and pencil placement that this
    // sets.
    hero.placeHeadAndPencil(*hero.charClip);
    turnArms(hero);
    hero.pencilX += armSwing(hero).x;
    hero.pencilY += armSwing(hero).y;
    hero.headrot += hero.inkAim / kRadiansPerDegree;
    hero.pencilRot = toInt(hero.pencilRot + (hero.shootAngle - straightAhead(hero)) / kRadiansPerDegree);
}

void fireAgain(Char& hero, double wantedAim) {
    // A steeper aim to the same side is kept: 0.3 stays when 0.2 is wanted, but gives way to -0.2.
    // With nothing wanted, the current aim stays.
    const bool keepsAim = std::abs(hero.inkAim) >= std::abs(wantedAim) && hero.inkAim * wantedAim >= 0;
    hero.charClip->gotoFrame(1);
    aim(hero, keepsAim ? hero.inkAim : wantedAim);
    autoAim(hero);
    // autoAim changes only shootAngle, so the tilt is worked back from it here, undoing the sum in
    // aim.
    hero.inkAim = (hero.shootAngle - straightAhead(hero)) / hero.scaleX;
    hero.shootInk();
}

bool tryZip(Char& hero, bool airborne) {
    // SpIsDown works as a latch: it blocks another zip until SpecialStuff finds both special
    // buttons up.
    if (hero.SpIsDown || !hero.canZip || !Char::hasZip) return false;
    hero.gotoBuffer = airborne ? "ZipAir" : "Zip";
    hero.SpIsDown = true;
    return true;
}

void offerExits(Char& hero, bool airborne) {
    if (hero.AttackStuff() || (!airborne && hero.JumpListener())) return;
    if (!airborne && hero.DownIsDown()) {
        hero.gotoBuffer = "Duck";
    } else if (hero.wantRL == 0) {
        // With no direction held, the aim sinks back towards level by a tenth each tick.
        aim(hero, hero.inkAim * 0.9);
    } else if (!airborne) {
        hero.gotoBuffer = "Idle";
    }
}

}  // namespace

void Char::updateInk(double delta) {
    // A cost larger than what is left simply empties the gauge, so a reserve of 3 still pays for a
    // shot of 5.
    inkReserve = std::clamp<double>(inkReserve + delta, 0, inkMax);
    rootHUD::updateInk(ID, inkReserve / inkMax, std::min(delta, 4.0));
}

// Returns true only when a new state has been put in gotoBuffer. The shoot button is looked at
// before the zip button, so it wins when both are down.
bool Char::SpecialStuff() {
    if (inkReserve == 0 || Still) return false;
    const bool airborne = Status == "Jump" || Status == "PencilAir";
    if (SpecialIsDown()) {
        if (!hasShoot) return false;
        gotoBuffer = airborne ? "ShootAir" : "Shoot";
    } else if (Special2IsDown()) {
        if (!tryZip(*this, airborne)) return false;
    } else {
        SpIsDown = false;
        return false;
    }
    isAttacking = false;
    return true;
}

void Char::shootInk() {
    rootHUD::pulseShoot();
    const Point grip = Frame(rotation.radians()).toWorld(pencilX, pencilY);
    // The pen tip is built from the turned grip, the arm's swing and the pen's length. It uses the
    // plain shootAngle, so the spread below alters the flight but not the starting point.
    const Point muzzle = Point{x + grip.x, y + grip.y - 2} + armSwing(*this) + shotDirection(shootAngle) * kPenLength;
    const double heading = shootAngle + nextSpread(*this);
    const Point velocity = shotDirection(heading) * kShotSpeed;

    Main::shakeScreen(1, shootAngle, false);
    updateInk(-kShotCost);
    Sounds::playSound("InkShot", x, 1.3, onRail);
    GpuInteract::Spawn("inkShot", muzzle.x, muzzle.y, heading, scaleX, 1, velocity.x, velocity.y, onRail,
                       kShotLifeTicks);
    const std::string_view flash = kMuzzleFlashes[toInt(randomUnit() * std::size(kMuzzleFlashes))];
    GpuEffect::Spawn(flash, muzzle.x, muzzle.y, heading - 3.14, scaleX, 0, 0, onRail);
}

void Char::readyPen() {
    setIsTall(kStandingHalfHeight);
    showPencil();
    drawWeaponOnTop();
    attackN = 0;
    rotter = 0;
    setHair(kHairTrailing);
    placeHeadAndPencil(*charClip);
}

void Char::ShootSetupFrame() {
    // Turning comes before aiming because the aim is mirrored by scaleX.
    if (std::abs(springWantRL) > 0.1 && springWantRL * scaleX < 0) turnAround();
    readyPen();
    wallHanging = false;
    // Set before aim, which reads the rotation to find straight ahead. On a slope of 90 degrees or
    // more, or off the ground, she shoots upright.
    rotation = onGround && std::abs(wallRot) < 90 ? wallRot : 0;
    charClip->part("arms").moveTo(headx - 4, heady + 4);
    aim(*this, readAim(*this));
    autoAim(*this);
    shootInk();
    turnArms(*this);
}

void Char::ShootEnterFrame() {
    const bool airborne = Status == "ShootAir";
    charClip->nextFrame();
    const double wantedAim = readAim(*this);
    if (airborne) {
        controlAir();
        zonkyGravity();
    } else {
        slideSlow(2);
    }

    // The fuller the gauge, the faster she fires.
    const bool reloaded = charClip->currentFrame() > 7 - 0.05 * inkReserve;
    if (Special2IsDown()) {
        tryZip(*this, airborne);
    } else if (!reloaded) {
        // Until she has reloaded, each tick closes half of the gap to the wanted aim.
        aim(*this, (inkAim + wantedAim) / 2);
    } else if (SpecialIsDown() && inkReserve > 0) {
        fireAgain(*this, wantedAim);
    }

    // fireAgain returns the clip to frame 1, so these exits stay closed as long as she keeps
    // firing.
    if (charClip->currentFrame() >= kFirstExitFrame) offerExits(*this, airborne);
    showAim(*this);
    if (airborne && charClip->atLastFrame()) fallAsJump("dropJump", 3);
}

}  // namespace inkstride
