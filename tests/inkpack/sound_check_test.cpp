/*
 * Writes short synthetic tones to a scratch folder, most with one planted defect, runs the sound
 * checker over the folder and searches the logged errors for the wording of each fault. Files
 * without a defect must draw no error at all. A second test measures one two-level tone against
 * decibel figures that can be worked out by hand.
 */
#include "inkpack/sound_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <functional>

#include "runtime/core/log.h"
#include "runtime/core/numbers.h"

namespace inkstride::inkpack {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
// The RMS of a sine is its height over the square root of 2: 0.0892 / 1.414 = 0.0631, and 20 *
// log10(0.0631) = -24.
constexpr double kLevelled = 0.0892;  // a sine this high has its RMS at -24 dBFS

class SoundCheckTest : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    // A mono sine of `hertz`, its height given at each second.
    void write(const std::string& name, double seconds, double hertz, const std::function<double(double)>& height) {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        std::vector<double> samples;
        for (int i = 0; i < toInt(seconds * kRate); ++i) {
            const double t = double(i) / kRate;
            // A height above 1 is cut flat at full scale here, which is how the clipped sample
            // gets its runs of peaks.
            samples.push_back(std::clamp(height(t) * std::sin(2 * kPi * hertz * t), -1.0, 1.0));
        }
        // The content is 16-bit WAV whatever the name says, so the files named .ogg hold WAV data
        // too.
        SF_INFO format = {.samplerate = kRate, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
        sf_write_double(file, samples.data(), std::ssize(samples));
        sf_close(file);
    }

    static std::function<double(double)> steady(double height) {
        return [=](double) { return height; };
    }

    // The process id keeps test processes that run side by side out of each other's folder, which
    // TearDown deletes whole.
    const fs::path folder = testing::TempDir() + "inkstride-sound-check-" + std::to_string(getpid());
};

TEST_F(SoundCheckTest, FindsWhatAListenerWouldHear) {
    write("sounds/Good.wav", 0.3, 500, steady(kLevelled));
    write("sounds/Copy.wav", 0.3, 500, steady(kLevelled));
    write("sounds/Clipped.wav", 0.3, 500, steady(1.3));
    write("sounds/Silent.wav", 0.3, 500, steady(0));
    // A quarter of the height is 12 dB down, so this one lies at about -36 dBFS.
    write("sounds/Quiet.wav", 0.3, 500, steady(kLevelled / 4));
    // It has its own pitch so that it is no copy of Good, and it is left out of the effects listed
    // below.
    write("sounds/Stray.wav", 0.3, 600, steady(kLevelled));
    write("sounds/SmoothLoop.wav", 1, 441, steady(kLevelled));
    // 441 Hz ends its second on a whole cycle and wraps smoothly. The extra 0.25 Hz ends it a
    // quarter cycle later, at the crest, so the wrap jumps from full height to zero.
    write("sounds/ClickingLoop.wav", 1, 441.25, steady(kLevelled));
    write("sounds/GappyLoop.wav", 1, 441, [](double t) { return t < 0.9 ? kLevelled : 0; });
    write("music/Loud.ogg", 1, 300, steady(0.5));
    write("music/Soft.ogg", 1, 300, steady(0.1));
    write("music/Stinger.ogg", 0.5, 400, steady(0.5));
    // "Missing" is listed but was never written.
    checkSounds(folder, {.effects = {"Good", "Copy", "Clipped", "Silent", "Quiet", "SmoothLoop", "ClickingLoop",
                                     "GappyLoop", "Missing"},
                         .loops = {"SmoothLoop", "ClickingLoop", "GappyLoop"}});

    const struct {
        const char* file;
        const char* fault;  // empty for none
    } cases[] = {
        {"sounds/Good.wav", ""},
        {"sounds/SmoothLoop.wav", ""},
        {"music/Loud.ogg", ""},
        {"music/Stinger.ogg", ""},
        {"sounds/Copy.wav", "a copy of"},
        {"sounds/Clipped.wav", "clips"},
        {"sounds/Silent.wav", "silent"},
        {"sounds/Quiet.wav", "levelled to -24"},
        {"sounds/Stray.wav", "plays no sound effect"},
        {"sounds/ClickingLoop.wav", "clicks where it wraps"},
        {"sounds/GappyLoop.wav", "gap at its seam"},
        {"sounds/Missing.wav", "missing"},
        {"music/Soft.ogg", "quieter than"},
    };
    for (const auto& each : cases) {
        const std::string file = (folder / each.file).string();
        std::vector<std::string> faults;
        for (const std::string& error : loggedErrors()) {
            // The colon ends the path, so an error counts only for the file it opens with, not for
            // one it mentions later.
            if (error.starts_with(file + ":")) faults.push_back(error);
        }
        SCOPED_TRACE(each.file);
        if (*each.fault == 0) {
            EXPECT_THAT(faults, testing::IsEmpty());
        } else {
            EXPECT_THAT(faults, testing::Contains(testing::HasSubstr(each.fault)));
        }
    }
}

TEST_F(SoundCheckTest, MeasuresLevelsAndLength) {
    write("sounds/Tone.wav", 0.5, 500, [](double t) { return t < 0.25 ? kLevelled : kLevelled / 10; });
    const SoundMeasure measure = measureSound(folder / "sounds/Tone.wav");
    EXPECT_NEAR(measure.seconds, 0.5, 1e-3);
    // 20 * log10(0.0892) = -21, the height itself rather than its RMS.
    EXPECT_NEAR(measure.peakDb, -21, 0.05);
    EXPECT_NEAR(measure.loudestDb, -24, 0.05);
    // Power is averaged, not decibels: (1 + 0.01) / 2 = 0.505, which is 2.97 dB below the full
    // tone.
    EXPECT_NEAR(measure.meanDb, -24 - 2.96, 0.05) << "half the time at full height, half 20 dB down";
    EXPECT_NEAR(measure.sustainedDb, measure.meanDb, 1e-9) << "a sound shorter than 3 s is measured whole";
    EXPECT_FALSE(measureSound(folder / "sounds/None.wav").readable);
}

}  // namespace
}  // namespace inkstride::inkpack
