/*
 * Plays the background music, with room for an older track fading out beneath it and a one-shot on
 * top. musicPlaying names the track last asked for, and a request for the same name is refused, so
 * callers may repeat themselves. Starting a track also starts a fade, which musicEnterFrame moves
 * on by one step per call until finishFade settles the level or starts the track that was waiting.
 * At zero volume tracks are opened but not played, ready to be resumed.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "audio/sounds.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kGainAtFullSetting = 0.7;
constexpr int kLoopPasses = 1000;

// Where a fade-in starts on the curve. A challenge should be heard from its first beat.
constexpr double kFadeInStart = 0.01;
// On the curve this is a level of about 0.012, against 0.0001 for the usual start.
constexpr double kChallengeFadeInStart = 0.1;

// Rises slowly at first: position 0.5 gives about 0.29, and 1 gives very nearly 1.
double fadeCurve(double position) {
    return 1 - std::cos(1.57 * position);
}

// Trigger boxes name tracks, so a name is checked before it becomes a path.
bool isPlainName(std::string_view name) {
    // Dots and slashes are refused, so a name cannot lead out of the music folder. The unsigned
    // char matters, as std::isalnum is undefined for negative values.
    return std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// On failure the track comes back without music, which canResume then refuses.
Sounds::Track openTrack(std::string_view name) {
    Sounds::Track track = {};
    const std::string path = fmt::format("{}/music/{}.ogg", Sounds::folder, name);
    if (isPlainName(name)) track.music = Sound::stream(path);
    if (!track.music) logError("{}: cannot read this music track", path);
    return track;
}

void drop(Sounds::Track& track) {
    track.channel.stop();
    track = {};
}

void pause(Sounds::Track& track) {
    // Leaves a track that is already paused alone, so its saved position is not overwritten.
    if (!track.channel.isPlaying()) return;
    track.pausedPosition = track.channel.positionMs();
    track.channel.stop();
}

// Also true of a track opened while the music was muted, which has not played yet.
bool canResume(const Sounds::Track& track) {
    return track.music && !track.channel.isPlaying();
}

}  // namespace

// Changing track

bool Sounds::playMusic(std::string_view level, double rate) {
    return playDirect(getMusic(level), rate);
}

bool Sounds::playDirect(std::string_view track, double rate, double toVolume, std::string_view after, double startMs) {
    if (track == musicPlaying) return false;
    stopMusic();
    if (track != "nothing") startTrack(track, rate, toVolume, after, startMs);
    musicPlaying = track;
    return true;
}

bool Sounds::fadeOutMusic(std::string_view track, double rate, std::string_view mode, double toVolume,
                          std::string_view after) {
    if (track == musicPlaying) return false;
    const bool crosses = track != "nothing" && (mode == "crossFade" || mode == "crossSync");
    // Out of silence there is nothing to fade, so only the crossing modes start the new track; the
    // others change nothing and return false.
    if (musicPlaying == "nothing") return crosses && playDirect(track, rate, toVolume, after);

    crossFade = crosses;
    oldStopMusic();
    if (crosses) {
        // Moving the current track away first keeps the stopMusic inside playDirect from cutting
        // it off. Any track still fading from an earlier change was dropped just before, while its
        // handle was known.
        oldBackgroundMusic = std::exchange(BackgroundMusic, {});
        const double startMs = mode == "crossSync" ? oldBackgroundMusic.channel.positionMs() : 0;
        return playDirect(track, rate, toVolume, after, startMs);
    }
    // The new name is recorded while the old track is still fading, so asking again does not
    // restart the fade.
    musicPlaying = track;
    musicAfterFade = mode == "startAfter" ? track : "nothing";
    musicPlayAfter = after;
    startFade(1, 0, rate);
    return true;
}

void Sounds::startTrack(std::string_view track, double rate, double toVolume, std::string_view after, double startMs) {
    BackgroundMusic = openTrack(track);
    // Starts silent, since the fade raises the volume from its next step.
    if (musicVol != 0) playCurrentTrack(startMs, 0);
    musicPlayAfter = after;
    musicAfterFade = "nothing";
    startFade(track.starts_with("Challenge") ? kChallengeFadeInStart : kFadeInStart, toVolume, rate);
}

// The repeats are queued with the first pass, so that the loop has no gap.
void Sounds::playCurrentTrack(double startMs, double volume) {
    const SoundChannel channel =
        BackgroundMusic.music.play({.mix = {.volume = volume}, .startMs = startMs, .passes = 1 + kLoopPasses});
    channel.onFirstPassEnd([channel] { finishFirstPass(channel); });
    BackgroundMusic.channel = channel;
}

// From its second pass on a track plays at full level, whatever it was faded to.
void Sounds::finishFirstPass(SoundChannel channel) {
    channel.setMix({.volume = musicVol});
    // "loop" lets the queued repeats run on. Any other value names a follow-up track, and the
    // exchange leaves "loop" behind. musicPlaying keeps the first track's name.
    if (musicPlayAfter == "loop") return;
    stopMusic();
    BackgroundMusic = openTrack(std::exchange(musicPlayAfter, "loop"));
    BackgroundMusic.channel = BackgroundMusic.music.play({.mix = {.volume = musicVol}, .passes = kLoopPasses});
}

void Sounds::stopMusic() {
    drop(BackgroundMusic);
}

void Sounds::oldStopMusic() {
    drop(oldBackgroundMusic);
}

void Sounds::playOnce(std::string_view track) {
    tempBackgroundMusic = openTrack(track);
    playOneShot(0);
}

// An earlier one-shot that ends under a later one must not make the later one forgotten.
void Sounds::playOneShot(double startMs) {
    const SoundChannel channel = tempBackgroundMusic.music.play({.mix = {.volume = musicVol}, .startMs = startMs});
    tempBackgroundMusic.channel = channel;
    channel.onFirstPassEnd([channel] {
        if (tempBackgroundMusic.channel == channel) tempBackgroundMusic = {};
    });
}

// Fades

void Sounds::startFade(double position, double toVolume, double rate) {
    // A position on fadeCurve, not a volume.
    musicFadeVolume = position;
    musicFadeToVolume = toVolume;
    fadeAccel = rate;
    fadeTurnedUp = false;
    Main::stageRoot->fadingMusic = true;
}

// A fade to silence runs down the curve and then climbs it again unheard, which leaves a pause before what follows.
void Sounds::musicEnterFrame() {
    // From position 1 with a step of 0.25 the fade goes 0.75, 0.5, 0.25, then turns and climbs
    // 0.5, 0.75 before it finishes. fadeTurnedUp stops it from turning down again on the way.
    if (musicFadeToVolume == 0 && !fadeTurnedUp && musicFadeVolume - fadeAccel > 0) {
        musicFadeVolume -= fadeAccel;
        // Scaled by the level the last fade ended on, so the sound does not jump as the fade
        // begins.
        updateMusic(fadeCurve(musicFadeVolume) * oldMusicFadeVolume);
    } else if (musicFadeVolume + fadeAccel < 1) {
        fadeTurnedUp = true;
        musicFadeVolume += fadeAccel;
        updateMusic(fadeCurve(musicFadeVolume) * musicFadeToVolume);
        if (crossFade) updateOldMusic((1 - fadeCurve(musicFadeVolume)) * oldMusicFadeVolume);
    } else {
        finishFade();
    }
}

void Sounds::finishFade() {
    oldMusicFadeVolume = musicFadeToVolume;
    if (musicAfterFade != "nothing") {
        stopMusic();
        // The copy is needed because startTrack resets musicAfterFade before it has finished with
        // the name. fadingMusic stays raised for the new fade.
        startTrack(std::string(musicAfterFade), fadeAccel, 1, "loop", 0);
        return;
    }
    Main::stageRoot->fadingMusic = false;
    if (musicFadeToVolume == 0) {
        stopMusic();
        return;
    }
    updateMusic(musicFadeToVolume);
    if (std::exchange(crossFade, false)) oldStopMusic();
}

void Sounds::updateMusic(double level) {
    BackgroundMusic.channel.setMix({.volume = level * musicVol});
}

void Sounds::updateOldMusic(double level) {
    oldBackgroundMusic.channel.setMix({.volume = level * musicVol});
}

// Pausing and the volume setting

void Sounds::pauseMusic() {
    if (musicVol <= 0) return;
    pause(BackgroundMusic);
    pause(oldBackgroundMusic);
    pause(tempBackgroundMusic);
}

void Sounds::resumeMusic() {
    if (musicVol <= 0) return;
    // Goes through playCurrentTrack so that the end of the first pass is watched for again.
    if (canResume(BackgroundMusic)) playCurrentTrack(BackgroundMusic.pausedPosition, musicVol);
    if (Track& old = oldBackgroundMusic; canResume(old)) {
        old.channel = old.music.play({.mix = {.volume = musicFadeVolume * musicVol}, .startMs = old.pausedPosition});
    }
    if (canResume(tempBackgroundMusic)) playOneShot(tempBackgroundMusic.pausedPosition);
}

bool Sounds::setMusic(double value) {
    if (musicPlaying == "nothing") return false;
    if (value == 0 && musicVol > 0) {
        // Has to come before musicVol becomes 0, because pauseMusic does nothing at zero volume
        // and the positions would be lost.
        pauseMusic();
        if (sfxVol == 0) showMuted(true);
    } else if (musicVol == 0 && value > 0) {
        showMuted(false);
        if (canResume(BackgroundMusic)) playCurrentTrack(BackgroundMusic.pausedPosition, value);
    }
    BackgroundMusic.channel.setMix({.volume = value});
    Main::localSettings.musicVol = value;
    musicVol = value * kGainAtFullSetting;
    return true;
}

void Sounds::muteButton() {
    // If either kind of sound is on, both go off. If both are off, both return at the full
    // setting, not at their earlier ones.
    const double setting = musicVol == 0 && sfxVol == 0 ? 1 : 0;
    setMusic(setting);
    setVolume(setting);
}

}  // namespace inkstride
