/*
 * Plays one channel through an OpenAL source, either from a single decoded buffer or from a set of
 * small ones that feed() refills. A streamed voice takes played chunks off the source, fills them
 * from the file and queues them again, counting down the passes at each end of the file. A whole
 * sound leaves its repeats to the source.
 */
#include "runtime/sound/voice.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace inkstride {
namespace {

// A stream keeps three seconds decoded, enough to ride out a slow frame, and builds that lead up gradually.
constexpr int kChunksPerSecond = 4;
constexpr int kChunkCount = 12;
constexpr int kChunksPerFeed = 2;

// AL_MAX_GAIN starts at 1, which would cut off volumes above 1.
constexpr float kLoudestGain = 16;

// OpenAL Soft plays a source this far off centre in one speaker alone.
constexpr double kFullPanAngle = std::numbers::pi / 3;
constexpr double kStereoSpread = std::numbers::pi / 2;

}  // namespace

void fillBuffer(ALuint buffer, const SoundFile& format, std::span<const float> samples) {
    alBufferData(buffer, format.channelCount() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), format.sampleRate());
}

Voice::Voice(SoundMix mix) {
    alGenSources(1, &source_);
    alSourcef(source_, AL_MAX_GAIN, kLoudestGain);
    setMix(mix);
}

Voice::Voice(ALuint wholeSound, const Playback& playback) : Voice(playback.mix) {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(wholeSound));
    // Looping has no count, so the source repeats until finishPass() clears the flag; the pass
    // under way then plays to its end.
    alSourcei(source_, AL_LOOPING, playback.passes > 1);
    alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(playback.startMs / 1000));
    alSourcePlay(source_);
}

Voice::Voice(SoundFile stream, const Playback& playback) : Voice(playback.mix) {
    stream_ = std::move(stream);
    stream_->seek(playback.startMs);
    passesToDecode_ = playback.passes;
    chunks_.resize(kChunkCount);
    alGenBuffers(kChunkCount, chunks_.data());
    spareChunks_ = chunks_;
    feed();
}

Voice::~Voice() {
    // OpenAL refuses to delete a buffer that a source still holds, so the source goes first. A
    // whole sound's buffer belongs to SoundOutput and is left alone.
    alDeleteSources(1, &source_);
    if (stream_) alDeleteBuffers(kChunkCount, chunks_.data());
}

void Voice::setMix(SoundMix mix) {
    alSourcef(source_, AL_GAIN, static_cast<float>(mix.volume));

    // A mono sound is panned by its direction; a stereo one by swinging its far side towards the near one.
    const double angle = mix.pan * kFullPanAngle;
    alSource3f(source_, AL_POSITION, static_cast<float>(std::sin(angle)), 0, static_cast<float>(-std::cos(angle)));
    // Angles are in radians, left channel first. At pan 0.5 the left side moves from -1 to 0,
    // straight ahead, while the right is held at 1; at pan 1 both sit at the right.
    const auto anticlockwise = [&](double side) {
        return static_cast<float>(-std::clamp(side + 2 * mix.pan, -1.0, 1.0) * kStereoSpread);
    };
    const float sides[] = {anticlockwise(-1), anticlockwise(1)};
    alSourcefv(source_, AL_STEREO_ANGLES, sides);
}

void Voice::feed() {
    if (!stream_) return;
    for (ALint played = sourceValue(AL_BUFFERS_PROCESSED); played > 0; --played) {
        alSourceUnqueueBuffers(source_, 1, &spareChunks_.emplace_back());
    }
    for (int i = 0; i < kChunksPerFeed && passesToDecode_ > 0 && !spareChunks_.empty(); ++i) queueNextChunk();

    const bool waiting = !isSounding() && sourceValue(AL_BUFFERS_PROCESSED) < sourceValue(AL_BUFFERS_QUEUED);
    if (waiting) alSourcePlay(source_);
}

void Voice::queueNextChunk() {
    std::vector<float> samples(static_cast<std::size_t>(stream_->sampleRate() / kChunksPerSecond) *
                               static_cast<std::size_t>(stream_->channelCount()));
    std::size_t filled = stream_->read(samples);
    // A chunk that meets the end of the file goes on from its start while passes remain, so passes
    // join without a gap.
    while (filled < samples.size() && --passesToDecode_ > 0) {
        stream_->seek(0);
        filled += stream_->read(std::span(samples).subspan(filled));
    }
    // The last pass ended exactly with the previous chunk, so this buffer stays spare.
    if (filled == 0) return;
    fillBuffer(spareChunks_.back(), *stream_, std::span(samples).first(filled));
    alSourceQueueBuffers(source_, 1, &spareChunks_.back());
    spareChunks_.pop_back();
}

void Voice::finishPass() {
    alSourcei(source_, AL_LOOPING, AL_FALSE);
}

bool Voice::isSounding() const {
    return sourceValue(AL_SOURCE_STATE) == AL_PLAYING;
}

ALint Voice::sourceValue(ALenum name) const {
    ALint value = 0;
    alGetSourcei(source_, name, &value);
    return value;
}

}  // namespace inkstride
