// How blocks move. A motion runs in every step.

#include <cmath>

#include "gpu/sprite_family.h"
#include "physics/a_wall.h"
#include "physics/collision.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kPushFriction = 0.1;
constexpr double kPushRebound = -0.5;

constexpr int kMushyMass = 50;
constexpr double kMushyGravity = 10;
constexpr double kLongestSquash = 0.5;  // ticks; the spring diverges in longer steps

constexpr double kShakeEnds = 5;  // of downTime

}  // namespace

void aWall::chooseMotion() {
    struct Row {
        std::string_view name;
        void (aWall::*motion)();
    };
    static constexpr Row kMotions[] = {
        {"Push", &aWall::PushEnterFrame},
        {"Rock", &aWall::RockEnterFrame},
        {"Mushy", &aWall::MushyEnterFrame},
        {"Breakable", &aWall::BreakableEnterFrame},
    };
    // A status without a row, such as "Gate", leaves the pointer as it was, null by default.
    if (const Row* row = findByName(kMotions, Status)) MoveEnterFrame = row->motion;
}

void aWall::PushEnterFrame() {
    // Small speeds snap to 0, so friction does not make the block jitter back and forth. With
    // framin 1, a speed of 0.35 goes to 0.25, 0.15 and then 0.
    fakeRL = std::abs(fakeRL) > 0.2 ? fakeRL - sign(fakeRL) * kPushFriction * Main::framin : 0;
    moveRL = fakeRL;
    x += fakeRL * Main::framin;
    // Walls come first; the limit of travel counts only if neither side hit one. With home 0 and
    // maxDist 100, a block at 103 with speed 4 goes back to 100 with speed -2.
    if (!reboundFromWall(1) && !reboundFromWall(-1) && std::abs(x - wallX) > maxDist) {
        fakeRL *= kPushRebound;
        x = wallX + sign(x - wallX) * maxDist;
    }
    placeStamp();
}

bool aWall::reboundFromWall(int side) {
    // Probes 2 beyond the side and 10 above the bottom, so the floor under the block is not taken
    // for a wall.
    const auto blocked = [&] { return walls_ && walls_->hitTestPoint(x + (isWide + 2) * side, y + isTall - 10); };
    if (!blocked()) return false;
    while (blocked()) x -= side;
    fakeRL *= kPushRebound;
    for (aWall* buddy : blockBuddies) {
        if (!buddy) continue;
        buddy->x = x;
        buddy->fakeRL = fakeRL;
    }
    if (std::abs(fakeRL) > std::abs(Main::stageRoot->shakeRL)) Main::stageRoot->shakeRL = fakeRL;
    return true;
}

// Only a body that steers can push; any other is just stopped.
void aWall::pushedBy(collision* body) {
    const double offset = body->x - x;
    // Negative only while the body closes in on the block.
    if (!(offset * (body->fakeRL - fakeRL) < 0)) return;
    // The block weighs three times as much as the body: a push at 8 starts a resting block at 2,
    // and the body is slowed to match.
    if (offset * body->wantRL != 0) fakeRL = (body->fakeRL + 3 * fakeRL) / 4;
    body->moveRL = body->fakeRL = fakeRL;
    for (aWall* buddy : blockBuddies) {
        if (buddy) buddy->fakeRL = fakeRL;
    }
}

// Steady within Cruise of home, turned by a spring beyond it, with a pause at each turn.
void aWall::RockEnterFrame() {
    if (dir * fakeRL > 0) {
        // With Cruise 100 and springyY 300, a block at 130 loses 0.1 of speed per tick. Once the
        // speed changes sign it no longer agrees with dir, and the pause begins.
        if (std::abs(fakeX) > Cruise) fakeRL -= (fakeX - sign(fakeX) * Cruise) / springyY * Main::framin;
        fakeX += fakeRL * Main::framin;
        moveRL = collision::rotX(fakeRL, moveRot + 90);
        moveUD = collision::rotY(fakeRL, moveRot + 90);
        // Worked out from home each time, so rounding does not build up into drift.
        x = wallX + collision::rotX(fakeX, moveRot + 90);
        y = wallY + collision::rotY(fakeX, moveRot + 90);
        placeStamp();
    } else if (Pause > 0) {
        Pause = toInt(Pause - Main::framin);
    } else {
        Pause = maxPause;
        dir = -dir;
    }
}

void aWall::MushyEnterFrame() {
    // A framin of 1.2 gives three slices of 0.4.
    const int slices = toInt(std::ceil(Main::framin / kLongestSquash));
    for (int i = 0; i < slices; ++i) squash(Main::framin / slices);
    for (collision* rider : CharsOn) {
        // Must follow the squash, which overwrites wallUD. At maxScaleY 1 the jumper gets -12,
        // upwards.
        if (rider->gotoBuffer == "Jump") rider->wallUD = -(8 + maxScaleY * 4);
    }
    pressBlock->scaleY = scaley = isTall / kHalfStamp;
    pressBlock->scaleX = scalex = maxScaleX + (maxScaleY - scaley) * 0.5;
    isWide = scalex * kHalfStamp;
}

void aWall::squash(double ticks) {
    int mass = kMushyMass;
    double force = kMushyMass * springY;
    for (const collision* rider : CharsOn) {
        force += rider->isTall * (rider->wallUD + kMushyGravity);
        mass += rider->isTall;
    }
    // A positive springY means sinking. Riders add to both force and mass, while the spring pushes
    // back in proportion to the height lost.
    force -= (springTall - isTall) * springyY;
    springY = force / mass;
    isTall -= springY * ticks;
    // Damping is left out for slow movement under a rider.
    if (CharsOn.empty() || std::abs(springY) > 3) springY -= springY * 0.15 * ticks;
    for (collision* rider : CharsOn) rider->wallUD = springY;
}

void aWall::BreakableEnterFrame() {
    // A downTime of 10 at framin 1 gives five steps of shaking, down to 5, and the next step
    // shatters the block.
    if (downTime > kShakeEnds) {
        downTime -= Main::framin;
        const double shake = std::sin(downTime * 2.5) * shakeRL * 0.5;
        x = wallX + shake;
        y = wallY + shake;
        placeStamp();
    } else if (shakeRL != 0) {
        shatter();
    }
}

}  // namespace inkstride
