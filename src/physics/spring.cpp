// Squash and stretch: a damped spring on a body's drawn height. A force step changes its speed once a tick, and a
// growth step changes the height and shows it.

#include <cmath>

#include "enemies/boss1.h"
#include "gpu/gpu_temporary.h"
#include "physics/collision.h"

namespace inkstride {
namespace {

// Keeps two values on the body, springTall as the current height and spring as its speed, and
// turns them into clip scales. The force steps only alter the speed; the growth steps apply it,
// limit the height where needed and then write the scales. The boss head does both in one call.
constexpr double kIdleDecay = 0.8;
constexpr double kFlattest = 12;
constexpr double kTallest = 1.8;  // times the height at rest

// With rest height 40, height 30 and springy 5 the speed gains 2. Speeds within springThresh are
// not damped. springy must not be zero.
void pull(collision& body, double decay) {
    body.spring += (body.originalSpringTall - body.springTall) / body.springy;
    if (std::abs(body.spring) > body.springThresh) body.spring *= decay;
}

void grow(collision& body) {
    if (body.hitPause == 0) body.springTall += body.spring * collision::framin;
}

bool isOverstretched(const collision& body) {
    return body.springTall > kTallest * body.originalSpringTall;
}

// The limit is an absolute height. Stopping the speed lets the next pull start the recovery from
// rest.
bool stopAtFlattest(collision& body) {
    if (!(body.springTall < kFlattest)) return false;
    body.springTall = kFlattest;
    body.spring = 0;
    return true;
}

void growWithinLimits(collision& body) {
    grow(body);
    // Snaps to 1.5, well below the limit, and keeps the speed: at a rest height of 40, anything
    // above 72 becomes 60.
    if (isOverstretched(body)) body.springTall = 1.5 * body.originalSpringTall;
    stopAtFlattest(body);
}

// What is lost in height is gained in width.
void showSquashed(Clip& clip, double stretch, double scale) {
    clip.scaleY = stretch * scale;
    // Stretch 0.7 at scale 1 gives a width of 1.3, and the sign keeps the facing. The stretch must
    // stay below 2, or the width changes sign.
    clip.scaleX = (2 * scale - clip.scaleY) * sign(clip.scaleX);
}

bool isDrawnBySprite(const collision& body) {
    const auto* enemy = dynamic_cast<const Baddies*>(&body);
    return enemy && enemy->hasSmoke;
}

}  // namespace

void collision::standardSpringBounce() {
    pull(*this, springDecay);
}

void collision::standardIdleBounce() {
    pull(*this, kIdleDecay);
}

void collision::bossHeadSpringBounce() {
    pull(*this, kIdleDecay);
    springTall += spring;
    Clip& head = part("baddie");
    showSquashed(head, springTall / originalSpringTall, scale);
    // Shifts by half the lost height, so the lower edge stays put: 100 squashed to 80 moves down
    // 10.
    head.y = (originalSpringTall - springTall) * 0.5;
    if (const auto* boss = dynamic_cast<const Boss1*>(this)) {
        GpuTemporary::setScales(boss->bodyCacheN, head.scaleX, head.scaleY);
        GpuTemporary::justGetWithN(boss->bodyCacheN)->y = head.y;
    }
}

void collision::standardIdleMoveBounce() {
    grow(*this);
    showSquashed(*this, springTall / originalSpringTall, scale);
    if (RedHurt <= 1 && isDrawnBySprite(*this)) return;
    // Divided by the scaleY just set, because the figure sits inside the scaled clip.
    if (Clip* figure = child("baddie")) figure->y = (isTall - springTall * 0.5) / scaleY;
}

void collision::standardMoveSpringBounce() {
    growWithinLimits(*this);
    showSquashed(*this, springTall / (2 * isTall), scale);
}

void collision::stompedMoveSpringBounce() {
    growWithinLimits(*this);
    const double stretch = springTall / originalSpringTall;
    // Squashing widens strongly and stretching narrows gently: a stretch of 0.5 gives 2.5, and 1.5
    // gives 0.6.
    const double spread = (1 - stretch) * (springTall < originalSpringTall ? 3 : 0.8) + 1;
    if (isDrawnBySprite(*this)) {
        scaleY = stretch;
        scaleX = spread * facing;
        return;
    }
    if (Clip* figure = child("baddie")) {
        figure->scaleY = stretch;
        figure->scaleX = spread;
        figure->y = isTall - springTall * 0.5;
    }
    if (sign(scaleX) != facing) scaleX = -scaleX;
}

void collision::wholeMoveSpringBounce() {
    grow(*this);
    if (!stopAtFlattest(*this) && isOverstretched(*this)) {
        // Takes back the step that went too far and stops there.
        springTall -= spring * framin;
        spring = 0;
    }
    scaleY = springTall / (2 * isTall) * scale;
    scaleX = scaleY * facing;
}

}  // namespace inkstride
