/*
 * Takes a level down in a fixed order. EndLevel first notes what it needs from the live objects,
 * then clears them, hands sprites back to their pools and, on a full teardown, lets go of the
 * package, the backgrounds and the level container. Much of the state it resets is static, in Main
 * and the object classes, so a value that is not reset here carries over into the next level.
 * clearAllOnRail is a lighter path that leaves the level itself standing.
 */
#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/interact_objects.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "gpu/gpu_temporary.h"
#include "hud/root_hud.h"
#include "objects/checkpoint.h"
#include "objects/gpu_interact.h"
#include "objects/portal.h"
#include "objects/story/text_bubbles.h"
#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

void stopFollowingBodies() {
    Main::tempFollow.clear();
    Main::tempFollowB.clear();
    Main::tempFollowR.clear();
}

// Whoever is editing a golf hole gets the ball back where it lay.
void rememberGolfBall(Main& shell) {
    // The ball is read as the first entry of BaddieArray, so this must run before clearAllBaddies.
    // In every other case both coordinates become kNoPoint, so that no older position lingers.
    const bool keep = Main::LevelStatus == "Golf" && Main::refreshLevelNow && !Baddies::BaddieArray.empty();
    shell.keepShellX = keep ? toInt(Baddies::BaddieArray.front()->x) : Main::kNoPoint;
    shell.keepShellY = keep ? toInt(Baddies::BaddieArray.front()->y) : Main::kNoPoint;
}

void removeLevelObjects(bool full) {
    Baddies::clearAllBaddies();
    InteractObjects::clearAllInteracts();
    staticInteractObjects::clearAllInteracts(full);
    GpuDecals::clearAllInteracts();
    aWall::clearAllWalls();
    aGround::clearAllGrounds();

    rootHUD::HUD->clearSplashScreens();
    textBubbles::outID = -1;
    Sounds::clearSuperLoop();
    Char::forceStopLoops();
    if (full) aPlat::clearAllPlats();
    rootHUD::HUD->removeBossHealth();

    if (Main::Overlord) Main::Overlord->removeFromParent();
    Main::Overlord = nullptr;
}

void returnSpritesToPools() {
    GpuInteract::clearAllInteracts();
    GpuEffect::clearAllEffects();
    GpuSmoke::clearAllSmokes();
    GpuTemporary::clearAll();
}

void releaseLevel(Main& shell) {
    shell.removeFrameHandler(&Main::MainEnterFrame60);
    Main::unloadLevelPackage();
    rootHUD::removeMyBlackBlank();
    textBubbles::removeTextBubble();

    GpuBackgrounds::removeBackgrounds();
    GpuBackgrounds::flushBackgrounds();
    if (Main::LoadIt != Main::LevelLoaded) GpuTemporary::wipeAtlas();  // a refresh needs it again
    Backgrounds::flushBackgrounds();

    // The container is detached while the pointer still names it. Only then do it and
    // AllEverything become null, so neither keeps pointing at the old level.
    shell.removeChild(Main::levelContainer);
    Main::levelContainer = Main::AllEverything = nullptr;
    Main::backgroundsN = 0;
    Main::boxception.clear();  // the level may have been left from inside a box
    Main::gameMode = "level";
}

}  // namespace

// A partial teardown keeps the package, its layers and art, the platforms and the ink boards. The players always stay.
void Main::EndLevel(bool full, bool placeAfresh) {
    stopFollowingBodies();
    rememberGolfBall(*this);
    removeLevelObjects(full);

    // The argument is stored inverted: EndLevel(true, false) leaves preservePlayers true.
    preservePlayers = !placeAfresh;
    cameraShiftX = cameraShiftY = kNoShift;
    Checkpoint::resetCurrent();
    UberForeground = nullptr;

    returnSpritesToPools();
    rootHUD::removeUpgradePanel();
    if (full) {
        releaseLevel(*this);
    } else {
        Backgrounds::flushStranglers();
    }
    // Both kinds of teardown end here, after all the clearing is done.
    flushSaveData();
}

void Main::clearAllOnRail(int rail) {
    Baddies::clearAllBaddiesOnRail(rail);
    InteractObjects::clearAllInteracts();
    staticInteractObjects::clearAllInteractsOnRail(rail);
    GpuInteract::clearAllInteractsOnRail(rail);
}

}  // namespace inkstride
