#pragma once

#include <AL/al.h>

#include <optional>
#include <span>
#include <vector>

#include "runtime/sound/sound.h"
#include "runtime/sound/sound_file.h"

namespace inkstride {

void fillBuffer(ALuint buffer, const SoundFile& format, std::span<const float> samples);

// What is heard of one channel: an OpenAL source, playing from construction to destruction.
class Voice {
public:
    Voice(ALuint wholeSound, const Playback& playback);
    Voice(SoundFile stream, const Playback& playback);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void setMix(SoundMix mix);
    void feed();  // keeps a stream decoded ahead
    void finishPass();
    bool isSounding() const;

private:
    explicit Voice(SoundMix mix);
    ALint sourceValue(ALenum name) const;
    void queueNextChunk();

    ALuint source_ = 0;
    std::optional<SoundFile> stream_;
    int passesToDecode_ = 0;
    std::vector<ALuint> chunks_;
    std::vector<ALuint> spareChunks_;
};

}  // namespace inkstride
