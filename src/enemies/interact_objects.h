#pragma once

#include <vector>

#include "physics/collision.h"

namespace inkstride {

class Baddies;

// The base of loose things that move as bodies but are neither players nor enemies: hats, upgrade pickups, background
// workers and the first boss's hands. They never look for contacts: players and enemies ask as they move.
//
// An object made during a walk of the registry takes part in the rest of that walk; removals wait for the step's end.
class InteractObjects : public collision {
public:
    static inline std::vector<Ref<InteractObjects>> InteractArray;      // in creation order
    static inline std::vector<Handle<InteractObjects>> canAttackArray;  // these are also Attackable
    static inline std::vector<Handle<InteractObjects>> killInteract;

    static void InteractEnterFrames();
    static void runCollisions();
    static void InteractsCheckMoving();
    static void checkKillInteracts();
    static void clearAllInteracts();
    static void clearIceCream();  // player 0 gets every upgrade still lying about

    static void charCheckObjects(double atX, double atY, double wide, double tall, int rail, Char* hero);
    static void baddieCheckObjects(double atX, double atY, double wide, double tall, int rail, Baddies* enemy);
    static bool checkAttackables(Char* attacker, int rail);  // always false

    void remove();  // queues it on killInteract

protected:
    explicit InteractObjects(int rail = kNoRail);

    virtual void hitChar(Char& /*hero*/) {}
    virtual void hitBaddie(Baddies& /*enemy*/) {}
    virtual void InteractEnterFrame() {}
    virtual void EveryCollision();
    virtual void cleanUp() {}

    void makeBouncy(int probePoints, int weight);
    bool isLeaving() const;  // its removal has been asked for

private:
    bool overlaps(double atX, double atY, double wide, double tall, int rail) const;
    void flyAndRoll();
};

}  // namespace inkstride
