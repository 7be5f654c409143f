// Moving her between rails, making her as new, and the states that only hold her.
#include "audio/sounds.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "player/motion.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Moves a player between depth rails, puts her body back to its defaults, and runs the states that
// only hold her. changeRails restacks her container, camera depth and ground for a new rail, while
// resetChar clears motion, surface links and pose. The respawn code combines the two with moveTo
// and then calls settleAtNewPlace, which needs the final x and y.
constexpr double kDropSolidY = 2300;  // "Drop" passes through everything above this

// The clip leaves its parent before the layer's index is read: if both share a parent, taking out
// a clip from below the layer shifts that index down by one.
void stackAboveLayer(Clip* clip, const Clip* layer) {
    if (!layer || !layer->parent()) return;
    clip->removeFromParent();
    layer->parent()->addChildAt(clip, layer->parent()->childIndex(layer) + 1);
}

void resetHair(Char& hero) {
    hero.setHair(kHairAtRest);
    for (const std::string_view name : {"hair", "head"}) {
        if (Clip* part = hero.head->child(name)) part->gotoFrame(1);
    }
}

}  // namespace

void Char::changeRails(int rail, bool setDepth, bool setVisibles) {
    // Asking for the rail she is already on skips the restacking, so callers that need it redone
    // set onRail to -1 first.
    if (rail != onRail) {
        GpuBackgrounds::ArrangeBackgrounds(rail, ID);
        stackAboveLayer(container, Backgrounds::layerOf(rail));
        onRail = rail;
        if (setDepth && hasIndex(Main::backgroundZs, rail)) cameraZ = Main::backgroundZs[rail];
        setGroundRail();
        GpuBackgrounds::setBlur(rail);
    }
    if (setVisibles) setupVisibles(rail);
}

void Char::resetChar() {
    smoothScroll = 150 * scaleX;
    smoothScrollX = RLx(smoothScroll);
    smoothScrollY = RLy(smoothScroll);

    setIsTall(kStandingHalfHeight);
    isWide = 15;
    maxRL = 20;
    setOpacity(1);
    removeMask();
    offScreenCounter = 100;

    justAttackQuick = justAttackHit = fromSlide = false;
    halt();
    Jumper = 0;
    forgetCarriedSpeeds();
    rotation = wallRot = wallAngle = rotter = 0;
    downTime = hitPause = 0;
    superHurt = superStill = TempStillX = landQuick = false;

    resetJumpStuff();
    groundYUD = 0;
    toOnRail = -1;
    aPlatOn = nullptr;
    aWallOn = nullptr;
    resetOnPlatSides();

    resetHair(*this);
    // Callers that still need smashDamage or myNode copy the one before resetChar and set the
    // other after it.
    b = myNode = smashDamage = 0;
    resetPencil();
    enableControls();
    crossStatus = "nothing";
}

void Char::halt() {
    fakeRL = fakeUD = moveRL = moveUD = 0;
}

void Char::settleAtNewPlace() {
    lastX = x;
    lastY = y;
    aPlat::resetplatSides(x, y, this);
    lastGround = "nothing";
}

void Char::disableChar() {
    wallX = x;
    wallY = y + isTall;
    Status = "Disabled";
    container->visible = false;
    CharEnterFrame = &Char::doNothing;
    Sounds::updateSound(currentSound, x, 0, onRail);
}

void Char::DropSetupFrame() {
    Status = "Fly";
    changeFrame("Jump");
    showJumpPose("fallLoop");
    placeHead(pose());
}

void Char::DropEnterFrame() {
    pose().nextFrameLooping();
    placeHead(pose());
    if (y > kDropSolidY) Status = "Jump";
}

void Char::DisabledSetupFrame() {
    placeHead(*charClip);
    halt();
    rotation = 0;
    resetPencil();
    setOpacity(0);
}

void Char::DisabledEnterFrame() {}

void Char::DelaySetupFrame() {
    Status = "Disabled";
    hideAll();
}

void Char::DelayEnterFrame() {
    // With b at 0 she leaves on the first tick, and with b at 10 on the tenth.
    if (--b > 0) return;
    setupVisibles(onRail);
    gotoBuffer = "Jump";
}

}  // namespace inkstride
