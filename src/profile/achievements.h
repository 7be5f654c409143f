#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

class PublisherServices;

// The game's one door to the publisher's services: the ready gate of start-up, stats, and timed streaks.
class Achievements {
public:
    Achievements() = delete;

    // Starts the services; their ready report starts the game.
    static void startMurv();
    // Opens the publisher's panel.
    static void MurvButton();

    // A stat sent before the services are ready is dropped.
    static void SendScore(std::string_view stat, unsigned value);
    static void unlock(std::string_view name);

    // Counts one event of a streak, which ends `window` ticks after it began (never, when negative), or with
    // `reset` after its latest event. Reaching `target` unlocks the achievement of the same name.
    static void track(std::string_view name, int window, unsigned target, bool reset = false);
    static void clearTracked(std::string_view name);
    // Runs the streaks' timers; once per full tick.
    static void counter();

    static PublisherServices* services();  // null before startMurv
    static inline bool sendMurv = false;   // the services have reported ready

private:
    struct Streak {
        std::string name;
        int timer = 0;
        unsigned count = 0;
    };

    static void spliceAll(std::size_t index);

    static inline std::vector<Streak> streaks_;
};

}  // namespace inkstride
