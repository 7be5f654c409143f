/*
 * Drives the game for the tests by stepping frames in the test's own process. Each wait goes
 * through until(), which steps the app until a condition on Main's static state holds or its
 * allowance of frames runs out. The options must be complete before start(), which launches with
 * them.
 */
#include "support/game_test.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "player/char.h"
#include "runtime/input/input.h"
#include "shell/main.h"

namespace inkstride {

GameTest::GameTest() {
    options.saveFolder = saveFolder_.path();
    options.levelFolders = {FIXTURES_DIR "/Levels"};
}

void GameTest::start(std::string_view level, int door, std::string_view folder) {
    options.start = {std::string(folder), std::string(level), door};
    launch();
    if (!untilIn(level)) throw std::runtime_error(std::string(level) + " never began");
}

void GameTest::startOn(std::string_view device) {
    options.app.device = findDeviceProfile(device);
    options.app.size = {800, 500};
    start("Flat", 0, "Custom");
    ticks(60);
}

void GameTest::writeSave(std::string_view json) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // launch can read it.
    std::ofstream(options.saveFolder / "TOVK.json") << json;
}

void GameTest::frames(int count) {
    for (; count > 0; --count) app().stepFrame();
}

void GameTest::ticks(int count) {
    const int last = Main::stageRoot->ticksPlayed + count;
    // The allowance is in frames, not ticks: 60 ticks may take up to 1200 frames.
    ASSERT_TRUE(until([last] { return Main::stageRoot->ticksPlayed >= last; }, 10 * count + 600));
}

bool GameTest::until(const std::function<bool()>& condition, int within) {
    // The condition is tested before each frame and once more at the end, so it must give the same
    // answer when asked twice.
    for (; within > 0 && !condition(); --within) app().stepFrame();
    return condition();
}

bool GameTest::untilIn(std::string_view level) {
    return until([level] { return isPlaying() && Main::LevelLoaded == level && !Main::FadeClip; }, 2000);
}

void GameTest::down(std::string_view key) {
    input().sendKeyDown(keys::fromName(key).value());
}

void GameTest::up(std::string_view key) {
    input().sendKeyUp(keys::fromName(key).value());
}

void GameTest::press(std::string_view key, int heldFrames) {
    down(key);
    frames(heldFrames);
    up(key);
}

Char& GameTest::hero(int player) {
    return *Char::CharArray.at(player);
}

void GameTest::playAndQuit(const std::function<void()>& firstRun) {
    const auto thenQuit = [&] {
        firstRun();
        if (HasFailure()) return;  // so that the child does not end as a quit would
        app().quit();
        app().close();
        // Ends the child at once, without static destructors or exit handlers.
        std::_Exit(0);
    };
    ASSERT_EXIT(thenQuit(), testing::ExitedWithCode(0), "");
}

}  // namespace inkstride
