#include "shell/frame_clock.h"

#include <gtest/gtest.h>

namespace inkstride {
namespace {

class FrameClockTest : public testing::Test {
protected:
    FrameClock::Frame frame(int ms) { return clock.advance(now += ms); }

    int ticksIn(int frames, int ms) {
        int ticks = 0;
        for (; frames > 0; --frames) {
            const FrameClock::Frame next = frame(ms);
            for (int step = 0; step < next.steps; ++step) ticks += clock.countStep(next.framin) ? 1 : 0;
        }
        return ticks;
    }

    FrameClock clock;
    std::int64_t now = 0;
};

TEST_F(FrameClockTest, SettlesOnTheStepsThatSuitTheFrameTime) {
    const struct {
        int ms;
        double framin;
        int steps;
        int ticksIn330Frames;
    } cases[] = {
        {8, 0.5, 1, 165}, {16, 0.5, 1, 165}, {20, 0.5, 1, 165},       {33, 0.5, 2, 330},
        {66, 1, 2, 660},  {100, 1, 2, 660},  {20, 20 / 33.0, 1, 200}, {19, 19 / 33.0, 1, 190},
    };
    // The cases follow one another: between 18 and 20 ms the clock keeps the mode it has.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.ms);
        ticksIn(100, expected.ms);
        EXPECT_NEAR(ticksIn(330, expected.ms), expected.ticksIn330Frames, 1);
        const FrameClock::Frame next = frame(expected.ms);
        EXPECT_DOUBLE_EQ(next.framin, expected.framin);
        EXPECT_EQ(next.steps, expected.steps);
    }
}

TEST_F(FrameClockTest, AHitchInFixedModeIsLostAndEndsTheMode) {
    ticksIn(10, 16);
    EXPECT_EQ(frame(500).framin, 0.5);
    EXPECT_DOUBLE_EQ(frame(11).framin, 1 / 3.0);
}

TEST_F(FrameClockTest, TheFirstStepIsATickAndTheMapTicksEveryThirdFrame) {
    for (const bool tick : {true, false, true, false}) EXPECT_EQ(clock.countStep(0.5), tick);
    for (const bool tick : {true, false, false, true, false}) EXPECT_EQ(clock.countSlowFrame(), tick);
}

}  // namespace
}  // namespace inkstride
