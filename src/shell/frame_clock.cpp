#include "shell/frame_clock.h"

#include <algorithm>

namespace inkstride {
namespace {

// A display that keeps up gets even steps, which hides the jitter of the millisecond clock.
// The gap between the two limits stops the mode from flickering.
constexpr double kEnterFixedBelowMs = 18;
constexpr double kLeaveFixedAboveMs = 20;
constexpr double kFixedStep = 0.5;

constexpr double kAverageWeight = 0.1;
constexpr double kSlowMotionFrameMs = 2;
constexpr double kSlowMotionMenuFrameMs = 1;
constexpr int kFramesBetweenSlowTicks = 2;

// No step is longer than a tick and no frame has more than two: past that, the game slows down.
FrameClock::Frame splitIntoSteps(double ticks) {
    if (ticks >= 2) return {1, 2};
    if (ticks >= 1) return {ticks / 2, 2};
    return {ticks, 1};
}

}  // namespace

FrameClock::Frame FrameClock::advance(std::int64_t nowMs) {
    const auto elapsedMs = static_cast<double>(nowMs - oTimer_);
    oTimer_ = nowMs;
    avgTheFrames_ += (elapsedMs - avgTheFrames_) * kAverageWeight;

    if (slowMo) return {kSlowMotionFrameMs / kTickMs, 1};
    if (fixedFrameStep) {
        fixedFrameStep = avgTheFrames_ <= kLeaveFixedAboveMs;
        return {kFixedStep, 1};
    }
    fixedFrameStep = avgTheFrames_ < kEnterFixedBelowMs;
    return splitIntoSteps(elapsedMs / kTickMs);
}

bool FrameClock::countStep(double framin) {
    countTick -= framin;
    if (countTick >= 0) return false;
    countTick += 1;
    return true;
}

double FrameClock::advanceMenu(std::int64_t nowMs) {
    const double elapsedMs = slowMo ? kSlowMotionMenuFrameMs : static_cast<double>(nowMs - oTimer_);
    oTimer_ = nowMs;
    return std::min(elapsedMs / kTickMs, 1.0);
}

bool FrameClock::countSlowFrame() {
    if (ticktockslow_ > 0) {
        --ticktockslow_;
        return false;
    }
    ticktockslow_ = kFramesBetweenSlowTicks;
    return true;
}

void FrameClock::restart(std::int64_t nowMs) {
    avgTheFrames_ = kSmoothFrameMs;
    oTimer_ = nowMs;
}

}  // namespace inkstride
