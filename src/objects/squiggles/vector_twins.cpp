// The collectibles as vector clips. Levels always get the GPU kinds instead.
#include "audio/sounds.h"
#include "enemies/loose_squiggle.h"
#include "gpu/cached_effects.h"
#include "objects/effects.h"
#include "objects/gpu_interact.h"
#include "objects/placed.h"
#include "objects/squiggles/popping.h"
#include "objects/vector_kinds.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Base of the four pickups below. A kind checks the taken flag, gives its reward and calls take,
// which records it and queues its removal. The clip stays in the contact lists until that queue is
// worked off, so without the flag a second contact could pay out again.
class Collectible : public staticInteractObjects {
protected:
    Collectible(Placement& placement, std::string_view kind, int halfSize)
        : staticInteractObjects(placedWithBox(placement, kind, std::string(kind) + "Gpu", halfSize, halfSize)) {
        ID = placement.integer("ID");
        showOnRail();
    }

    // The caller picks the memory and the area, since the kinds do not all record themselves in
    // the same way.
    void take(CollectedSquiggles& memory, const std::string& area) {
        markCollected(memory, area, ID);
        taken = true;
        queueRemoval();
    }

    void showEffect(std::string_view effect, Clip* layer = nullptr) const {
        cachedEffects::spawnCachedEffect(effect, x, y, randomUnit() * 3, 1, 0, 0, onRail, layer);
    }

    void fling(const Launch& launch, double spin = 0) const {
        make<looseSquiggle>(launch.from.x, launch.from.y, launch.velocity.x, launch.velocity.y, onRail, spin);
    }

    bool taken = false;
};

class Squiggle : public Collectible {
public:
    explicit Squiggle(Placement& placement) : Collectible(placement, "Squiggle", 10) {}

    void hitChar(const Contact&, Char& hero) override {
        if (taken) return;
        hero.squiggleGet(1);
        showEffect("SquigPop", hero.parent());
        take(dontCheat, squiggleArea(onRail));
    }
};

class shadowSquiggle : public Collectible {
public:
    explicit shadowSquiggle(Placement& placement) : Collectible(placement, "shadowSquiggle", 10) {}

    void hitChar(const Contact& at, Char& hero) override {
        if (taken) return;
        hero.squiggleGet(1);
        // The effect gets a quarter of the contact speed: 8 to the right and 4 up become 2 and -1.
        spawnTurnedEffect("SquigPop", {x, y}, 3, 1, Point{at.moveRL, at.moveUD} * 0.25, onRail);
        take(GpuInteract::dontCheat, Main::LevelLoaded);
    }
};

class grassPop : public Collectible {
public:
    explicit grassPop(Placement& placement) : Collectible(placement, "grassPop", kPopRadius) {
        rotation = placement.rotation();
    }

    void hitChar(const Contact& at, Char& hero) override {
        // A tuft that is merely walked over is not taken, so a later slide can still open it.
        if (taken || !mowsGrass({x, y}, at, hero)) return;
        // The squiggle leaves along the tuft's own up direction at 20. Its spin runs against the
        // hero's travel: a speed of 8 gives -80.
        fling(squiggleInGrass({x, y}, rotation.radians(), 20), -10 * at.moveRL);
        spawnPop({x, y}, 1, onRail);
        Sounds::playSound("Popper", x, 1, onRail);
        take(dontCheat, Main::LevelLoaded);
    }
};

class SquigglePop : public Collectible {
public:
    explicit SquigglePop(Placement& placement) : Collectible(placement, "SquigglePop", kPopRadius) {
        predictOffsetY = 100;
        // The base constructor joins only the registry, so without these two lines the bubble
        // would be missing from the landing prediction and from attacks.
        cameraCollideArray.emplace_back(this);
        canAttackArray.emplace_back(this);
    }

    void hitChar(const Contact& at, Char& hero) override {
        // Has to come before the bounce, which moves the hero: in any other state the hero passes
        // through undisturbed.
        if (taken || (hero.Status != "Jump" && hero.Status != "Roll")) return;
        if (const std::optional<double> bounce = bounceOffBubble({x, y}, at, hero)) pop(*bounce);
    }

    void hitBaddie(const Contact& at, Baddies& baddie) override {
        if (!taken) pop(bounceOffBubble({x, y}, at, baddie));
    }

    bool currentGetAttacked(const Attack& attack) override {
        // A spent bubble can still be in the attack list until its queued removal is carried out.
        if (taken) return false;
        pop(attack.angle - 3.14);
        return true;
    }

private:
    void pop(double bounce) {
        // A bubble whose squiggles are already collected still pops with its sound and effects,
        // but lets nothing out.
        if (!isCollected(dontCheat, levelloaded, ID)) {
            for (const Launch& launch : squigglesInBubble({x, y}, bounce)) fling(launch);
        }
        Sounds::playSound("Popper", x, 1.5, onRail);
        showEffect("SquigPop");
        showEffect("Pop");
        take(dontCheat, Main::LevelLoaded);
    }

    // Copied when the clip is made, so a later change of Main::LoadIt does not reach it.
    std::string levelloaded = Main::LoadIt;
};

}  // namespace

staticInteractObjects* makeSquiggle(Placement& placement) {
    return make<Squiggle>(placement);
}

staticInteractObjects* makeShadowSquiggle(Placement& placement) {
    return make<shadowSquiggle>(placement);
}

staticInteractObjects* makeGrassPop(Placement& placement) {
    return make<grassPop>(placement);
}

staticInteractObjects* makeSquigglePop(Placement& placement) {
    return make<SquigglePop>(placement);
}

}  // namespace inkstride
