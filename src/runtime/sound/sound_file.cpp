/*
 * Reads and writes audio files through libsndfile as interleaved floats. A file that could not be
 * opened tests false, and must not be sought, read or written.
 */
#include "runtime/sound/sound_file.h"

namespace inkstride {

SoundFile SoundFile::open(const std::string& path) {
    SoundFile result;
    result.file_.reset(sf_open(path.c_str(), SFM_READ, &result.info_));
    const bool monoOrStereo = result.info_.channels == 1 || result.info_.channels == 2;
    // Buffers are filled as mono or stereo only, so a file with more channels is closed again and
    // counts as unreadable.
    if (!monoOrStereo) result.file_.reset();
    return result;
}

SoundFile SoundFile::createStereoWav(const std::string& path, int sampleRate) {
    SoundFile result;
    result.info_.samplerate = sampleRate;
    result.info_.channels = 2;
    result.info_.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    result.file_.reset(sf_open(path.c_str(), SFM_WRITE, &result.info_));
    // Mixed samples can exceed full scale; clipping holds them at the 16-bit limits, where they
    // would otherwise wrap around into loud noise.
    if (result) sf_command(result.file_.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return result;
}

double SoundFile::lengthMs() const {
    return file_ ? 1000.0 * static_cast<double>(info_.frames) / info_.samplerate : 0;
}

void SoundFile::seek(double ms) {
    sf_seek(file_.get(), static_cast<sf_count_t>(ms * info_.samplerate / 1000), SEEK_SET);
}

std::size_t SoundFile::read(std::span<float> samples) {
    return static_cast<std::size_t>(sf_read_float(file_.get(), samples.data(), std::ssize(samples)));
}

void SoundFile::write(std::span<const float> samples) {
    sf_write_float(file_.get(), samples.data(), std::ssize(samples));
}

}  // namespace inkstride
