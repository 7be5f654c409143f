#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/sound/sound.h"

namespace inkstride {

class aPlat;

// Every sound effect and all the music of the game. An x is a world position, a rail is the depth rail of whatever
// makes the sound, and a volume of 1 is normal.
class Sounds {
public:
    static std::string folder;  // holds sounds/NAME.wav and music/NAME.ogg

    // Effects (effects.cpp)

    static inline double sfxVol = 1;  // the effects setting x 1.2

    static std::vector<std::string> soundsArray();  // the name of every effect, variants included
    static void startLoadSounds();

    // These two take a group name and play one of its variants; the others take exact names.
    static void playSound(std::string_view name, double x, double volume = 1, int rail = 0);
    static void reallyPlaySound(std::string_view name, double x, double volume = 1, int rail = 0);
    static void playSoundSimple(std::string_view name, double volume = 1, double pan = 0);

    static SoundChannel playSoundContinuous(std::string_view name, double x, double volume, int rail);
    static void updateSound(SoundChannel channel, double x, double volume, int rail);
    static void stopSound(SoundChannel channel);

    static void setVolume(double value);
    static void muteAll();
    static void unMuteAll();

    // The one loop sound that belongs to a moving platform (effects.cpp)

    static inline SoundChannel superLoop;
    static inline std::string superSound = "nothing";
    static inline Handle<aPlat> superSource;

    static void playSoundThenLoop(std::string_view name, aPlat* platform, double volume = 1);
    // For the platform's startLoop(): replaces the running loop and fills the three fields above.
    static SoundChannel startSuperLoop(std::string_view name, aPlat* platform, double x);
    static void pauseSuperLoop();
    static void unPauseSuperLoop();
    static void clearSuperLoop();

    // Music (music.cpp)

    struct Track {
        Sound music;
        SoundChannel channel;
        double pausedPosition;  // milliseconds
    };

    static inline std::string musicPlaying = "nothing";  // set on request, before the track is heard
    static inline double musicVol = 1;                   // the music setting x 0.7
    static inline Track BackgroundMusic = {};            // the current track
    static inline Track oldBackgroundMusic = {};         // fading out under a cross-fade
    static inline Track tempBackgroundMusic = {};        // a stinger or an intro

    static bool playMusic(std::string_view level, double rate = 0.02);
    static bool playDirect(std::string_view track, double rate = 0.02, double toVolume = 1,
                           std::string_view after = "loop", double startMs = 0);
    // The modes are "crossFade", "crossSync" and "startAfter"; any other fades to silence.
    static bool fadeOutMusic(std::string_view track = "nothing", double rate = 0.02,
                             std::string_view mode = "crossFade", double toVolume = 1, std::string_view after = "loop");
    static void musicEnterFrame();
    static void playOnce(std::string_view track);

    static void stopMusic();
    static void oldStopMusic();
    static void updateMusic(double level);
    static void updateOldMusic(double level);
    static void pauseMusic();
    static void resumeMusic();

    static bool setMusic(double value);  // false, storing nothing, while no track plays
    static void muteButton();

    // The track that belongs to a level (level_music.cpp)

    static std::string getMusic(std::string_view level, int door = 0);

private:
    static void showMuted(bool muted);
    static void startTrack(std::string_view track, double rate, double toVolume, std::string_view after,
                           double startMs);
    static void playCurrentTrack(double startMs, double volume);
    static void finishFirstPass(SoundChannel channel);
    static void playOneShot(double startMs);
    static void startFade(double position, double toVolume, double rate);
    static void finishFade();

    static inline bool soundIsOn = false;

    static inline double musicFadeVolume = 0;     // the position on the fade curve, 0 to 1
    static inline double musicFadeToVolume = 0;   // the current track's target level; 0 while fading out
    static inline double oldMusicFadeVolume = 0;  // the level at which the last fade ended
    static inline double fadeAccel = 0;           // the change of position per step
    static inline bool fadeTurnedUp = false;      // a fade to silence has reached its silent tail
    static inline bool crossFade = false;
    static inline std::string musicAfterFade = "nothing";
    static inline std::string musicPlayAfter = "loop";
};

}  // namespace inkstride
