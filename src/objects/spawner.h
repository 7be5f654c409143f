#pragma once

namespace inkstride {

// An object that releases creatures and counts them back in. It names itself as the `spawner` of their placements.
class Spawner {
public:
    // Called once for each of its creatures that is removed during play, and not at the level's teardown.
    virtual void onKilled() = 0;

protected:
    ~Spawner() = default;
};

}  // namespace inkstride
