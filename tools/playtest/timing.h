#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "runtime/core/value.h"

namespace inkstride::playtest {

// Measures a run in real time.
class Timing {
public:
    // Make it before the game is launched and call watchGame() after, so that it brackets the game's frame handler.
    Timing();
    void watchGame();

    void beginFrame();
    void endFrame();

    Record report() const;

private:
    using Clock = std::chrono::steady_clock;

    static double msSince(Clock::time_point then);

    Clock::time_point launchedAt_ = Clock::now();
    Clock::time_point frameBeganAt_;
    Clock::time_point logicBeganAt_;
    std::optional<Clock::time_point> loadBeganAt_;
    bool wasPlaying_ = false;
    double logicOfFrameMs_ = 0;

    std::optional<double> startMs_;  // to the first frame of play
    ValueList loadMs_;
    std::vector<double> logicMs_;
    std::vector<double> frameMs_;
};

}  // namespace inkstride::playtest
