#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "objects/spawner.h"
#include "objects/static_interact_objects.h"
#include "runtime/core/numbers.h"

namespace inkstride {

class collision;
class Placement;
struct TriggerAction;

// An invisible rectangle that acts when a player enters it. Its `ItIs` says how: a "WarpBox" is an exit, a
// "TriggerBox" runs the action named by its `warpLevel` (see triggers/), a "KillaBox" hurts and a "SwitchBox" is inert.
class WarpBox : public staticInteractObjects, public Spawner {
public:
    explicit WarpBox(Placement& placement);

    // The action's parameters. Those that the level does not give are NaN, which fails every comparison. A paired exit
    // to another level counts in them while its players gather: those in, ticks left and the last one's delay.
    double propX = kNaN;
    double propY = kNaN;
    int propZ = 0;
    double propB = kNaN;
    std::string stringVar;

    bool pairBox = false;  // an exit that keeps the players' places: it has a partner box where it leads
    int delay = 0;         // ticks that players wait on arriving at this box

    // What the action remembers.
    bool triggered = false;
    bool setupAgain = true;  // changeProperties repeats the set-up
    bool hasHitBad = false;  // enemies run the action too
    double ratioX = kNaN;
    double ratioY = kNaN;
    int boundsShiftX = 0;
    int boundsShiftY = 0;
    int baddieCount = 0;   // creatures it may release before one must be removed
    int baddieN = 0;       // contacts until the next
    int baddieTotal = -1;  // creatures left in the wave
    std::string oldMusic = "nothing";
    Ref<Clip> myTunnel;                 // the prop that the action shows
    Ref<staticInteractObjects> target;  // an effect that the action made

    static constexpr int kNoShiftOwner = 1000;
    static inline int currentShiftID = kNoShiftOwner;  // the "lockShift" box that holds the camera

    // Replaces the action and the parameters that are given; "nothing" and -1 keep the old ones.
    void changeProperties(std::string_view newAction = "nothing", double newX = -1, double newY = -1, int newZ = -1,
                          std::string_view text = "nothing");
    // The box with that `uniqueID`, or null.
    static WarpBox* findBox(int unique) { return dynamic_cast<WarpBox*>(findByUnique(unique)); }
    // Fits the camera boxes to a new view size.
    static void resetCameras();
    static void clearShiftID();
    static bool isTriggerAction(std::string_view name);

    // For the actions.
    bool fireOnce() { return !std::exchange(triggered, true); }  // true the first time
    Clip& showProp(std::string_view className, double offsetX);
    // Puts a body as far from the partner's centre as it is from this box's.
    void carryOver(collision& body, const Contact& contact, const staticInteractObjects& partner) const;

    void hitChar(const Contact& contact, Char& hero) override;
    void hitBaddie(const Contact& contact, Baddies& baddie) override;
    bool InteractEnterFrame() override;
    bool holdsTheView() const override;
    void cleanUp() override;
    void onKilled() override;

private:
    const TriggerAction* action() const;  // null unless this is a trigger box with a known action
    void reportUnknownAction() const;
    void setUpAction();
    bool isCrossedBy(const Contact& contact, const Char& hero) const;
    void takeExit(const Contact& contact, Char& hero);
    void jumpToPartner(const Contact& contact, Char& hero) const;
    void gather(const Contact& contact, Char& hero);

    double rootPropX = kNaN;  // the parameters as placed
    double rootPropY = kNaN;
    int rootPropZ = 0;
};

}  // namespace inkstride
