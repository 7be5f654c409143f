// Slowing down along a surface, and the dust that comes of it.

#include <cmath>

#include "gpu/gpu_effect.h"
#include "physics/collision.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

// Braking acts on fakeRL, the speed along the surface, and is scaled by friction, which RotToAccel
// sets together with rotAccel from a slope angle in degrees. The angle therefore has to be fed in
// before normalSlow or slideSlow if they are to brake for the current slope. The dust of footSlide
// and landPuffs is aimed by the surface angle and spawned on the body's own rail.
constexpr double kRunBraking = 0.5;
constexpr double kSlideBraking = 0.75;
constexpr double kSlideDrag = 0.985;
constexpr double kSkidPuffSpacing = 20;

double brake(double speed, double amount) {
    return std::abs(speed) > amount ? speed - amount * sign(speed) : 0;
}

}  // namespace

void collision::RotToAccel(double degrees) {
    rotAccel = std::sin(degrees * quickRadian);
    friction = std::abs(std::cos(degrees * quickRadian));
}

void collision::normalSlow() {
    fakeRL = brake(fakeRL, kRunBraking * friction);
}

void collision::slideSlow(double factor) {
    // On a flat floor with factor 1, a speed of 10 is braked to 9.25 and then dragged to about
    // 9.11.
    fakeRL = brake(fakeRL, kSlideBraking * factor * friction) * kSlideDrag;
}

void collision::footSlide(double px, double py, double radians, double speed) {
    if (smokeN > 0) {
        // Puffs are spaced by distance, not time: at speed 10 each call takes off 5, so a spacing
        // of 20 lasts four calls.
        smokeN -= std::abs(speed) * 0.5;
        return;
    }
    const double size = 0.1 + 0.4 * randomUnit() + std::abs(speed) * 0.02;
    const double tilt = radians - scaleX * (0.1 + randomUnit());
    GpuEffect::Spawn("smokePuff", px, py, tilt, -scaleX * size, RLx(groundRL) + UDx(-3 * size),
                     RLy(groundRL) + UDy(-3 * size), onRail);
    smokeN = kSkidPuffSpacing;
}

// A big and a small puff roll away from the contact point on each side that has a surface to roll along.
void collision::landPuffs(double strength, double radians, double size, int side) {
    const double liftX = rotXRand((side - 2) * size, radians + 3.14);
    const double liftY = rotYRand((side - 2) * size, radians + 3.14);
    for (const int way : {1, -1}) {
        if (onLedge == way) continue;
        const double driftX = way * rotXRand(strength * size, radians + 1.57) + liftX;
        const double driftY = way * rotYRand(strength * size, radians + 1.57) + liftY;
        for (const double share : {1.0, 0.5}) {
            GpuEffect::Spawn("smokePuff", wallX + liftX, wallY + liftY, radians + way * 0.7 * share, way * size * share,
                             driftX * share, driftY * share, onRail);
        }
    }
}

}  // namespace inkstride
