#pragma once

#include "enemies/interact_objects.h"
#include "objects/attackable.h"

namespace inkstride {

class Boss1;

// One of the first boss's hands: its weapons, and its only weak points. A hand has no physics; its steps move a held
// position (theX, theY), and it is shown there with a jitter. The left hand's `facing` is 1 and the right's is -1.
class boss1Hand : public InteractObjects, public Attackable {
public:
    boss1Hand(double startX, double startY, Boss1& boss, int sprite);

    // "idle", "swipe", "pound", then after a beating "shake", "slap" and "lower"; "dead" at the end.
    std::string status = "idle";

    void goIdle();
    void goSwipe();
    void goPound();
    void goDead();

    bool currentGetAttacked(const Attack& attack) override;
    AttackTarget target() const override;

private:
    void InteractEnterFrame() override;
    void EveryCollision() override {}
    void hitChar(Char& hero) override;

    void hover();
    void swipe();
    void pound();
    void shake();
    void slap();
    void lower();
    void fallOnHero();
    void slam();
    void boom();
    void enter(std::string_view newStatus);
    void moveHeld();
    void glideTo(double outward, double toY);
    void show();
    void strike(Char& hero);
    void beaten(double radians);
    bool isSlow() const;
    double ownSide(double outward) const { return outward * -facing; }

    Handle<Boss1> myBoss1;
    int myCacheN = 0;                      // the index of its sprite
    double anchorX = -350, anchorY = -50;  // where it is hovering to
    int waveB = 0;                         // ticks until it picks another spot
    int attackN = 0;                       // counts down the pound's rest and the slap's rise
};

}  // namespace inkstride
