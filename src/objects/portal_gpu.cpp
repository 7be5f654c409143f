/*
 * Reads the settings that boxes and tears share, and sends an entering hero to her exits.
 * readPlacement runs on reset, and admit runs once the portal's own hit test has passed.
 */
#include "objects/portal_gpu.h"

#include "levels/placement.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kContactReach = 200;
constexpr int kUsualThrowSpeed = 24;

}  // namespace

PortalGpu::PortalGpu(std::string_view kind) : Doorway(kind) {
    isWide = isTall = kContactReach;
}

void PortalGpu::readPlacement(const Placement& placement, std::string_view statusKey) {
    takePlace(placement);
    Status = placement.text(statusKey);
    stringVar = placement.text("stringVar", "nothing");
    numVar = placement.integer("numVar");
    superID = placement.integer("superID");
    waitN = placement.integer("waitN", -1);
    jumper = placement.integer("jumper", kUsualThrowSpeed);
    tumble = placement.flag("tumble");
    stayStraight = placement.flag("stayStraight");
    hide = placement.flag("hide");
    bigRot = placement.rotation();
    angle = rotation;
    spring = 0;
    if (Status != "door") return;
    enterDoorTable();
    // A door without a target still goes through enterDoorTable, but hitChar then ignores heroes.
    if (stringVar == "nothing") disabled = true;
}

bool PortalGpu::admit(Char& hero, const Contact& inside, bool paired) {
    std::vector<Portal*> exits;
    // An unpaired portal is its own exit.
    if (!paired) exits.push_back(this);
    for (GpuInteract* other : interactsArray) {
        // The equal ItIs is what allows the cast below.
        if (paired && other != this && other->ItIs == ItIs && other->ID == ID) {
            exits.push_back(static_cast<PortalGpu*>(other));
        }
    }
    // Leaves before swallow, so a hero who is refused stays unchanged.
    if (exits.empty()) return false;

    swallow(hero, inside);
    for (Portal* exit : exits) hero.enterBox(this, exit);
    return true;
}

}  // namespace inkstride
