#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace inkstride {

// How loud a channel plays and where. The volume may exceed 1; the pan runs from -1 (left) to 1 (right).
struct SoundMix {
    double volume = 1;
    double pan = 0;
};

struct Playback {
    SoundMix mix = {};
    double startMs = 0;  // where the first pass begins; later passes begin at 0
    int passes = 1;
};

// The handle of one playing sound. It is false when it names none, and harmless once its sound is over.
class SoundChannel {
public:
    SoundChannel() = default;

    explicit operator bool() const { return id_ != 0; }
    bool operator==(const SoundChannel&) const = default;

    bool isPlaying() const;
    double positionMs() const;  // within the current pass; 0 once over
    SoundMix mix() const;       // silence once over
    void setMix(SoundMix mix) const;
    void stop() const;

    // Reports, once and between frames, that the first pass has been played. A stopped channel never reports.
    void onFirstPassEnd(std::function<void()> listener) const;

private:
    friend class Mixer;
    explicit SoundChannel(std::uint64_t id) : id_(id) {}

    std::uint64_t id_ = 0;
};

// A sound file. It is false when the file is missing or unreadable.
class Sound {
public:
    Sound() = default;
    static Sound load(std::string path);    // decoded once and kept: for effects
    static Sound stream(std::string path);  // decoded as it plays: for music

    explicit operator bool() const { return lengthMs_ > 0; }
    const std::string& path() const { return path_; }
    double lengthMs() const { return lengthMs_; }
    bool isStreamed() const { return streamed_; }

    // Gives no channel when the sound is false or every channel is busy.
    SoundChannel play(const Playback& playback = {}) const;

private:
    Sound(std::string path, bool streamed);

    std::string path_;
    double lengthMs_ = 0;
    bool streamed_ = false;
};

}  // namespace inkstride
