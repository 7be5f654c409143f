/*
 * Decodes sound files, measures their loudness, peak, ends and loop seam, and logs those that
 * break the rules. Effects are checked one by one against a fixed level, and loops among them also
 * for a click or gap where they wrap. Music tracks are compared with one another, so their
 * loudness is gathered first and judged at the end. A record of digests runs through both passes,
 * so a copy is found even between an effect and a track.
 */
#include "inkpack/sound_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include "audio/sounds.h"
#include "inkpack/inkpack.h"
#include "runtime/core/log.h"
#include "runtime/sound/sound_file.h"

namespace inkstride::inkpack {
namespace {

namespace fs = std::filesystem;

constexpr double kClippingDb = -0.1;
constexpr double kSilentDb = -50;
constexpr double kEffectLoudnessDb = -24;  // what the build levels every effect to
constexpr double kEffectToleranceDb = 3;
constexpr double kMusicSpreadDb = 6;
constexpr double kRoughestSeam = 3;  // times the usual roughness of the file
constexpr double kQuietestEdgeDb = -10;

// Loudness is summed in blocks of 10 ms, 441 samples at 44100 Hz, and windows move on by one block
// at a time.
constexpr int kBlocksPerSecond = 100;
constexpr int kBlocksPerWindow = 5;         // 50 ms
constexpr int kBlocksPerMusicWindow = 300;  // 3 s
constexpr std::size_t kRoughnessBlock = 16;

// Takes a squared level, so the factor is 10 and not 20: a mean square of 0.01 is -20 dB. Pure
// silence gives minus infinity, which falls below every threshold.
double decibels(double meanSquare) {
    return meanSquare > 0 ? 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

double meanSquare(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0 : sum / double(samples.size());
}

// The mean square of the loudest stretch of a number of blocks, or of the whole sound where it is shorter.
double loudestWindow(std::span<const float> mono, std::size_t block, std::size_t blocksPerWindow) {
    // Running totals give the energy of any window by one subtraction, however many blocks it
    // spans.
    std::vector<double> sums = {0};  // of the squares before each block
    for (std::size_t start = 0; start < mono.size(); start += block) {
        const std::span<const float> part = mono.subspan(start, std::min(block, mono.size() - start));
        // Multiplying by the size turns the mean back into a sum, which keeps a short last block
        // at its true weight.
        sums.push_back(sums.back() + meanSquare(part) * double(part.size()));
    }
    const std::size_t blocks = sums.size() - 1;
    const std::size_t window = std::min(blocksPerWindow, blocks);
    double loudest = 0;
    for (std::size_t i = 0; i + window <= blocks; ++i) loudest = std::max(loudest, sums[i + window] - sums[i]);
    // Where the whole sound is shorter than the window, its real length counts: 600 samples in two
    // blocks of 441 are divided by 600, not 882.
    return loudest / double(std::min(block * window, mono.size()));
}

// The RMS of the sample-to-sample steps around the wrap from the last sample to the first, against their median RMS
// over the blocks of the file. A click at the seam is a step that the sound never makes elsewhere.
double seamStep(std::span<const float> mono) {
    const std::size_t n = mono.size();
    if (n < 4 * kRoughnessBlock) return 0;
    // The index wraps, so step n - 1 is the one from the last sample back to the first.
    const auto step = [&](std::size_t i) { return double(mono[(i + 1) % n]) - mono[i % n]; };
    const auto roughness = [&](std::size_t first) {
        double sum = 0;
        for (std::size_t i = first; i < first + kRoughnessBlock; ++i) sum += step(i) * step(i);
        return std::sqrt(sum / kRoughnessBlock);
    };
    std::vector<double> blocks;
    // The strict comparison keeps the wrap out of these blocks; otherwise the seam would be
    // measured partly against itself.
    for (std::size_t first = 0; first + kRoughnessBlock < n; first += kRoughnessBlock) {
        blocks.push_back(roughness(first));
    }
    std::ranges::nth_element(blocks, blocks.begin() + std::ssize(blocks) / 2);
    const double usual = blocks[blocks.size() / 2];
    // Half a block before the end, so the 16 steps span the wrap. One step of 0.4 among steps of
    // 0.02 gives an RMS of about 0.10, some 5 times the usual 0.02, and so counts as a click.
    const double seam = roughness(n - kRoughnessBlock / 2);
    return usual > 0 ? seam / usual : (seam > 0 ? std::numeric_limits<double>::infinity() : 0);
}

std::vector<std::string> namesIn(const fs::path& folder, const char* extension) {
    std::vector<std::string> names;
    for (const fs::path& file : filesUnder(folder, extension)) names.push_back(file.stem().string());
    return names;
}

}  // namespace

SoundMeasure measureSound(const fs::path& file) {
    SoundFile sound = SoundFile::open(file);
    SoundMeasure measure;
    // The other fields stay at zero here and mean nothing, so callers must look at `readable`
    // first.
    if (!sound || sound.sampleCount() == 0) return measure;
    std::vector<float> samples(static_cast<std::size_t>(sound.sampleCount()));
    // Keeps only what was really decoded, so that a short read does not leave a tail of zeros to
    // be measured as silence.
    samples.resize(sound.read(samples));

    const auto channels = static_cast<std::size_t>(sound.channelCount());
    std::vector<float> mono(samples.size() / channels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        for (std::size_t c = 0; c < channels; ++c) mono[i] += samples[i * channels + c] / float(channels);
    }

    float peak = 0;
    // The peak is taken from the separate channels, as mixing can hide it: 1.0 on the left and 0
    // on the right make 0.5 in mono.
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    const auto rate = static_cast<std::size_t>(sound.sampleRate());
    const std::size_t edge = std::min(mono.size(), rate * kBlocksPerWindow / kBlocksPerSecond);
    const std::span<const float> all(mono);

    measure.readable = true;
    measure.seconds = double(mono.size()) / double(rate);
    measure.peakDb = decibels(double(peak) * peak);
    measure.loudestDb = decibels(loudestWindow(all, rate / kBlocksPerSecond, kBlocksPerWindow));
    measure.sustainedDb = decibels(loudestWindow(all, rate / kBlocksPerSecond, kBlocksPerMusicWindow));
    measure.meanDb = decibels(meanSquare(all));
    // With ends at -30 and -20 dB and a mean of -18 dB, this gives -12 dB: the quieter end
    // decides.
    measure.edgeDb =
        std::min(decibels(meanSquare(all.first(edge))), decibels(meanSquare(all.last(edge)))) - measure.meanDb;
    measure.seamStep = seamStep(all);
    const std::string_view bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
    // Hashes the decoded samples, not the file, so a copy under another name is still found. The
    // channel count is mixed in because the same run of samples means another sound in stereo than
    // in mono.
    measure.digest = std::hash<std::string_view>()(bytes) ^ channels;
    return measure;
}

void checkSounds(const fs::path& folder, const SoundRules& rules) {
    std::map<std::size_t, fs::path> seen;
    const auto checkFile = [&](const fs::path& file) -> SoundMeasure {
        const SoundMeasure measure = measureSound(file);
        if (!measure.readable) {
            logError("{}: the sound file is missing or cannot be read", file.string());
            return measure;
        }
        if (measure.loudestDb < kSilentDb) logError("{}: the sound is silent", file.string());
        if (measure.peakDb > kClippingDb) {
            logError("{}: the sound clips (its peak is {:.2f} dBFS)", file.string(), measure.peakDb);
        }
        // The first file with a digest stays in the map, so later copies are all reported against
        // that one.
        const auto [first, isNew] = seen.emplace(measure.digest, file);
        if (!isNew) logError("{}: the sound is a copy of {}", file.string(), first->second.string());
        return measure;
    };

    const std::set<std::string> effects(rules.effects.begin(), rules.effects.end());
    for (const std::string& name : namesIn(folder / "sounds", ".wav")) {
        if (!effects.contains(name)) {
            logError("{}: the game plays no sound effect of this name", (folder / "sounds" / (name + ".wav")).string());
        }
    }
    const std::set<std::string> loops(rules.loops.begin(), rules.loops.end());
    // Goes by the rules and not by the folder, so that an effect without a file is reported as
    // missing.
    for (const std::string& name : rules.effects) {
        const fs::path file = folder / "sounds" / (name + ".wav");
        const SoundMeasure measure = checkFile(file);
        if (!measure.readable) continue;
        if (std::abs(measure.loudestDb - kEffectLoudnessDb) > kEffectToleranceDb) {
            logError("{}: the sound's loudest 50 ms are at {:.1f} dBFS, but effects are levelled to {} ± {} dBFS",
                     file.string(), measure.loudestDb, kEffectLoudnessDb, kEffectToleranceDb);
        }
        // A loop is reached only through the list of effects, so a name that stands in the loops
        // alone is not checked.
        if (!loops.contains(name)) continue;
        if (measure.seamStep > kRoughestSeam) {
            logError("{}: the loop clicks where it wraps round ({:.1f} times as rough as elsewhere)", file.string(),
                     measure.seamStep);
        }
        if (measure.edgeDb < kQuietestEdgeDb) {
            logError("{}: the loop has a gap at its seam (an end is {:.1f} dB quieter than the whole)", file.string(),
                     -measure.edgeDb);
        }
    }

    // Sorted by loudness, so the two ends of the map are the extremes; if they are close enough,
    // so are the tracks between. Of tracks equally loud one is kept, which does not change the
    // spread.
    std::map<double, fs::path> tracksByLoudness;
    for (const fs::path& file : filesUnder(folder / "music", ".ogg")) {
        const SoundMeasure measure = checkFile(file);
        if (measure.readable) tracksByLoudness.emplace(measure.sustainedDb, file);
    }
    if (tracksByLoudness.size() > 1) {
        const auto& [quietestDb, quietest] = *tracksByLoudness.begin();
        const auto& [loudestDb, loudest] = *tracksByLoudness.rbegin();
        if (loudestDb - quietestDb > kMusicSpreadDb) {
            logError("{}: the track is {:.1f} dB quieter than {}, but music tracks are levelled to within {} dB",
                     quietest.string(), loudestDb - quietestDb, loudest.string(), kMusicSpreadDb);
        }
    }
}

// The effects come from the game's own list, but the loops are named by hand: a new looping effect
// must be added here, spelt as in that list, to have its seam checked.
SoundRules gameSoundRules() {
    return {.effects = Sounds::soundsArray(),
            .loops = {"AirshipLoop", "HangSlide", "InkBoardSliding", "InkVeinLoop", "JumpWind", "LowRumble", "Rolling",
                      "Sliding"}};
}

}  // namespace inkstride::inkpack
