/*
 * Owns the OpenAL device and context that voices play on, and the decoded buffers they share. When
 * recording, the device renders only as record() asks for time. Voices must be destroyed first,
 * because their destructors still use the context.
 */
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/sound/sound.h"
#include "runtime/sound/sound_file.h"

namespace inkstride {

class Voice;

// Where voices are mixed to: the audio device, or a WAV file written in step with the clock.
class SoundOutput {
public:
    static std::unique_ptr<SoundOutput> toDevice();
    static std::unique_ptr<SoundOutput> toWav(const std::string& path);

    SoundOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    ALuint decoded(const Sound& sound);
    std::unique_ptr<Voice> startVoice(const Sound& sound, const Playback& playback);

    bool isRecording() const { return recording_.has_value(); }
    void record(double ms);

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<std::string, ALuint> buffersByPath_;
    std::optional<SoundFile> recording_;
    // The fraction of a frame carried between calls: 16 ms is 705.6 frames, so 705 are written and
    // 0.6 waits.
    double unrecordedFrames_ = 0;
};

}  // namespace inkstride
