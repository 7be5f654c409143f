#pragma once

#include <vector>

#include "runtime/display/symbol.h"

namespace inkstride {

// Keeps a clip's children in line with the frame that it shows.
class TimelinePlayer {
public:
    TimelinePlayer(Clip& clip, const Symbol& symbol);

    int frame() const { return frame_; }
    void show(int frame);
    void removeOwnChildren();

private:
    struct Placed {
        Handle<Clip> child;
        int spanStart = 0;           // 0 while the slot is empty
        const Pose* pose = nullptr;  // the one last applied
        unsigned setByCode = 0;      // a bit for each value that the timeline no longer animates
    };

    Clip* ownChild(const Placed& placed) const;
    void enter(int slotIndex, int spanStart);
    void leave(Placed& placed);
    void update(const Slot& slot, Placed& placed);

    Clip& clip_;
    const Symbol& symbol_;
    std::vector<Placed> placed_;
    int frame_ = 0;
};

}  // namespace inkstride
