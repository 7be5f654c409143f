#pragma once

#include <cstdint>

namespace inkstride {

// Turns the time between display frames into steps of game time. Logic is written for ticks of 33 ms;
// the steps that fall between two ticks only move things.
class FrameClock {
public:
    static constexpr double kTickMs = 33;

    struct Frame {
        double framin = 1;  // length of each step, in ticks
        int steps = 1;
    };

    // Once per display frame of play.
    Frame advance(std::int64_t nowMs);
    // Once per step: is it a full tick?
    bool countStep(double framin);
    // Once per display frame of a menu: its step factor. The state of the play clock is left alone.
    double advanceMenu(std::int64_t nowMs);
    // Once per display frame of the map: true on the first frame and on every third after it.
    bool countSlowFrame();
    void restart(std::int64_t nowMs);
    void restartSlowFrames() { ticktockslow_ = 0; }

    bool slowMo = false;

private:
    static constexpr double kSmoothFrameMs = 16;

    std::int64_t oTimer_ = 0;  // when the last frame was measured
    double avgTheFrames_ = kSmoothFrameMs;
    bool fixedFrameStep = false;
    double countTick = 0;  // ticks until the next full tick
    int ticktockslow_ = 0;
};

}  // namespace inkstride
