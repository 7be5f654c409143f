// Makes test tones, records what the mixer plays and measures it.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/numbers.h"
#include "runtime/sound/mixer.h"
#include "runtime/sound/sound_file.h"

namespace inkstride {

// A test writes its tones, calls startRecording(), has the mixer play while wait() moves the clock
// on, and then measures with heard(). Times are in milliseconds on the clock that `nowMs` keeps.
class SoundStudio : public testing::Test {
protected:
    static constexpr int kRate = 44100;
    static constexpr double kToneHeight = 0.2;

    struct Heard {
        double left = 0;
        double right = 0;
    };

    void TearDown() override {
        // The mixer is closed first because its recording lies in the folder being removed.
        mixer().close();
        std::filesystem::remove_all(folder);
    }

    // A 500 Hz tone that falls silent at `toneMs`.
    std::string writeTone(const std::string& name, int channels, int lengthMs, int toneMs = 1 << 20) const {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::vector<double> samples;
        // Whole numbers throughout: 100 ms gives 4410 frames. The product overflows an int beyond
        // about 48 seconds.
        for (int i = 0; i < lengthMs * kRate / 1000; ++i) {
            const double height = i * 1000.0 / kRate < toneMs ? kToneHeight : 0;
            samples.insert(samples.end(), channels, height * std::sin(2 * kPi * 500 * i / kRate));
        }
        SF_INFO format = {.samplerate = kRate, .channels = channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
        // Counts single samples, not frames, so a stereo tone passes twice its number of frames.
        sf_write_double(file, samples.data(), std::ssize(samples));
        sf_close(file);
        return path;
    }

    void startRecording() {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(mixer().recordTo(folder / "mix.wav"));
    }

    // Plays on in display frames.
    void wait(int ms) {
        // Steps of 16 ms with a shorter last one: wait(40) advances to 16, 32 and 40.
        for (const int end = nowMs + ms; nowMs < end;) mixer().advanceTo(nowMs = std::min(nowMs + 16, end));
    }

    // Ends the recording and gives the peaks of a stretch of it, as shares of a tone's height.
    Heard heard(int fromMs, int toMs) {
        // The first call closes the mixer and keeps the samples for later calls, so all playing
        // must be done before it.
        if (recording_.empty()) {
            mixer().close();
            SoundFile file = SoundFile::open(folder / "mix.wav");
            recording_.resize(file.sampleCount());
            file.read(recording_);
        }
        Heard peaks;
        for (int i = fromMs * kRate / 1000; i < toMs * kRate / 1000; ++i) {
            // Left and right samples alternate. A tone at full height gives about 1, at half
            // volume about 0.5, and a stretch past the end of the recording throws.
            peaks.left = std::max(peaks.left, std::abs(recording_.at(2 * i)) / kToneHeight);
            peaks.right = std::max(peaks.right, std::abs(recording_.at(2 * i + 1)) / kToneHeight);
        }
        return peaks;
    }

    // The process id keeps tests that run side by side out of each other's files.
    const std::filesystem::path folder = testing::TempDir() + "inkstride-sound-" + std::to_string(getpid());
    int nowMs = 0;

private:
    std::vector<float> recording_;
};

}  // namespace inkstride
