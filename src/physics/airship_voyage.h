#pragma once

#include <array>

#include "physics/airship.h"

namespace inkstride {

class Clip;

// The flight that frees the airship. It takes off and is seized by tentacles; the hero bursts their four pods, beats
// the creatures that two ink figures spit on deck, and stabs the vein they leave. The art's frames pace the fight.
class AirshipVoyage : public Airship {
public:
    explicit AirshipVoyage(aPlat& deck);

    void launch();         // the hero has accepted the captain's offer
    void step() override;  // the deck's ShipEnterFrame
    bool hitPod(int index) override;
    bool isLaunched() const override { return state >= Stage::TakeOff; }
    void restart(bool levelRebuilt) override;
    const Clip& pod(int index) const { return ink(index); }

private:
    enum class Stage {
        Docked,
        Boarding,
        TakeOff,
        Held,
        PodsBursting,
        Climbing,
        FiguresStretching,
        Spawning,
        Retreat,
        Vein,
        Departure,
        Gone,
    };

    void rescueFallenHero() const;
    void play(bool tick);
    void takeOff(bool tick);
    void meetTentacles(bool tick);
    bool stepPods();
    void burstPods();
    void climb();
    void stretchFigures();
    void startSpawning();
    void spawnCreatures();
    void spitCreature() const;
    void retreat();
    void waitForStab(bool tick);
    void depart();

    void move();
    void gainSpeed(double factor, double limit);
    void stepFigures() const;
    Clip& ink(int index) const;  // a pod, or later one of the two figures

    Stage state = Stage::Docked;
    double b = 0;  // the clock of the stage
    int c = 0;     // creatures still to come
    std::array<Handle<GpuTemporary>, 2> stretches_;
    Handle<GpuTemporary> spit_;
};

}  // namespace inkstride
