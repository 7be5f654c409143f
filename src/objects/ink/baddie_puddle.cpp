// The puddles that creatures leap out of.
#include <cmath>

#include "enemies/factory.h"
#include "objects/countdown.h"
#include "objects/effects.h"
#include "objects/gate.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "objects/placed.h"
#include "objects/spawner.h"
#include "objects/vector_kinds.h"
#include "physics/a_wall.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr int kBlobCode = 1;  // any other code is a fly
constexpr int kTicksBetweenCreatures = 2;

// The upward speed comes out between 15 and 25 and the tether between 100 and 300, so creatures
// from one puddle spread out. The start 30 above the puddle keeps them clear of its centre.
Record leapingCreature(std::string_view kind, Point puddle, int rail, double size, double speedX) {
    const double speedY = -(15 + randomUnit() * 10);
    const double tether = 100 + randomUnit() * 200;
    return {{"ItIs", kind},     {"x", puddle.x},    {"y", puddle.y - 30}, {"scaleY", size},  {"onRail", rail},
            {"moveRL", speedX}, {"moveUD", speedY}, {"autopilot", true},  {"lifetimeN", -1}, {"tether", tether}};
}

// Once touched, it releases its list of creatures and shrinks away. Its gate melts when the last of them is gone.
class baddiePuddleGpu : public GpuInteract, public Spawner {
public:
    using GpuInteract::GpuInteract;

    // The box must be measured before the scale goes back to 1: a puddle placed at scale 2 gets
    // half sizes of 100, and in the other order each would get 50. Puddles are pooled, so the
    // counters, the flag and the gate handle are cleared here as well.
    void resetWithP(Placement& placement) override {
        isWide = toInt(std::abs(scaleX) * 50);
        isTall = toInt(std::abs(scaleY) * 50);
        setScale(1);
        pairGate = placement.integer("pairGate", -1);
        baddieGate = nullptr;
        releasing = false;
        b = baddiesOut = 0;
        const ValueList* codes = placement.get("badArray").list();
        baddieArray = codes ? *codes : ValueList{};
        baddieCount = countOf(baddieArray);
        baddiesAtOnce = placement.integer("baddieN", -1);
        // A missing or negative limit becomes the whole list, which then never holds a creature
        // back.
        if (baddiesAtOnce < 0) baddiesAtOnce = baddieCount;
    }

    // Touching it only sets the flag, which stays set after the hero has left. The answer is false
    // because the puddle still has creatures to release.
    bool hitChar(const Contact&, Char&) override {
        releasing = true;
        return false;
    }

    bool interactsEnterFrame() override {
        const bool hasRoom = releasing && baddiesOut < baddiesAtOnce && baddieCount > 0;
        // The countdown stands still while there is no room, since the && leaves it uncalled.
        if (hasRoom && countDown(b, kTicksBetweenCreatures)) releaseNext();
        return false;
    }

    // The count drops before the sum is tested, so the last creature counts as gone. With one
    // still inside and one just killed the sum is 1 and the gate holds; at 0 + 0 it breaks.
    void onKilled() override {
        --baddiesOut;
        aWall* gate = pairedGate(pairGate, baddieGate);
        if (gate && baddieCount + baddiesOut == 0) gate->inkGateBreak();
    }

private:
    void releaseNext() {
        const double speedX = 10 * randomUnit() - 5 + 10 * std::sin(rotation);
        spawnSplat(position(), 0.5, {speedX, -5}, onRail);
        // The list is read from the front: with three codes, baddieCount runs 3, 2, 1 and the
        // index 0, 1, 2. This needs the count from before the decrement below, and the caller's
        // check that it is above 0.
        const bool isBlob = baddieArray[countOf(baddieArray) - baddieCount].integer() == kBlobCode;
        const double size = isBlob ? 0.5 + randomUnit() * 0.3 : 0.6 + randomUnit() * 0.6;
        Record creature = leapingCreature(isBlob ? "Baddie1" : "InkFly", position(), onRail, size, speedX);
        creature.set("downTime", 10);
        spawnEnemy(std::move(creature), this);
        ++baddiesOut;
        --baddieCount;
        // The scale is the share still inside: after the first of four it is 0.75, after the last
        // 0. The 1.0 keeps the division from being done in whole numbers.
        setScale(1.0 * baddieCount / countOf(baddieArray));
    }

    ValueList baddieArray;
    int baddieCount = 0;  // still inside
    int baddiesOut = 0;
    int baddiesAtOnce = 0;
    int b = 0;
    bool releasing = false;
};

// Keeps a number of blobs about, whether or not anyone comes near.
class baddieSink : public staticInteractObjects, public Spawner {
public:
    explicit baddieSink(Placement& placement)
        : staticInteractObjects(placedAs(placement, "baddiePuddle", "baddiePuddleGpu")),
          baddieCount(placement.integer("total")),
          baddiesAtOnce(placement.integer("amount")) {
        setScale(1);
        rotation = placement.rotation();
        showOnRail();
        joinTicks();
    }

    // At most one blob comes out in a tick, until the limit is reached. A negative total passes
    // the test for 0 and is never decremented, so the supply is endless.
    bool InteractEnterFrame() override {
        if (baddiesOut >= baddiesAtOnce || baddieCount == 0) return false;
        const double size = 0.3 + randomUnit() * 0.5;
        const double speedX = 10 * randomUnit() - 5;
        spawnEnemy(leapingCreature("Baddie1", {x, y}, onRail, size, speedX), this);
        ++baddiesOut;
        if (baddieCount > 0) --baddieCount;
        logDebug("{}", onRail);
        return false;
    }

    // A death just frees a place for the next blob; no gate hangs on this one.
    void onKilled() override { --baddiesOut; }

private:
    int baddieCount;  // still inside; below 0 they never run out
    int baddiesAtOnce;
    int baddiesOut = 0;
};

}  // namespace

GpuInteract* makeBaddiePuddleGpu(std::string_view kind) {
    return make<baddiePuddleGpu>(kind);
}

staticInteractObjects* makeBaddieSink(Placement& placement) {
    return make<baddieSink>(placement);
}

}  // namespace inkstride
