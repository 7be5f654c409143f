// The rules that many states share: slopes, steering, gravity, the ground step and the looped sound.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

// slopeStuff holds the result of a pull to this, whereas the soft cap below wears speed down
// gradually.
constexpr double kSlopeSpeedCap = 40;
constexpr double kSoftSpeedCap = 25;  // speed above this bleeds off
// The press ages one per tick while held, and a release restores the full count.
constexpr int kJumpBufferTicks = 5;

constexpr std::string_view kStatesOpenToActions[] = {"Idle",       "Walk",           "Run", "Slow", "Slide",
                                                     "Backpeddle", "SlideBackpeddle"};

// Slopes

double pullWhileHanging(const Char& hero) {
    // Slopes of up to 15 degrees do not move her while she hangs. Beyond that the pull is tripled,
    // unless speed and slope have opposite signs.
    if (std::abs(hero.wallRot) <= 15) return 0;
    return hero.rotAccel * (hero.fakeRL * hero.wallRot < 0 ? 1 : 3);
}

double pullWhileLow(const Char& hero) {
    // Uphill means against rotAccel. Above 10 she keeps most of her momentum (0.2); once slower,
    // the pull jumps to 1.75 and brings her back down.
    const bool rushingUphill = hero.fakeRL * hero.rotAccel < 0 && std::abs(hero.fakeRL) > 10;
    return hero.rotAccel * (rushingUphill ? 0.2 : 1.75);
}

double pullWhileGettingUp(const Char& hero) {
    return hero.rotAccel * 0.25;
}

double pullWhileWalking(const Char& hero) {
    // Standing off the controls gets 0.4 of the pull. With steering, moving against the slope gets
    // half and moving with it the whole.
    if (hero.wantRL == 0) return hero.rotAccel * 0.4;
    return hero.rotAccel * (hero.fakeRL * hero.rotAccel < 0 ? 0.5 : 1);
}

double pullWhileStanding(const Char& hero) {
    // Past 90 degrees just the direction of rotAccel counts, which makes the pull a flat 1.5.
    if (hero.TempStillX) return 1.5 * (std::abs(hero.rotation) > 90 ? sign(hero.rotAccel) : hero.rotAccel);
    return hero.rotAccel * (std::abs(hero.wallRot) > 60 ? 1 : 0.5);
}

// Letting go gives the slope its strongest hold, 1.5. Steering with it gives 0.75, and steering
// against it 0.25, or 0.2 from a speed of 20.
double pullWhileRunning(const Char& hero) {
    if (hero.wantRL == 0) return hero.rotAccel * 1.5;
    if (hero.wantRL * hero.rotAccel > 0) return hero.rotAccel * 0.75;
    return hero.rotAccel * (std::abs(hero.fakeRL) < 20 ? 0.25 : 0.2);
}

struct SlopeRule {
    std::string_view name;  // of the state; the others are pulled as if running
    double (*pull)(const Char&);
};

// Looked up by the Status of the moment, which during a landing is still the airborne one.
constexpr SlopeRule kSlopeRules[] = {
    {"Hang", pullWhileHanging},    {"DownSlide", pullWhileLow},       {"Duck", pullWhileLow},
    {"GetUp", pullWhileGettingUp}, {"LandQuick", pullWhileGettingUp}, {"Walk", pullWhileWalking},
    {"Slow", pullWhileWalking},    {"Backpeddle", pullWhileWalking},  {"SlideBackpeddle", pullWhileWalking},
    {"Idle", pullWhileStanding},   {"Slide", pullWhileStanding},      {"Land", pullWhileStanding},
    {"Pencil", pullWhileStanding},
};

// Steering on the ground

void coast(Char& hero, int braking) {
    // Rolling the way she faces slows gently; drifting backwards or standing takes the braking
    // slide.
    if (hero.scaleX * hero.fakeRL > 0) {
        hero.normalSlow();
    } else {
        hero.slideSlow(braking);
    }
}

// In these states she brakes with a slide whichever way she moves; in the rest, coast looks at the
// direction.
void brakeUnsteered(Char& hero, int braking) {
    constexpr std::string_view kFeetPlanted[] = {"Idle", "Slide", "Duck", "Land"};
    if (contains(kFeetPlanted, hero.Status)) {
        hero.slideSlow(braking);
    } else {
        coast(hero, braking);
    }
}

void steerOnGround(Char& hero, int braking) {
    const double want = hero.wantRL;
    // Catches the tick that would overshoot, so she lands exactly on maxRL. With maxRL 15 and full
    // steering, 14.8 would gain 0.26 and reach 15.06, so it becomes 15.
    const bool aboutToCrossCap =
        hero.fakeRL * sign(want) < hero.maxRL && (hero.fakeRL + hero.RLing(want)) * want > hero.maxRL;
    if (aboutToCrossCap) {
        hero.fakeRL = hero.maxRL * want;
    } else if (want == 0) {
        brakeUnsteered(hero, braking);
    } else if (hero.fakeRL / want < hero.maxRL) {
        // Turning round brakes on top of the gain, or she would reverse sluggishly.
        if (hero.fakeRL * want < 0) hero.slideSlow(1.5);
        hero.fakeRL += hero.RLing(want);
    } else if ((hero.Status != "Run" && std::abs(hero.fakeRL) < 20) || hero.maxRL < 20) {
        coast(hero, braking);
    }
}

// Steering in the air

// Eases toward `topSpeed` in the steered direction over about `ticks`, gaining at most `limit` at a time.
void accelerateInAir(Char& hero, double topSpeed, double ticks, double limit) {
    // For topSpeed 20 over 18 ticks, a moveRL of 2 gains 1. From -20 the gain would be 2.2, so a
    // limit of 1.5 takes over.
    const double gain = (topSpeed * hero.wantRL - hero.moveRL) / ticks;
    hero.moveRL += std::abs(gain) > limit ? hero.wantRL * limit : gain;
}

void driftUnsteered(Char& hero) {
    if (hero.superStill) {
        hero.moveRL -= 2 * sign(hero.moveRL);
    } else if (hero.TempStill && hero.moveUD > -10) {
        // A temporary hold ends once she no longer rises faster than 10, and steering returns on
        // the next tick.
        hero.Still = hero.TempStill = false;
    }
    // Downward is positive, so this is the moment she sinks below the height at which she left the
    // ground.
    if (hero.FloatStill && hero.y > hero.fromFloatY) hero.FloatStill = false;
}

// A flip steers weakly on the way up and better on the way down: with maxRL 20 she eases toward 9
// while rising and 21 while falling.
void steerWhileFlipping(Char& hero) {
    const double speed = std::abs(hero.moveRL);
    if (hero.wantRL == 0) {
        if (speed > kCruiseShare * hero.maxRL) slowBy(hero.moveRL, 0.5);
    } else if (hero.moveUD < 0) {
        accelerateInAir(hero, 0.2 * hero.maxRL + 5, 12, 0.5);
    } else if (speed > hero.maxRL) {
        slowBy(hero.moveRL, 0.5);
    } else {
        accelerateInAir(hero, 0.8 * hero.maxRL + 5, 20, 1);
    }
}

// Steering against her motion makes steeredSpeed negative, so it accelerates. Between 0.8 and 1 of
// maxRL nothing changes. Unsteered speed is shed just while falling.
void steerInAir(Char& hero) {
    const double steeredSpeed = hero.moveRL * sign(hero.wantRL);
    if (hero.wantRL == 0) {
        if (hero.moveUD > 0 && std::abs(hero.moveRL) > kCruiseShare * hero.maxRL) slowBy(hero.moveRL, 0.5);
    } else if (steeredSpeed > hero.maxRL) {
        slowBy(hero.moveRL, 0.1);
    } else if (steeredSpeed < 0.8 * hero.maxRL) {
        accelerateInAir(hero, hero.maxRL + 5, 18, 1.5);
    }
}

// Gravity

// A press made shortly before landing still counts, as long as it is held.
void ageJumpPress(Char& hero) {
    if (!hero.JumpIsDown()) {
        // On a touch screen, holding down keeps the press as if jump were held.
        if (Char::isTouchScreen && hero.DownIsDown()) return;
        // Counts down through five held ticks; the sixth sets SisDown, and the press is used up.
        // While canLateJump runs, the count stands still.
        hero.jumpHeld = kJumpBufferTicks;
        hero.SisDown = false;
    } else if (hero.canLateJump <= 0) {
        if (hero.jumpHeld > 0) {
            --hero.jumpHeld;
        } else {
            hero.SisDown = true;
        }
    }
}

void slideDownWall(Char& hero) {
    if (hero.moveUD < 0) {
        // Stops at 0 so that the climb ends on the wall before the slide begins: -1 becomes 0, not
        // 0.5.
        hero.moveUD = std::min(hero.moveUD + kGravity, 0.0);
    } else if (hero.onWallN > 0) {
        // While the grip lasts the slide is damped, 10 to 7.75. A small speed can dip below 0, and
        // the branch above returns it to 0 on the next tick. Afterwards it grows by 0.2 per tick.
        if (hero.moveUD > 0) hero.moveUD = hero.moveUD * 0.8 - 0.25;
        --hero.onWallN;
    } else {
        hero.moveUD += 0.2;
    }
}

void fall(Char& hero) {
    // Once she falls the float is spent, and pressing jump again does not resume it.
    hero.FloatUp = 0;
    hero.FloatStill = false;
    // With gravity added below, a quick drop gains 2 per tick when falling, and 2.5 when rising
    // with jump released.
    if (hero.canQuickDrop && !hero.FloatLock && !hero.Still && !hero.TempStill) {
        if (hero.moveUD > 0) {
            hero.moveUD += 0.5;
        } else if (!hero.JumpIsDown()) {
            hero.moveUD += 1;
        }
    }
    hero.moveUD += kGravity;

    // A jump cut short skips the stretch of its take-off.
    const std::string& pose = hero.charClip->currentFrameLabel();
    if ((pose == "normal" || pose == "airSheath") && hero.pose().currentFrame() < 3) {
        hero.pose().gotoFrame(hero.canQuickDrop ? 9 : 3);
    }
}

void floatOn(Char& hero) {
    // Gravity returns bit by bit as the float runs out: with initialFloat 4 it adds 0 at FloatUp 4
    // and 1.125 at 1. The test for a positive initialFloat guards the division, and the cast keeps
    // its fraction.
    if (hero.FloatLock && hero.moveUD > -10 && hero.initialFloat > 0) {
        hero.moveUD += (1 - static_cast<double>(hero.FloatUp) / hero.initialFloat) * kGravity;
    }
    --hero.FloatUp;
}

// Running out of ground

// A platform that holds its riders still holds her only while she is on it: when it carries her onto other ground,
// or goes from under her onto ground she is already touching, she has not landed, so nothing else would free her.
void letGoOfHoldingPlatform(Char& hero) {
    if (!hero.platformHeld || hero.aPlatOn) return;
    hero.platformHeld = false;
    if (!hero.superStill) hero.Still = false;
}

void keepAttackOffTheEdge(Char& hero) {
    // Applies when she moves toward the side of the ledge; an attack carrying her inward is left
    // alone.
    if (hero.Status != "Pencil" || hero.onLedge * hero.fakeRL <= 0) return;
    // Takes this tick's velocity back off her position, so that the attack ends on the ground she
    // had.
    hero.x -= hero.moveRL;
    hero.y -= hero.moveUD;
    hero.fakeRL = 0;
}

void carryAttackIntoAir(Char& hero) {
    hero.rotter = 0;
    // Coming off a ceiling she is mirrored and turned half round. This must precede the halving
    // below, which would otherwise start from the upside-down angle.
    if (std::abs(hero.wallRot) > 90) {
        hero.turnAround();
        hero.headx = -hero.headx;
        hero.rotation += 180;
    }
    hero.rotation *= 0.5;
    hero.pencilGroundToAir();
}

// Called by RLFunc when the ground has gone and no jump or hurt is queued yet.
void leaveTheGround(Char& hero) {
    // Lets the float run without jump being held, since she did not press it.
    hero.FloatLock = true;
    hero.getRunningFloatUp();
    // One without health falls to her death: she may not jump out of it late.
    if (!hero.Still && hero.health > 0) hero.canLateJump = kLateJumpTicks;
    if (hero.Status == "DoorOut") hero.setupVisibles(hero.onRail);

    if (hero.Status == "Pencil") {
        carryAttackIntoAir(hero);
    } else if (hero.Status == "Shoot" && hero.charClip->currentFrame() < kShotRecoveryFrame) {
        // A shot not yet at its recovery frame goes on in the air; a later one gives way to the
        // fall.
        hero.continueAs("ShootAir");
    } else if (hero.health <= 0 || hero.Status == "GetUp") {
        hero.Jumper = 0;
        hero.gotoBuffer = "Hurt";
    } else {
        // Kept before the switch, while the clip is still the one she was walking in.
        hero.legFrame = hero.charClip->currentFrame();
        hero.gotoBuffer = "Jump";
    }
}

}  // namespace

void Char::slopeStuff(bool grounded) {
    if (!grounded || Status == "DoorIn" || Status == "GrindSlide") return;
    RotToAccel(wallRot);
    const SlopeRule* rule = findByName(kSlopeRules, Status);
    const double pulled = fakeRL + (rule ? rule->pull(*this) : pullWhileRunning(*this));
    // A pull that takes 39.5 to 40.5 is cut to 40. The sign comes from the speed before the pull.
    fakeRL = std::abs(pulled) < kSlopeSpeedCap ? pulled : kSlopeSpeedCap * sign(fakeRL);
}

// Returns the steering as well, so that a caller such as LandQuickEnterFrame can test it in the
// same step.
double Char::controlGround(int braking) {
    if (!Still) {
        steerOnGround(*this, braking);
    } else if (onLedge == 0) {
        // Held still, she slides to a stop, but at a ledge she is stopped dead so that she does
        // not slip off.
        slideSlow(2);
    } else {
        fakeRL = 0;
    }
    const double excess = std::abs(fakeRL) - kSoftSpeedCap;
    // Removes 2 percent of the part above 25: 35 becomes 34.8.
    if (excess > 0) fakeRL = (kSoftSpeedCap + excess * 0.98) * sign(fakeRL);
    return wantRL;
}

double Char::RLing(double steering) const {
    if (steering == 0) return 0;
    if (std::abs(fakeRL) > kRunSpeed || Status == "Run") return 2 * steering;
    // The gain shrinks as she speeds up: with maxRL 15 it is 1 from a standstill and 0.25 at 15.
    // The extra 5 keeps it above 0, so the cap is actually reached.
    return ((maxRL + 5) * steering - fakeRL) / 20;
}

void Char::controlAir() {
    // While held or floating she cannot steer; driftUnsteered decides when that ends.
    if (Still || FloatStill) {
        driftUnsteered(*this);
    } else if (charClip->currentFrameLabel() == "Matrix" || (Status == "PencilAir" && subStatus == "SwipeUp")) {
        steerWhileFlipping(*this);
    } else {
        steerInAir(*this);
    }
}

// Exactly one of wall slide, top speed, float and fall applies per tick. The press is aged
// beforehand in each case.
void Char::zonkyGravity() {
    ageJumpPress(*this);
    if (wallHanging) {
        slideDownWall(*this);
    } else if (moveUD >= kTopFallSpeed) {
        // No more gravity from here on; the ticks spent at this speed are counted instead. The
        // last step may pass 30, as 29 plus 1.5 does.
        ++terminalVelocity;
    } else if (FloatUp > 0 && (JumpIsDown() || FloatLock || Still || TempStill || FloatStill)) {
        floatOn(*this);
    } else {
        fall(*this);
    }
    // Must follow the changes to moveRL and moveUD, which it translates into speeds along and into
    // her own tilt.
    const Framed speed = Frame(rotation.radians()).fromWorld(moveRL, moveUD);
    fakeRL = speed.along;
    fakeUD = speed.into;
}

// Answers "Fall" in the tick she loses the ground and "nothing" otherwise.
std::string_view Char::RLFunc() {
    CheckAllGrounds();
    if (Status == "Disabled" || checkPit()) return "nothing";
    if (onGround) {
        letGoOfHoldingPlatform(*this);
        keepAttackOffTheEdge(*this);
        return "nothing";
    }
    // A jump or hurt already queued is kept; leaveTheGround would overwrite it and grant a late
    // jump.
    if (gotoBuffer == "Jump" || gotoBuffer == "Hurt") return "nothing";
    leaveTheGround(*this);
    return "Fall";
}

// The faster she leaves a ramp, and the flatter it is, the longer she hangs in the air.
void Char::getRunningFloatUp() {
    const double speed = std::abs(fakeRL);
    // Not really rising, or slow: a short fixed float, without the hold on steering set below.
    if (moveUD > -0.5 || speed < 10) {
        FloatUp = 4;
        return;
    }
    const double extra = speed > 26 ? 4 : (speed - 10) * 0.5;
    FloatUp = toUint(4 + extra - std::abs(std::sin(wallRot * kRadiansPerDegree) * extra));
    // Steering is held off until she has sunk below fromFloatY, where driftUnsteered releases it.
    FloatStill = true;
    fromFloatY = y;
}

// A positive step fades in and a negative one out; 0.25 takes four calls from silence to full. The
// loop name matters just when a sound starts, so another name does not replace one already
// playing.
void Char::fadeInMoveSound(std::string_view loop, double step, double volume) {
    if (moveSound < 1 && step > 0) moveSound += step;
    if (!(moveSound > 0)) {
        stopMoveSound();
        return;
    }
    // Follows the test above, so a loop that reaches 0 here is stopped on the next call.
    if (step < 0) moveSound = std::max(moveSound + step, 0.0);
    if (currentSound) {
        Sounds::updateSound(currentSound, x, moveSound * volume, onRail);
    } else {
        currentSound = Sounds::playSoundContinuous(loop, x, moveSound * volume, onRail);
    }
}

void Char::fadeInSlideSound() {
    // Loudness follows her speed, 0.5 at a fakeRL of 10, on top of the fade.
    fadeInMoveSound("InkBoardSliding", 0.25, std::abs(fakeRL) * 0.05);
}

void Char::stopMoveSound() {
    if (currentSound) Sounds::stopSound(currentSound);
    // Without clearing the handle, the next fade would update a stopped sound instead of starting
    // one.
    currentSound = {};
}

bool Char::SuperAction() const {
    return !Still && inkstride::contains(kStatesOpenToActions, Status);
}

// Order is priority: jump, down, special, attack. The first to succeed ends the search, and true
// tells the caller that something began.
bool Char::ActionStuff() {
    if (Still) return false;
    if (JumpListener()) return true;
    if (DownIsDown()) {
        // Sliding needs more than 5 in the direction she faces; moving backwards at any speed
        // gives a duck.
        gotoBuffer = fakeRL * scaleX > kSkidSpeed ? "DownSlide" : "Duck";
        return true;
    }
    return SpecialStuff() || AttackStuff();
}

// Body and head are mirrored together. The side becomes the scale itself, so it has to be 1 or -1
// to keep her size.
void Char::face(double side) {
    head->scaleX = scaleX = side;
}

void Char::turnAround() {
    face(-scaleX);
}

}  // namespace inkstride
