// Measures the game's sound files and finds the faults a listener would hear.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace inkstride::inkpack {

// Levels are in dB against full scale.
struct SoundMeasure {
    bool readable = false;
    double seconds = 0;
    double peakDb = 0;
    double loudestDb = 0;    // the RMS of the loudest 50 ms: the loudness that effects are levelled by
    double sustainedDb = 0;  // the RMS of the loudest 3 s: the loudness that music is levelled by
    double meanDb = 0;       // the RMS of the whole file
    double edgeDb = 0;       // the RMS of the quieter of the first and the last 50 ms, against the whole file's
    double seamStep = 0;     // how much rougher the wrap from the end to the start is than the file usually is
    std::size_t digest = 0;
};

SoundMeasure measureSound(const std::filesystem::path& file);

struct SoundRules {
    std::vector<std::string> effects;  // every effect the game plays: sounds/NAME.wav
    std::vector<std::string> loops;    // those it plays over and over
};

// Checks sounds/*.wav and music/*.ogg in an audio folder, logging an error for each fault.
void checkSounds(const std::filesystem::path& folder, const SoundRules& rules);

// The game's own rules.
SoundRules gameSoundRules();

}  // namespace inkstride::inkpack
