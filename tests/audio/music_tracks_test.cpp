/*
 * Checks the game's music as files rather than through the player. One test looks for a written
 * score for each track name; the others decode the rendered tracks into two channels of samples
 * and measure loudness, peaks, the loop seam, likeness and length. Those measuring tests share a
 * fixture that skips them when the music has not been rendered, while the score test runs
 * regardless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/paths.h"
#include "runtime/sound/sound_file.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;

// Every track that the game asks for by name: the level tables, the callers and the one-shots.
const std::vector<std::string> kLoops = {
    "AngryMusic",      "BossMusic",     "BossMusicW1R", "CaveMusicW1R",  "Cave_Moving",       "Cave_Mystery",
    "Cave_Wah",        "Challenge01",   "Challenge02",  "Challenge03",   "ChallengeMusicW1R", "Erupt_Intro",
    "FinalBoss_Intro", "LevelMusicW1R", "Lounge",       "Lounge_Inside", "MysteryMusicW1R",   "Pirate_Music",
    "PlainsMusic",     "SpireMusic",    "Village_2",    "Village_Intro", "Village_Quillo",    "Volcano_Fast",
    "Volcano_Slow",    "W4FinalBoss",   "Wind_Cave",    "Wind_High",
};
// These play once, so they are left out of the loop test but must still match the others in
// loudness.
const std::vector<std::string> kOneShots = {"Intro_Rain", "Intro_Zoom", "Stinger", "Volcano_Pushed"};

// Tracks that may cross-fade into each other in step.
const std::vector<std::vector<std::string>> kInStep = {
    {"Wind_Cave", "Wind_High"},
    {"Cave_Mystery", "Cave_Wah"},
    {"Volcano_Slow", "Volcano_Fast"},
    {"Village_Intro", "Lounge_Inside", "Village_2", "Village_Quillo", "Lounge"},
};

// A rate of 0 marks a file that could not be opened. seconds() divides by the rate, so check it
// first, as the tests do with ASSERT_GT.
struct Measured {
    int rate = 0;
    std::vector<float> left, right;

    double seconds() const { return static_cast<double>(left.size()) / rate; }
};

Measured measure(const fs::path& path) {
    SoundFile file = SoundFile::open(path);
    Measured result;
    if (!file) return result;
    std::vector<float> samples(file.sampleCount());
    // The buffer is sized from the announced count and then cut to what was really read, so a
    // short read leaves no trailing zeros to pass for silence.
    samples.resize(file.read(samples));
    const int channels = file.channelCount();
    result.rate = file.sampleRate();
    // Samples are interleaved, and an incomplete last frame is dropped. With one channel the
    // offset channels - 1 is 0, so both sides receive the same sample.
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels) {
        result.left.push_back(samples[i]);
        result.right.push_back(samples[i + channels - 1]);
    }
    return result;
}

double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / std::max<std::size_t>(1, to - from));
}

double peak(const std::vector<float>& samples) {
    double most = 0;
    for (const float each : samples) most = std::max(most, static_cast<double>(std::abs(each)));
    return most;
}

// How far the wave jumps from the last sample back to the first, against the largest step near the seam.
double seamJump(const std::vector<float>& samples, int rate) {
    const std::size_t near = rate / 200;  // 5 ms each side
    // A tiny floor instead of 0, so that a flat stretch around the seam does not lead to a
    // division by zero.
    double largest = 1e-6;
    for (std::size_t i = 1; i < near; ++i) {
        largest = std::max(largest, static_cast<double>(std::abs(samples[i] - samples[i - 1])));
        // Walks backwards from the end: i = 1 compares the last sample with the one before it. The
        // track must therefore hold at least `near` samples.
        const std::size_t j = samples.size() - i;
        largest = std::max(largest, static_cast<double>(std::abs(samples[j] - samples[j - 1])));
    }
    // A result of 1 means that the jump at the seam is as large as the steepest ordinary step
    // beside it.
    return std::abs(samples.front() - samples.back()) / largest;
}

class MusicTracks : public testing::Test {
protected:
    static fs::path rendered(const std::string& name) { return paths::audio() / "music" / (name + ".ogg"); }

    void SetUp() override {
        // Only the first loop decides about skipping. If it exists and another track is missing,
        // the tests run and report the missing one.
        if (!fs::exists(rendered(kLoops.front()))) GTEST_SKIP() << "the music has not been rendered";
    }
};

TEST(MusicScores, EveryTrackHasOne) {
    for (const auto& names : {kLoops, kOneShots}) {
        for (const std::string& name : names) {
            EXPECT_TRUE(fs::exists(paths::content() / "music" / (name + ".abc"))) << name;
        }
    }
}

TEST_F(MusicTracks, LoopWithoutAGapOrAClick) {
    for (const std::string& name : kLoops) {
        SCOPED_TRACE(name);
        const Measured track = measure(rendered(name));
        // Must stop the test here: an empty track would make the edge ranges below reach outside
        // the samples.
        ASSERT_GT(track.rate, 0);
        EXPECT_GE(track.seconds(), 40);
        // A tenth of a second, or 4410 samples at 44100 Hz.
        const std::size_t edge = track.rate / 10;
        for (const auto* side : {&track.left, &track.right}) {
            EXPECT_GT(rms(*side, 0, edge), 0.01) << "silence at the start";
            EXPECT_GT(rms(*side, side->size() - edge, side->size()), 0.01) << "silence at the end";
            EXPECT_LT(seamJump(*side, track.rate), 1.5) << "a click at the seam";
        }
    }
}

TEST_F(MusicTracks, AreEvenlyLoudUnclippedAndAllDifferent) {
    std::map<std::string, Measured> tracks;
    for (const auto& names : {kLoops, kOneShots}) {
        for (const std::string& name : names) tracks[name] = measure(rendered(name));
    }
    for (const auto& [name, track] : tracks) {
        SCOPED_TRACE(name);
        ASSERT_GT(track.rate, 0);
        // Loudness is taken from the left channel alone, while the peak below covers both.
        const double loudness = rms(track.left, 0, track.left.size());
        EXPECT_GT(loudness, 0.08);
        EXPECT_LT(loudness, 0.14);
        EXPECT_LT(std::max(peak(track.left), peak(track.right)), 0.99);
    }
    // Starting b after a visits each pair once: 32 tracks make 496 pairs.
    for (auto a = tracks.begin(); a != tracks.end(); ++a) {
        for (auto b = std::next(a); b != tracks.end(); ++b) {
            // Compares at most 88200 samples, two seconds at 44100 Hz, which keeps the many pairs
            // quick.
            const std::size_t n = std::min({a->second.left.size(), b->second.left.size(), std::size_t{88200}});
            double differs = 0;
            for (std::size_t i = 0; i < n; ++i) {
                differs = std::max(differs, static_cast<double>(std::abs(a->second.left[i] - b->second.left[i])));
            }
            // A single sample that differs by more than 0.05 is enough to tell two tracks apart.
            EXPECT_GT(differs, 0.05) << a->first << " and " << b->first << " sound alike";
        }
    }
}

TEST_F(MusicTracks, ThoseThatCrossFadeInStepShareTheirLength) {
    for (const auto& group : kInStep) {
        // Lengths are compared in samples, not seconds, because a position carried from one
        // looping track to another stays in step only if both wrap at the same sample.
        const std::size_t length = measure(rendered(group.front())).left.size();
        for (const std::string& name : group) EXPECT_EQ(measure(rendered(name)).left.size(), length) << name;
    }
}

}  // namespace
}  // namespace inkstride
