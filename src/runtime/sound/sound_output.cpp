#define AL_ALEXT_PROTOTYPES
#include "runtime/sound/sound_output.h"

#include <AL/alext.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

#include "runtime/sound/voice.h"

namespace inkstride {
namespace {

constexpr int kRecordingRate = 44100;

// Plain left-right panning: no headphone simulation, which would colour the sound.
constexpr ALCint kDeviceSettings[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};

// clang-format off
constexpr ALCint kRecordingSettings[] = {
    ALC_HRTF_SOFT, ALC_FALSE,
    ALC_FREQUENCY, kRecordingRate,
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
    ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    0};
// clang-format on

std::unique_ptr<SoundOutput> startOn(ALCdevice* device, const ALCint* settings) {
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, settings);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE);
    return std::make_unique<SoundOutput>(device, context);
}

void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

// On a machine without sound the audio library and the ALSA library it tries report every failed step of the search
// for a device, and the game then says in one line that it plays silent. A player who wants the libraries' own
// account can still ask the audio library for it with ALSOFT_LOGLEVEL.
void quietTheDeviceSearch() {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    // The audio library loads ALSA itself; loaded here first, it is the same library, and stays loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NODELETE);
    if (!alsa) return;
    using MessageHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetMessageHandler = int (*)(MessageHandler);
    if (auto setHandler = reinterpret_cast<SetMessageHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&ignoreAlsaMessage);
    }
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::toDevice() {
    quietTheDeviceSearch();
    return startOn(alcOpenDevice(nullptr), kDeviceSettings);
}

std::unique_ptr<SoundOutput> SoundOutput::toWav(const std::string& path) {
    SoundFile file = SoundFile::createStereoWav(path, kRecordingRate);
    if (!file) return nullptr;
    auto output = startOn(alcLoopbackOpenDeviceSOFT(nullptr), kRecordingSettings);
    if (output) output->recording_ = std::move(file);
    return output;
}

SoundOutput::~SoundOutput() {
    for (const auto& [path, buffer] : buffersByPath_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint SoundOutput::decoded(const Sound& sound) {
    ALuint& buffer = buffersByPath_[sound.path()];
    if (buffer != 0) return buffer;
    alGenBuffers(1, &buffer);
    if (SoundFile file = SoundFile::open(sound.path())) {
        std::vector<float> samples(static_cast<std::size_t>(file.sampleCount()));
        samples.resize(file.read(samples));
        fillBuffer(buffer, file, samples);
    }
    return buffer;
}

std::unique_ptr<Voice> SoundOutput::startVoice(const Sound& sound, const Playback& playback) {
    if (!sound.isStreamed()) return std::make_unique<Voice>(decoded(sound), playback);
    SoundFile file = SoundFile::open(sound.path());
    return file ? std::make_unique<Voice>(std::move(file), playback) : nullptr;
}

void SoundOutput::record(double ms) {
    unrecordedFrames_ += ms * kRecordingRate / 1000;
    const auto frames = static_cast<ALCsizei>(unrecordedFrames_);
    if (frames <= 0) return;
    unrecordedFrames_ -= frames;
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    alcRenderSamplesSOFT(device_, samples.data(), frames);
    recording_->write(samples);
}

}  // namespace inkstride
