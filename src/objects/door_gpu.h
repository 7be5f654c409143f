#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "objects/gpu_interact.h"

namespace inkstride {

class Clip;
class DoorGpu;
class Portal;

// A place where players arrive in a level: a door or a portal.
class Doorway : public GpuInteract {
public:
    using GpuInteract::GpuInteract;

    std::string warpLevel;  // where it leads
    int jumper = 0;         // the speed at which players are thrown out
    bool disabled = false;

    // Exactly one of these is not null.
    virtual DoorGpu* asDoor() { return nullptr; }
    virtual Portal* asPortal() { return nullptr; }

protected:
    void takePlace(const Placement& placement);
    void enterDoorTable();  // under its ID
};

class DoorGpu : public Doorway {
public:
    static constexpr int kOpeningPicture = 2;
    static constexpr int kPassThroughPicture = 34;  // a hero who walked in leaves the level now
    static constexpr int kHiddenPicture = 122;

    explicit DoorGpu(std::string_view kind);

    // The doorways of the play rails by number; a number that none has holds null.
    static inline std::vector<Handle<Doorway>> DoorArray;

    static Doorway* doorAt(int number);
    // The lowest number whose doorway leads to that level, or 0.
    static int findLevelDoor(std::string_view level);

    int warpDoor = 0;
    int delay = -1;              // ticks that the first opening waits
    bool vanish = false;         // hidden until a hero comes out, and gone after that
    bool quickDrop = false;      // players drop in here instead of walking out
    bool tumble = false;         // and do so tumbling
    bool startDisabled = false;  // or out of play
    bool finishDoor = false;     // ends a race
    std::vector<Handle<Char>> charsFinished;

    void openDoor();

    DoorGpu* asDoor() override { return this; }
    void DoorReset(Placement& placement);  // the set-up after SpawnDoor
    bool interactsEnterFrame() override;
    bool hitChar(const Contact& contact, Char& hero) override;
    void cleanUp() override;

private:
    void chooseStoryLook();
    void chooseChallengeLook();
    bool isLocked() const;
    bool isIdle() const;
    int ordinaryPicture() const;
    int bonusPicture() const;
    void showBestTime();
    void animate();
    void offerEntry(Char& hero);
    void finish(Char& hero);

    Ref<Clip> myText;  // the best-time sign of a hub door
};

}  // namespace inkstride
