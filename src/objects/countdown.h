#pragma once

namespace inkstride {

// Counts a tick off. When none is left it starts again from `interval` and answers true, so that happens on every
// (interval + 1)th call.
inline bool countDown(int& ticksLeft, int interval) {
    const bool isDue = ticksLeft <= 0;
    ticksLeft = isDue ? interval : ticksLeft - 1;
    return isDue;
}

}  // namespace inkstride
