/*
 * Holds what trigger boxes do to the bodies that touch them: limit speed, carry them between
 * paired boxes, put the hero on a skateboard, start poses or send her out of the world. The table
 * at the end ties an action's name to an optional setup, a routine for heroes and, for inTheRough
 * and Teleport, one for enemies. The routines run on every contact, so one-time effects are
 * guarded by fireOnce(), triggered or the hero's Status.
 */
#include <cmath>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "objects/triggers/trigger_action.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kUsualTopSpeed = 20;
constexpr double kSkateboardReach = 30;
constexpr int kIdleContactsBeforeThumb = 15;
constexpr Point kOutsideTheWorld{5000, -2000};

void speedShift(WarpBox& box, const Contact&, Char& hero) {
    // The sign of propY picks a direction: with -1, a moveRL of -5 gives 5 and the limit applies.
    // Standing still or moving the other way restores the usual speed; a propY of 0 applies to
    // both.
    const bool applies = box.propY == 0 || hero.moveRL * box.propY > 0;
    hero.maxRL = applies ? box.propX : kUsualTopSpeed;
}

// Enemies run these actions as well as players.
void setUpForEnemiesToo(WarpBox& box) {
    box.hasHitBad = true;
}

template <class Body>
void inTheRough(WarpBox& box, const Contact&, Body& body) {
    body.inTheRough = box.propX;
}

// Only a hero can change rails.
bool reachRail(Char& hero, int rail) {
    if (hero.onRail != rail) hero.changeRails(rail);
    return true;
}

bool reachRail(const collision& enemy, int rail) {
    // An enemy can use only a partner that is already on its own rail.
    return enemy.onRail == rail;
}

template <class Body>
void teleport(WarpBox& box, const Contact& at, Body& body) {
    // Compares the last and the present x, so the jump happens on crossing the box's centre line,
    // not on merely standing in it.
    if (!crossesLine(box.x, body.lastX, at.x)) return;
    for (const staticInteractObjects* partner : staticInteractObjects::InteractArray) {
        // Keep a warpDoor value to two boxes: the loop doesn't stop at the first match and would
        // carry the body to each reachable partner in turn.
        if (partner == &box || partner->warpLevel != "Teleport" || partner->warpDoor != box.warpDoor) continue;
        if (!reachRail(body, partner->onRail)) continue;
        box.carryOver(body, at, *partner);
        // The jump must not be taken for the crossing of a platform.
        aPlat::resetplatSides(body.x, body.y, &body);
    }
}

void setUpSkateboard(WarpBox& box) {
    box.showProp("skateboardWaiting", 0).colorTransform = Main::getColorTransform(Main::localSettings.pantsN);
}

// The board waits while she goes through a door, so that one left just outside takes her once she has stepped out.
bool goingThroughADoor(const Char& hero) {
    return hero.Status == "DoorOut" || hero.Status == "DoorIn";
}

void skateboard(WarpBox& box, const Contact& at, Char& hero) {
    // y grows downward, so adding moveUD asks whether this step takes her below the top of the
    // board.
    const bool stepsOn = std::abs(at.x - box.x) < kSkateboardReach && at.y + at.moveUD > box.y;
    if (!stepsOn || hero.Status == "Skateboard" || goingThroughADoor(hero)) return;
    if (Char::CharN == 1 && box.myTunnel) box.myTunnel->visible = false;
    hero.y = box.y;
    hero.Status = "Skateboard";
    hero.changeFrame("Skateboard");
    hero.SkateboardSetupFrame();
    // From here the hero's frames run the skateboard routine instead of her usual one.
    hero.CharEnterFrame = &Char::SkateboardEnterFrame;
    hero.placeHead(*hero.charClip);
}

// Once the hero has been pushed over the edge, the scene's boxes get out of her way.
void setUpFallOffWorld(WarpBox&) {
    // fallOffWorld() sets this flag, so the boxes move at a setup that follows the fall.
    if (!Main::world4Progress.gotPushed) return;
    for (int unique = 0; unique <= 4; ++unique) {
        staticInteractObjects* object = staticInteractObjects::findByUnique(unique);
        if (!object) continue;
        if (unique < 3) object->y -= 2000;
        if (unique == 3) object->x += 5000;
        if (unique == 4) object->x = 3500;
        // Positions were changed directly, so the cached values have to be brought up to date.
        object->updateCache();
    }
}

void fallOffWorld(WarpBox&, const Contact&, Char& hero) {
    hero.Status = "Disabled";
    hero.CharEnterFrame = &Char::InkWarpEnterFrame;
    hero.b = 0;
    // Hero and camera are sent to the same far point, so the view stays with her.
    hero.moveTo(kOutsideTheWorld.x, kOutsideTheWorld.y);
    hero.removeMask();
    Main::switchScroll("nullScroll");
    Main::charScrollX = kOutsideTheWorld.x;
    Main::charScrollY = kOutsideTheWorld.y;
    Main::world4Progress.gotPushed = true;
    rootHUD::spawnMyBlackBlank();
}

void justLongGetUp(WarpBox& box, const Contact&, Char& hero) {
    // The Status is tested first, so the box's single use isn't spent before she is getting up.
    if (hero.Status == "GetUp" && box.fireOnce()) hero.gotoBuffer = "LongGetUp";
}

void forceThumb(WarpBox& box, const Contact&, Char& hero) {
    if (hero.Status != "Idle") return;
    // Counting from 0, fifteen idle contacts pass and the sixteenth starts the pose. Leaving Idle
    // pauses the count without resetting it.
    if (box.propB < kIdleContactsBeforeThumb) {
        ++box.propB;
    } else if (box.fireOnce()) {
        hero.gotoBuffer = "Celebrate";
    }
}

void giveZip(WarpBox& box, const Contact&, Char&) {
    if (box.fireOnce()) Char::giveZip();
}

// Stops the hero at the brink, and lets her look down once she stands still there.
void peerAtInk(WarpBox& box, const Contact& at, Char& hero) {
    // Once the pose has been requested the box is spent, and the limit on her x below no longer
    // applies.
    if (box.triggered) return;
    hero.x = std::min(hero.x, box.x + 10);
    if (hero.Status == "PeerAtInk") return;

    // Short of the brink or turned away, she gets her controls back.
    if (at.x <= box.x || hero.scaleX <= 0) {
        Char::setAllSuperStill(false);
    } else if (hero.Status == "Idle") {
        if (!hero.onGround) return;
        box.triggered = true;
        hero.gotoBuffer = "PeerAtInk";
        Sounds::fadeOutMusic();
        Sounds::playOnce("Volcano_Pushed");
    } else if (at.moveRL > 0) {
        // Past the line and still moving right, she is held still; the pose waits for a later
        // contact that finds her Idle on the ground.
        Char::setAllSuperStill(true);
    }
}

constexpr TriggerAction kActions[] = {
    {"speedShift", nullptr, speedShift},
    {"inTheRough", setUpForEnemiesToo, inTheRough<Char>, inTheRough<collision>},
    {"Teleport", setUpForEnemiesToo, teleport<Char>, teleport<collision>},
    {"Skateboard", setUpSkateboard, skateboard},
    {"fallOffWorld", setUpFallOffWorld, fallOffWorld},
    {"justLongGetUp", nullptr, justLongGetUp},
    {"forceThumb", nullptr, forceThumb},
    {"giveZip", nullptr, giveZip},
    {"PeerAtInk", nullptr, peerAtInk},
};

}  // namespace

std::span<const TriggerAction> playerActions() {
    return kActions;
}

}  // namespace inkstride
