// Leaving the ground: the jump press, the launch velocity and the pose she leaves in.
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "physics/frame.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"

namespace inkstride {
namespace {

constexpr double kFallThrust = 2;  // no more thrust than this is a fall, not a jump
// Kept in oldFakeUD when she leaves a "Mushy" wall. recallGround subtracts it from Jumper, so a
// late jump from there gains 12.
constexpr double kMushyRebound = -12;

// The frame of the leaping pose whose legs match a frame of the walk clip.
int leapFrameFor(int walkFrame) {
    // Frames up to 11 are used as they are. Later strides are counted from their own first frame,
    // so 40 gives 3 and 50 gives 4, and the two strides between 12 and 37 are shrunk by a third to
    // fit. Beyond 55 the legs count as being at the start.
    int leg = walkFrame;
    if (walkFrame > 55) {
        leg = 0;
    } else if (walkFrame > 46) {
        leg = walkFrame - 46;
    } else if (walkFrame > 37) {
        leg = walkFrame - 37;
    } else if (walkFrame > 24) {
        leg = toInt((walkFrame - 24) * 0.666);
    } else if (walkFrame > 11) {
        leg = toInt((walkFrame - 11) * 0.666);
    }
    // Clip frames count from 1, hence the added one. A leg of 8 is folded back to 1, so walk frame
    // 45 gives 8, then 1, and returns 2.
    return (leg == 8 ? 1 : leg) + 1;
}

// One take-off, from the state that Status still names.
class TakeOff {
public:
    // Status is copied because the pose choice still asks where she came from. Both angles start
    // as the surface angle, and shapeAngle may then part them.
    explicit TakeOff(Char& hero) : hero_(hero), from_(hero.Status), angle_(hero.wallRot), riseAngle_(hero.wallRot) {}

    // Must run before choosePose, which reads the velocity and the bent angle worked out here.
    // Carried speed is damped before it is summed, and the surface angle and speed are saved for a
    // late jump before shapeAngle bends anything.
    void launch() {
        dampCarriedSpeed();
        along_ = hero_.fakeRL + hero_.carriedRL();
        // Up is negative. With Jumper at 20 on a platform rising at 10, carriedLift gives -8 and
        // up_ becomes -28.
        up_ = -hero_.Jumper + carriedLift();
        hero_.oldWallRot = hero_.wallRot;
        hero_.oldFakeRL = along_;
        shapeAngle();
        leaveMovingGeometry();
        // The same launch is turned by two angles, x by angle_ and y by riseAngle_, so a sideways
        // throw can be softened without changing her height.
        hero_.moveRL = Frame(angle_ * kRadiansPerDegree).toWorld(along_, up_).x;
        hero_.moveUD = Frame(riseAngle_ * kRadiansPerDegree).toWorld(along_, up_).y;
        hero_.tempRot = riseAngle_;
    }

    // Sets a first guess for the flip from the steepness: none up to 45 degrees, 5 up to 90 and 10
    // beyond, turned against her facing. The pose choosers may clear or replace it, and what is
    // left at the end overrides any rotter they set.
    void choosePose() {
        hero_.fliprot = steepness() > 45 ? (steepness() > 90 ? -10 : -5) * hero_.scaleX : 0;
        if (from_ == "InkBoard" && steepness() < 60) {
            hero_.rotation *= 0.5;
            hero_.showJumpPose("longJump");
        } else if (hero_.Jumper <= kFallThrust) {
            chooseFallPose();
        } else {
            chooseJumpPose();
            // A fall skips this step as well, since only the jump branch reaches it.
            if (from_ != "Stomp") clearTheSurface();
        }
        if (hero_.fliprot != 0) hero_.rotter = hero_.fliprot;
    }

    // Goes by the label the clip now stands on, not by what choosePose asked for. That matters
    // when a jump turns into "PencilAir", because that branch shows no pose and the clip keeps its
    // old label.
    void beginPose() {
        const std::string pose = hero_.charClip->currentFrameLabel();
        if (pose == "normal" || pose == "airSheath") {
            beginUpright();
        } else if (pose == "runJump") {
            hero_.pose().gotoFrame(leapFrameFor(hero_.legFrame));
        } else if (pose == "longJump") {
            hero_.moveSound = 0;  // the wind starts at once
            hero_.rightChar();
        } else if (pose == "backflip") {
            hero_.startBackFlip(angle_);
        } else if (pose == "Matrix") {
            hero_.startSpinFlip();
        }

        // These three poses carry the pencil in the clip's own place for it. In the others it is
        // put back.
        if (pose == "airSheath" || pose == "runJump" || pose == "longJump") {
            hero_.placePencil(hero_.pose());
        } else {
            hero_.resetPencil();
        }
    }

private:
    double steepness() const { return std::abs(angle_); }
    bool movesForwards() const { return hero_.moveRL * hero_.scaleX > 0; }
    bool steersBackwards() const { return hero_.wantRL * hero_.scaleX < 0; }

    // What carries her helps less when she is not going its way.
    void dampCarriedSpeed() {
        // Read before the halving below, so both tests see the undamped speed. A product under -1
        // means the two point opposite ways: carried 5 against fakeRL -4 gives -20, and all three
        // sources are halved.
        const double carried = hero_.carriedRL();
        if (carried * hero_.fakeRL < -1 || carried * hero_.wantRL < -1) {
            hero_.platRL *= 0.5;
            hero_.groundRL *= 0.5;
            hero_.wallRL *= 0.5;
        } else if (hero_.wantRL == 0 && hero_.fakeRL == 0) {
            hero_.platRL *= 0.6;
        }
        // Applies on top of either case above, as it is not part of that chain.
        if (hero_.onWallPlat != 0) hero_.fakeRL *= 0.5;
    }

    // Hanging takes the full speed of what she hangs from, up or down. A fall takes 80 percent of
    // everything in both directions. A jump takes only the upward, negative part, so a platform
    // sinking at 10 adds 0 and does not eat into the jump, while one rising at 10 adds -8.
    double carriedLift() const {
        if (from_ == "LedgeHang") return hero_.wallUD;
        if (from_ == "Hang") return hero_.platUD;
        if (hero_.Jumper <= kFallThrust) return 0.8 * (hero_.platUD + hero_.wallUD + hero_.groundUD);
        return 0.8 * std::min(hero_.platUD, 0.0) + std::min(hero_.wallUD, 0.0) + 0.8 * std::min(hero_.groundUD, 0.0);
    }

    // A jump straight off a slope would throw her where the player does not want to go, so it is bent toward upright.
    void shapeAngle() {
        if (from_ == "Zip" || from_ == "ZipAir") {
            angle_ = 0;
            return;
        }
        // Weak jumps, stomps and jumps with neither steering nor real speed keep the full angle of
        // the surface.
        if (hero_.Jumper <= 5 || from_ == "Stomp" || (hero_.wantRL == 0 && std::abs(hero_.fakeRL) <= 10)) return;

        // Positive when she steers the way she is already moving.
        const double drive = hero_.wantRL * hero_.fakeRL;
        if (steepness() >= 90) {
            // Halfway back to a right angle on the same side: 120 becomes 105 and -120 becomes
            // -105.
            if (drive > 2) angle_ = (90 * sign(angle_) + angle_) / 2;
        } else if (hero_.fakeRL * angle_ > 0) {
            // The one case that bends both angles, so her height changes too. At 55 degrees the
            // factor is 35/70 and the angle becomes 27.5; at 20 or less it becomes 0, and near 90
            // it is almost untouched.
            riseAngle_ = angle_ *= std::max(steepness() - 20, 0.0) / 70;
        } else if (drive > 0) {
            // Gentle slopes nearly vanish, 20 becoming 5, while steeper ones keep three quarters,
            // 40 becoming 30.
            angle_ *= steepness() < 25 ? 0.25 : 0.75;
        } else if (std::abs(hero_.fakeRL) > 5) {
            angle_ *= 0.8;
        }
    }

    void leaveMovingGeometry() {
        if (hero_.aPlatOn) {
            // The kick goes through aPlatOn, so it has to come before the clear. A spring already
            // at -5 or less is left alone.
            if (hero_.aPlatOn->springY > -5) hero_.aPlatOn->springY += 20;
            aPlat::aPlatOnClear(&hero_);
        }
        if (hero_.aWallOn) {
            if (hero_.aWallOn->getStatus() == "Mushy") hero_.oldFakeUD = kMushyRebound;
            aWall::aWallOnClear(&hero_);
        }
    }

    // Shifts her at once by one step of the upward launch, scaled by framin, along the bent angle.
    // The sideways part is left out.
    void clearTheSurface() {
        const Point step = Frame(angle_ * kRadiansPerDegree).toWorld(0, up_ * Char::framin);
        hero_.x += step.x;
        hero_.y += step.y;
    }

    // Clearing fliprot here also stops the last line of choosePose from overwriting rotter.
    void showWithoutFlip(std::string_view pose, int frame = 1) {
        hero_.showJumpPose(pose, frame);
        hero_.fliprot = 0;
    }

    // Below 120 degrees she drops without turning. Past that she keeps the flip set at the top of
    // choosePose.
    void drop(int frame) {
        hero_.showJumpPose("dropJump", frame);
        if (steepness() < 120) hero_.rotter = hero_.fliprot = 0;
    }

    // The first test that fits wins, so the order is the priority: moving against her facing comes
    // first, then walls and violent throws, and only then the state she came from. It relies on
    // launch having set moveRL, moveUD and along_.
    void chooseFallPose() {
        constexpr std::string_view kUnhurried[] = {"Idle", "Slow", "Land", "Slide", "DownSlide", "InkBoard"};
        const double speedX = std::abs(hero_.moveRL);
        const bool touchesWall = hero_.onWall != 0 || hero_.onWallPlat != 0;
        const bool flung = steepness() > 45 && std::abs(hero_.fakeRL) > 15 && hero_.moveUD < 0;

        if (along_ * hero_.scaleX < 0) return drop(3);
        if (touchesWall && hero_.moveUD < -5) return showWithoutFlip("runJump");
        if (hero_.moveUD < -2 && !hero_.TempStill && steersBackwards() && speedX > 10) {
            return hero_.showJumpPose("backflip");
        }
        if (flung || steepness() > 100) return hero_.showJumpPose("Matrix", 4);
        if (from_ == "Walk") return showWithoutFlip("runJump");
        if (from_ == "Hang") return swingOffBar();
        if ((speedX > kRunSpeed || from_ == "Run") && movesForwards()) return showWithoutFlip("longJump", 4);
        if (contains(kUnhurried, from_)) return drop(1);
        if (speedX < 5 && std::abs(hero_.moveUD) < 10) return showWithoutFlip("dropJump");
        // Jumper is at most 2 here, so for a plain fall with Jumper at 2 a forward speed above 1.6
        // is enough for the leap.
        const bool leaps = std::abs(along_) > 0.8 * std::abs(hero_.Jumper) && movesForwards();
        showWithoutFlip(leaps ? "runJump" : "normal");
    }

    void swingOffBar() {
        const bool fast = std::abs(hero_.fakeRL) > 10;
        // Frame 59 is past the last stride in leapFrameFor, so beginPose opens the leap on its
        // frame 1.
        if (fast) hero_.legFrame = 59;
        showWithoutFlip(fast ? "runJump" : "dropJump");
    }

    // Also a chain where the first fit wins. Branches that leave fliprot standing let it replace
    // rotter at the end of choosePose, as the back flip does with its 20.
    void chooseJumpPose() {
        // The flag is used up here whether or not the next state comes to anything, so it cannot
        // affect a later jump.
        if (std::exchange(hero_.toPencil, false)) {
            hero_.gotoBuffer = "PencilAir";
        } else if (!hero_.TempStill && !hero_.Still && steersBackwards()) {
            hero_.showJumpPose("backflip");
            hero_.fliprot = -hero_.scaleX * 20;
        } else if (hero_.Jumper < 18 && hero_.FloatUp == 0) {
            hero_.showJumpPose("dropJump", 3);
            hero_.rotter = hero_.fakeRL;
        } else if (std::abs(hero_.moveRL) > 21 && movesForwards()) {
            showWithoutFlip("longJump");
        } else if (from_ == "Stomp" || from_ == "PencilAir") {
            bounceOff();
        } else if (steepness() > 60 || (steepness() > 45 && hero_.wantRL == 0 && hero_.scaleX * angle_ < 0)) {
            hero_.showJumpPose("Matrix");
            hero_.canQuickDrop = false;
        } else if (hero_.Jumper < 12) {
            hero_.showJumpPose("dropJump");
        } else {
            leanIntoJump();
        }
    }

    // Spin follows her sideways speed up to 15, so 20 gives 30 and is cut to 15. When she is
    // thrown back it is halved to 7.5, or dropped together with the flip on anything steeper than
    // 60.
    void bounceOff() {
        const bool thrownBack = hero_.moveRL * hero_.scaleX < -5 && (hero_.Jumper < 15 || angle_ != 0);
        hero_.showJumpPose(thrownBack ? "dropJump" : "normal");
        hero_.rotter = limited(hero_.moveRL * 1.5, 15);
        if (!thrownBack) return;
        hero_.rotter *= 0.5;
        if (steepness() > 60) hero_.rotter = hero_.fliprot = 0;
    }

    void leanIntoJump() {
        showWithoutFlip(hero_.pencilOut > 10 ? "airSheath" : "normal");
        hero_.rotter = limited(hero_.moveRL * 1.3, 17);
        const double heading = headingOf(limited(hero_.moveRL, 15), hero_.moveUD);
        // Adds only 0.3 of the difference, so she leans towards her path instead of snapping to
        // it.
        hero_.rotation += Char::rotCompare(heading, hero_.rotation) * 0.3;
    }

    void beginUpright() {
        hero_.setHair(kHairJumping);
        hero_.rightChar();
        // Rising or falling at up to 10 she keeps the opening frame; up to 20 she starts in
        // "falling", above that in "felled".
        if (hero_.moveUD > 10) hero_.pose().gotoLabel(hero_.moveUD > 20 ? "felled" : "falling");
    }

    Char& hero_;
    std::string from_;
    double angle_;      // decides her sideways speed
    double riseAngle_;  // decides her vertical speed
    // Speed along the surface and away from it, before it is turned into world axes.
    double along_ = 0;
    double up_ = 0;
};

// She takes off from the ground she left a moment ago.
void recallGround(Char& hero) {
    // Jumper must already hold the jump speed, because the last line adjusts it. Clearing
    // oldFakeUD there means a rebound is spent only once.
    hero.wallRot = hero.oldWallRot;
    hero.fakeRL = hero.oldFakeRL;
    hero.Jumper -= std::exchange(hero.oldFakeUD, 0);
}

// Once she is falling, the float is topped up to at least kJumpFloatTicks. While she still rises
// it is capped at that, and only an empty float is refilled, so a late press does not lengthen a
// float already running.
unsigned floatOfLateJump(const Char& hero) {
    if (hero.moveUD >= 0) return std::max(hero.FloatUp, kJumpFloatTicks);
    return hero.FloatUp == 0 ? kJumpFloatTicks : std::min(hero.FloatUp, kJumpFloatTicks);
}

// She still faces the way she steers during the first frames of these turns. Turning her round
// then puts the steering behind her, which is what chooseJumpPose looks for.
bool hasOnlyBegunToTurn(const Char& hero) {
    return (hero.Status == "Backpeddle" || hero.Status == "SlideBackpeddle") && hero.charClip->currentFrame() < 8 &&
           hero.wantRL * hero.scaleX > 0;
}

}  // namespace

// Returns true only on a fresh press. SisDown stays set while the button is held, so one press
// gives one jump, and letting go arms it again.
bool Char::JumpListener(bool late) {
    if (!JumpIsDown()) SisDown = false;
    // suppressJump comes first so that it is used up on every call. It swallows one call and not
    // the press: SisDown is not set, so a button still held can jump on the next call.
    if (std::exchange(suppressJump, false) || !JumpIsDown() || SisDown) return false;

    SisDown = true;
    Sounds::playSound("Jump", x, 0.6, onRail);
    Jumper = kJumpSpeed;
    FloatUp = late ? floatOfLateJump(*this) : kJumpFloatTicks;
    TempStill = FloatStill = FloatLock = TempStillX = false;
    // Needs Jumper set above, since it adds the rebound to it.
    if (late) recallGround(*this);
    if (hasOnlyBegunToTurn(*this)) turnAround();  // which makes it a back flip
    // Has to look at gotoBuffer before "Jump" overwrites it below.
    if (gotoBuffer == "Pencil") toPencil = true;
    canQuickDrop = true;
    gotoBuffer = "Jump";
    return true;
}

// The order matters. launch and choosePose read the ground speed, Jumper, wallRot and carried
// speeds, so these are replaced or cleared only afterwards.
void Char::JumpSetupFrame() {
    if (Status == "Kick") return;
    setIsTall(kStandingHalfHeight);
    moveSound = -1;  // only a long flight is long enough for wind
    followStick = false;
    hitGround = std::max(hitGround, 20);

    TakeOff takeOff(*this);
    takeOff.launch();
    takeOff.choosePose();
    smoothScroll = smoothScrollX;
    // From here fakeRL means speed in the air. choosePose needed the ground value, so this cannot
    // move up.
    fakeRL = moveRL;
    fakeUD = moveUD;
    landSpeed = bounce = 0;
    onLedge = attackN = 0;
    takeOff.beginPose();

    Jumper = 0;
    onWallN = kWallGripTicks;
    // launch has already added the carried speeds to her own, so keeping them would count them
    // twice.
    forgetCarriedSpeeds();
    wallRot = wallAngle = 0;
    clearStompedOn();
    initialFloat = FloatUp;
    wallJumped = FloatStill || Still;
    wallHanging = false;
    predictGround();
    placeHead(pose());
}

}  // namespace inkstride
