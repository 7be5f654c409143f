/*
 * Keeps a small oscillator in two numbers, fakeX for the distance from home and fakeRL for the
 * speed, and turns them into a place on a tilted line each tick. The constructor supplies the
 * starting speed and FlyEnterFrame carries the swing on from there. chooseCharInteract swaps size,
 * hit handler and pivot for the states that need their own.
 */
#include "enemies/bat.h"

#include "enemies/toolkit.h"
#include "levels/placement.h"

namespace inkstride {

namespace {

constexpr int kWingFrames = 32;
constexpr double kSwingSoftness = 150;  // kept in `bounce`, which nothing else reads while it flies

}  // namespace

Bat::Bat(Placement& record) : Baddies(40, 15, record.onRail()) {
    presetFields(record);
    takePose(record);
    wallRot = record.number("wallRot", 0);  // the line of its swing
    // The swing starts at home at its top speed and reaches about 12 times that to either side, 12
    // being near the root of kSwingSoftness: 5 gives about 61 units. With 0 the bat stays at home.
    fakeRL = maxRL = record.number("maxRL", 0);
    fakeX = 0;

    isTall = 20;
    mass = 40;
    health = healthMax = 1;
    bounce = kSwingSoftness;
    bounceThresh = 8;
    springThresh = 3;
    springy = 3;
    springDecay = 0.9;
    stunMax = 120;
    rotPerc = spinPerUnit(isTall);
    overReach = 10;
    currentHitChar = &Bat::standardHitChar;
    springBounce = &collision::standardSpringBounce;
    drawAsSprite("BatSmoke");
    ChangeFrame("Fly");
    // A random first frame keeps bats from beating their wings in step.
    baddieFrame = toInt(randomBetween(1, 31));
}

std::span<const Baddies::State> Bat::states() const {
    static const State kStates[] = {
        {"Fly", &Bat::FlyEnterFrame, 0},
        {"Stomped", &Bat::StompedEnterFrame, 33},
        {"Hit", &Bat::HitEnterFrame, 33},
        {"stunJump", &Bat::stunJumpEnterFrame, 33},
        {"deadJump", &Bat::deadJumpEnterFrame, 34},
    };
    return kStates;
}

void Bat::chooseCharInteract(std::string_view state) {
    if (state == "Fly") {
        isWide = 40;
        currentHitChar = &Bat::standardHitChar;
        setSpritePivot(0);
    } else if (state == "deadJump") {
        isWide = 15;
        currentHitChar = &Bat::ballHitChar;
        moveSpringBounce = &collision::standardMoveSpringBounce;
        setSpritePivot(0);
    } else if (state == "Stomped") {
        resetScale();
        moveSpringBounce = &collision::stompedMoveSpringBounce;
        setSpritePivot(15);
    }
}

void Bat::FlyEnterFrame() {
    loopFrames(1, kWingFrames);
    // The new speed is used at once in the next line, and this order keeps the swing from growing.
    // From a speed of 5, fakeX goes 5, then 9.97.
    fakeRL -= fakeX / bounce;
    fakeX += fakeRL;
    const double across = std::cos(wallRot * kRadiansPerDegree);
    const double down = std::sin(wallRot * kRadiansPerDegree);
    moveRL = fakeRL * across;
    moveUD = fakeRL * down;
    // Placed from the origin each time, so rounding can't make the bat drift off its line.
    moveTo(originX + fakeX * across, originY + fakeX * down);
}

}  // namespace inkstride
