#pragma once

#include <cstdint>
#include <functional>

namespace inkstride {

// Whole milliseconds since the application started, on its real or virtual clock.
int clockMs();

// Calls `action` once, between frames, when `delayMs` have passed.
void delayCall(double delayMs, std::function<void()> action);

// A delayed call that can repeat and be stopped. Destroying the timer stops it, also from inside its own action.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    // Both replace what the timer was waiting for. A repeating timer fires at most once a frame.
    void startOnce(double delayMs, std::function<void()> action);
    void startRepeating(double intervalMs, std::function<void()> action);
    void stop();

    bool running() const;

private:
    std::uint64_t id_ = 0;
};

// For the frame loop: fires what is due, earliest first.
void runDueTimers();

}  // namespace inkstride
