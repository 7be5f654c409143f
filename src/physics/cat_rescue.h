#pragma once

#include "runtime/core/object.h"

namespace inkstride {

class aPlat;
class Char;
class Clip;
class spaceTear;

// The scene of a "catFall" platform. The hero grabs a cat that is stuck in a tear in the sky, drags it down, falls
// with it and throws it to its owner. The platform is unseen: its height drives the cat inside the tear.
class CatRescue : public Object {
public:
    explicit CatRescue(aPlat& platform);

    void step();
    void restart(bool levelRebuilt);  // after the platform has been put back

private:
    enum class Stage { Grabbed, Tearing, LettingGo, Stalling, Dropping, Holding, Tossed, Over };

    void setupCatFall();
    void begin();
    void play();
    void handOver();
    void catchCat();
    void tossCat();
    void fly();
    void placeCat();
    Char& hangingHero() const;
    Clip& cat() const;

    aPlat& platform_;  // owns this scene
    Handle<spaceTear> tear_;
    Stage stage_ = Stage::Grabbed;
    bool sceneCleared_ = false;  // the level's other objects have been set to how they are after the rescue
};

}  // namespace inkstride
