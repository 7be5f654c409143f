/*
 * Drops a squiggle into the physics through a hidden collision body, and adds it to the hero's
 * squiggleBuffer when she touches it. The constructor sets up one body, reset gives it the
 * starting pose and speed and enters it in the physics list, and cleanUp takes it out again.
 */
#include "objects/effects.h"
#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kTicksBeforePickUp = 5;
constexpr double kSquiggleGravity = 1.5;
constexpr double kTopFallSpeed = 30;

// A squiggle that bounces and rolls. The physics moves its body, and copies the body's pose back onto it.
class looseSquiggleGpu : public GpuInteract {
public:
    explicit looseSquiggleGpu(std::string_view kind) : GpuInteract(kind), myCollision(make<collision>()) {
        collision& body = *myCollision;
        body.ItIs = kind;
        body.myVisible = this;
        body.visible = false;
        body.BallRes = 4;
        body.isWide = body.isTall = 10;
        body.bounce = 0.8;
        body.bounceThresh = 2;
        body.rotPerc = 0.1;
        body.overReach = 10;
        body.mass = 5;
    }

    void reset() override {
        downTime = kTicksBeforePickUp;
        collision& body = *myCollision;
        body.resetOnPlatSides();
        body.moveTo(x, y);
        body.rotation = rotation;
        body.moveRL = moveRL;
        body.moveUD = moveUD;
        body.onRail = onRail;
        // Pairs with the removal in cleanUp; a second reset without it would list the body twice.
        collision::InteractObjectsArray.push_back(myCollision);
        body.setGroundRail();
    }

    bool interactsEnterFrame() override {
        // The limit is tested before the gravity is added, so a speed of 29 still grows to 30.5
        // and then stays there.
        if (moveUD < kTopFallSpeed) moveUD += kSquiggleGravity;
        // The body does the moving, so it needs the new speed as well.
        myCollision->moveUD = moveUD;
        if (downTime > 0) --downTime;
        return myCollision->fallOffscreen();
    }

    bool hitChar(const Contact&, Char& hero) override {
        // Keeps a squiggle that has just popped out from being picked up at once.
        if (downTime > 0) return false;
        ++hero.squiggleBuffer;
        spawnFlash(position(), onRail);
        spawnTurnedEffect("SquigPop", position(), 3.14, 1, velocity(), onRail);
        return true;
    }

    void cleanUp() override { collision::interactRemoveFromArray(myCollision); }

private:
    Ref<collision> myCollision;
};

}  // namespace

GpuInteract* makeLooseSquiggleGpu(std::string_view kind) {
    return make<looseSquiggleGpu>(kind);
}

}  // namespace inkstride
