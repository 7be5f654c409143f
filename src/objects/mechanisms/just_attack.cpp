/*
 * Hands a blow on to the linked platform, together with the ID that tells which target was struck.
 * Until linkPlatform() has been called there is nothing to strike, and blows are refused.
 */
#include "objects/mechanisms/hit_recovery.h"
#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "physics/a_plat.h"
#include "player/char.h"

namespace inkstride {
namespace {

// An invisible target that passes the pencil's blows on to one of the airship's ink pods.
class justAttack : public staticInteractObjects {
public:
    explicit justAttack(Placement& placement) : staticInteractObjects(placedAs(placement, "inkPipe")) {
        ID = placement.integer("warpDoor");
        rotation = placement.rotation();
        scaleY = placement.scaleX();
        health = 1;
        inky = true;
        visible = false;
        showOnRail();
        joinTicks();
        canAttackArray.emplace_back(this);
    }

    void linkPlatform(aPlat* platform) override { myObject = platform; }
    void setCanHit(bool on) { canHit = on; }

    bool InteractEnterFrame() override {
        if (downTime > 0) --downTime;
        return false;
    }

    bool currentGetAttacked(const Attack& attack) override {
        if (!canHit || downTime > 0 || !myObject) return false;
        Char& hero = *attack.attacker;
        const int pause = toInt(attack.charge * 0.1 + 1);
        hero.hitPause = pause;
        // A charge of 20 gives a pause of 3 and 10 + 3 = 13 ticks before the next blow counts.
        downTime = recoveryTicks(attack) + pause;
        // Throws her back, against the way that scaleX has her facing.
        hero.fakeRL = hero.moveRL = -2 * hero.scaleX;
        // A true answer closes this target to later blows, until setCanHit() opens it again.
        if (myObject->fromJustAttack(attack.charge, ID)) canHit = false;
        return true;
    }

private:
    Handle<aPlat> myObject;
    int downTime = 0;
    bool canHit = true;  // false once its pod has burst
};

}  // namespace

staticInteractObjects* makeJustAttack(Placement& placement) {
    return make<justAttack>(placement);
}

}  // namespace inkstride
