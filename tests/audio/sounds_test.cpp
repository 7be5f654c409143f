/*
 * Tests effects and music by playing generated tones through the Sounds class. The fixtures write
 * the tones to a folder and point Sounds at it; the tests then move time on with wait or step a
 * fade frame by frame, and look at the recorded output, a channel's mix or its position. Sounds
 * and Main keep their state in statics, so each fixture sets the parts its tests depend on.
 */
#include "audio/sounds.h"

#include <set>

#include "levels/placement.h"
#include "physics/a_plat.h"
#include "runtime/core/log.h"
#include "shell/main.h"
#include "support/sound_studio.h"

namespace inkstride {
namespace {

class EffectsTest : public SoundStudio {
protected:
    void SetUp() override {
        for (const char* name : {"Ow", "Rolling", "AirshipLoop", "Land_0", "Land_1", "Land_2"}) {
            writeTone(fmt::format("sounds/{}.wav", name), 1, 100);
        }
        writeTone("sounds/AirshipStart.wav", 1, 300);
        Sounds::folder = folder;
        // The camera stands at 1000 and the half view on rail 0 is 400, so on that rail the view
        // spans 600 to 1400. The distances and pans below follow from this.
        Main::cameraX = 1000;
        Main::stageXs = {400, 800, 0};
        startRecording();
    }

    static Ref<aPlat> airship() {
        return make<aPlat>(*make<Placement>(Record{{"ItIs", "aPlat"}, {"x", 0}, {"y", 0}, {"status", "Remote"}}));
    }
};

TEST_F(EffectsTest, PansAcrossTheViewAndFadesBeyondIt) {
    const struct {
        double x;
        int rail;
        double volume, pan;
    } cases[] = {
        {1000, 0, 1.2, 0},      {1200, 0, 1.2, 0.7068}, {1400, 0, 1.2, 1}, {-200, 0, 0.4, -1},
        {1400, 1, 1.2, 0.7068}, {1800, 2, 0.6, 1},      {1800, 9, 0.6, 1}, {1800, -1, 0.6, 1},
    };
    Sounds::startLoadSounds();
    Sounds::setVolume(0.5);
    const SoundChannel loop = Sounds::playSoundContinuous("Rolling", 0, 0, 0);
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("x {} on rail {}", each.x, each.rail));
        Sounds::updateSound(loop, each.x, 2, each.rail);
        EXPECT_NEAR(loop.mix().volume, each.volume, 1e-9);
        EXPECT_NEAR(loop.mix().pan, each.pan, 1e-4);
    }
    EXPECT_EQ(Main::localSettings.sfxVol, 0.5);
}

// Four rounds of 200 ms: before loading, loaded, at volume 0 and at volume 1. Only the second and
// fourth may be heard, hence the windows that start at 200 and 600.
TEST_F(EffectsTest, AreHeardOnlyOnceLoadedAndNotMuted) {
    const auto playAndWait = [&] {
        // Land exists only as Land_0 to Land_2, so one of these must be picked. At 600 it sits on
        // the left edge of the view, so what the right side hears comes from Ow.
        Sounds::playSound("Land", 600);
        Sounds::playSoundSimple("Ow", 1, 1);
        wait(200);
    };
    playAndWait();
    Sounds::startLoadSounds();
    playAndWait();
    Sounds::setVolume(0);
    playAndWait();
    Sounds::setVolume(1);
    playAndWait();
    for (const int start : {0, 400}) EXPECT_EQ(heard(start, start + 200).left + heard(start, start + 200).right, 0);
    for (const int start : {200, 600}) {
        EXPECT_GT(heard(start, start + 200).left, 0.8);
        EXPECT_GT(heard(start, start + 200).right, 0.8);
    }
}

TEST_F(EffectsTest, APlatformsLoopIsNeverDoubled) {
    Sounds::startLoadSounds();
    const SoundChannel first = Sounds::startSuperLoop("AirshipLoop", nullptr, 0);
    const SoundChannel second = Sounds::startSuperLoop("AirshipLoop", nullptr, 0);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    Sounds::clearSuperLoop();
    // Resuming after a clear must not bring the forgotten loop back.
    Sounds::unPauseSuperLoop();
    EXPECT_FALSE(Sounds::superLoop.isPlaying());
}

TEST_F(EffectsTest, AreHeardFromWhereTheyAre) {
    Sounds::startLoadSounds();
    for (const double x : {1000, 1400, -200}) {
        Sounds::playSound("Ow", x);
        wait(200);
    }
    Sounds::setVolume(0);
    Sounds::playSound("Ow", 1400);
    Sounds::playSoundSimple("Ow");
    wait(200);

    // Each sound has its own 200 ms window, in the order played; the fourth holds both muted
    // sounds.
    const Heard middle = heard(0, 200), edge = heard(200, 400), far = heard(400, 600), muted = heard(600, 800);
    EXPECT_NEAR(middle.left, middle.right, 0.01);
    EXPECT_GT(middle.left, 0.5);
    EXPECT_LT(edge.left, edge.right * 0.05) << "at the edge of the view a sound is all on its own side";
    EXPECT_NEAR(far.left, edge.right / 3, 0.02) << "three half views away, a third as loud";
    EXPECT_LT(far.right, far.left * 0.05);
    EXPECT_EQ(muted.left + muted.right, 0);
}

// The start sound lasts 300 ms. Pausing and resuming 100 ms into it starts the loop early, and at
// 300 ms the start sound's end asks for the loop once more, which must replace the first rather
// than join it.
TEST_F(EffectsTest, AnAirshipPausedAsItStartsUpKeepsOneLoop) {
    Sounds::startLoadSounds();
    const Ref<aPlat> ship = airship();

    Sounds::playSoundThenLoop("AirshipStart", ship.get());
    wait(100);
    EXPECT_FALSE(Sounds::superLoop);
    Sounds::pauseSuperLoop();
    Sounds::unPauseSuperLoop();
    // A copy of the handle, because superLoop will name a different channel by the time the old
    // one is checked.
    const SoundChannel resumed = Sounds::superLoop;
    EXPECT_TRUE(resumed.isPlaying());
    wait(300);
    EXPECT_FALSE(resumed.isPlaying()) << "the start sound's end starts the loop again, in place of the old one";
    EXPECT_TRUE(Sounds::superLoop.isPlaying());

    Sounds::clearSuperLoop();
    Sounds::playSoundThenLoop("AirshipStart", ship.get());
    // Clears while the start sound is still pending, then waits past its end to see that it has no
    // effect.
    Sounds::clearSuperLoop();
    wait(400);
    EXPECT_FALSE(Sounds::superLoop.isPlaying()) << "a forgotten airship starts no loop";
}

TEST_F(EffectsTest, GoOnQuietlyWhenEveryChannelIsBusy) {
    Sounds::startLoadSounds();
    const Ref<aPlat> ship = airship();
    std::vector<SoundChannel> busy;
    for (std::size_t i = 0; i < Mixer::kMaxChannels; ++i)
        busy.push_back(Sounds::playSoundContinuous("Rolling", 0, 1, 0));
    // Proves that the mixer was filled exactly; otherwise the next request would fail for another
    // reason.
    ASSERT_TRUE(busy.back());

    const SoundChannel none = Sounds::playSoundContinuous("Rolling", 0, 1, 0);
    EXPECT_FALSE(none);
    // Callers keep whatever handle they were given, so updating and stopping an empty one must do
    // nothing.
    Sounds::updateSound(none, 0, 1, 0);
    Sounds::stopSound(none);
    Sounds::playSoundThenLoop("AirshipStart", ship.get());
    // Frees a channel after the start sound was refused. A loop would now have room, so its
    // absence shows that none was requested.
    Sounds::stopSound(busy.front());
    wait(400);
    EXPECT_FALSE(Sounds::superLoop) << "a start sound that was never heard starts no loop";
}

TEST(EffectNames, AreAllDifferent) {
    const std::vector<std::string> names = Sounds::soundsArray();
    // A repeated name shrinks the set, so 187 names with one duplicate would count 186. The number
    // must be raised when a new effect is added.
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 187U);
}

class MusicTest : public SoundStudio {
protected:
    void SetUp() override {
        for (const char* name : {"First", "Second", "Challenge01"})
            writeTone(fmt::format("music/{}.ogg", name), 2, 2000);
        writeTone("music/Stinger.ogg", 2, 1000);
        Sounds::folder = folder;
        Main::stageRoot = shell;
    }

    static double level(const Sounds::Track& track = Sounds::BackgroundMusic) { return track.channel.mix().volume; }

    // The current track's level after each step.
    static std::vector<double> runFade() {
        std::vector<double> levels;
        // One pass stands for one frame. The cap of 1000 ends the loop if a fade never finishes,
        // so the test fails instead of hanging.
        while (Main::stageRoot->fadingMusic && levels.size() < 1000) {
            Sounds::musicEnterFrame();
            levels.push_back(level());
        }
        return levels;
    }

    static void playSteadily(std::string_view track) {
        // The step of 5 is far more than the whole fade needs, so the track reaches its full level
        // at once.
        Sounds::playDirect(track, 5);
        runFade();
    }

    // Built from the base fixture's folder, which is ready before this member is initialised.
    Ref<Main> shell = make<Main>(folder / "save");
};

// With no track playing there is nothing to fade out, so the first two calls are refused. A
// cross-fade can still start, but asking again for the same track is refused too.
TEST_F(MusicTest, FadesInAlongTheCurve) {
    EXPECT_FALSE(Sounds::fadeOutMusic());
    EXPECT_FALSE(Sounds::fadeOutMusic("First", 0.02, "startAfter"));
    EXPECT_TRUE(Sounds::fadeOutMusic("First", 0.02, "crossFade", 0.75));
    EXPECT_FALSE(Sounds::fadeOutMusic("First"));
    const std::vector<double> levels = runFade();
    ASSERT_EQ(levels.size(), 50U);
    // The 25th step of 0.02 stands at 0.51, not 0.50, because the fade begins at 0.01. After 50
    // steps it passes 1 and settles on the target of 0.75.
    EXPECT_NEAR(levels[24], (1 - std::cos(1.57 * 0.51)) * 0.75, 1e-9);
    EXPECT_EQ(levels.back(), 0.75);

    // Waits past the track's 2000 ms, so that it has begun its second round.
    wait(2100);
    EXPECT_EQ(level(), 1) << "a track loops at full level";

    Sounds::playDirect("Challenge01");
    EXPECT_EQ(runFade().size(), 45U);
}

TEST_F(MusicTest, AFadeToSilenceEndsAfterItsSilentTail) {
    playSteadily("First");
    const SoundChannel channel = Sounds::BackgroundMusic.channel;
    Sounds::fadeOutMusic();
    const std::vector<double> levels = runFade();
    EXPECT_EQ(std::ranges::count_if(levels, [](double each) { return each > 0; }), 49);
    // 49 steps are audible, from 0.03 to 0.99. Then come 48 silent ones and a last one that stops
    // the channel.
    EXPECT_EQ(levels.size(), 49U + 48U + 1U);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(MusicTest, StartAfterWaitsForTheFadeOut) {
    playSteadily("First");
    const SoundChannel first = Sounds::BackgroundMusic.channel;
    Sounds::fadeOutMusic("Second", 0.02, "startAfter");
    // The 98 steps of a full fade to silence, then the 50 of a fade-in at 0.02: the two never
    // overlap.
    EXPECT_EQ(runFade().size(), 98U + 50U);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(Sounds::BackgroundMusic.music.path().ends_with("Second.ogg"));
    EXPECT_EQ(level(), 1);
}

TEST_F(MusicTest, ASyncedCrossFadeMirrorsTheCurveAndSurvivesAPause) {
    playSteadily("First");
    // The track is 2000 ms long, so it now stands 300 ms into its second round. The synced track
    // starts there too, and 100 ms later both are at 400 while the one-shot is at 100.
    wait(2300);
    Sounds::fadeOutMusic("Second", 0.1, "crossSync");
    Sounds::playOnce("Stinger");
    wait(100);
    Sounds::musicEnterFrame();

    // The second pause finds the channels already stopped and must keep the positions remembered
    // by the first.
    for (int i = 0; i < 2; ++i) {
        Sounds::pauseMusic();
        wait(500);
    }
    Sounds::resumeMusic();
    const SoundChannel resumed = Sounds::BackgroundMusic.channel;
    Sounds::resumeMusic();
    EXPECT_EQ(Sounds::BackgroundMusic.channel, resumed) << "a sounding track is not started again";
    EXPECT_NEAR(resumed.positionMs(), 400, 1e-6);
    EXPECT_NEAR(Sounds::oldBackgroundMusic.channel.positionMs(), 400, 1e-6);
    EXPECT_NEAR(Sounds::tempBackgroundMusic.channel.positionMs(), 100, 1e-6);

    Sounds::musicEnterFrame();
    // The second step of 0.1 from a start of 0.01 gives 0.21. The old track follows the cosine and
    // the new one 1 minus it, so together they stay at 1.
    EXPECT_NEAR(level(Sounds::oldBackgroundMusic), std::cos(1.57 * 0.21), 1e-9);
    EXPECT_NEAR(level() + level(Sounds::oldBackgroundMusic), 1, 1e-9);
    const SoundChannel old = Sounds::oldBackgroundMusic.channel;
    runFade();
    EXPECT_FALSE(old.isPlaying());
}

TEST_F(MusicTest, ALaterOneShotStaysRememberedWhenAnEarlierOneEnds) {
    Sounds::playOnce("Stinger");
    wait(500);
    Sounds::playOnce("Stinger");
    const SoundChannel later = Sounds::tempBackgroundMusic.channel;
    // At 1200 ms the first one-shot has ended at 1000, while the second, begun at 500, is 700 ms
    // in. The first one's end must not clear the handle that now belongs to the second.
    wait(700);
    EXPECT_EQ(Sounds::tempBackgroundMusic.channel, later);
    Sounds::pauseMusic();
    EXPECT_FALSE(later.isPlaying()) << "the later one pauses with the music";
    Sounds::resumeMusic();
    EXPECT_NEAR(Sounds::tempBackgroundMusic.channel.positionMs(), 700, 1e-6);
}

TEST_F(MusicTest, TheSettingSwitchesMusicOffAndOn) {
    EXPECT_FALSE(Sounds::setMusic(0.3));
    EXPECT_EQ(Main::localSettings.musicVol, 1);

    playSteadily("First");
    wait(300);
    Sounds::setMusic(0);
    EXPECT_FALSE(Sounds::BackgroundMusic.channel.isPlaying());
    // A track chosen while music is off is remembered but not sounded; switching music on later
    // starts it from its beginning.
    playSteadily("Second");
    wait(300);
    EXPECT_FALSE(Sounds::BackgroundMusic.channel.isPlaying());

    Sounds::setMusic(0.5);
    EXPECT_EQ(level(), 0.5);
    EXPECT_EQ(Sounds::BackgroundMusic.channel.positionMs(), 0);
    // The setting of 0.5 is scaled by 0.7.
    EXPECT_DOUBLE_EQ(Sounds::musicVol, 0.35);
}

TEST_F(MusicTest, AMissingOrUnsafeTrackIsSilent) {
    // The second name would lead back to an existing file, so its silence shows that the path
    // itself is refused. Both names are still recorded as playing, and both are logged.
    for (const char* name : {"Missing", "../music/First"}) {
        playSteadily(name);
        EXPECT_EQ(Sounds::musicPlaying, name);
        EXPECT_FALSE(Sounds::BackgroundMusic.channel);
        EXPECT_NE(loggedErrors().back().find(name), std::string::npos);
    }
}

}  // namespace
}  // namespace inkstride
