#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "runtime/store/scratch_folder.h"
#include "shell/launch.h"

namespace inkstride {

class Char;

// Runs the whole game in the test's process, without drawing, with a save folder of its own and with
// tests/fixtures/Levels searched first. The game can be started once per process, which is how ctest runs tests.
class GameTest : public testing::Test {
protected:
    GameTest();

    // Change it before starting, for another device or screen.
    LaunchOptions options;

    // Starts at a level and steps until it has faded in. Throws when it never does.
    void start(std::string_view level, int door = 0, std::string_view folder = "World 4");
    // Starts the flat test level on that kind of device, with an 800 x 500 screen, and lets a second of play pass.
    void startOn(std::string_view device);
    // Only launches: start-up takes its course over the next frames.
    void launch() { launchGame(options); }
    // Plays a first run in a child process, which then quits the game as a player would; the test goes on by starting
    // the game again on the same save. A failure in the first run fails the test.
    void playAndQuit(const std::function<void()>& firstRun);
    // Before starting: the JSON that the save store begins with.
    void writeSave(std::string_view json) const;

    static void frames(int count);
    static void ticks(int count);
    // Steps until the condition holds; false when it still does not after that many frames.
    [[nodiscard]] static bool until(const std::function<bool()>& condition, int within = 600);
    // Steps until this level runs and has faded in.
    [[nodiscard]] static bool untilIn(std::string_view level);

    // By SDL key name.
    static void down(std::string_view key);
    static void up(std::string_view key);
    static void press(std::string_view key, int heldFrames = 4);

    static Char& hero(int player = 0);

private:
    ScratchFolder saveFolder_;
};

}  // namespace inkstride
