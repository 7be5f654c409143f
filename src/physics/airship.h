#pragma once

#include "runtime/core/object.h"

namespace inkstride {

class aPlat;
class Char;
class GpuTemporary;
class shipInteract;
namespace gpu {
class Sprite;
}

// The pirates' airship: a "Mushy" platform for a deck, with a captain, a propeller and a part in the story.
class Airship : public Object {
public:
    // The voyage for the property "Ship", the parked ship for "Ship2".
    static Airship* create(aPlat& deck);

    ~Airship() override;

    virtual void step() = 0;
    virtual bool hitPod(int /*pod*/) { return false; }  // true when the hit destroyed it
    virtual bool isLaunched() const { return false; }   // a respawn leaves a launched ship alone

    // After the deck has been put back. A rebuilt level has lost every sprite and object that the ship knew.
    virtual void restart(bool levelRebuilt) = 0;
    void removeArt();

protected:
    explicit Airship(aPlat& deck);

    static Char& mainPlayer();
    void buildArt();
    void placeArt();
    void turnPropeller();
    GpuTemporary* spawnSprite(const char* kind, double scale) const;

    aPlat& deck_;  // owns the ship
    Ref<shipInteract> art_;
    double propSpeed = 3;  // degrees per tick

private:
    void setupGpuShip();

    Ref<GpuTemporary> captain_;
    Ref<GpuTemporary> propeller_;
    Ref<gpu::Sprite> propSkew;  // flattens the turning propeller into a disc seen from the side
};

}  // namespace inkstride
