#pragma once

namespace inkstride {
class Package;
}

namespace inkstride::inkpack {

// Logs an error for a missing layer, an unknown kind or action, and a door or box that leads nowhere.
void checkLevel(const Package& package);
// Logs an error for a way into the story that leads nowhere: an icon of the world map, or where a game over in a
// world starts again.
void checkWaysIn();

}  // namespace inkstride::inkpack
