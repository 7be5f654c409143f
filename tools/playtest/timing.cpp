/*
 * Collects real times frame by frame and sums them up in report(). The handlers added around the
 * launch time the logic, while beginFrame() and endFrame() time the whole frame and notice when a
 * load begins and ends.
 */
#include "playtest/timing.h"

#include <sys/resource.h>

#include <algorithm>

#include "shell/launch.h"
#include "shell/main.h"

namespace inkstride::playtest {
namespace {

double rounded(double value) {
    return roundHalfUp(value * 1000) / 1000;
}

Record percentiles(std::vector<double> samples) {
    if (samples.empty()) return {{"p50", 0}, {"p99", 0}};
    std::ranges::sort(samples);
    // Integer division rounds the index down: of 200 samples, p99 is the one at 199 * 99 / 100 =
    // 197.
    const auto at = [&](std::size_t percent) { return rounded(samples[(samples.size() - 1) * percent / 100]); };
    return {{"p50", at(50)}, {"p99", at(99)}};
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return rounded(static_cast<double>(usage.ru_maxrss) / 1024);
}

}  // namespace

Timing::Timing() {
    // The handler keeps this pointer, so the object must not move after it is made.
    app().enterFrame.add("logicBegins", [this] { logicBeganAt_ = Clock::now(); });
}

void Timing::watchGame() {
    app().enterFrame.add("logicEnds", [this] { logicOfFrameMs_ = msSince(logicBeganAt_); });
}

double Timing::msSince(Clock::time_point then) {
    return std::chrono::duration<double, std::milli>(Clock::now() - then).count();
}

void Timing::beginFrame() {
    frameBeganAt_ = Clock::now();
    wasPlaying_ = isPlaying();
}

void Timing::endFrame() {
    // Waits for the drawing first, so that the frame's time includes it.
    app().finishDrawing();
    // Frames that begin or end outside play are left out, so loads do not distort the percentiles.
    if (wasPlaying_ && isPlaying()) {
        frameMs_.push_back(msSince(frameBeganAt_));
        logicMs_.push_back(logicOfFrameMs_);
    }

    // A load lasts from the teardown of the level before, if there was one, to the first frame of play.
    if (Main::myLoadHUD && !loadBeganAt_) loadBeganAt_ = wasPlaying_ ? frameBeganAt_ : Clock::now();
    if (isPlaying() && loadBeganAt_) {
        loadMs_.emplace_back(rounded(msSince(*loadBeganAt_)));
        loadBeganAt_.reset();
        if (!startMs_) startMs_ = msSince(launchedAt_);
    }
}

Record Timing::report() const {
    return {{"startMs", rounded(startMs_.value_or(msSince(launchedAt_)))},
            {"loadMs", loadMs_},
            {"logicMs", percentiles(logicMs_)},
            {"frameMs", percentiles(frameMs_)},
            {"peakRssMb", peakRssMb()}};
}

}  // namespace inkstride::playtest
