// Bodies against blocks. Every block first pushes the body out of its box; the best contact then takes hold of it.

#include <cmath>

#include "audio/sounds.h"
#include "physics/a_wall.h"
#include "physics/collision.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kCornerGrace = 2;
constexpr double kHangDepth = 30;  // of a hanging hero's centre below the top
constexpr double kLedgeReach = 20;
constexpr double kSideGrip = 0.95;  // a body against a side takes this much of the block's speed

// How far outside a face a centre lies, in the body's half sizes.
double outside(int offset, double blockHalf, int bodyHalf) {
    // Dividing by the body's size makes the two axes comparable. An offset of 80 from a block half
    // of 50 with a body half of 20 gives 1.5; a centre within the face's span gives 0.
    return std::abs(offset) < blockHalf ? 0 : (std::abs(offset) - blockHalf) / bodyHalf;
}

bool steersIntoBlock(const collision& body) {
    // onWallPlat is 1 when the block is to the right and -1 when it is to the left, so a positive
    // product means steering towards it.
    return body.onWallPlat * body.wantRL >= 0.5;
}

void playBallThud(const collision& body) {
    if (body.isABall && body.isWide > 10) Sounds::playSound("BadStomp", body.x, body.landSpeed * 0.03, body.onRail);
}

void hurtPlayer(collision* body) {
    auto* hero = dynamic_cast<Char*>(body);
    // Both the current and the queued state are checked, so contact lasting several steps does not
    // hurt the hero again while she is already hurt.
    if (hero && hero->gotoBuffer != "Hurt" && hero->Status != "Hurt") hero->superHurtChar(10, true);
}

}  // namespace

// Runs through all blocks even after a hit, since each may still push the body out. A later
// contact replaces an earlier one, except that a side never replaces a floor. The result tells
// whether a block holds the body.
bool aWall::WallCollision(double /*px*/, double py, double /*rl*/, double ud, collision* body, bool grounded) {
    Contact tempStatus = Contact::nothing;
    aWall* tempWall = nullptr;
    for (aWall* block : WallArray) {
        const bool standing = tempStatus == Contact::ground;
        const Contact contact = block->wallCheckCollision(body, grounded, standing ? tempWall : nullptr);
        if (contact == Contact::nothing || (contact == Contact::wall && standing)) continue;
        tempStatus = contact;
        tempWall = block;
    }

    switch (tempStatus) {
        case Contact::nothing: return false;
        case Contact::ledgeHang: tempWall->lendVelocity(body); return true;
        case Contact::wall: tempWall->leanOn(body, py); break;
        case Contact::ground:
            if (!tempWall->standOn(body, ud, grounded)) return false;
            break;
    }
    if (tempWall->hurt) hurtPlayer(body);
    // A hurting block reports no hold, although standOn or leanOn has already run.
    return !tempWall->hurt;
}

aWall::Contact aWall::wallCheckCollision(collision* body, bool grounded, const aWall* floor) {
    if (downTime > 0 || body->onRail != onRail) return Contact::nothing;
    // Kept from before meetBox, which may move the body; the ledge test needs the place the hero
    // came from.
    const double px = body->x;
    const double py = body->y;
    // The 2 extra units keep a body in contact while it rests just clear of the top or underside.
    const bool touching = overlaps(px, py, body->isWide, body->isTall + 2);
    const Contact contact = touching ? meetBox(body, grounded, floor) : Contact::nothing;
    // Asked even when the boxes do not touch, because the ledge reaches further than the sides. A
    // hang overrides the contact found above.
    return offerLedge(body, px, py) ? Contact::ledgeHang : contact;
}

aWall::Contact aWall::meetBox(collision* body, bool grounded, const aWall* floor) {
    if (body->groundCompY > body->y - (y - isTall)) return Contact::nothing;  // it stands on something higher
    const double sideways = outside(toInt(body->x - x), isWide, body->isWide);
    const double upright = outside(toInt(body->y - y), isTall, body->isTall);
    // The axis on which the body lies further outside decides. A body of halves 20 by 40 that is
    // 10 beyond the side and 30 beyond the top has 0.5 against 0.75, so it meets the top. A tie,
    // such as a centre inside the block, counts as a side.
    if (!(upright > sideways)) return meetSide(body, floor) ? Contact::wall : Contact::nothing;

    // An overlap of less than 2 at a corner counts neither as landing nor as a head bump.
    if (std::abs(x - body->x) > isWide + body->isWide - kCornerGrace) return Contact::nothing;
    // Compares the body's previous height with roughly where the block's centre was then, so a
    // fast fall that has already passed the centre still lands on top.
    if (body->lastY < y - moveUD) return meetTop(body, grounded) ? Contact::ground : Contact::nothing;
    meetUnderside(body);
    return Contact::nothing;
}

bool aWall::meetTop(collision* body, bool grounded) {
    // An airborne body rising relative to the block is leaving it; without this a jump would be
    // caught again at once.
    if (!grounded && body->moveUD - moveUD < -0.02) return false;
    body->resetCombo();
    // The centre's depth below this top. Blocks checked later whose top is lower give a smaller
    // depth, and meetBox skips them.
    body->groundCompY = toInt(body->y - (y - isTall));
    checkBallBreak(body->moveRL * 0.25, body->moveUD, body);
    return true;
}

void aWall::meetUnderside(collision* body) {
    body->wallX = body->x;
    body->wallY = y + isTall;
    const double clear = body->wallY + body->isTall + 2;
    // With bounce 0 the body stops just below the block. With bounce 0.5, a body 6 too high ends 3
    // below that point.
    body->y = clear - body->bounce * (body->y - clear);
    body->resetCombo();
    // When that place is inside the ground, the body is moved back up instead of being left
    // buried.
    if (body->groundHitTest(body->x, body->y)) body->y -= isTall + 2 * body->isTall;

    // Closing speed, read by the bump and thud below. A body rising at 10 into a block sinking at
    // 2 gives 12, and with bounce 0.5 leaves at 6 + 2 = 8.
    body->landSpeed = moveUD - body->moveUD;
    body->moveUD = body->landSpeed * body->bounce + moveUD;
    showHeadBump(body);
    // A block much faster than the body, or going the other way, drags it along by a quarter of
    // its speed.
    if (std::abs(fakeRL) / 2 > std::abs(body->moveRL) || fakeRL * body->moveRL < 0) {
        body->fakeRL = body->moveRL += fakeRL * 0.25;
    }
    checkBallBreak(body->moveRL * 0.25, body->moveUD, body);
    playBallThud(*body);

    if (body->lastGround != "nothing" && moveUD > 1) {
        body->squish();
    } else {
        body->groundCompY = 0;
    }
}

void aWall::showHeadBump(collision* body) const {
    if (body->Status == "Roll") {
        body->rotter = body->moveRL * body->rotPerc;
    } else if (body->ItIs == "Char" && body->landSpeed > 2) {
        Main::stageRoot->shakeRL = 1;
        Sounds::playSound("BadStomp", x, body->landSpeed * 0.1, onRail);
    }
    if (body->landSpeed > 5 && body->isWide > 10) body->landPuffs(body->landSpeed * 0.2, 3.14, body->isTall / 25.0);
}

// False when the body comes loose from the side, or is crushed by it.
bool aWall::meetSide(collision* body, const aWall* floor) {
    const int side = body->onWallPlat = -sign(body->x - x);
    body->wallX = x - isWide * side;
    body->wallY = body->y;
    // Must see the speed of impact, so it runs before the bounce changes moveRL.
    checkBallBreak(body->moveRL, body->moveUD * 0.25, body);
    body->resetCombo();

    // A rider's moveRL is relative to its floor, so the floor's speed is added. Walking at 3 on a
    // floor moving at 2, beside a block on the right moving away at 6, gives -1: the body comes
    // loose unless it steers in or already holds this block.
    const double closing = side * (body->moveRL + (floor ? floor->moveRL : 0) - moveRL);
    if (!steersIntoBlock(*body) && body->aWallOn != this && closing < -0.001) {
        body->onWallPlat = 0;
        return false;
    }
    // A wall on the body's other side leaves no room, so the moving block crushes it.
    if (Status == "Rock" && body->onWall * side < 0) {
        body->squish();
        return false;
    }

    const double flush = body->wallX - body->isWide * side;
    // Half a unit of overlap keeps the contact alive into the next step; a rolling body is
    // reflected out instead.
    body->x = body->Status == "Roll" ? flush - body->bounce * (body->x - flush) : flush + 0.5 * side;
    if (Status == "Push") {
        pushedBy(body);
        return true;
    }
    const double faceSpeed = moveRL - body->wallRL;
    body->landSpeed = std::abs(body->moveRL - faceSpeed);
    // Bounces in the frame of the moving face: speed 10 against a face at 2 with bounce 0.5 gives
    // -2.
    body->moveRL = (body->moveRL - faceSpeed) * -body->bounce + faceSpeed;
    playBallThud(*body);
    return true;
}

// True when a hero who was at (px, py) hangs from the top edge.
bool aWall::offerLedge(collision* body, double px, double py) {
    if (!(std::abs(x - px) < isWide + body->isWide + kLedgeReach) || body->ItIs != "Char") return false;
    auto* hero = dynamic_cast<Char*>(body);
    if (!hero || hero->DownIsDown() || hero->health <= 0) return false;

    const double top = y - isTall;
    const bool hanging = hero->Status == "LedgeHang" && hero->aWallOn == this;
    if (!hanging) {
        const double hand = py - hero->isTall - 10;
        // The hero must have crossed the hanging height in this step. With a still top at 100,
        // lastY must be under 130 and py over 125.
        const bool dropsPastTop = hero->lastY - kHangDepth < top + std::abs(moveUD) && py - 25 > top;
        if (hero->Status != "Jump" || !dropsPastTop || (x - px) * hero->wantRL < 0) return false;
        // The space above the head must be free of blocks and ground.
        if (quickCheckWalls(px, hand, hero->isWide - 5, onRail) || hero->wallsHitTest(px, hand)) return false;
    }
    hero->onWallPlat = -sign(px - x);
    hero->moveTo(x - (isWide + hero->isWide) * hero->onWallPlat, top + kHangDepth);
    // Only on the first step of the hang; later steps just keep the hero in place as the block
    // moves.
    if (!hanging) {
        takeRider(hero);
        hero->ledgeHangIt();
    }
    return true;
}

// False when the body only sinks into a soft block.
bool aWall::standOn(collision* body, double ud, bool grounded) {
    const bool mushy = Status == "Mushy";
    body->tempWallX = body->x;
    body->tempWallY = y - (isTall + 1);
    body->ay = body->y - body->tempWallY;
    // Turns the speed of a new rider into one relative to the block: running at 5 onto a block
    // moving at 2 leaves 3. Later steps must not subtract it again.
    if (body->aWallOn != this && body->Status != "Roll") {
        body->moveRL -= moveRL;
        takeRider(body);
    }
    if (mushy && ud > 1) body->wallUD = ud;
    lendVelocity(body);
    if (!body->cheapLandAngleStuff(grounded)) body->moveRL += moveRL * 0.25;
    if (mushy && body->moveUD > 0 && body->wallUD == 0) return false;
    // Returns true so that WallCollision goes on to hurt the player, but without recording the
    // block as ground.
    if (hurt) return true;

    // Part of the body overhangs: with halves of 50 and 20, this starts more than 30 from the
    // centre.
    if (std::abs(body->x - x) > isWide - body->isWide) body->onLedge = sign(body->x - x);
    body->wallGround = true;
    body->lastGround = "aWall";
    return true;
}

void aWall::leanOn(collision* body, double py) {
    // A soft block widens as it is squashed, so its faces move outwards, towards the body.
    const double faceSpeed = Status == "Mushy" ? -springY * body->onWallPlat : moveRL * kSideGrip;
    // A jumper whose centre is less than 30 below the top is not gripped, so the jump can carry
    // over the edge.
    const bool reachesOverTop = py - kHangDepth < y - isTall && body->Status == "Jump";
    body->platWall = !reachesOverTop;

    if (reachesOverTop) {
        if (moveRL * body->onWallPlat < 0) body->moveRL = moveRL * kSideGrip;
    } else if (steersIntoBlock(*body) && body->lastGround == "nothing" && body->Status != "PencilAir") {
        // A clinging body moves by the wall's speed alone, so its own speed is cleared.
        body->wallRL = faceSpeed;
        body->wallUD = moveUD;
        body->fakeRL = body->moveRL = 0;
        if (body->aWallOn != this) takeRider(body);
        return;
    } else {
        if (body->Status != "Roll" && body->bounce == 0 && Status != "Push") body->moveRL = faceSpeed;
        body->wallRL = 0;
        body->fakeRL = std::cos(body->wallRot * quickRadian) * body->moveRL;
    }
    // Reached only by a body that does not cling, so it must stop being a rider of this block.
    if (body->aWallOn == this) aWallOnClear(body);
}

}  // namespace inkstride
