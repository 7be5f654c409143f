// The integrators. Each cuts one step's motion into short sub-steps and resolves contacts after every one.

#include <cmath>
#include <string>

#include "audio/sounds.h"
#include "gpu/gpu_effect.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "physics/collision.h"
#include "player/char.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

// Moves a body and settles what it meets in a fixed order: moving blocks and platforms first, then
// walls, then the static surfaces. The ground, air, zip and plain-displacement loops advance the
// position in slices, while the paused variant resolves contacts where the body stands. They all
// work through fields on the body itself: a slice clears old contacts, lets the tests write new
// ones, and stores the position only afterwards. Speed borrowed from a moving piece is kept apart
// from the body's own and is handed over when the two separate.
constexpr double kMaxSubStep = 15;
constexpr double kClimbingSpeed = 5;  // a body rising faster than this leaves the ground when it meets a wall
constexpr int kZipPasses = 6;
constexpr double kZipTrailSpacing = 90;
constexpr double kZipBreakAngle = 45;
constexpr double kMushyLaunch = -12;

// The added 1 keeps the count above zero, so callers can divide by it, and keeps each slice
// shorter than kMaxSubStep: 0 gives 1 slice, 15 gives 2, and 40 gives 3 of about 13.3.
unsigned subStepsFor(double distance) {
    return toUint(std::floor(distance / kMaxSubStep) + 1);
}

// The velocity is read afresh on each call, so a contact that changes it in one sub-step bends the
// path of those that follow.
void advance(collision& body, unsigned subSteps) {
    body.x += body.moveRL * collision::framin / subSteps;
    body.y += body.moveUD * collision::framin / subSteps;
    body.rotation += body.rotter * collision::framin / subSteps;
}

void forgetContacts(collision& body) {
    body.groundCompY = collision::kNoGroundYet;
    body.onWall = 0;
    body.onWallPlat = 0;
}

void notePosition(collision& body) {
    body.lastX = body.x;
    body.lastY = body.y;
}

// Callers do this first so that a nonzero wallRot at the end can only come from a surface taken
// during the call; forgetGroundUnlessLanded relies on that.
void levelSurface(collision& body) {
    body.wallAngle = body.wallRot = 0;
}

void forgetGroundUnlessLanded(collision& body) {
    if (body.wallRot == 0) body.lastGround = "nothing";
}

// The sign of onWall gives the wall's side, so the product is positive only when the body moves
// toward it. No wall, no sideways speed or moving away all give false.
bool movesIntoWall(const collision& body) {
    return body.onWall * body.moveRL > 0;
}

// Only a hard impact raises dust.
void puffAtWall(collision& body) {
    // Reads moveRL as the speed of impact, so callers must raise the dust before they stop or
    // reverse the body.
    if (std::abs(body.moveRL) <= 5 || body.isWide <= 10) return;
    body.wallX = body.x + (body.isWide + 3) * body.onWall;
    body.wallY = body.y;
    body.landPuffs(5 + std::abs(body.moveRL * 0.2), -1.57 * body.onWall, 0.5 + std::abs(body.moveRL * 0.02));
}

// fakeRL keeps the speed from before the impact while moveRL turns round: at moveRL 10 and bounce
// 0.5 they end as 10 and -5.
void reboundFromWall(collision& body) {
    body.fakeRL = body.moveRL;
    body.moveRL *= -body.bounce;
    body.resetCombo();
}

void slamIntoWall(collision& body, double squash) {
    // landSpeed keeps the fastest impact with its sign. This line and the next need the incoming
    // speed, so the rebound comes last: moveRL 20, bounce 0.5 and squash 0.25 give a spring of
    // -2.5.
    if (std::abs(body.moveRL) > std::abs(body.landSpeed)) body.landSpeed = body.moveRL;
    body.spring = -std::abs(body.moveRL * body.bounce) * squash;
    reboundFromWall(body);
}

// A body that a block or a platform already holds up keeps the surface it stands on when the static layers
// give it none: a steep ground face beside it, measured and refused, must not pass for what is under its feet.
void meetCeilingsAndFloors(collision& body, bool heldUp) {
    body.CheckHeadWalls();
    // Saved after the head test, so that whatever it wrote is kept, and before the ground tests,
    // which may overwrite it.
    const double wallX = body.wallX, wallY = body.wallY, wallAngle = body.wallAngle, wallRot = body.wallRot;
    // The first layer that holds the body wins, and the later ones are then not asked.
    if (body.CheckGroundAir() || body.CheckGroundWalls(false) || body.CheckGroundPlatforms(false)) {
        body.onGround = true;
    } else if (heldUp) {
        body.wallX = wallX;
        body.wallY = wallY;
        body.wallAngle = wallAngle;
        body.wallRot = wallRot;
    }
}

// True when the body stands on a block or a platform.
bool meetMovingGeometry(collision& body, bool grounded) {
    if (!body.CheckAllAutos(grounded)) return false;
    body.onGround = true;
    return true;
}

void stepOntoStaticGround(collision& body) {
    // The piece's sideways speed becomes the body's own before the link is cleared, so stepping
    // off a moving platform onto fixed ground causes no jerk.
    if (body.aPlatOn) {
        body.fakeRL += body.platRL;
        aPlat::aPlatOnClear(&body);
    }
    if (body.aWallOn) {
        body.fakeRL += body.wallRL;
        aWall::aWallOnClear(&body);
    }
    // Applies only while nothing has held the body in this call. A piece that was moving
    // vertically then loses its sideways share too; one moving purely sideways keeps it.
    if (!body.onGround) {
        if (body.platUD != 0) body.platRL = body.platUD = 0;
        if (body.wallUD != 0) body.wallRL = body.wallUD = 0;
    }
    body.onGround = true;
}

void leaveZipTrail(collision& body) {
    if (body.smokeN > 0) {
        body.smokeN -= std::abs(body.fakeRL) * collision::framin;
        return;
    }
    // Added rather than assigned, so an overshoot shortens the next gap: at smokeN 10 and 30 units
    // travelled the count falls to -20, and the next call spawns a trail and leaves 70.
    body.smokeN += kZipTrailSpacing;
    const std::string kind = "inkZipTrail" + std::to_string(toInt(randomUnit() * 3));
    const double radians = body.rotation * quickRadian - 1.57 * sign(body.scaleX);
    GpuEffect::Spawn(kind, body.x, body.y, radians, 1, 0, 0, body.onRail);
}

// False when the zip met the ground too steeply and broke off.
bool landZip(collision& body) {
    if (body.Status == "ZipAir") {
        // Tested only on coming down from the air, and before rotation takes the new angle, which
        // would hide the difference. Exactly 45 still lands.
        if (std::abs(collision::rotCompare(body.rotation, body.wallRot)) > kZipBreakAngle) {
            if (auto* hero = dynamic_cast<Char*>(&body)) hero->justJump();
            return false;
        }
        body.Status = "Zip";
    }
    body.rotation = body.wallRot;
    return true;
}

// A body that leaves a moving piece keeps the speed at which it was being carried.
void handOver(collision& body, double& carriedRL, double& carriedUD) {
    // During a hit pause or a roll the carried speed is dropped instead of passed on.
    if (body.hitPause == 0 && body.Status != "Roll") {
        if (carriedRL != 0) body.addAutoRL(carriedRL);
        // Up is negative, so a lift rising at 10 adds 8 to Jumper and 10 to the upward speed.
        body.Jumper -= carriedUD * 0.8;
        body.moveUD += carriedUD;
    }
    // Cleared through the references in both cases, so the same speed cannot be handed over twice.
    carriedRL = carriedUD = 0;
}

}  // namespace

// The sub-steps run along the tangent that the call began with; each ground test puts the body back on the surface.
bool collision::CheckAllGrounds() {
    moveRL = RLx(fakeRL);
    moveUD = RLy(fakeRL);
    onGround = false;
    const unsigned subSteps = subStepsFor(nowSpeed() * framin);
    for (unsigned i = 0; i < subSteps; ++i) {
        advance(*this, subSteps);
        forgetContacts(*this);
        // The result is not needed here, because onGround has already been set inside.
        meetMovingGeometry(*this, Status != "Roll");
        if (CheckWalls(moveRL, moveUD)) {
            // Leaves at once, skipping the ground test that would pull the body back down and the
            // update of the last position.
            if (moveUD < -kClimbingSpeed) {
                y -= tempRL;
                return false;
            }
            if (movesIntoWall(*this)) {
                puffAtWall(*this);
                // The carried speeds go too, or a later handover would push the body into the wall
                // again.
                fakeRL = moveRL = wallRL = platRL = 0;
            }
        }
        if (CheckThoseGrounds()) stepOntoStaticGround(*this);
        checkAfterMove();
        notePosition(*this);
    }
    return onGround;
}

bool collision::CheckAllAir(bool coasts) {
    levelSurface(*this);
    onGround = false;
    const unsigned subSteps = subStepsFor(nowSpeed() * framin);
    for (unsigned i = 0; i < subSteps; ++i) {
        advance(*this, subSteps);
        // After landing, the remaining sub-steps still move the body and run checkAfterMove, but
        // test no contacts.
        if (!onGround) {
            forgetContacts(*this);
            // A coasting body that is not rising counts as grounded for the moving pieces, so it
            // stays with its platform.
            const bool restsOnItsPlatform = coasts && aPlatOn && moveUD >= 0;
            const bool heldUp = meetMovingGeometry(*this, restsOnItsPlatform);
            if (CheckWalls(moveRL * framin / subSteps, moveUD * framin / subSteps) && movesIntoWall(*this)) {
                puffAtWall(*this);
                if (bounce > 0) Sounds::playSound("BadStomp", x, std::abs(moveRL) * 0.02, onRail);
                slamIntoWall(*this, 0.25);
            }
            meetCeilingsAndFloors(*this, heldUp);
        }
        // An abort leaves lastX, lastY and lastGround as the previous sub-step had them.
        if (checkAfterMove()) return false;
        notePosition(*this);
    }
    forgetGroundUnlessLanded(*this);
    return onGround;
}

// Resolves contacts without advancing. onGround is not cleared first: its old value tells the
// moving pieces whether the body was standing, and it stays true if nothing holds the body now.
bool collision::CheckAllPaused() {
    levelSurface(*this);
    onWallPlat = 0;
    groundCompY = kNoGroundYet;
    const bool heldUp = meetMovingGeometry(*this, onGround);
    if (CheckWalls(moveRL, moveUD) && movesIntoWall(*this)) {
        puffAtWall(*this);
        reboundFromWall(*this);
    }
    meetCeilingsAndFloors(*this, heldUp);
    return !checkAfterMove() && onGround;
}

// Every pass covers the whole velocity, so a zip is six times as fast as its speed says.
bool collision::CheckAllZip() {
    levelSurface(*this);
    onGround = false;
    onWallPlat = 0;
    for (int pass = 0; pass < kZipPasses; ++pass) {
        x += moveRL * framin;
        y += moveUD * framin;
        if (!onGround) {
            groundCompY = kNoGroundYet;
            const bool heldUp = meetMovingGeometry(*this, false);
            if (CheckWalls(moveRL * framin / kZipPasses, moveUD * framin / kZipPasses) && movesIntoWall(*this)) {
                puffAtWall(*this);
                // Four times the squash of the same impact in ordinary flight.
                slamIntoWall(*this, 1);
            }
            meetCeilingsAndFloors(*this, heldUp);
        }
        if (checkAfterMove()) return false;
        notePosition(*this);
        leaveZipTrail(*this);
    }
    forgetGroundUnlessLanded(*this);
    if (onGround) return landZip(*this);
    if (Status == "Zip") Status = "ZipAir";
    return false;
}

// Takes a distance, not a speed, so framin plays no part. The velocity fields hold one slice's
// displacement for the contact tests and are zeroed at the end. A body already on the ground is
// moved without any contact tests.
bool collision::JustMove(double dx, double dy) {
    const unsigned subSteps = subStepsFor(getSpeed(dx, dy));
    moveRL = dx / subSteps;
    moveUD = dy / subSteps;
    for (unsigned i = 0; i < subSteps; ++i) {
        x += moveRL;
        y += moveUD;
        if (!onGround) {
            forgetContacts(*this);
            const bool heldUp = meetMovingGeometry(*this, false);
            CheckWalls(dx / subSteps, dy / subSteps);
            meetCeilingsAndFloors(*this, heldUp);
        }
        notePosition(*this);
    }
    forgetGroundUnlessLanded(*this);
    moveRL = moveUD = 0;
    return onGround;
}

void collision::CheckMovingStuff() {
    aWall::CheckWalls(this);
    aPlat::CheckPlats(this);
}

bool collision::CheckAllAutos(bool grounded) {
    platGround = platWall = wallGround = almostPlat = false;
    if (!aWall::WallCollision(x, y, moveRL, moveUD, this, grounded)) {
        if (aWallOn) {
            // Must be read before the link is cleared and before handOver zeroes wallUD.
            oldFakeUD = aWallOn->getStatus() == "Mushy" ? kMushyLaunch : wallUD;
            aWall::aWallOnClear(this);
        }
        handOver(*this, wallRL, wallUD);
    }
    // Blocks come first, so this test already sees the speed that leaving a block has just added.
    if (!aPlat::PlatCollision(x, y, moveRL, moveUD, this, grounded)) {
        aPlat::aPlatOnClear(this);
        handOver(*this, platRL, platUD);
    }
    wasTall = isTall;
    return platGround || wallGround;
}

void collision::addAutoRL(double rl) {
    // Speed against the body's motion or wish, or given to an idle body, counts only 80 percent in
    // fakeRL but fully in moveRL. With rl 5, fakeRL 3 becomes 8, while -3 becomes 1.
    const bool resisted = rl * fakeRL < -1 || rl * wantRL < -1;
    const bool idle = wantRL == 0 && fakeRL == 0;
    fakeRL += resisted || idle ? 0.8 * rl : rl;
    moveRL += rl;
}

}  // namespace inkstride
