/*
 * Runs one frame of play: preparation for drawing, then the steps that are due, then the meshes
 * and the rest of the drawing. A step is either a full tick, which runs objects, collisions,
 * camera and HUD, or a half step, which moves things between ticks with fewer calls. Level
 * changes, doors and resets wait as fields of Main and are looked at only after a full tick. When
 * one of them replaces or resets the level, the frame may end there, without further steps or
 * drawing.
 */
#include <algorithm>
#include <utility>

#include "enemies/baddies.h"
#include "enemies/boss_pencil.h"
#include "enemies/interact_objects.h"
#include "gpu/cached_effects.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "gpu/gpu_temporary.h"
#include "hud/root_hud.h"
#include "objects/door_gpu.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Runs before each step of either kind, so it works with the camera as the last step left it.
// Platforms and walls are tested against one half size, the other two kinds against the lists that
// hold a half size for each rail.
void cullAgainstCamera() {
    const int centerX = toInt(Main::cameraX);
    const int centerY = toInt(Main::cameraY);
    aPlat::checkRelevant(centerX, centerY, toInt(Main::stageX), toInt(Main::stageY));
    aWall::checkRelevant(centerX, centerY, toInt(Main::stageX), toInt(Main::stageY));
    GpuInteract::checkRelevant(centerX, centerY, Main::stageXs, Main::stageYs);
    staticInteractObjects::checkRelevant(centerX, centerY, Main::stageXs, Main::stageYs);
}

// Bodies tell the moving geometry who rides it before it moves, so that it can carry them.
void registerRiders() {
    Char::CharsCheckMoving();
    Baddies::BaddiesCheckMoving();
}

void tickEverything() {
    Baddies::BaddieEnterFrames();
    InteractObjects::InteractEnterFrames();
    staticInteractObjects::InteractEnterFrames();
    GpuDecals::InteractEnterFrames();
    GpuTemporary::tempEnterFrames();
    GpuEffect::effectsEnterFrames(Main::framin);
    GpuInteract::interactsEnterFrames(Main::framin);
    Char::CharEnterFrames();
}

// Platforms and walls move before the collisions are worked out, so bodies meet the geometry where
// it now stands. registerRiders has to have run earlier in the same step.
void moveEverythingForTick() {
    aPlat::PlatEnterFrames();
    aWall::WallEnterFrames();
    collision::InteractCollisions();
    InteractObjects::runCollisions();
    Baddies::saveWallRots();
    Char::EveryCollisions();
    Baddies::EveryCollisions();
    Char::saveWallRots();
    aGround::GroundEnterFrames(Main::framin, true);
}

// Characters get HalfMoves in place of their full frame, and baddies get no frame of their own,
// only their collisions. The ground is told by its last argument that this is not a full tick.
void moveEverythingBetweenTicks() {
    Char::HalfMoves();
    staticInteractObjects::HalfInteractEnterFrames();
    GpuDecals::InteractEnterFrames();
    aWall::WallEnterFrames();  // blocks before platforms here, the reverse of a full tick
    aPlat::PlatEnterFrames();
    collision::InteractCollisions();
    GpuEffect::effectsEnterFrames(Main::framin);
    GpuInteract::halfEnterFrames(Main::framin);
    InteractObjects::runCollisions();
    Char::EveryCollisions();
    Baddies::EveryCollisions();
    aGround::GroundEnterFrames(Main::framin, false);
}

void removeFinishedObjects() {
    InteractObjects::checkKillInteracts();
    staticInteractObjects::checkKillInteracts();
}

void rebuildMeshes() {
    GpuInteract::pressMeshes();
    GpuSmoke::pressMeshes();
    GpuEffect::pressMeshes();
}

// Refuses while the first character is dead and, in Level7, once BossPencil::Level has reached
// kBeatenLevel.
bool mayResetLevel() {
    if (Char::CharArray.front()->health <= 0) return false;
    return Main::LevelLoaded != "Level7" || BossPencil::Level < BossPencil::kBeatenLevel;
}

}  // namespace

void Main::MainEnterFrame60() {
    renderBeforeSteps();
    rootHUD::HUD->animateControls();
    checkGamepads();

    // With no steps due, the frame is still drawn but nothing moves.
    for (int stepsLeft = TickOrTock(); stepsLeft > 0; --stepsLeft) {
        tick = clock.countStep(framin);
        cullAgainstCamera();
        if (tick) {
            fullTick();
            // The level may just have been torn down or replaced, so the remaining steps, the
            // meshes and the drawing are left to the next frame.
            if (carryOutRequests() == AfterRequests::EndFrame) return;
        } else {
            halfStep();
        }
        collision::sendVars(cameraX, cameraY, stageXs, stageYs);
    }

    rebuildMeshes();
    renderAfterSteps();
}

void Main::fullTick() {
    ++ticksPlayed;
    Achievements::counter();
    if (gameMode != "vase") GpuDecals::staticOnDeckOverlord();
    run(levelTimer);
    clearAllAutoOns();
    advanceMusicFade();
    cachedEffects::EffectEnterFrames();
    registerRiders();
    tickEverything();
    moveEverythingForTick();
    scrollEngine();
    removeFinishedObjects();
    rootHUD::allElements();
    // Cleared only after the HUD has run, so a value set earlier in the tick is still there for
    // it.
    showDoorIcon = false;
    Char::CharsFinishUp();
    cameraShake();
    // Comes after scrolling and shaking, so that the layers are placed with the camera's final
    // position for this tick.
    placeLayers();
}

void Main::halfStep() {
    rootHUD::HUD->animateControls();
    run(levelTimer);
    clearAllAutoOns();
    registerRiders();
    moveEverythingBetweenTicks();
    removeFinishedObjects();
    Char::HalfCharSwitchAnims();
    scrollEngine();
    placeLayers();
}

void Main::clearAllAutoOns() {
    aWall::clearAllOns();
    aGround::clearAllOns();
    aPlat::clearAllOns();
}

void Main::placeLayers() {
    if (gameMode != "vase" && gameMode != "outVase") scrollEverything();
}

Main::AfterRequests Main::carryOutRequests() {
    // The tick has opened a menu or a tutorial card: the requests keep until play goes on.
    if (!isFrameHandler(&Main::MainEnterFrame60)) return AfterRequests::GoOn;

    // A level change goes before all other requests. dropFade and the door number are dealt with
    // before ChangeLevel runs.
    if (LoadIt != LevelLoaded) {
        dropFade();
        // A door number of -1 means that no door was asked for, so it becomes 0 for the new level,
        // while a request for door 3 stays 3.
        DoorIt = std::max(DoorIt, 0);
        ChangeLevel(LoadIt);
        return AfterRequests::EndFrame;
    }

    // Going through a door does not end the frame, so a refresh or a reset may still follow in the
    // same tick.
    if (DoorIt > -1) movePlayersToDoor();

    if (refreshLevelNow) {
        refreshLevel();
        refreshLevelNow = false;  // only now: the teardown looks at it
        return AfterRequests::EndFrame;
    }

    // A reset would replace the timer that leads out of a finished challenge.
    if (pauseStatus.starts_with("finish")) quickResetObjects = quickResetLevel = false;

    // Each request is cleared as it is read, so a level reset that mayResetLevel refuses is
    // dropped and not tried again. If both are set, the objects are reset now and this function
    // leaves the other request standing.
    if (std::exchange(quickResetObjects, false)) {
        levelQuickReset(true);
    } else if (std::exchange(quickResetLevel, false) && mayResetLevel()) {
        levelQuickReset();
        return AfterRequests::EndFrame;
    }
    return AfterRequests::GoOn;
}

void Main::movePlayersToDoor() {
    // The request is cleared before the door is looked up, so a number without a door is dropped
    // and not tried again every tick.
    const int door = std::exchange(DoorIt, -1);
    if (!DoorGpu::doorAt(door)) return;

    // The camera's shifts are put back to neutral before the players are moved, so that none left
    // from the old place applies at the new one.
    toCameraShiftRatio = cameraShiftRatio = 1;
    lockShiftRatio = 0;
    cameraShift = lockShift = false;
    boundsShiftDistX = boundsShiftDistY = 0;
    cameraShiftX = kNoShift;
    lockShiftBack();

    closeInnerRooms();
    // Loops over a copy, so charOutDoor may change ActiveCharArray without upsetting the loop.
    for (Char* player : std::vector(Char::ActiveCharArray)) player->charOutDoor(door);
    DoorLoaded = door;
}

}  // namespace inkstride
