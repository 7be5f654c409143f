#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// The giant pencil. It pounds the ground, draws spiders and rolls across the arena. A spider kicked into it while it
// spins leaves it stuck in the ground, and only then can it be hurt. Each wound sends it off to be sharpened, shorter
// and faster; after the third the hero picks it up.
class BossPencil : public Baddies {
public:
    static constexpr int kBeatenLevel = 4;
    static inline int Level = 0;  // 1 at first, and one more for each wound

    explicit BossPencil(Placement& record);

    void ChangeFrame(std::string_view) override {}  // it has phases in place of states
    bool checkAfterMove() override;
    bool currentGetAttacked(const Attack& attack) override { return PencilGetAttacked(attack); }
    bool PencilGetAttacked(const Attack& attack);  // only while it is stuck, and at its centre

private:
    // Each phase is a run of these small steps, and the current one is the enemy's step. A phase's first step
    // carries its name. The roll across the arena (SpinEnterFrame) has two first steps, one from each edge.
    void PoundEnterFrame();
    void poundHover();
    void poundWindUp();
    void poundSlam();
    void poundRest();
    void DrawEnterFrame();
    void drawSpider();
    void drawScribble();
    void drawPause();
    void spinToRightEdge();
    void spinRollLeft();
    void spinToLeftEdge();
    void spinRollRight();
    void WeakEnterFrame();
    void weakStuck();
    void GoSharpen();
    void sharpenTravel();
    void sharpenWait();
    void DeadEnterFrame();
    void deadFalling();

    const Char& quarry() const;
    void track(double height);
    void lean();
    void leanAndAvoidWalls();
    void standUp();
    void jitter(double reach);
    void rideGround(double clearance);
    void finishRoll();
    bool hitsGround(double depth);
    void rememberFootPoint();
    void crashDown(double shake);
    void shorten();

    bool isSpinning() const;
    bool isBeaten() const { return Level >= kBeatenLevel; }
    void hitBaddie(Baddies& aggressor);
    std::string_view pencilHitChar(Char& hero);
    void kickedBy(Char& hero);
    void sweepAway(Char& hero);
    void blockAsSolid(Char& hero, double along, double across);
    void damagePencil(collision& hero);

    int b = 0;  // the step's countdown, or how hard it trembles
};

}  // namespace inkstride
