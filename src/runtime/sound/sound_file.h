#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace inkstride {

// Reads or writes one audio file as interleaved samples.
class SoundFile {
public:
    static SoundFile open(const std::string& path);
    static SoundFile createStereoWav(const std::string& path, int sampleRate);

    explicit operator bool() const { return file_ != nullptr; }
    int channelCount() const { return info_.channels; }
    int sampleRate() const { return info_.samplerate; }
    std::int64_t sampleCount() const { return info_.frames * info_.channels; }
    double lengthMs() const;

    void seek(double ms);
    std::size_t read(std::span<float> samples);  // how many were read: fewer at the end of the file
    void write(std::span<const float> samples);

private:
    struct Closer {
        void operator()(SNDFILE* file) const { sf_close(file); }
    };

    SF_INFO info_ = {};
    std::unique_ptr<SNDFILE, Closer> file_;
};

}  // namespace inkstride
