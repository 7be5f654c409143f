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

// From the state that a level set-up leaves: an average of 16 ms, variable mode, the tick counter at 0.
TEST_F(FrameClockTest, EachFrameTimeGetsItsStepsFromTheFirstFrameOn) {
    struct Step {
        double framin;
        int steps;
    };
    const struct {
        int ms;
        Step firstFrames[4];
        int ticksIn300Frames;  // once settled
    } cases[] = {
        // Short frames settle in the fixed mode, which gives half a tick a frame however short they are.
        {8, {{8 / 33.0, 1}, {0.5, 1}, {0.5, 1}, {0.5, 1}}, 150},
        {16, {{16 / 33.0, 1}, {0.5, 1}, {0.5, 1}, {0.5, 1}}, 150},
        // The average creeps up to 20 ms but never passes it.
        {20, {{20 / 33.0, 1}, {0.5, 1}, {0.5, 1}, {0.5, 1}}, 150},
        // The first frame drags the average below 18 ms; the third lifts it past 20 again.
        {33, {{0.5, 2}, {0.5, 1}, {0.5, 1}, {0.5, 2}}, 300},
        // No step is longer than a tick: game time falls behind.
        {100, {{1, 2}, {1, 2}, {1, 2}, {1, 2}}, 600},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.ms);
        clock = FrameClock();
        clock.restart(now);
        for (const Step& step : expected.firstFrames) {
            const FrameClock::Frame next = frame(expected.ms);
            EXPECT_DOUBLE_EQ(next.framin, step.framin);
            EXPECT_EQ(next.steps, step.steps);
        }
        ticksIn(100, expected.ms);
        EXPECT_EQ(ticksIn(300, expected.ms), expected.ticksIn300Frames);
    }
}

TEST_F(FrameClockTest, AnAverageOfExactly18OrExactly20KeepsTheMode) {
    EXPECT_EQ(frame(36).steps, 2);  // the average is now 18.0
    EXPECT_DOUBLE_EQ(frame(18).framin, 18 / 33.0);
    EXPECT_DOUBLE_EQ(frame(18).framin, 18 / 33.0);

    clock = FrameClock();
    clock.restart(now);
    frame(16);
    frame(56);  // 20.0
    EXPECT_EQ(frame(20).framin, 0.5);
    EXPECT_EQ(frame(20).framin, 0.5);
}

TEST_F(FrameClockTest, SlowMotionTakesOneShortStepAndLeavesTheModeAlone) {
    ticksIn(10, 16);
    clock.slowMo = true;
    const FrameClock::Frame slow = frame(16);
    EXPECT_DOUBLE_EQ(slow.framin, 2 / 33.0);
    EXPECT_EQ(slow.steps, 1);
    clock.slowMo = false;
    EXPECT_EQ(frame(16).framin, 0.5);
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
