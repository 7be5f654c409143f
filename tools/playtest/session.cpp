/*
 * Opens the game, lets its frames pass and closes it. Frames pass only through step(), which
 * waitForFirstLevel() uses too, and there each one is timed, held to real time when linked, and
 * traced. The output files are opened before the launch, so a bad path fails before the game
 * starts.
 */
#include "playtest/session.h"

#include <fmt/format.h>

#include <thread>

#include "gpu/gpu_backgrounds.h"
#include "player/char.h"
#include "playtest/script.h"
#include "playtest/trace.h"
#include "profile/network.h"
#include "runtime/input/input.h"
#include "runtime/sound/mixer.h"
#include "shell/main.h"

namespace inkstride::playtest {
namespace {

constexpr int kLongestStartUpFrames = 5000;
// Keeps the dice from starting on the same seed as the game, whose chances come from the same
// option.
constexpr std::uint64_t kDiceSalt = 0x5eed;
constexpr double kDefaultFrameMs = 1000.0 / 60;

}  // namespace

Session::Session(const SessionOptions& options) : dice_(options.launch.seed ^ kDiceSalt) {
    if (!options.traceFile.empty()) {
        trace_.open(options.traceFile, options.continued ? std::ios::app : std::ios::trunc);
        if (!trace_) throw ScriptError(options.traceFile.string() + ": cannot be written");
    }
    if (!options.wavFile.empty() && !mixer().recordTo(options.wavFile.string())) {
        throw ScriptError(options.wavFile.string() + ": cannot be written");
    }

    GpuBackgrounds::alwaysLiveBlur = options.liveBlur;
    if (options.timing) timing_.emplace();
    launchGame(options.launch);
    if (timing_) timing_->watchGame();
    if (!options.linkAddress.empty()) {
        link_ = make<Network>(PeerSettings{options.linkAddress, buildSettings().peers.developerKey});
        Char::myNetwork = link_;
        frameLength_ =
            std::chrono::duration<double, std::milli>(options.launch.app.virtualFrameMs.value_or(kDefaultFrameMs));
        // Counted from the end of the launch, so the time spent loading is not made up by a rush
        // of frames.
        nextFrame_ = std::chrono::steady_clock::now();
    }
}

// Peers run on real time, so a linked game must not race ahead of them.
void Session::keepRealTime() {
    // Moves a deadline on instead of sleeping a fixed length, so the frame's own work is not added
    // to it: after 5 ms of work in a 16 ms frame, about 11 ms are slept. A late frame is caught up
    // by the next ones.
    nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength_);
    std::this_thread::sleep_until(nextFrame_);
}

void Session::setFrameMs(double shortest, double longest) {
    shortestFrameMs_ = shortest;
    longestFrameMs_ = longest;
    useFrameMs(shortest);
}

void Session::useFrameMs(double ms) {
    app().setVirtualFrameMs(ms);
    frameLength_ = std::chrono::duration<double, std::milli>(ms);
}

void Session::step(int frames) {
    for (; frames > 0 && !app().quitting(); --frames) {
        if (longestFrameMs_ > shortestFrameMs_) useFrameMs(dice_.between(shortestFrameMs_, longestFrameMs_));
        const int frameBefore = app().frameCount();
        if (timing_) timing_->beginFrame();
        app().stepFrame();
        // Ends the measurement before the sleep and the trace, which are not the game's work.
        if (timing_) timing_->endFrame();
        if (link_) keepRealTime();
        // A step that did not advance the frame counter writes no line.
        if (trace_.is_open() && app().frameCount() != frameBefore) trace_ << toJson(traceLine()) << '\n';
    }
    // Looked at only after the loop, so a load that fails early in a long step is reported when
    // its frames have passed.
    if (!Main::loadFailure.empty()) throw Failure(Main::loadFailure);
}

// The hub that stands in for a level that would not load is no place to play the script from.
void Session::waitForFirstLevel() {
    for (int frames = 0; !isPlaying(); ++frames) {
        // Also ends the wait when the game has quit, since step() then passes no frames.
        if (frames == kLongestStartUpFrames) throw Failure("the level never began");
        step();
    }
    if (!Main::levelRefusal.empty()) throw Failure("the level would not load: " + Main::levelRefusal);
}

void Session::close() {
    app().quit();
    app().close();
    if (timing_) fmt::print("{}\n", toJson(timing_->report()));
    if (trace_.is_open() && !trace_.flush()) throw Failure("the trace could not be written");
}

Controller& Session::pad(int number) {
    // A reference into the map: a new number gets a null entry, which the next line fills. After
    // unplugPad() the entry is gone, and the number connects a new controller.
    Controller*& controller = pads_[number];
    if (!controller) controller = &input().connectStandardPad();
    return *controller;
}

void Session::unplugPad(int number) {
    const auto plugged = pads_.extract(number);
    if (!plugged) throw Failure("that controller is not plugged in");
    input().disconnectController(*plugged.mapped());
}

}  // namespace inkstride::playtest
