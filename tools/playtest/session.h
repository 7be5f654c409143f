#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "playtest/timing.h"
#include "runtime/core/object.h"
#include "runtime/core/random.h"
#include "shell/launch.h"

namespace inkstride {
class Controller;
class Network;
}  // namespace inkstride

namespace inkstride::playtest {

// The lengths of a display frame that a run may be given.
inline constexpr double kShortestFrameMs = 0.1;
inline constexpr double kLongestFrameMs = 10000;

struct SessionOptions {
    LaunchOptions launch;
    std::filesystem::path traceFile;
    std::filesystem::path wavFile;
    bool timing = false;
    bool liveBlur = false;    // in every level
    std::string linkAddress;  // of the introduction service; none: no network play
    bool continued = false;   // a run after a restart: the trace goes on
};

// One run of the game. Its operations throw Failure.
class Session {
public:
    explicit Session(const SessionOptions& options);

    // After the game has quit, frames no longer pass.
    void step(int frames = 1);
    void waitForFirstLevel();
    // Ends the run as closing the window would.
    void close();

    // The script's controller of that number; it is plugged in when first asked for.
    Controller& pad(int number);
    void unplugPad(int number);

    // Apart from the game's own, so that the script's dice do not change the game's.
    RandomStream& dice() { return dice_; }

    // Each frame from now on lasts that long, or a length drawn by the dice between the two, as an uneven device's.
    void setFrameMs(double shortest, double longest);

private:
    void keepRealTime();
    void useFrameMs(double ms);

    std::optional<Timing> timing_;
    Ref<Network> link_;
    std::chrono::steady_clock::time_point nextFrame_;
    std::chrono::duration<double, std::milli> frameLength_{};
    double shortestFrameMs_ = 0, longestFrameMs_ = 0;  // equal: every frame as long as the last one set
    std::ofstream trace_;
    std::map<int, Controller*> pads_;
    RandomStream dice_;
};

}  // namespace inkstride::playtest
