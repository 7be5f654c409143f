/*
 * Keeps the registry of loose objects and walks it for each phase of a step: the tick hooks, the
 * movement, and the contact queries that players and enemies make with their own boxes. Objects
 * join on construction and leave in two stages: remove puts them on killInteract, and
 * checkKillInteracts later takes them out of the lists. In between they still get visits, so a
 * hook that must act once has to ask isLeaving.
 */
#include "enemies/interact_objects.h"

#include "audio/sounds.h"
#include "enemies/ice_cream_pickup.h"
#include "enemies/toolkit.h"
#include "objects/attackable.h"
#include "player/char.h"
#include "runtime/core/lists.h"

namespace inkstride {

namespace {

// By index, since a visit may add to the list.
template <class Visit>
void forEachObject(Visit visit) {
    const auto& objects = InteractObjects::InteractArray;
    // The size is read afresh each round, and the visit gets the object itself, not its slot, so
    // an append that reallocates the vector does not upset it.
    for (std::size_t next = 0; next < objects.size(); ++next) visit(*objects[next]);
}

}  // namespace

InteractObjects::InteractObjects(int rail) : collision(rail) {
    // This runs before the derived constructor's body, so the object is listed while its fields
    // are still being set.
    InteractArray.emplace_back(this);
}

void InteractObjects::InteractEnterFrames() {
    forEachObject([](InteractObjects& object) {
        runsOut(object.downTime);
        object.InteractEnterFrame();
    });
}

void InteractObjects::runCollisions() {
    forEachObject([](InteractObjects& object) { object.EveryCollision(); });
}

void InteractObjects::InteractsCheckMoving() {
    forEachObject([](InteractObjects& object) { object.CheckMovingStuff(); });
}

void InteractObjects::EveryCollision() {
    // Without probe points the body is moved by its speed alone and never asks about terrain.
    if (BallRes == 0) {
        x += moveRL * framin;
        y += moveUD * framin;
    } else if (Status == "Walk") {
        CheckAllGrounds();
        // Closes a third of the gap: on a slope of 30 an upright body gets a spin of 10 at a
        // framin of 1.
        rotter = (wallRot - rotation) / 3 * framin;
    } else {
        flyAndRoll();
    }
    rotation += rotter * framin;
}

void InteractObjects::flyAndRoll() {
    if (CheckAllAir()) {
        rotter = (fakeRL - platRL - wallRL) * rotPerc;
        // Cleared once used, so that this contact's values do not count again in a later step.
        platRL = platUD = wallRL = wallUD = 0;
    } else {
        wallRot = 0;
        // Off the ground the spin drifts toward three times moveRL: at a speed of 10 and no spin,
        // the first full step adds 30 / 20 = 1.5.
        rotter += (moveRL * 3 - rotter) / 20 * framin;
    }
}

void InteractObjects::makeBouncy(int probePoints, int weight) {
    BallRes = probePoints;
    mass = weight;
    bounce = 0.5;
    bounceThresh = 2;
    overReach = 4;
}

bool InteractObjects::overlaps(double atX, double atY, double wide, double tall, int rail) const {
    // The sizes are half extents: half widths of 20 and 10 overlap while the centres are less than
    // 30 apart, and not at exactly 30.
    return onRail == rail && std::abs(atX - x) < wide + isWide && std::abs(atY - y) < tall + isTall;
}

void InteractObjects::charCheckObjects(double atX, double atY, double wide, double tall, int rail, Char* hero) {
    forEachObject([&](InteractObjects& object) {
        if (object.downTime == 0 && object.overlaps(atX, atY, wide, tall, rail)) object.hitChar(*hero);
    });
}

void InteractObjects::baddieCheckObjects(double atX, double atY, double wide, double tall, int rail, Baddies* enemy) {
    forEachObject([&](InteractObjects& object) {
        // downTime holds off players but not enemies, so this query does not test it.
        if (object.overlaps(atX, atY, wide, tall, rail)) object.hitBaddie(*enemy);
    });
}

bool InteractObjects::checkAttackables(Char* attacker, int rail) {
    // Counting down keeps the remaining indexes valid if the attack takes the current entry off
    // the list.
    for (int index = countOf(canAttackArray) - 1; index >= 0; --index) {
        InteractObjects* object = canAttackArray[index];
        // The reference cast throws on an entry that is not Attackable, so just such objects may
        // be listed.
        if (object->onRail == rail) attacker->CheckAttack(dynamic_cast<Attackable&>(*object));
    }
    return false;
}

void InteractObjects::remove() {
    killInteract.emplace_back(this);
}

bool InteractObjects::isLeaving() const {
    return inkstride::contains(killInteract, this);
}

void InteractObjects::checkKillInteracts() {
    // The queue is emptied before the loop, so a removal asked for by cleanUp waits for the next
    // call instead of changing the list under the walk.
    for (InteractObjects* object : std::exchange(killInteract, {})) {
        // An object queued twice is no longer in InteractArray the second time and is skipped, so
        // its cleanUp runs once.
        if (!removeFirst(InteractArray, object)) continue;
        object->cleanUp();
        object->removeFromParent();
        removeFirst(canAttackArray, object);
    }
}

void InteractObjects::clearAllInteracts() {
    forEachObject([](InteractObjects& object) { object.remove(); });
    checkKillInteracts();
}

void InteractObjects::clearIceCream() {
    bool gaveAny = false;
    forEachObject([&](InteractObjects& object) {
        auto* pickup = dynamic_cast<iceCreamPickup*>(&object);
        if (!pickup || object.isLeaving()) return;
        pickup->updateStats(mainPlayer());
        gaveAny = true;
    });
    if (gaveAny) Sounds::playSoundSimple("success");
}

}  // namespace inkstride
