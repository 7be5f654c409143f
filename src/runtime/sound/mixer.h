#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/sound.h"

namespace inkstride {

class SoundOutput;
class Voice;

// Keeps the channels. Their positions and ends follow the frame loop's clock and never the audio hardware, so the
// game runs the same whether it is heard, recorded or silent.
class Mixer {
public:
    static constexpr std::size_t kMaxChannels = 64;

    Mixer();
    ~Mixer();

    // Choose at most one of these, before any sound plays; with neither the game is silent.
    bool openDevice();                          // false when there is no audio device
    bool recordTo(const std::string& wavPath);  // false when the file cannot be written

    // Stops every channel and completes the recording.
    void close();

    // Plays up to this clock reading and reports the passes that ended. Call it between frames.
    void advanceTo(double nowMs);

private:
    friend class Sound;
    friend class SoundChannel;

    struct Channel {
        std::uint64_t id = 0;
        double lengthMs = 0;
        double zeroMs = 0;  // the clock reading at which the first pass was at position 0
        int passes = 1;
        SoundMix mix;
        std::function<void()> firstPassListener;
        std::unique_ptr<Voice> voice;  // none while silent
    };

    void preload(const Sound& sound);
    SoundChannel start(const Sound& sound, Playback playback);
    void stop(std::uint64_t id);
    Channel* find(std::uint64_t id);
    double playedMs(const Channel& channel) const { return nowMs_ - channel.zeroMs; }
    void feedVoices();
    void reportEndedPasses();
    void retireEndedChannels();

    std::unique_ptr<SoundOutput> output_;
    std::vector<Channel> channels_;
    std::vector<std::unique_ptr<Voice>> ringingOut_;  // over by the clock, but a device lags a little behind it
    std::uint64_t lastId_ = 0;
    double nowMs_ = 0;
};

Mixer& mixer();

}  // namespace inkstride
