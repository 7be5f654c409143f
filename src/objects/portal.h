#pragma once

#include <string>

#include "objects/contact.h"
#include "runtime/core/geometry.h"
#include "runtime/core/object.h"

namespace inkstride {

class Char;

// Something the hero drops into: a cardboard box, a tear in the paper or the ice-cream cart.
// It is part of an Object, so a Ref or a Handle can refer to it.
class Portal {
public:
    // "door" leads to a level, "vase" into a room, "trigger" holds the hero; any other comes out of the partner.
    std::string Status;
    std::string stringVar;  // a door's target level; "EndGame" on the last trigger
    int numVar = 0;         // a door's target door
    int superID = 0;        // the room of a "vase"
    int aWide = 0;          // half width of the opening
    int aTall = 0;          // and its half depth
    double angle = 0;       // the rotation in radians
    double bigRot = 0;      // and in degrees
    double spring = 0;      // kicks a cardboard box's squash and stretch
    int waitN = -1;         // ticks the hero waits, hidden, before she comes out
    bool stayStraight = false;
    bool tumble = false;

    virtual Point centre() const = 0;
    virtual int rail() const = 0;
    virtual bool isCardboard() const = 0;  // of the kind "PortalBox"; otherwise a tear

    // Clips the hero at the opening while she passes through it.
    virtual void setChar(Char* hero) = 0;
    virtual void clearChar() {}

    virtual detail::Lifeline* lifeline() const = 0;

protected:
    ~Portal() = default;

    // The contact relative to the portal and turned with it, so that y grows into the opening.
    Contact inOwnFrame(const Contact& contact) const;
    // Hands the hero her place in that frame and starts clipping her.
    void swallow(Char& hero, const Contact& inside);
};

}  // namespace inkstride
