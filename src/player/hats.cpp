// The hats that do something.
#include <algorithm>
#include <cmath>

#include "gpu/gpu_effect.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kHatHeight = 6;  // above the head's origin

Clip& hatOf(const Char& hero) {
    return hero.head->part("hat");
}

// The wind lifts the front of the hat, which hinges at the back of her head.
void hatFlap(Char& hero) {
    constexpr double kHinge = 7;
    // Only air meeting her face or coming from below counts; wind from behind adds nothing rather
    // than cancelling the rest.
    const double headwind = std::max(hero.hairRL * hero.scaleX, 0.0) + std::max(hero.hairUD, 0.0);
    const double lift = std::max(-1.5 * headwind, -30.0);
    Clip& hat = hatOf(hero);
    // Goes halfway to a random angle between flat and full lift, which makes the flutter. A
    // headwind of 20 already gives the full 30 degrees.
    hat.rotation += (lift * randomUnit() - hat.rotation) * 0.5;
    const double cosine = std::cos(hat.rotation.radians());
    const double sine = std::sin(hat.rotation.radians());
    // Turns the hat about a point 7 behind the head's origin. At zero rotation this gives (0, -6),
    // the same place setupHat uses.
    hat.moveTo(kHinge * (cosine - 1) + kHatHeight * sine, kHinge * sine - kHatHeight * cosine);
}

void hatSanta(Char& hero) {
    constexpr int kLoopFrames = 36;
    Clip& inner = hatOf(hero).part("hat");
    // Frame 36 wraps to 1, so later frames of the inner clip are not reached.
    inner.gotoFrame(inner.currentFrame() % kLoopFrames + 1);
}

double randomBetween(double low, double high) {
    return low + (high - low) * randomUnit();
}

// One bubble for every so much distance travelled.
void hatBubble(Char& hero) {
    // hatVar0 is the distance left until the next bubble: 20 at speed 8 runs out on the third
    // tick. It keeps counting while toOnRail holds bubbles back, so one can appear as soon as that
    // ends.
    hero.hatVar0 = toInt(hero.hatVar0 - hero.nowSpeed());
    if (hero.hatVar0 > 0 || hero.toOnRail != -1) return;
    hero.hatVar0 = toInt(randomBetween(10, 30));
    const double size = randomBetween(0.5, 1.5);
    const double driftX = randomBetween(-1, 1);
    const double driftY = randomBetween(-1, 1);
    const double heading = -std::atan2(hero.moveRL, hero.moveUD) - 1.5708;
    GpuEffect::Spawn("bubble", hero.headX, hero.headY - 17, heading, size, driftX, driftY, hero.onRail);
}

void hatFire(Char& hero) {
    if (hero.toOnRail != -1 || hero.ratio >= 8) return;
    const double offCentre = randomBetween(-5, 5);
    const double flicker = randomBetween(-3, 3);
    const double size = randomBetween(0.2, 1.2);
    const double rise = randomBetween(0.1, -2.9);
    GpuEffect::Spawn("fire", hero.headX + offCentre + flicker, hero.headY - 10,
                     -std::atan2(hero.moveRL, hero.moveUD + 2), size, -0.15 * offCentre, rise, hero.onRail);
    // Faster movement stretches the flame: speed 10 adds 1 to its height.
    if (GpuEffect* flame = GpuEffect::GrabLastEffect()) flame->scaleY += 0.1 * hero.nowSpeed();
}

struct HatEffect {
    int hat;
    void (*run)(Char&);
};

constexpr HatEffect kHatEffects[] = {{3, hatFlap}, {15, hatSanta}, {16, hatSanta}, {30, hatBubble}, {31, hatFire}};

}  // namespace

void Char::setupHat(int hat) {
    // Zero or less leaves the hat clip untouched.
    if (hat <= 0) return;
    Clip& clip = hatOf(*this);
    clip.gotoFrame(hat);
    // Undoes the shift and turn that hatFlap leaves behind, which would otherwise carry over to
    // the next hat.
    clip.moveTo(0, -kHatHeight);
    clip.rotation = 0;
    clip.scaleX = 1;
    if (Main::LoadIt == "Lockd3") head->colorTransform = {};
}

void Char::hatEffect() {
    for (const HatEffect& effect : kHatEffects) {
        if (effect.hat == hatN) effect.run(*this);
    }
}

}  // namespace inkstride
