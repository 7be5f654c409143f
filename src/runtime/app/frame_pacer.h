#pragma once

#include <algorithm>

namespace inkstride {

// Says when each frame is due, so that frames come at the frame rate whatever the display's own rate is.
class FramePacer {
public:
    // Call it as a frame ends: how long to wait before the next one begins.
    double waitMs(double nowMs, double intervalMs) {
        // A frame that ran a little late is made up for; time lost in a long stall is not.
        dueMs_ = std::max(dueMs_ + intervalMs, nowMs - intervalMs / 2);
        return std::max(dueMs_ - nowMs, 0.0);
    }

private:
    double dueMs_ = 0;
};

}  // namespace inkstride
