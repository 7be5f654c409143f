/*
 * Lists respawn points by number and remembers the last one touched, which the static getters read
 * for the respawn.
 */
#include "objects/checkpoint.h"

#include <cmath>

#include "objects/placed.h"
#include "runtime/core/lists.h"

namespace inkstride {

Checkpoint::Checkpoint(Placement& placement)
    : staticInteractObjects(placedAs(placement, "Checkpoint")), otherTall(placement.integer("isTall", isTall)) {
    // The number is the index that the point is about to take, so it is read before the list
    // grows.
    ID = countOf(checkpointArray);
    checkpointArray.emplace_back(this);
}

void Checkpoint::hitChar(const Contact& contact, Char&) {
    currentCheckpoint = ID;
    // A sideways speed of 1 or less keeps the earlier heading.
    if (std::abs(contact.moveRL) > 1) currentScaleX = sign(contact.moveRL);
}

// Nobody can respawn in a room that has been closed.
void Checkpoint::cleanUp() {
    if (currentCheckpoint == ID) resetCurrent();
}

void Checkpoint::resetCheckpoints() {
    checkpointArray.clear();
    resetCurrent();
}

const Checkpoint& Checkpoint::current() {
    // With -1 for none, at() throws instead of reading outside the list.
    return *checkpointArray.at(currentCheckpoint);
}

int Checkpoint::checkpointX() {
    return toInt(current().x);
}

int Checkpoint::checkpointY() {
    return toInt(current().y + current().otherTall);
}

int Checkpoint::checkpointRail() {
    return current().onRail;
}

int Checkpoint::checkpointScaleX() {
    return currentScaleX;
}

}  // namespace inkstride
