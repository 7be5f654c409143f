// How ground pieces move. A motion runs on full ticks only and sets speeds or scales; every step applies the speeds.

#include "objects/story/overlords.h"
#include "physics/a_ground.h"
#include "physics/collision.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double stretchCenter = 0.8;  // of the scale at rest
constexpr int kMushyMass = 10;
constexpr double kMushyStiffness = 700;
constexpr double kTerminalFall = 20;
constexpr double kCrashShake = 20;

void stretch(double& scale, double& speed, double restScale, double stiffness) {
    speed += (stretchCenter * restScale - scale) * stiffness;
    if (stiffness != 0) scale += speed;
}

}  // namespace

// "Wait" and "Rotate" need no motion: a piece keeps the speeds it has.
void aGround::startMotion() {
    struct Row {
        std::string_view name;
        Motion motion;
    };
    static constexpr Row kMotions[] = {
        {"Rock", &aGround::RockEnterFrame},       {"Stretch", &aGround::StretchEnterFrame},
        {"Mushy", &aGround::MushyEnterFrame},     {"Fall", &aGround::FallEnterFrame},
        {"Tip", &aGround::TipEnterFrame},         {"pillar1", &aGround::pillar1EnterFrame},
        {"pillar2", &aGround::pillar2EnterFrame}, {"pillar3", &aGround::pillar3EnterFrame},
        {"pillar4", &aGround::pillar4EnterFrame}, {"pillar5", &aGround::pillar5EnterFrame},
        {"pillar6", &aGround::pillar6EnterFrame}, {"pillar7", &aGround::pillar7EnterFrame},
    };
    const Row* row = findByName(kMotions, Status);
    MoveEnterFrame = row ? row->motion : nullptr;
    moveRot = row || Status == "Wait" || Status == "Rotate" ? maxRot : 0;
}

void aGround::halt() {
    moveRL = moveUD = moveRot = 0;
}

void aGround::RockEnterFrame() {
    moveRot -= rotation / 500;
}

void aGround::StretchEnterFrame() {
    stretch(scaleX, springX, maxScaleX, springyX);
    stretch(scaleY, springY, maxScaleY, springyY);
}

void aGround::MushyEnterFrame() {
    int weight = kMushyMass;
    double momentum = kMushyMass * springY - (maxScaleY - scaleY) * kMushyStiffness;
    for (const collision* rider : CharsOn) {
        weight += rider->isTall;
        momentum += rider->isTall * (rider->groundUD + 2);
    }
    // A jump made just as the piece takes a landing would be wasted, so it waits for the rebound.
    const bool suppressJump = springY - momentum / weight > 2;
    springY = momentum / weight;
    scaleY -= springY * 0.01;
    springY *= 0.9;
    for (collision* rider : CharsOn) {
        rider->groundUD = springY;
        rider->suppressJump = suppressJump;
    }
    scaleX = maxScaleX + (maxScaleY - scaleY) * 0.5;
}

// ---- Giving way under a body ----

void aGround::FallEnterFrame() {
    if (step == 0) {
        settleFromJolt();
    } else if (step == 1) {
        if (moveUD < kTerminalFall) moveUD *= 1.1;
        moveRot = moveUD * 0.2;
        restBelowLevel();
    }
}

void aGround::TipEnterFrame() {
    if (step == 0) {
        settleFromJolt();
    } else if (step == 1) {
        if (moveUD < kTerminalFall) moveUD += 0.05;
        moveRot += moveUD * 0.02;
        restBelowLevel();
    }
}

void aGround::settleFromJolt() {
    moveUD *= 0.8;
    moveRot *= 0.85;
    if (moveUD < 0.5) step = 1;
}

void aGround::restBelowLevel() {
    if (!Main::checkPitY(toInt(y), onRail)) return;
    halt();
    step = 2;
}

// ---- Scripted pillars ----

// True on a pillar's first tick.
bool aGround::begins(double shake) {
    if (step != 0) return false;
    Main::shakeScreen(shake, 0, true);
    step = 1;
    return true;
}

void aGround::toppleTo(double degrees) {
    rotation = degrees;
    halt();
    Main::shakeScreen(kCrashShake, 0, true);
    step = 2;
}

void aGround::sinkTo(double depth, bool turning) {
    const double target = wallY + depth;
    if (y == target && moveUD == 0) return;
    if (moveUD < 10) moveUD += 2;
    if (turning) moveRot = moveUD / 10;
    if (y + moveUD < target) return;
    y = target;
    halt();
    Main::shakeScreen(kCrashShake, 0, true);
}

// Leans to the right as it sinks, catches, then falls.
void aGround::pillar1EnterFrame() {
    if (begins(5)) {
        moveRot = 0.02;
    } else if (step == 1) {
        if (moveRot > 0 && moveRot < 2) moveRot += 0.02;
        moveUD = moveRot;
        if (rotation + moveRot >= 25) toppleTo(25);
    } else if (moveUD < kTerminalFall) {
        moveUD += 0.15;
    }
}

// Drops, tilting to the left, and lodges 400 down.
void aGround::pillar2EnterFrame() {
    if (rotation == 0 && moveRot == 0) {
        Main::shakeScreen(5, 0, true);
        fakeUD = 6;
    }
    if (moveRot > -1) moveRot -= 0.01;
    moveUD = fakeUD - 5 * moveRot;
    if (fakeUD > 0) fakeUD -= 2;
    if (y + moveUD < wallY + 400) return;
    y = wallY + 400;
    halt();
    MoveEnterFrame = nullptr;
}

// Sinks a stage at each stroke of the level's eraser.
void aGround::pillar3EnterFrame() {
    switch (step) {
        case 0:
            if (auto* eraser = dynamic_cast<Level3Overlord*>(Main::Overlord.get())) {
                eraser->gotoLabel("eraseBig");
                eraser->callBack = this;
            }
            step = 1;
            break;
        case 2: sinkTo(20, false); break;
        case 3: sinkTo(60, false); break;
        case 4: sinkTo(140, true); break;
        case 5:
            if (moveUD < 10) moveUD += 0.5;
            break;
        default: break;
    }
}

// Rises for ever.
void aGround::pillar4EnterFrame() {
    if (moveUD > -20) moveUD -= 0.25;
}

// Slides left as it tips, opening the sky to the camera; catches, then falls.
void aGround::pillar5EnterFrame() {
    if (begins(10)) {
        moveRot = -0.01;
    } else if (step == 1) {
        if (moveRot > -1 && moveRot < 0) moveRot -= 0.01;
        if (rotation + moveRot > -45) {
            moveRL = 8 * moveRot;
            Main::MinY -= 5;
        } else {
            toppleTo(-45);
        }
    } else if (moveUD < 10) {
        moveUD += 0.2;
    }
}

// Turns clockwise, ever faster.
void aGround::pillar6EnterFrame() {
    if (begins(10)) {
        moveRot = 0.01;
    } else if (moveRot < 1) {
        moveRot += 0.01;
    }
}

// Rises while it turns anticlockwise.
void aGround::pillar7EnterFrame() {
    if (begins(10)) {
        moveRot = -0.01;
    } else if (moveRot > -0.5) {
        moveRot -= 0.01;
    }
    moveUD = moveRot;
}

}  // namespace inkstride
