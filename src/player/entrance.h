#pragma once

namespace inkstride {

class Doorway;

// Where a doorway, of either kind, lets a player in.
struct Entrance {
    Doorway* doorway = nullptr;
    double x = 0;
    double y = 0;  // of its base
    int facing = 1;
    int rail = 0;
    int jumper = 0;
    bool quickDrop = false;
};

// A number that the level has no door for means door 0; a level without even that is entered at its origin.
Entrance entranceAt(int door);

}  // namespace inkstride
