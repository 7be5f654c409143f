/*
 * Steers a flying enemy by moving a tether point and springing the body toward it, rather than by
 * setting its position. Control passes between states through ChangeFrame: Wait gives way to Jump,
 * Jump and Fly swap as player 0 comes into sight or leaves it, and Drop ends in Fly.
 * chooseCharInteract picks the opening frame or spring handler that a state needs. Within Fly, b
 * times new tether points and shootN times the shots.
 */
#include "enemies/ink_fly.h"

#include "enemies/toolkit.h"
#include "gpu/gpu_effect.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"
#include "player/char.h"

namespace inkstride {

namespace {

// Sprite frames.
constexpr int kFlapFirst = 17, kFlapLast = 23;
constexpr int kSpitFirst = 25, kSpitLast = 51;
constexpr int kDropFirst = 53, kDropLast = 88;
constexpr int kHitFrame = 90, kDeadFrame = 91, kRedFrame = 92;

constexpr int kSpitWindUp = 14;
constexpr int kSightAcross = 800;
constexpr int kSightAbove = 400;
constexpr int kKeepsSightAbove = 600;

}  // namespace

InkFly::InkFly(Placement& record) : InkCreature(record, sized(record, 25), sized(record, 20)) {
    armKillHooks({record.spawner, -1, record.text("onKilled")});
    tetherX = x;
    tetherY = y;
    // Health grows with the body's area: 25 by 20 gives 500 / 20 = 25. The floor of 1 matters
    // because moveByState lets a body with health 0 pass through terrain.
    health = healthMax = std::max(1, isTall * isWide / 20);
    camDistU = 10;
    idleRedFrame = hitRedFrame = kRedFrame;
    reload();
    drawAsSprite("InkFlySmoke");
    ChangeFrame(moveUD == 0 ? "Wait" : "Drop");
}

std::span<const Baddies::State> InkFly::states() const {
    static const State kStates[] = {
        {"Wait", &InkFly::WaitEnterFrame},    {"Jump", &InkFly::JumpEnterFrame, 0}, {"Fly", &InkFly::FlyEnterFrame, 0},
        {"Drop", &InkFly::DropEnterFrame, 0}, {"Idle", &InkFly::IdleEnterFrame},
    };
    return kStates;
}

void InkFly::chooseCharInteract(std::string_view state) {
    wobbleInAirOnly(state);
    if (state == "Wait") {
        restWhileWaiting();
    } else if (state == "Fly" || state == "Jump") {
        baddieFrame = kFlapFirst;
    } else if (state == "Drop") {
        diveHeadFirst();
        baddieFrame = kDropFirst;
    } else if (state == "Idle") {
        rotter = 0;
        springBounce = &collision::standardIdleBounce;
    } else if (state == "Hit") {
        baddieFrame = kHitFrame;
    } else if (state == "stunJump" || state == "deadJump") {
        if (state == "deadJump") {
            currentHitChar = nullptr;
            baddieFrame = kDeadFrame;
        }
        wallRot = 0;
        spring = 5 * scale;
        springBounce = &collision::standardSpringBounce;
    }
}

void InkFly::WaitEnterFrame() {
    if (inRange()) ChangeFrame("Jump");
}

void InkFly::JumpEnterFrame() {
    flap();
    smokeSetFrame();
    flyToTether(0.01);
    const Char& hero = mainPlayer();
    if (std::abs(hero.x - x) < kSightAcross && std::abs(hero.y - y) < kSightAbove) ChangeFrame("Fly");
}

void InkFly::FlyEnterFrame() {
    flap();
    // Goes halfway to -0.1 * rotation, then loses a tenth: a tilt of 20 with no spin gives -1,
    // then -0.9, so it levels out gently.
    rotter += (-0.1 * rotation - rotter) * 0.5;
    rotter *= 0.9;

    const int distX = toInt(mainPlayer().x - x);
    const int distY = toInt(mainPlayer().y - y);
    const int dist = toInt(getSpeed(distX, distY));
    // The vertical limit is wider than the one that starts the chase. At 500 above or below, a
    // chasing fly goes on but a hovering one does not start, so it cannot flicker between the two
    // states.
    if (std::abs(distX) < kSightAcross && std::abs(distY) < kKeepsSightAbove) {
        hasEngaged = true;
        addToFollow(5);
    } else {
        tetherAtHome();
        ChangeFrame("Jump");
    }
    if (runsOut(b)) pickNewSpot(distX, distY, dist);
    flyToTether(0.02);

    if (runsOut(shootN)) {
        spit(distX, distY, dist);
    } else if (shootN == kSpitWindUp) {
        baddieFrame = kSpitFirst;
    }
    smokeSetFrame();
}

void InkFly::flap() {
    // Besides ending the flap and spit runs, this catches the drop, hit and dead frames, which all
    // lie above 51, so flight resumes at frame 17 from any of them.
    baddieFrame = baddieFrame == kFlapLast || baddieFrame >= kSpitLast ? kFlapFirst : baddieFrame + 1;
}

void InkFly::flyToTether(double stiffness) {
    springToward(moveRL, tetherX - x, stiffness);
    springToward(moveUD, tetherY - y, stiffness);
}

void InkFly::tetherAtHome() {
    tetherX = originX;
    tetherY = originY;
}

// Closing in from afar and backing off from near keeps it about 300 from her, above and to the side.
void InkFly::pickNewSpot(int distX, int distY, int dist) {
    faceToward(mainPlayer().x - x);
    scaleX = facing * scale;
    b = 20;
    tetherX += randomBetween(-50, 50);
    tetherY += randomBetween(-50, 50);
    // Until it has had her in range once, the tether just drifts by the random offsets above.
    if (!hasEngaged) return;
    if (dist > 300) {
        // From 700 straight across, the tether moves 70 closer; from 400 it moves 20.
        const double share = dist > 600 ? 0.1 : 0.05;
        tetherX += distX * share;
        tetherY += distY * share;
    } else {
        tetherX -= 200 * sign(distX);
        tetherY -= 20;
    }
}

void InkFly::spit(int distX, int distY, int dist) {
    constexpr double kShotSpeed = 12;
    constexpr int kShotLife = 60;
    reload();
    // Cuts the offset to a length of 12: for (300, 400) the distance is 500, the share 0.024 and
    // the step (7.2, 9.6) before toInt. Nearer than that the offset is used whole, which also
    // keeps a distance of 0 out of the division.
    const double share = dist > kShotSpeed ? kShotSpeed / dist : 1;
    const int rl = toInt(distX * share);
    const int ud = toInt(distY * share);
    GpuInteract::Spawn("inkShotBad", x + rl, y + ud, -std::atan2(rl, ud), 1.5 * scale, 1.5 * scale, rl, ud, onRail,
                       kShotLife);
    GpuEffect::Spawn("Splat", x + rl, y + ud, randomBetween(0, 6.28), scaleY * 0.3, rl, ud, onRail);
    sound("InkSpit");
}

void InkFly::reload() {
    // The shortest wait, 50, is well above kSpitWindUp, so each reload leaves time for the
    // wind-up.
    shootN = toInt(randomBetween(50, 100));
}

// A blow that leaves it almost still sends it here; it shakes the blow off as from any other and flies on.
void InkFly::IdleEnterFrame() {
    ChangeFrame("stunJump");
}

void InkFly::DropEnterFrame() {
    playFramesUpTo(kDropLast);
    turnIntoFlight(10);
    if (!dropEnds()) return;
    tetherAtHome();
    ChangeFrame("Fly");
}

void InkFly::deadJumpEnterFrame() {
    rotter *= 0.95;
    if (!tumbleEnds()) return;
    burstIntoSplat(6.28);
    remove();
}

}  // namespace inkstride
