/*
 * Turns contacts with an invisible rectangle into exits, damage or named actions. hitChar chooses
 * by ItIs: an exit must be crossed at its centre line and then changes the level or door, moves
 * the player to a partner box or gathers the players, while a trigger box hands the contact to its
 * action. The constructor reads the parameters, keeps the placed values that resetCameras brings
 * back, and runs the action's set-up, which changeProperties can repeat. While players gather,
 * propX, propY and propB are counters, and InteractEnterFrame runs the countdown.
 */
#include "objects/warp_box.h"

#include "enemies/baddies.h"
#include "gpu/backgrounds.h"
#include "objects/placed.h"
#include "objects/registry_walks.h"
#include "objects/triggers/trigger_action.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "runtime/package/library.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kKillaBoxDamage = 5;
constexpr int kGatheringTicks = 120;
constexpr int kLongestGapTicks = 15;  // between two players who arrive through a paired exit
constexpr unsigned kFrozenTicks = 1000;

}  // namespace

// Members are initialised in the order of their declaration, so the rootProp fields copy
// parameters that have already been read. They do so before setUpAction, which may change those
// parameters.
WarpBox::WarpBox(Placement& placement)
    : staticInteractObjects(placedAs(placement, placement.ItIs())),
      propX(placement.number("propX")),
      propY(placement.number("propY")),
      propZ(placement.integer("propZ")),
      propB(placement.number("propB")),
      stringVar(placement.text("stringVar", "nothing")),
      pairBox(placement.flag("pairBox")),
      delay(placement.integer("delay")),
      rootPropX(propX),
      rootPropY(propY),
      rootPropZ(propZ) {
    rotation = placement.rotation();
    warpLevel = placement.text("warpLevel", "nothing");
    warpDoor = placement.integer("warpDoor");
    uniqueID = placement.integer("uniqueID", -1);
    removeID = placement.integer("removeID", -1);
    pairGate = placement.integer("pairGate", -1);
    predictOffsetY = placement.integer("predictOffsetY");
    visible = false;
    reportUnknownAction();
    setUpAction();
    ID = uniqueCounter++;
}

// The name is looked up on each call and nothing is cached, so a new warpLevel takes effect from
// the next contact.
const TriggerAction* WarpBox::action() const {
    return ItIs == "TriggerBox" ? findTriggerAction(warpLevel) : nullptr;
}

// Once for each action that it is given, and not on each of its contacts.
void WarpBox::reportUnknownAction() const {
    if (ItIs == "TriggerBox" && !action())
        logError("{}: the trigger box at ({}, {}) has the unknown action \"{}\"", Main::LoadIt, x, y, warpLevel);
}

void WarpBox::setUpAction() {
    const TriggerAction* chosen = action();
    if (chosen && chosen->setUp) chosen->setUp(*this);
}

bool WarpBox::isTriggerAction(std::string_view name) {
    return findTriggerAction(name) != nullptr;
}

// Only numbers above -1 are taken, so -1 or less cannot be set this way, and NaN keeps the old
// value as well. The set-up runs last because it must see the new action together with the merged
// parameters.
void WarpBox::changeProperties(std::string_view newAction, double newX, double newY, int newZ, std::string_view text) {
    if (newAction != "nothing") {
        warpLevel = newAction;
        reportUnknownAction();
    }
    if (newX > -1) propX = newX;
    if (newY > -1) propY = newY;
    if (newZ > -1) propZ = newZ;
    if (text != "nothing") stringVar = text;
    if (setupAgain) setUpAction();
}

// A set-up may overwrite the parameters that it reads, so the placed values go back first.
// Otherwise it would start from its own earlier result. This also drops any propX, propY or propZ
// that changeProperties gave to these boxes.
void WarpBox::resetCameras() {
    for (staticInteractObjects* object : InteractArray) {
        auto* box = dynamic_cast<WarpBox*>(object);
        if (!box || box->ItIs != "TriggerBox" || (box->warpLevel != "cameraShift" && box->warpLevel != "lockShift"))
            continue;
        box->propX = box->rootPropX;
        box->propY = box->rootPropY;
        box->propZ = box->rootPropZ;
        box->setUpAction();
    }
}

void WarpBox::clearShiftID() {
    currentShiftID = kNoShiftOwner;
}

// A lock box may hold the camera on something far from where the player stands in it. Were it culled against that
// view, the lock would let go, the camera would come back, the box would take hold again, and so on.
bool WarpBox::holdsTheView() const {
    return ItIs == "TriggerBox" && warpLevel == "lockShift" && ID == currentShiftID && Main::lockShiftRatio > 0;
}

void WarpBox::hitChar(const Contact& contact, Char& hero) {
    // A scene that has ended must not catch the players again in the rest of the step.
    if (indexOf(killInteract, this) >= 0) return;

    if (ItIs == "WarpBox") {
        if (isCrossedBy(contact, hero)) takeExit(contact, hero);
    } else if (ItIs == "KillaBox") {
        hero.superHurtChar(kKillaBoxDamage);
    } else if (const TriggerAction* chosen = action(); chosen && chosen->hitChar) {
        chosen->hitChar(*this, contact, hero);
    }
}

// An enemy needs both the box's hasHitBad flag and an action with a handler for enemies. Exits and
// "KillaBox" boxes have no action, so they ignore enemies here.
void WarpBox::hitBaddie(const Contact& contact, Baddies& baddie) {
    if (!hasHitBad) return;
    const TriggerAction* chosen = action();
    if (chosen && chosen->hitBaddie) chosen->hitBaddie(*this, contact, baddie);
}

void WarpBox::onKilled() {
    countCreatureBackIn(*this);
}

// The old prop must leave its layer first, because myTunnel holds just one and would lose track of
// it.
Clip& WarpBox::showProp(std::string_view className, double offsetX) {
    cleanUp();
    myTunnel = library().create(className);
    myTunnel->moveTo(x + offsetX, y);
    Backgrounds::addTo(onRail, myTunnel);
    return *myTunnel;
}

void WarpBox::cleanUp() {
    if (myTunnel) myTunnel->removeFromParent();
}

// An exit is its centre line, which runs along its longer side.
bool WarpBox::isCrossedBy(const Contact& contact, const Char& hero) const {
    // A box with scaleX 1 and scaleY 4 has an upright line at x, crossed by moving sideways from
    // lastX to contact.x. A wide box has a level line at y. A box with equal scales has no longer
    // side and is never crossed.
    if (scaleX < scaleY) return crossesLine(x, hero.lastX, contact.x);
    return scaleX > scaleY && crossesLine(y, hero.lastY, contact.y);
}

// A paired exit with the level name "nothing" counts as staying in the level. An unpaired exit
// within the level only sets the door, while one that leaves it uses fireOnce, so that later
// contacts do not start the fade again.
void WarpBox::takeExit(const Contact& contact, Char& hero) {
    const bool staysInLevel = warpLevel == Main::LevelLoaded;
    if (pairBox && (staysInLevel || warpLevel == "nothing")) {
        jumpToPartner(contact, hero);
    } else if (pairBox) {
        gather(contact, hero);
    } else {
        hero.disableChar();
        if (staysInLevel) {
            Main::DoorIt = warpDoor;
        } else if (fireOnce()) {
            Main::FadeItOut(warpLevel, warpDoor);
        }
    }
}

void WarpBox::jumpToPartner(const Contact& contact, Char& hero) const {
    for (const staticInteractObjects* partner : InteractArray) {
        // The search does not stop at a match: with several partners, the last one in
        // InteractArray decides the place.
        if (partner != this && partner->ItIs == "WarpBox" && partner->warpDoor == warpDoor) {
            carryOver(hero, contact, *partner);
        }
    }
}

// The last position moves along with the body, so that the jump does not look like a movement
// across whatever lies between. With this box at 100, a contact at 112 and the partner at 500,
// both x and lastX become 512.
void WarpBox::carryOver(collision& body, const Contact& contact, const staticInteractObjects& partner) const {
    body.x = body.lastX = partner.x + (contact.x - x);
    body.y = body.lastY = partner.y + (contact.y - y);
}

// The players wait here for each other, and come out of the partner box in the same places and order.
void WarpBox::gather(const Contact& contact, Char& hero) {
    hero.downTime = hero.hitPause = kFrozenTicks;
    Char::pauseCurrentLoop();
    hero.hideAll();
    hero.myTransLevelOffsetX = contact.x - x;
    hero.myTransLevelOffsetY = contact.y - y;

    // The first player to arrive sets the shared offset and starts the counters: delay 0, one
    // player in, 120 ticks left.
    if (fireOnce()) {
        Main::transLevelOffsetX = hero.myTransLevelOffsetX;
        Main::transLevelOffsetY = hero.myTransLevelOffsetY;
        propB = 0;
        propX = 1;
        propY = kGatheringTicks;
        joinTicks();
    } else {
        // A later player's delay is the last one plus 15, but no more than the ticks gone by. A
        // second player who comes after 6 ticks gets 6, and one who comes after 40 gets 15, so
        // long gaps shrink and short ones stay.
        propB = std::min(kGatheringTicks - propY, propB + kLongestGapTicks);
        hero.myTransLevelOffsetDelay = toInt(propB);
        ++propX;
    }

    // propY falls below 0 only when InteractEnterFrame has started the fade, so a late arrival
    // must not start it again. Before that, the last active player or a remote one ends the wait
    // early.
    const bool hasLeftAlready = propY < 0;
    if (!hasLeftAlready && (propX == countOf(Char::ActiveCharArray) || hero.isRemote)) {
        Main::FadeItOut(warpLevel, warpDoor);
        leaveTicks();
    }
}

// From 120, the first 120 calls count down to 0 and the next one starts the fade. The -1 it leaves
// matches neither branch, so the fade starts once from here.
bool WarpBox::InteractEnterFrame() {
    if (propY > 0) {
        --propY;
    } else if (propY == 0) {
        propY = -1;
        Main::FadeItOut(warpLevel, warpDoor);
    }
    return false;
}

}  // namespace inkstride
