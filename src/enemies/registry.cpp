// The lists of enemies, the passes over them, and removal.
#include "enemies/baddies.h"
#include "enemies/toolkit.h"
#include "objects/spawner.h"
#include "objects/story/mayor.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {

namespace {

// Visits the list as it stands now: later arrivals wait for the next pass, and those that leave are skipped.
template <class Visit>
void forEachStillIn(const std::vector<Ref<Baddies>>& list, Visit visit) {
    // A visit may add or remove enemies, which would invalidate iterators into the list itself.
    // The membership test compares addresses, so a pointer whose enemy has left is not followed.
    const std::vector<Baddies*> snapshot(list.begin(), list.end());
    for (Baddies* enemy : snapshot) {
        if (contains(list, enemy)) visit(*enemy);
    }
}

}  // namespace

void Baddies::BaddiesCheckMoving() {
    // This walks the live list, so CheckMovingStuff must not add to or remove from BaddieArray.
    for (Baddies* enemy : BaddieArray) {
        if (enemy->BallRes > 0) enemy->CheckMovingStuff();
    }
}

void Baddies::BaddieEnterFrames() {
    // Without a hero the whole pass is skipped. Otherwise her position is copied once, before the
    // first handler runs.
    if (Char::CharArray.empty()) return;
    const Char& hero = mainPlayer();
    CharX = toInt(hero.x);
    CharY = toInt(hero.y);
    CharRail = hero.onRail;
    forEachStillIn(BaddieArray, [](Baddies& enemy) { enemy.doEnterFrames(); });
}

void Baddies::saveWallRots() {
    for (Baddies* enemy : activeBaddieArray) {
        // Enemies in the air keep the angle of their last ground.
        if (enemy->onGround) enemy->oldWallRot = enemy->wallRot;
    }
}

void Baddies::EveryCollisions() {
    forEachStillIn(activeBaddieArray, [](Baddies& enemy) { enemy.EveryCollision(); });

    // By index: a kill hook may queue more.
    for (std::size_t next = 0; next < killBaddies.size(); ++next) {
        Baddies* enemy = killBaddies[next];
        // An enemy queued twice is found unlisted the second time, so its kill hooks run once.
        if (!inkstride::contains(BaddieArray, enemy)) continue;
        enemy->unregister();
        enemy->runKillHooks();
    }
    killBaddies.clear();
}

// Only queues the enemy. It stays in the lists until EveryCollisions drains the queue, so a
// handler can call this in the middle of a pass.
void Baddies::remove() {
    killBaddies.emplace_back(this);
}

// Takes the enemy out at once and does not run its kill hooks. Clearing a level through here
// therefore rewards nothing, and only the queue in EveryCollisions pairs it with runKillHooks.
void Baddies::unregister() {
    cleanUp();
    dropDead();
    giveBack(comaStars);
    leaveRides();
    removeFirst(BaddieArray, this);
    removeFirst(activeBaddieArray, this);
    removeFirst(AggressorArray, this);
    removeFromFollow();
    removeFromParent();
}

void Baddies::armKillHooks(KillHooks hooks) {
    if (hooks.gateID < -1 || hooks.gateID >= kGates) {
        logError("{}: the {} at ({}, {}) has the gateID {}, which is ignored; gates are 0 to {}", Main::LoadIt, ItIs, x,
                 y, hooks.gateID, kGates - 1);
    }
    // The count is raised per armed enemy and lowered per kill: with three enemies on gate 2, the
    // third kill brings it to 0 and opens the gate. An ID of -1 means no gate, and one out of
    // range is turned into that.
    if (hasIndex(overGateCount, hooks.gateID)) {
        ++overGateCount[hooks.gateID];
    } else {
        hooks.gateID = -1;
    }
    hooks.hasSpawner = hooks.spawner != nullptr;
    killHooks_ = std::move(hooks);
}

void Baddies::runKillHooks() {
    // The hooks are moved out before anything is called, so the enemy no longer holds them while
    // the callbacks run.
    const KillHooks hooks = std::exchange(killHooks_, {});
    if (hooks.hasSpawner) {
        if (auto* spawner = dynamic_cast<Spawner*>(hooks.spawner.get())) spawner->onKilled();
    } else if (hooks.gateID > -1) {
        if (--overGateCount[hooks.gateID] == 0) aWall::findInkBreak(hooks.gateID);
    } else if (hooks.onKilled == "removeGate0") {
        Main::saveProgress("defeatBigBad1", true);
        if (auto* mayor = staticInteractObjects::findByName<Mayor>("Mayor")) mayor->mayorArrive();
    }
}

// Enemies cleared without their hooks leave their share in the counts, which would keep a gate
// from reaching 0.
void Baddies::clearOverGateCount() {
    overGateCount.fill(0);
}

void Baddies::clearAllBaddies() {
    forEachStillIn(BaddieArray, [](Baddies& enemy) { enemy.unregister(); });
}

void Baddies::clearAllBaddiesOnRail(int rail) {
    forEachStillIn(BaddieArray, [rail](Baddies& enemy) {
        if (enemy.onRail == rail) enemy.unregister();
    });
}

void Baddies::killAllSpiders() {
    forEachStillIn(BaddieArray, [](Baddies& enemy) {
        if (enemy.ItIs != "Spider") return;
        enemy.dropDead();
        // The spiders are not unregistered here; they are launched upward, and the speed is set
        // after the state change.
        enemy.ChangeFrame("deadJump");
        enemy.moveUD = -12;
    });
}

Baddies* Baddies::findByItIs(std::string_view kind) {
    for (Baddies* enemy : BaddieArray) {
        if (enemy->ItIs == kind) return enemy;
    }
    return nullptr;
}

void Baddies::addToFollow(unsigned ticks, double fromX, double fromY) {
    constexpr double kAlreadyInView = 100;
    // The three follow lists are parallel: one index belongs to one enemy in all of them.
    // Following again renews only the ticks and keeps the earlier view flag.
    if (const int index = indexOf(Main::tempFollow, this); index >= 0) {
        Main::tempFollowB[index] = ticks;
        return;
    }
    Main::tempFollow.emplace_back(this);
    Main::tempFollowB.push_back(ticks);
    // Both axes must be within 100, so an enemy 60 across and 120 below gets 0.
    Main::tempFollowR.push_back(std::abs(x - fromX) < kAlreadyInView && std::abs(y - fromY) < kAlreadyInView ? 1 : 0);
}

void Baddies::removeFromFollow() {
    const int index = indexOf(Main::tempFollow, this);
    if (index < 0) return;
    // The same index must go from all three lists, or the later entries would pair with the wrong
    // enemy.
    Main::tempFollow.erase(Main::tempFollow.begin() + index);
    Main::tempFollowB.erase(Main::tempFollowB.begin() + index);
    Main::tempFollowR.erase(Main::tempFollowR.begin() + index);
}

}  // namespace inkstride
