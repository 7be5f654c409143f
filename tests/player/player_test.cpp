/*
 * Checks the hero's own rules by driving her directly on a flat level: joining and leaving, keys
 * and gamepads, hit pauses, looks and upgrades. Input goes in as held-key flags or as a list of
 * control values given to sendGamepadVectors; CheckGamepads turns that list into her readings, and
 * controlStuff works out her steering, wantRL. Old readings are cleared before a new poll. The
 * players and the save are statics of Char and Main, so a join or a plugged-in pad can change the
 * other players too.
 */
#include <gmock/gmock.h>

#include "player/char.h"
#include "runtime/core/value.h"
#include "runtime/store/store.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class Player : public GameTest {
protected:
    void SetUp() override { start("Flat", 0, "Custom"); }
};

TEST_F(Player, KeySetsGoToThoseWithoutAController) {
    for (int joining = 0; joining < 3; ++joining) press("P");
    const auto rightKeys = [] {
        std::vector<int> keys;
        keys.reserve(Char::CharArray.size());
        for (const Char* player : Char::CharArray) keys.push_back(player->boundKeys[0]);
        return keys;
    };
    // There are three key sets for four players, so the last one is left with 0, which means no
    // key.
    EXPECT_EQ(rightKeys(), (std::vector{39, 72, 102, 0}));
    // Key code 0 is reported as pressed: an unbound slot also holds 0 and must not match it.
    hero(3).CheckKeysDown(0);
    EXPECT_FALSE(hero(3).RightIsDown());

    ASSERT_TRUE(Char::addGamepads("pad", "Controller", 0));
    // The first player gives up her keys for the pad, and the sets move along, so the fourth
    // player now has one.
    EXPECT_EQ(rightKeys(), (std::vector{0, 39, 72, 102}));
}

TEST_F(Player, ARemovedPlayerIsReused) {
    press("P");
    Char* second = &hero(1);
    EXPECT_NE(second->pantsN, hero().pantsN);
    Char::removeChar();
    // The player count is lowered here by hand, so that the next join counts up from one again.
    --Main::numPlayers;
    EXPECT_EQ(Char::ActiveCharArray.size(), 1U);
    press("P");
    EXPECT_EQ(&hero(1), second);
    // The reused player must have her clip attached again, or she would be in play without being
    // drawn.
    EXPECT_EQ(second->charClip->parent(), second);
}

TEST_F(Player, ARemovedPlayerFallsSilent) {
    press("P");
    Char& second = hero(1);
    second.moveSound = 0;
    second.fadeInMoveSound("InkBoardSliding", 1);
    // Keeps its own handle on the sound. Her handle is emptied on removal, and that alone would
    // not prove that the loop was stopped.
    const SoundChannel loop = second.currentSound;
    ASSERT_TRUE(loop.isPlaying());
    Char::removeChar();
    EXPECT_FALSE(second.currentSound);
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(Player, TheClosestPlayerIsFoundOnTheRailAndNotFarBelow) {
    press("P");
    Char& above = hero();
    Char& below = hero(1);
    above.moveTo(1300, -600);
    below.moveTo(1100, 501);
    // The distance is sideways only: 1300 - 1000 = 300, although she is 600 higher. The other is
    // just 100 away but 501 below, which is too far down to count.
    EXPECT_EQ(Char::checkClosest(1000, 0, 0), 300);
    // Seen from -1200 they are 600 and 1701 below, so neither counts and the answer is 1000.
    EXPECT_EQ(Char::checkClosest(1000, -1200, 0), 1000);
    // Height plays no part in this search, so the one 100 away wins over the one 300 away.
    EXPECT_EQ(Char::findClosest(1000, 0, 0), &below);
    EXPECT_EQ(Char::findClosest(1000, 0, 3), &above);
}

// During a hit pause she only shakes, less each tick, and neither steers nor acts.
TEST_F(Player, AHitPauseShakesHerInPlace) {
    Char& girl = hero();
    girl.hitPause = 4;
    girl.shakeRL = 10;
    // Right is held throughout, so a wantRL of 0 at the end shows that steering was skipped and
    // not merely unused.
    girl.fakeRightIsDown = true;
    const int frame = girl.charClip->currentFrame();
    const std::string status = girl.Status;
    std::vector<double> offsets;
    for (int tick = 0; tick < 4; ++tick) {
        Char::CharEnterFrames();
        offsets.push_back(girl.charClip->x);
    }
    // The offset starts at shakeRL and is multiplied by -0.8 each tick: 10, -8, 6.4, -5.12. Four
    // ticks use up the whole pause.
    EXPECT_THAT(offsets, testing::Pointwise(testing::DoubleNear(1e-9), std::vector{10.0, -8.0, 6.4, -5.12}));
    EXPECT_EQ(girl.wantRL, 0);
    EXPECT_EQ(girl.charClip->currentFrame(), frame);
    EXPECT_EQ(girl.Status, status);
}

TEST_F(Player, LeftOffScreenWhileItScrollsSheIsLost) {
    Char& girl = hero();
    Char::pushingScreen = true;
    girl.moveTo(Main::cameraX + 5000, girl.y);
    for (int tick = 0; tick < 30; ++tick) Char::CharEnterFrames();
    // Thirty ticks out of view are still forgiven. The next one finds the counter at 0, marks her
    // as hurt and sets it to 100.
    EXPECT_EQ(girl.offScreenCounter, 0);
    EXPECT_FALSE(girl.superHurt);
    Char::CharEnterFrames();
    EXPECT_EQ(girl.offScreenCounter, 100);
    EXPECT_TRUE(girl.superHurt);
}

TEST_F(Player, TheStickHasADeadZoneAndUnpluggingLetsGoOfIt) {
    ASSERT_TRUE(Char::addGamepads("pad", "Controller", 0));
    // 0.4 lies in the dead zone, 0.5 steers at a reduced 0.35, and 0.95 already counts as fully
    // pushed, with its sign kept.
    for (const auto& [stick, steering] : {std::pair{0.4, 0.0}, {0.5, 0.35}, {-0.95, -1.0}}) {
        std::vector<double> values(20);
        values[hero().gamepadButtons.padX] = stick;
        Char::sendGamepadVectors({values});
        hero().clearGamepadReadings();
        hero().controlStuff();
        EXPECT_NEAR(hero().wantRL, steering, 1e-9) << stick;
    }
    // The last stick value was -0.95. A reading left behind by the pad would keep her running left
    // for good.
    Char::removeGamepads(0);
    hero().controlStuff();
    EXPECT_EQ(hero().wantRL, 0);
}

// A set-up that skipped a button leaves its slot to read control 0; a missing start is no start at all.
TEST_F(Player, ASkippedSlotReadsTheFirstControl) {
    const std::optional<Value> saved =
        parseJson(R"({"Pad": {"controls": [3, 4, 5, 6, 7, 8, 9, null, 10, 11, null], "padRange": 1}})");
    ASSERT_TRUE(saved);
    // The set-up is looked up by the controller's name when the pad is added, so it has to be
    // stored first.
    Main::shared->data.set("controllers", *saved);
    Char& girl = hero();
    ASSERT_TRUE(Char::addGamepads("pad", "Pad", 0));
    EXPECT_EQ(girl.gamepadButtons.padJump, 0);
    std::vector<double> values(20);
    values[0] = 1;
    Char::sendGamepadVectors({values});
    girl.clearGamepadReadings();
    girl.CheckGamepads();
    EXPECT_TRUE(girl.gamepadJump);
    EXPECT_FALSE(girl.gamepadSpecial2);
    // Control 0 is held; had the missing start also fallen back to it, the game would be paused
    // now.
    EXPECT_EQ(Main::pauseStatus, "nothing");
}

// Where the d-pad is read as analog values, a light press already steers fully.
TEST_F(Player, AnAnalogDpadSteersFullyFromALightPress) {
    Char& girl = hero();
    // Must be set before the pad is added, which then leaves hasDpad off.
    girl.hasAnalogDpad = true;
    ASSERT_TRUE(Char::addGamepads("pad", "Controller", 0));
    EXPECT_FALSE(girl.hasDpad);
    // The press counts sevenfold and is capped at 1: 0.1 gives 0.7, while 0.16 would give 1.12 and
    // steers fully.
    for (const auto& [press, steering] : {std::pair{0.16, 1.0}, {0.1, 0.7}, {0.0, 0.0}}) {
        std::vector<double> values(20);
        values[girl.gamepadButtons.padLeft] = press;
        Char::sendGamepadVectors({values});
        girl.clearGamepadReadings();
        girl.controlStuff();
        EXPECT_NEAR(girl.wantRL, -steering, 1e-9) << press;
    }
}

TEST_F(Player, OnAnInkBoardTheStickIsUnscaledAndOnSteepGroundUpKeepsHerRunning) {
    Char& girl = hero();
    ASSERT_TRUE(Char::addGamepads("pad", "Controller", 0));
    const auto poll = [&](double stickX, double stickY) {
        std::vector<double> values(20);
        values[girl.gamepadButtons.padX] = stickX;
        values[girl.gamepadButtons.padY] = stickY;
        Char::sendGamepadVectors({values});
        girl.clearGamepadReadings();
        girl.CheckGamepads();
        return std::pair{girl.gamepadRL, girl.gamepadUD};
    };
    girl.Status = "InkBoard";
    // Both values come through as they are, though they would be lost in the dead zone she has on
    // foot. The 0.05 counts here because the other axis is at 0.1; in the next poll neither axis
    // is past 0.05 and both read 0.
    EXPECT_EQ(poll(0.1, 0.05), std::pair(0.1, 0.05));
    EXPECT_EQ(poll(0.05, -0.05), std::pair(0.0, 0.0));

    // Climbing a steep slope, the stick held up and a little aside still means "on".
    girl.Status = "Run";
    girl.onGround = true;
    girl.wallRot = -60;
    girl.wantRL = 1;
    // The stick points right in both rounds, but the steering follows the way she is already
    // running, and the upward part is dropped.
    for (const double running : {10.0, -10.0}) {
        girl.fakeRL = running;
        EXPECT_EQ(poll(0.3, -0.9), std::pair(sign(running) * 1.0, 0.0)) << running;
        EXPECT_TRUE(girl.followStick);
    }
    // Letting go of the stick ends the following; otherwise her old direction would be kept on the
    // next push.
    EXPECT_EQ(poll(0, 0), std::pair(0.0, 0.0));
    EXPECT_FALSE(girl.followStick);
}

TEST_F(Player, OnACeilingSteeringSwapsOnlyAfterLettingGo) {
    Char& girl = hero();
    girl.wallRot = 170;
    girl.onGround = true;
    girl.fakeRL = 20;
    // The rounds build on each other: right held from before keeps driving her on, the release
    // ends that, and pressing right again steers -1, as she hangs upside down at 170 degrees.
    for (const auto& [held, steering] : {std::pair{true, 1}, {false, 0}, {true, -1}}) {
        girl.fakeRightIsDown = held;
        girl.controlStuff();
        EXPECT_EQ(girl.wantRL, steering);
    }
}

TEST_F(Player, AColourAndAPatternReplaceEachOtherAlsoInTheSave) {
    // A reference, so the checks below read the save as it is after each change.
    const Settings& saved = Main::localSettings;
    hero().changePants(6);
    hero().changePattern(2);
    EXPECT_EQ(hero().pantsN, -1);
    // Colour 0 is a real colour, so none is written as -1; for patterns 0 itself means none.
    EXPECT_EQ(saved.pantsN, -1);
    EXPECT_TRUE(hero().maskContainer);

    hero().changePants(2);
    EXPECT_EQ(hero().patternN, 0);
    EXPECT_EQ(saved.patternN, 0);
    EXPECT_FALSE(hero().maskContainer);
    // Colours are counted from 0, so colour 2 marks the third letter; patterns are counted from 1,
    // so pattern 2 marks the second. Colour 6 leaves no mark.
    EXPECT_EQ(saved.hasPantsString, "nny");
    EXPECT_EQ(saved.hasPatternsString, "ny");
}

TEST_F(Player, APreviewedHatIsKeptOnlyBySaving) {
    hero().doChangeHat(5);
    EXPECT_EQ(Main::localSettings.hatN, 0);
    hero().saveCustom();
    EXPECT_EQ(Main::localSettings.hatN, 5);
    EXPECT_EQ(Main::localSettings.hasHatsString, "nnnny");
}

TEST_F(Player, AForcingLevelDrawsHerAsVectorsOnlyCloseUp) {
    Char::forceBitmap = true;
    for (const auto& [ratio, vector] : {std::pair{1.4, false}, {1.6, true}}) {
        // Solves ratio = 100 / (100 - z) for the camera, with z = cameraZ + zOffset: a ratio of
        // 1.6 needs z = 37.5, and 1.4 about 28.6. The switch to vectors lies between them.
        Main::cameraZ = 100 - 100 / ratio - Main::zOffset;
        Char::scrollChars(0, 0, Main::cameraZ + Main::zOffset, 0, 0);
        EXPECT_EQ(hero().charVector, vector);
        EXPECT_EQ(hero().container->visible, vector);
    }
}

TEST_F(Player, UpgradesAddUpAndMovesReachLaterPlayers) {
    hero().health = 50;
    hero().updateMaxHealth();
    for (int level = 0; level < 3; ++level) hero().updatePower();
    hero().unlockRising();
    // The upgrade adds 20 to her health and does not fill it up to the new maximum of 120.
    EXPECT_EQ(hero().health, 70);
    EXPECT_EQ(hero().healthMax, 120);
    EXPECT_EQ(hero().power, 2.5);
    press("P");
    // The second player joined after the unlock and still has the move, but not one that was not
    // unlocked.
    EXPECT_TRUE(hero(1).canRising);
    EXPECT_FALSE(hero(1).canBuzzSaw);
}

}  // namespace
}  // namespace inkstride
