// How platforms move. A motion runs in every step and moves only the platform; PlatStuff brings the riders along.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "physics/a_plat.h"
#include "physics/airship.h"
#include "physics/cat_rescue.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kMushyMass = 100;
constexpr double kMushyStiffness = 6;
constexpr double kMushyDamping = 0.92;
constexpr double kMushyGravity = 4;
constexpr double kMushyOverhang = 15;  // a rider can stand this far past an end

constexpr double kTerminalFall = 20;
enum FallStage : unsigned { kJolt, kFalling };

}  // namespace

void aPlat::startMotion() {
    struct Row {
        std::string_view name;
        Motion motion;
    };
    static constexpr Row kMotions[] = {
        {"Rock", &aPlat::RockEnterFrame},     {"Straight", &aPlat::StraightEnterFrame},
        {"Jump", &aPlat::JumpEnterFrame},     {"OnRide", &aPlat::OnRideEnterFrame},
        {"Circle", &aPlat::CircleEnterFrame}, {"Spin", &aPlat::SpinEnterFrame},
        {"Fall", &aPlat::FallEnterFrame},     {"catFall", &aPlat::catFallEnterFrame},
        {"Mushy", &aPlat::MushyEnterFrame},   {"Remote", &aPlat::RemoteEnterFrame},
    };
    const Row* row = findByName(kMotions, Status);
    PlatEnterFrame = row ? row->motion : nullptr;
}

void aPlat::followPath() {
    moveRL = RLxCache * fakeRL;
    moveUD = RLyCache * fakeRL;
    x = wallX + RLxCache * fakeX;
    y = wallY + RLyCache * fakeX;
}

// Placed where its spinner or push button last put it.
void aPlat::RemoteEnterFrame() {
    followPath();
}

void aPlat::fromRemote(double distance, double speed) {
    fakeX = distance;
    fakeRL = speed;
}

// To and fro, turning on a soft spring beyond fakeDist. A waiting one makes one trip per landing.
void aPlat::RockEnterFrame() {
    if (std::abs(fakeX) > fakeDist) fakeRL -= (fakeX - fakeDist * sign(fakeX)) / spring * framin;
    fakeX += fakeRL * framin;
    if (Wait && fakeX < 0) {
        resetPlatform(false);
    } else {
        followPath();
    }
}

// One way from rest; past fakeDist it fades out and starts again.
void aPlat::StraightEnterFrame() {
    fakeRL += (maxRL - fakeRL) / spring * framin;
    fakeX += fakeRL * framin;
    followPath();
    if (fakeX <= fakeDist) return;
    if (alpha - 0.05 * framin < 0) {
        resetPlatform(true);
    } else {
        alpha -= 0.04 * framin;
    }
}

// Thrown out, held for fakeDist steps, dropped back.
void aPlat::JumpEnterFrame() {
    if (fakeRL > 0.0005) {
        fakeRL -= fakeRL * (100.0 / spring) * framin;
    } else if (fakeDist > 0) {
        fakeDist = toInt(fakeDist - framin);
    } else {
        fakeRL -= 0.25;
    }
    fakeX += fakeRL * framin;
    if (fakeX >= 0) {
        followPath();
    } else if (Wait) {
        resetPlatform(true);
    } else {
        fakeRL = maxRL;
        fakeDist = pMaster.fakeDist;
        visible = !pMaster.hide;
    }
}

// Out while ridden, home when left, easing into both ends.
void aPlat::OnRideEnterFrame() {
    if (!CharsOn.empty()) {
        if (fakeRL < maxRL) fakeRL += (maxRL - fakeRL) * 0.05 * framin;
    } else if (fakeRL > 1) {
        fakeRL -= fakeRL * 0.1 * framin;
    } else if (fakeRL > -2 * maxRL) {
        fakeRL -= 0.5 * framin;
    }
    fakeRL = fakeRL > 0 ? std::min(fakeRL, (fakeDist - fakeX) * 0.1) : std::max(fakeRL, -fakeX * 0.1);
    fakeX += fakeRL * framin;
    if (fakeX < 1 && fakeRL < 0) {
        resetPlatform(false);
    } else {
        followPath();
    }
}

void aPlat::CircleEnterFrame() {
    moveRot += rotAccel * framin;
    moveRL = fakeRL * std::cos(moveRot) * squishX;
    moveUD = fakeRL * std::sin(moveRot) * squishY;
    x = wallX + fakeDist * std::sin(moveRot) * squishX;
    y = wallY - fakeDist * std::cos(moveRot) * squishY;
}

void aPlat::SpinEnterFrame() {
    rotAngle += rotAccel * framin;
    if (std::abs(rotAngle) > kPi) rotAngle -= 2 * kPi * sign(rotAngle);
    rotation = rotAngle;
}

// A warning jolt, then a tilting fall out of the level.
void aPlat::FallEnterFrame() {
    if (Wait) {
        Wait = false;
        moveUD = 8;
        Main::shakeScreen(10, 0, true);
    }
    if (state == kJolt) {
        moveUD *= std::pow(0.8, framin);
        if (moveUD < 1) state = kFalling;
        y += moveUD * framin;
        return;
    }
    if (moveUD < kTerminalFall) moveUD *= std::pow(1.1, framin);
    rotation = rotAngle -= 0.0035 * framin;
    y += moveUD * framin;
    if (Main::checkPitY(toInt(y), onRail)) {
        stopMoving();
        removeMyOns();
        y += 1000;
    }
}

// Each end sags on its own spring under its share of the riders, and the platform lies between the two.
void aPlat::MushyEnterFrame() {
    sagEnd(pointL, pointLud, -1);
    sagEnd(pointR, pointRud, 1);
    for (collision* rider : CharsOn) {
        rider->platUD = pointRud * shareOfEnd(*rider, 1) + pointLud * shareOfEnd(*rider, -1);
    }
    const Frame frame(rotAngle);
    const Point left = Point{pointLoriginX, pointLoriginY} + frame.toWorld(0, pointL);
    const Point right = Point{pointRoriginX, pointRoriginY} + frame.toWorld(0, pointR);
    rotation = rotAngle = -std::atan2(left.x - right.x, left.y - right.y) - kPi / 2;
    x = (left.x + right.x) / 2;
    y = (left.y + right.y) / 2;
}

void aPlat::sagEnd(double& sag, double& speed, int side) {
    double momentum = kMushyMass * speed - sag * kMushyStiffness * framin;
    double mass = kMushyMass;
    for (const collision* rider : CharsOn) {
        const double load = rider->mass * shareOfEnd(*rider, side);
        momentum += load * (rider->platUD + kMushyGravity * framin);
        mass += load;
    }
    speed = momentum / mass;
    sag += speed * framin;
    speed *= std::pow(kMushyDamping, framin);
}

double aPlat::shareOfEnd(const collision& rider, int side) const {
    const double reach = isWide + kMushyOverhang;
    return (reach + rider.ax * side) / (2 * reach);
}

// ---- Platforms that carry a scene ----

void aPlat::catFallEnterFrame() {
    catRescue_->step();
}

// The voyage's step is AirshipVoyage::step, the parked ship's is ParkedAirship::step.
void aPlat::ShipEnterFrame() {
    airship_->step();
}

void aPlat::Ship2EnterFrame() {
    airship_->step();
}

bool aPlat::fromJustAttack(double /*power*/, int pod) {
    return airship_ && airship_->hitPod(pod);
}

void aPlat::startLoop() {
    currentSound = Sounds::startSuperLoop("AirshipLoop", this, x);
}

}  // namespace inkstride
