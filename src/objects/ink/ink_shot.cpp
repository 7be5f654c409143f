/*
 * Flies the hero's ink until its lifetime runs out or something stops it. Each full tick counts
 * down, leaves a trail, moves and then tests outlined blocks before static objects; half steps
 * only animate and move. Enemies are handled apart, in hitBaddie, where the shot may go on at a
 * smaller size.
 */
#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "gpu/gpu_effect.h"
#include "objects/gpu_kinds.h"
#include "objects/ink/ink_flight.h"
#include "objects/static_interact_objects.h"
#include "physics/a_wall.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr std::string_view kTrails[] = {"inkTrail0", "inkTrail1", "inkTrail2"};
constexpr std::string_view kImpacts[] = {"inkImpact0", "inkImpact1", "inkImpact2"};
constexpr int kWidestPiercedEnemy = 200;
constexpr double kSizeLostPerEnemy = 0.3;

// The hero's shot. It pierces small enemies, fills in outlined blocks and turns spinners.
class inkShotGpu : public InkFlight {
public:
    explicit inkShotGpu(std::string_view kind) : InkFlight(kind) { isWide = isTall = 5; }

    bool interactsEnterFrame() override {
        if (lifetime <= 0) {
            splat(0.2, 0.5);
            return true;
        }
        --lifetime;
        showOneOf(kTrails, position(), 1, 0.05);
        halfEnterFrame();

        // The first match ends the shot, so ink that fills an outline is not offered to the static
        // objects as well.
        if (aWall::checkOutlines(toInt(x), toInt(y), isWide, isTall, onRail)) {
            Sounds::playSound("InkSplat", x, 1, onRail);
            showOneOf(kImpacts, position(), 1, -0.2);
        } else if (staticInteractObjects::checkInk(*this)) {
            Sounds::playSound("InkSplat", x, 0.5, onRail);
        } else {
            return false;
        }
        splat(0.3, 0.4, 6);
        return true;
    }

    bool halfEnterFrame() override {
        loopFrames(1, kLastPicture);
        move();
        return false;
    }

    bool hitBaddie(const Contact&, Baddies& baddie) override {
        // Projectile comes last in the test, so an enemy that cannot be shot or has downTime left
        // never receives the hit. A refusal lets the shot fly on unchanged.
        if (!baddie.canGetShot || baddie.downTime != 0 || !baddie.Projectile(x, y, moveRL)) return false;
        showOneOf(kImpacts, position() + velocity() * 0.3, -scaleX * 1.3, 0);
        splat(0.3, 0.3, 6);
        if (baddie.isWide > kWidestPiercedEnemy) return true;
        setScale(scaleY - kSizeLostPerEnemy);
        // From scale 1 it goes to 0.7, then 0.4, then 0.1, so the third small enemy ends it.
        return scaleY < kSizeLostPerEnemy;
    }

private:
    void showOneOf(std::span<const std::string_view> effects, Point at, double scale, double carry) const {
        // One of three variants is picked at random; both lists must keep at least three names.
        const std::string_view effect = effects[toInt(randomUnit() * 3)];
        GpuEffect::Spawn(effect, at.x, at.y, rotation, scale, moveRL * carry, moveUD * carry, onRail);
    }
};

}  // namespace

GpuInteract* makeInkShotGpu(std::string_view kind) {
    return make<inkShotGpu>(kind);
}

}  // namespace inkstride
