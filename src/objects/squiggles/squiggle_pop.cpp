/*
 * Runs the pooled bubble: a hero, a baddie or an attack each yields an angle, and pop turns it
 * into squiggles, a sound and effects. The reset has to come before any hit, since it records the
 * level under which the squiggles are looked up and marked as collected.
 */
#include "audio/sounds.h"
#include "objects/effects.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "objects/squiggles/popping.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kScatter = 20;

// A bubble to bounce on. It is back on every visit, but holds its three squiggles only the first time.
class SquigglePopGpu : public GpuInteract {
public:
    explicit SquigglePopGpu(std::string_view kind) : GpuInteract(kind) {
        isWide = isTall = kPopRadius;
        predictOffsetY = 100;
    }

    void reset() override {
        // The scatter is applied only once; a bubble reused from the pool stays exactly where it
        // is put.
        if (std::exchange(isNew, false)) {
            x += randomUnit() * kScatter;
            y += randomUnit() * kScatter;
        }
        canAttackArray.emplace_back(this);
        cameraCollideArray.emplace_back(this);
        levelloaded = Main::LoadIt;
    }

    bool hitChar(const Contact& at, Char& hero) override {
        const std::optional<double> angle = bounceOffBubble(position(), at, hero);
        // Tests whether there is an angle, not its value, so a bounce at 0 still pops the bubble.
        return angle && pop(*angle);
    }

    bool hitBaddie(const Contact& at, Baddies& baddie) override { return pop(bounceOffBubble(position(), at, baddie)); }

    // Turns the attack's angle by about half a turn: 3.14 becomes 0, which counts as popped from
    // above.
    bool currentGetAttacked(const Attack& attack) override { return pop(attack.angle - 3.14); }

private:
    bool pop(double angle) const {
        const std::string area = squiggleArea(levelloaded, onRail);
        if (!isCollected(dontCheat, area, ID)) {
            for (const auto& [from, speed] : squigglesInBubble(position(), angle)) {
                Spawn("looseSquiggle", from.x, from.y, 0, 1, 1, speed.x, speed.y, onRail);
            }
            markCollected(dontCheat, area, ID);
        }
        Sounds::playSound("Popper", x, 1.5, onRail);
        spawnFlash(position(), onRail);
        spawnPop(position(), 1, onRail);
        return true;
    }

    bool isNew = true;        // not from the pool
    std::string levelloaded;  // whose squiggles it holds
};

}  // namespace

GpuInteract* makeSquigglePopGpu(std::string_view kind) {
    return make<SquigglePopGpu>(kind);
}

}  // namespace inkstride
