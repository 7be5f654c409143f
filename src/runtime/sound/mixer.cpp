/*
 * Playback is timed by a clock that moves only through advanceTo(), and each channel's position
 * and end follow from it. Voices, which make the actual sound, are attached only when an output is
 * open; without one, channels still run, report and end on time. A SoundChannel holds just an id
 * and looks it up in the one mixer for each call, so a handle to a finished sound does nothing.
 */
#include "runtime/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/sound/sound_output.h"
#include "runtime/sound/voice.h"

namespace inkstride {
namespace {

// Shorter than what a stream decodes in one feed, so that a leap of the clock leaves no hole in a recording.
constexpr double kLongestRecordingStepMs = 200;

SoundMix sanitised(SoundMix mix) {
    // A volume that is infinite or not a number becomes silence, and a negative one becomes 0;
    // there is no upper limit. A pan that is not a number goes to the centre.
    return {.volume = std::isfinite(mix.volume) ? std::max(mix.volume, 0.0) : 0,
            .pan = std::isnan(mix.pan) ? 0 : std::clamp(mix.pan, -1.0, 1.0)};
}

}  // namespace

Mixer& mixer() {
    static Mixer instance;
    return instance;
}

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

bool Mixer::openDevice() {
    close();
    output_ = SoundOutput::toDevice();
    return output_ != nullptr;
}

bool Mixer::recordTo(const std::string& wavPath) {
    close();
    output_ = SoundOutput::toWav(wavPath);
    return output_ != nullptr;
}

void Mixer::close() {
    // The voices go before the output that started them. Channels are dropped without calling
    // their listeners.
    channels_.clear();
    ringingOut_.clear();
    output_.reset();
}

void Mixer::advanceTo(double nowMs) {
    const bool recording = output_ && output_->isRecording();
    while (nowMs_ < nowMs) {
        // When recording, a leap of 500 ms is taken as steps of 200, 200 and 100, with the voices
        // fed after each. A device plays in its own time, so one step is enough.
        const double stepEndMs = recording ? std::min(nowMs, nowMs_ + kLongestRecordingStepMs) : nowMs;
        if (recording) output_->record(stepEndMs - nowMs_);
        nowMs_ = stepEndMs;
        feedVoices();
    }
    // Reporting comes before retiring, because a single-pass channel reaches both in the same call
    // and would otherwise lose its listener.
    reportEndedPasses();
    retireEndedChannels();
}

void Mixer::feedVoices() {
    for (Channel& channel : channels_) {
        if (!channel.voice) continue;
        channel.voice->feed();
        // True from halfway through the last pass: at 500 ms for one pass of 1000 ms, at 2500 ms
        // for three. finishPass() is then called again on every feed until the channel goes.
        const bool midLastPass = playedMs(channel) >= channel.lengthMs * (channel.passes - 0.5);
        if (midLastPass) channel.voice->finishPass();
    }
    std::erase_if(ringingOut_, [](const auto& voice) { return !voice->isSounding(); });
}

void Mixer::reportEndedPasses() {
    // A listener may start and stop channels, so each one is looked up afresh.
    std::vector<std::uint64_t> ended;
    for (const Channel& channel : channels_) {
        if (channel.firstPassListener && playedMs(channel) >= channel.lengthMs) ended.push_back(channel.id);
    }
    for (const std::uint64_t id : ended) {
        Channel* channel = find(id);
        // An earlier listener may have stopped this channel. The listener is taken out before it
        // is called, so it runs once and survives even if it stops its own channel.
        if (channel && channel->firstPassListener) std::exchange(channel->firstPassListener, nullptr)();
    }
}

void Mixer::retireEndedChannels() {
    const auto isOver = [this](const Channel& channel) {
        return playedMs(channel) >= channel.lengthMs * channel.passes;
    };
    for (Channel& channel : channels_) {
        // The voice is moved out so that removing the channel does not cut off its tail;
        // feedVoices drops it once it is silent.
        if (channel.voice && isOver(channel)) ringingOut_.push_back(std::move(channel.voice));
    }
    std::erase_if(channels_, isOver);
}

void Mixer::preload(const Sound& sound) {
    if (output_ && sound) output_->decoded(sound);
}

SoundChannel Mixer::start(const Sound& sound, Playback playback) {
    // Without a sound or a free channel the caller gets a default handle.
    if (!sound || channels_.size() >= kMaxChannels) return {};
    playback.mix = sanitised(playback.mix);
    // A start beyond the end wraps: 2500 ms into a 1000 ms sound begins at 500, and zeroMs then
    // lies 500 ms before now. Negative starts become 0.
    playback.startMs = playback.startMs > 0 ? std::fmod(playback.startMs, sound.lengthMs()) : 0;
    playback.passes = std::max(playback.passes, 1);
    channels_.push_back({.id = ++lastId_,
                         .lengthMs = sound.lengthMs(),
                         .zeroMs = nowMs_ - playback.startMs,
                         .passes = playback.passes,
                         .mix = playback.mix,
                         .firstPassListener = nullptr,
                         .voice = output_ ? output_->startVoice(sound, playback) : nullptr});
    return SoundChannel(lastId_);
}

void Mixer::stop(std::uint64_t id) {
    // The voice is destroyed along with its channel, so unlike a natural end there is no ringing
    // out. An id no longer present is ignored.
    std::erase_if(channels_, [id](const Channel& channel) { return channel.id == id; });
}

Mixer::Channel* Mixer::find(std::uint64_t id) {
    const auto found = std::ranges::find(channels_, id, &Channel::id);
    return found == channels_.end() ? nullptr : &*found;
}

bool SoundChannel::isPlaying() const {
    return mixer().find(id_) != nullptr;
}

double SoundChannel::positionMs() const {
    const Mixer::Channel* channel = mixer().find(id_);
    // The position is within the current pass, so 2500 ms into a 1000 ms sound reads 500. A
    // channel that is gone reads 0.
    return channel ? std::fmod(mixer().playedMs(*channel), channel->lengthMs) : 0;
}

SoundMix SoundChannel::mix() const {
    const Mixer::Channel* channel = mixer().find(id_);
    return channel ? channel->mix : SoundMix{.volume = 0};
}

void SoundChannel::setMix(SoundMix mix) const {
    Mixer::Channel* channel = mixer().find(id_);
    if (!channel) return;
    // Stored even without a voice, so mix() returns the adjusted values either way.
    channel->mix = sanitised(mix);
    if (channel->voice) channel->voice->setMix(channel->mix);
}

void SoundChannel::stop() const {
    mixer().stop(id_);
}

void SoundChannel::onFirstPassEnd(std::function<void()> listener) const {
    // Replaces any earlier listener; on a channel that has ended, the listener is dropped
    // uncalled.
    if (Mixer::Channel* channel = mixer().find(id_)) channel->firstPassListener = std::move(listener);
}

Sound::Sound(std::string path, bool streamed)
    : path_(std::move(path)), lengthMs_(SoundFile::open(path_).lengthMs()), streamed_(streamed) {}

Sound Sound::load(std::string path) {
    Sound sound(std::move(path), false);
    // Decodes ahead only if an output is already open.
    mixer().preload(sound);
    return sound;
}

Sound Sound::stream(std::string path) {
    return {std::move(path), true};
}

SoundChannel Sound::play(const Playback& playback) const {
    return mixer().start(*this, playback);
}

}  // namespace inkstride
