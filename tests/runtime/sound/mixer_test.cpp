/*
 * Plays short generated tones through the mixer against a simulated clock and measures the
 * loudness of the recording between two times in milliseconds. The tests start recording first
 * where they listen, then play and wait, so that positions in the recording can be worked out from
 * the waits before them. Other checks read the channel's position, its end callback and whether a
 * channel was given at all.
 */
#include "runtime/sound/mixer.h"

#include <fstream>

#include "support/sound_studio.h"

namespace inkstride {
namespace {

using MixerTest = SoundStudio;

TEST_F(MixerTest, PanAndVolumeAreHeardLive) {
    const SoundMix mixes[] = {{1, 0}, {1, -1}, {1, 1}, {1, 0.5}, {3, 0}, {0, 0}};
    startRecording();
    for (const int channels : {1, 2}) {
        const SoundChannel channel =
            Sound::load(writeTone(std::to_string(channels), channels, 100)).play({.passes = 99});
        for (const SoundMix& mix : mixes) {
            channel.setMix(mix);
            wait(100);
        }
        channel.stop();
    }
    // Six mixes of 100 ms fill 0 to 600 for the mono tone, so the stereo one starts at 600.
    for (const int start : {0, 600}) {
        SCOPED_TRACE(start == 0 ? "mono" : "stereo");
        // Listens only to the later part of a mix's 100 ms, away from the change: mix 2 of the
        // stereo tone is heard from 850 to 895.
        const auto with = [&](int mix) { return heard(start + 100 * mix + 50, start + 100 * mix + 95); };
        EXPECT_GT(with(0).left, 0.55);
        EXPECT_NEAR(with(0).left, with(0).right, 0.01);
        EXPECT_GT(with(1).left, 20 * with(1).right);
        EXPECT_GT(with(2).right, 20 * with(2).left);
        EXPECT_GT(with(3).right, 1.5 * with(3).left);
        EXPECT_GT(with(3).left, 0.1);
        EXPECT_NEAR(with(4).left, 3 * with(0).left, 0.05);
        EXPECT_EQ(with(5).left + with(5).right, 0);
    }
}

TEST_F(MixerTest, OffsetAppliesToTheFirstPassAndRepeatsRunOut) {
    startRecording();
    const std::string path = writeTone("half", 2, 1000, 500);
    for (const Sound& sound : {Sound::load(path), Sound::stream(path)}) {
        sound.play({.startMs = 400, .passes = 2});
        wait(2000);
    }
    // From 400 the tone sounds for 100 ms more, then is silent until the pass ends at 600. The
    // second pass starts at 0, not at 400, so it sounds from 600 to 1100.
    for (const int start : {0, 2000}) {
        EXPECT_GT(heard(start + 20, start + 80).left, 0.5);
        EXPECT_EQ(heard(start + 120, start + 580).left, 0);
        EXPECT_GT(heard(start + 1020, start + 1080).left, 0.5);
        EXPECT_EQ(heard(start + 1120, start + 1980).left, 0);
    }
}

TEST_F(MixerTest, AStreamLoopsWithoutAGapEvenWhenTheClockLeaps) {
    startRecording();
    Sound::stream(writeTone("loop", 2, 700)).play({.passes = 20});
    wait(1000);
    // Leaps 7000 ms at once, ten lengths of the tone; 20 passes last 14000 ms, so the stream must
    // still sound at the end.
    mixer().advanceTo(8000);
    for (int ms = 10; ms < 7990; ms += 2) ASSERT_GT(heard(ms, ms + 2).left, 0.5) << "at " << ms << " ms";
}

TEST_F(MixerTest, PositionsAndEndsFollowTheClockWithOrWithoutAnOutput) {
    const std::string path = writeTone("tone", 1, 100);
    for (const bool recording : {false, true}) {
        if (recording) startRecording();
        const int start = nowMs;
        std::vector<int> ends;
        const SoundChannel channel = Sound::stream(path).play({.startMs = 30, .passes = 2});
        const SoundChannel stopped = Sound::load(path).play();
        for (const SoundChannel each : {channel, stopped}) each.onFirstPassEnd([&] { ends.push_back(nowMs - start); });
        stopped.stop();
        wait(96);
        EXPECT_EQ(ends, std::vector{80});
        // The first pass ends at 100 - 30 = 70 ms, though the callback sees the clock at 80. The
        // position counts from the exact end: 96 - 70 = 26.
        EXPECT_DOUBLE_EQ(channel.positionMs(), 26);
        wait(80);
        // Now at 176 ms, past the second pass's end at 170. The stopped sound would have ended at
        // 100, so a single entry shows that stopping silenced its callback.
        EXPECT_FALSE(channel.isPlaying());
        EXPECT_EQ(ends.size(), 1U);
    }
}

TEST_F(MixerTest, GivesNoChannelForABadFileOrWhenAllAreBusy) {
    const Sound tone = Sound::load(writeTone("tone", 1, 100));
    std::ofstream(folder / "damaged") << "RIFF and nothing more";
    EXPECT_FALSE(Sound::load(folder / "missing").play());
    EXPECT_FALSE(Sound::stream(folder / "damaged").play());

    for (std::size_t i = 0; i < Mixer::kMaxChannels; ++i) ASSERT_TRUE(tone.play());
    EXPECT_FALSE(tone.play());
    // Lets the 100 ms tones run out, which frees their channels.
    wait(100);
    EXPECT_TRUE(tone.play());
}

}  // namespace
}  // namespace inkstride
