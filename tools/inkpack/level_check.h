#pragma once

namespace inkstride {
class Package;
}

namespace inkstride::inkpack {

// Logs an error for a missing layer, an unknown kind or action, and a door or box that leads nowhere.
void checkLevel(const Package& package);

}  // namespace inkstride::inkpack
