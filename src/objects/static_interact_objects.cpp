/*
 * Keeps the lists of vector objects and runs the work that goes over them: steps, contacts,
 * lookups and removal. The constructor puts an object in InteractArray, and its kind adds it to
 * whichever other lists it needs. Hero contacts go through RelevantArray, so fillRelevant or
 * checkRelevant has to run first, while baddie contacts and charCheckForCamera go over the whole
 * registry. Removal comes in two strengths: unregister takes an object out of the lists and off
 * the display, and tearDown also runs the kind's cleanUp.
 */
#include "objects/static_interact_objects.h"

#include <cmath>
#include <utility>

#include "enemies/baddies.h"
#include "gpu/backgrounds.h"
#include "objects/checkpoint.h"
#include "objects/gpu_interact.h"
#include "objects/ink_board.h"
#include "objects/registry_walks.h"
#include "objects/story/text_bubbles.h"
#include "physics/a_wall.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr double kHalfSizePerScale = 50;
constexpr double kCullingMargin = 600;
constexpr int kAimAssistReach = 600;
constexpr double kAimAssistCone = 0.2;

// Placing the camera must not take a player through an exit or into a box.
constexpr std::string_view kHiddenFromCamera[] = {"WarpBox", "PortalTear", "PortalBox"};

}  // namespace

// A half size in the setup wins over the scale: a scaleX of 1.5 gives 75 when isWide is 0, but an
// isWide of 20 stays 20.
staticInteractObjects::staticInteractObjects(const ObjectSetup& setup)
    : ItIs(setup.ItIs),
      onRail(setup.onRail),
      isWide(setup.isWide != 0 ? setup.isWide : toInt(setup.scaleX * kHalfSizePerScale)),
      isTall(setup.isTall != 0 ? setup.isTall : toInt(setup.scaleY * kHalfSizePerScale)),
      anchorX(toInt(setup.x)),
      anchorY(toInt(setup.y)) {
    if (!setup.art.empty()) becomeInstanceOf(setup.art);
    moveTo(setup.x, setup.y);
    scaleX = setup.scaleX;
    scaleY = setup.scaleY;
    // This happens before the kind's own constructor body runs, so a lookup made from there can
    // already find the object.
    InteractArray.emplace_back(this);
    updateCache();
}

staticInteractObjects::~staticInteractObjects() = default;

AttackTarget staticInteractObjects::target() const {
    return {x, y, 1.0 * isWide, 1.0 * isTall, health, backEffect, inky};
}

// Changes only where the clip is drawn; contacts go on using onRail.
void staticInteractObjects::showOnRail(int rail) {
    Backgrounds::addTo(rail, this);
}

void staticInteractObjects::joinTicks() {
    // A second entry would step the object twice a tick, and leaveTicks would take out only one of
    // them.
    if (indexOf(InteractEnterFrameArray, this) < 0) InteractEnterFrameArray.emplace_back(this);
}

void staticInteractObjects::joinHalfSteps() {
    if (indexOf(HalfInteractEnterFrameArray, this) < 0) HalfInteractEnterFrameArray.emplace_back(this);
}

void staticInteractObjects::leaveTicks() {
    removeFirst(InteractEnterFrameArray, this);
}

void staticInteractObjects::spliceEnterFrames() {
    leaveTicks();
    removeFirst(HalfInteractEnterFrameArray, this);
}

void staticInteractObjects::updateCache() {
    cached_ = bodyBox(toInt(x), toInt(y), isWide, isTall, onRail);
}

RailBox staticInteractObjects::box() const {
    return bodyBox(x, y, isWide, isTall, onRail);
}

bool staticInteractObjects::quickCheckDist(double px, double py, double halfWide, double halfTall, int rail) const {
    return box().overlaps({px, py, halfWide, halfTall, rail});
}

void staticInteractObjects::InteractEnterFrames() {
    // Goes backwards so that an object leaving the list does not make the walk skip another.
    walkBackwards(InteractEnterFrameArray, [](staticInteractObjects& object) {
        if (object.InteractEnterFrame()) object.leaveTicks();
    });
}

void staticInteractObjects::HalfInteractEnterFrames() {
    walkForwards(HalfInteractEnterFrameArray, [](staticInteractObjects& object) { object.HalfInteractEnterFrame(); });
}

void staticInteractObjects::fillRelevant() {
    // Objects made after this copy get no hero contacts until the list is filled again.
    RelevantArray = InteractArray;
}

void staticInteractObjects::checkRelevant(int cameraX, int cameraY, const std::vector<double>& stageXs,
                                          const std::vector<double>& stageYs) {
    gatherNearCamera(RelevantArray, InteractArray, cameraX, cameraY, stageXs, stageYs, kCullingMargin,
                     [](const staticInteractObjects& object) { return object.holdsTheView(); });
}

void staticInteractObjects::charCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero) {
    const RailBox body = bodyBox(px, py, halfWide, halfTall, rail);
    walkForwards(RelevantArray, [&](staticInteractObjects& object) {
        // The speed is read anew for each object, so one that bounces the hero changes the contact
        // that the next one sees. The position stays the one passed in.
        if (body.overlaps(object.box(), kContactMargin)) object.hitChar({px, py, hero->moveRL, hero->moveUD}, *hero);
    });
}

void staticInteractObjects::charCheckForCamera(double px, double py, int halfWide, int halfTall, int rail, Char* hero) {
    const RailBox body = bodyBox(px, py, halfWide, halfTall, rail);
    walkForwards(InteractArray, [&](staticInteractObjects& object) {
        if (!body.overlaps(object.cached_, kContactMargin) || indexOf(kHiddenFromCamera, object.ItIs) >= 0) return;
        object.hitChar({px, py, hero->moveRL, hero->moveUD}, *hero);
    });
}

void staticInteractObjects::baddieCheckObjects(double px, double py, int halfWide, int halfTall, int rail,
                                               Baddies* baddie) {
    const RailBox body = bodyBox(px, py, halfWide, halfTall, rail);
    walkForwards(InteractArray, [&](staticInteractObjects& object) {
        if (body.overlaps(object.box(), kContactMargin)) {
            object.hitBaddie({px, py, baddie->moveRL, baddie->moveUD}, *baddie);
        }
    });
}

bool staticInteractObjects::cameraCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero) {
    return offerLandingOffset(cameraCollideArray, bodyBox(px, py, halfWide, halfTall, rail), *hero);
}

void staticInteractObjects::checkAttackables(Char* attacker, int rail) {
    walkBackwards(canAttackArray, [&](staticInteractObjects& object) {
        if (object.onRail == rail) attacker->CheckAttack(object);
    });
}

bool staticInteractObjects::checkInk(GpuInteract& shot) {
    // A shot covers a long way in one tick, so its box is stretched back over the way it came and half as far ahead:
    // a target just in front of the pen is not jumped over.
    RailBox path = shot.box();
    // At a speed of 40 the centre goes back 10 and the half width grows by 30, so the path reaches
    // 40 behind the shot's own box and 20 ahead of it.
    path.x -= shot.moveRL * 0.25;
    path.isWide += std::abs(shot.moveRL) * 0.75;
    for (int index = countOf(inkCollideArray) - 1; index >= 0; --index) {
        // Only the newest target touched is asked, and its answer is final even when it is false.
        if (path.overlaps(inkCollideArray[index]->box())) return inkCollideArray[index]->hitInk(shot);
    }
    return false;
}

double staticInteractObjects::findClosestCast(double px, double py, double radians, int rail) {
    double aim = radians;
    int nearest = kAimAssistReach;
    for (const staticInteractObjects* object : inkCollideArray) {
        const int dx = toInt(object->x - px);
        const int dy = toInt(object->y - py);
        const double bearing = -std::atan2(dx, dy);
        // Nearness is judged sideways only, and the limit shrinks with each match. From (0, 0)
        // with an aim of -1.5, a target at (100, 0) has a bearing of about -1.57 and is taken; a
        // later one must then be less than 100 away.
        if (object->onRail == rail && std::abs(dx) < nearest && std::abs(bearing - radians) < kAimAssistCone) {
            nearest = std::abs(dx);
            aim = bearing;
        }
    }
    return aim;
}

staticInteractObjects* staticInteractObjects::findByName(std::string_view kind) {
    return firstWhere(InteractArray, [&](const auto& object) { return object.ItIs == kind; });
}

staticInteractObjects* staticInteractObjects::findByPairID(int pair) {
    // Objects without a pair hold -1, so a search for -1 finds the first unpaired one rather than
    // null.
    return firstWhere(InteractArray, [&](const auto& object) { return object.pairID == pair; });
}

staticInteractObjects* staticInteractObjects::findByUnique(int unique) {
    return firstWhere(InteractArray, [&](const auto& object) { return object.uniqueID == unique; });
}

void staticInteractObjects::pairMyGate(int gate, aWall* block) {
    for (staticInteractObjects* object : InteractArray) {
        if (object->pairGate == gate) object->baddieGate = block;
    }
}

void staticInteractObjects::moveAllAttackablesY(double toY, aPlat* owner) {
    for (staticInteractObjects* object : canAttackArray) {
        object->y = toY;
        object->linkPlatform(owner);
    }
}

bool staticInteractObjects::popupText(int bubble, bool advancePressed) {
    // Uses find because operator[] would add an empty entry for an unknown number.
    const auto found = textBubbleArray.find(bubble);
    return found != textBubbleArray.end() && found->second->popupText(advancePressed);
}

void staticInteractObjects::swapTextBubbles() {
    textBubbles::spawnTextStamp();
    for (const auto& [number, bubble] : textBubbleArray) {
        if (bubble->out) bubble->setupLanguage();
    }
}

void staticInteractObjects::rebaseInkboards() {
    for (staticInteractObjects* object : InteractArray) {
        if (auto* board = dynamic_cast<inkBoard*>(object)) board->rebaseInkboard();
    }
}

void staticInteractObjects::leaveLists() {
    // RelevantArray is not among these, so it can still hold a removed object until it is filled
    // again.
    for (List* list : {&InteractEnterFrameArray, &HalfInteractEnterFrameArray, &canAttackArray, &cameraCollideArray,
                       &inkCollideArray}) {
        // Takes out every entry, not just the first, since a kind may add itself to a list
        // directly, with no check for duplicates.
        std::erase(*list, this);
    }
}

void staticInteractObjects::unregister() {
    std::erase(InteractArray, this);
    leaveLists();
    removeFromParent();
}

// The kind lets go of what it made while it is still registered, and only then leaves.
void staticInteractObjects::tearDown() {
    removeFromParent();
    leaveTicks();
    cleanUp();
    unregister();
    // The table is keyed by bubble number, so the entry has to be found by its value; unregister
    // alone leaves it in place.
    std::erase_if(textBubbleArray, [this](const auto& entry) { return entry.second.get() == this; });
}

void staticInteractObjects::checkKillInteracts() {
    // The queue is emptied before the walk, so a removal queued meanwhile waits for the next call.
    // An object queued twice is no longer in the lists the second time.
    for (staticInteractObjects* object : std::exchange(killInteract, {})) object->unregister();
}

void staticInteractObjects::clearByID(int group) {
    for (staticInteractObjects* object : InteractArray) {
        // This only queues, so the registry does not change under the loop. Objects without a
        // group hold -1, so clearing group -1 would take them too.
        if (object->removeID == group) object->queueRemoval();
    }
}

void staticInteractObjects::clearByName(std::string_view kind) {
    walkBackwards(InteractArray, [&](staticInteractObjects& object) {
        if (object.ItIs == kind) object.unregister();
    });
    // Also those that left the registry but not these lists.
    std::erase_if(cameraCollideArray, [&](const auto& object) { return object->ItIs == kind; });
    // Catches objects that still tick after leaving the registry.
    walkBackwards(InteractEnterFrameArray, [&](staticInteractObjects& object) {
        if (object.ItIs == kind) object.unregister();
    });
}

void staticInteractObjects::clearAllInteractsOnRail(int rail) {
    walkBackwards(InteractArray, [&](staticInteractObjects& object) {
        if (object.cached_.onRail == rail) object.tearDown();
    });
    // Nothing of the room may go on stepping, being hit or talking once it is closed.
    for (List* list : {&InteractEnterFrameArray, &HalfInteractEnterFrameArray, &canAttackArray, &cameraCollideArray,
                       &inkCollideArray}) {
        walkBackwards(*list, [&](staticInteractObjects& object) {
            if (object.onRail == rail) object.unregister();
        });
    }
    std::erase_if(textBubbleArray, [&](const auto& entry) { return entry.second->onRail == rail; });
}

void staticInteractObjects::clearAllInteracts(bool all) {
    // Objects already queued leave first, and so get no cleanUp from the teardown below.
    checkKillInteracts();
    walkBackwards(InteractArray, [&](staticInteractObjects& object) {
        if (all || object.ItIs != "inkBoard") object.tearDown();
    });
    // The lists may still hold objects that left the registry earlier; none of them outlives the level.
    textBubbleArray.clear();
    // Leftovers here may still be on display, so they are taken off it too; the other lists are
    // simply emptied.
    for (staticInteractObjects* object : std::exchange(InteractEnterFrameArray, {})) object->removeFromParent();
    for (List* list : {&HalfInteractEnterFrameArray, &canAttackArray, &cameraCollideArray, &inkCollideArray}) {
        list->clear();
    }
    RelevantArray.clear();
    uniqueCounter = 0;
    Checkpoint::resetCheckpoints();
}

}  // namespace inkstride
