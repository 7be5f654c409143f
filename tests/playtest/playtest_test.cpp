// The playtest program itself: a check that cannot fail would make every script worthless.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "runtime/store/scratch_folder.h"

namespace inkstride {
namespace {

// Runs the real program through the shell and judges it by its exit code and the files it leaves.
// In these tests 0 means that the script passed, 1 that a check or a load failed, and 2 that the
// script itself is unusable. Each call of play replaces script.play and out, while traces keep the
// names they were given.
class Playtest : public testing::Test {
protected:
    // Gives the exit code.
    int play(std::string_view lines, std::string_view options = "--no-draw", std::string_view level = "Flat") const {
        std::ofstream(folder.path() / "script.play") << "start Custom " << level << " 0  # a comment\n"
                                                     << lines << '\n';
        // The starting directory is kept in a shell variable before the cd, since both the program
        // and the fixtures are found from there. Scripts and traces then resolve inside the
        // scratch folder, and 2>&1 puts error messages into out as well.
        const std::string command = fmt::format(
            "here=$PWD; cd '{}' && \"$here/playtest\" --levels \"$here/{}/Levels\" {} script.play >out 2>&1",
            folder.path().string(), FIXTURES_DIR, options);
        // std::system gives a wait status, from which WEXITSTATUS takes the program's own exit
        // code.
        const int status = std::system(command.c_str());
        return WEXITSTATUS(status);
    }
    // A file that cannot be opened reads as an empty string, and two of those are equal. The trace
    // comparisons therefore come after an ASSERT that the runs which wrote them ended with 0.
    std::string read(std::string_view file) const {
        std::ifstream stream(folder.path() / file);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's scripts or traces.
    ScratchFolder folder;
};

TEST_F(Playtest, SaysWhichLineFailedAndWhy) {
    // An absent path equals the word absent, but any other comparison with it fails, even !=. The
    // start position lies above 399, so "players.0.x is 4" matches the first digit of a value in
    // the four hundreds. "tick < 5 for 60" breaks at the first tick that is not below 5, hence
    // "tick is 5".
    const struct {
        const char* lines;
        int exitCode;
        const char* message;
    } cases[] = {
        {"expect level == Nope or players.0.x > 399 and players.count == 1\nprint folder", 0, "folder=Custom"},
        {"expect enemies.Baddie1.count == 0 and enemies.0.x == absent", 0, ""},
        {"expect players.ItIs=Char.count == 1 and players.lives=3.0.x >= players.0.x", 0, ""},
        {"expect players.ItIs=Nope.count == 0 and players.lives=2.0.x == absent", 0, ""},
        {"expect players.lives=3.1.x > 0", 1, "players.lives=3.1.x is absent"},
        {"expect level == Flat and players.0.x < 0", 1, "script.play:2:"},
        {"until players.0.x > 900 within 20", 1, "players.0.x is 4"},
        {"expect players.0.misspelt != 3", 1, "misspelt is absent"},
        {"expect players.0.x > players.0.x - 1 and players.0.y <= players.0.y", 0, ""},
        {"expect players.0.x >= players.0.y + 1000", 1, "players.0.y is"},
        {"expect players.0.x < enemies.0.x + 5", 1, "enemies.0.x is absent"},
        {"expect players.0.x < Flat", 2, "a path begins with"},
        {"always tick < 5 for 60", 1, "tick is 5"},
        {"expect levle == Flat", 2, "a path begins with"},
        {"down Rihgt", 2, "no key"},
        {"include script.play", 2, "first line"},
        {"expect players.0.x < players.0.x + 1 and tick >= tick", 0, ""},
        {"expect players.0.x > players.0.x - -1", 1, "players.0.x is 4"},
        {"expect tick < players.0.misspelt", 1, "misspelt is absent"},
        {"when level == Flat include", 2, "a file is missing"},
        {"when level == Nope include script.play", 2, "go round in a circle"},
        {"frame-ms 100 8", 2, "the longest frame is shorter"},
        {"frame-ms 0", 2, "a frame lasts from 0.1 to 10000 ms"},
    };
    for (const auto& expected : cases) {
        // The run has to come before the read, because out holds the output of the latest run.
        EXPECT_EQ(play(expected.lines), expected.exitCode) << expected.lines;
        EXPECT_THAT(read("out"), testing::HasSubstr(expected.message));
    }
}

TEST_F(Playtest, AStartLevelThatWillNotLoadFailsTheScriptNamingItsFileAndTheCause) {
    std::filesystem::create_directories(folder.path() / "Broken" / "Custom");
    // The g element is still open when svg closes, which makes the file malformed on its first
    // line.
    std::ofstream(folder.path() / "Broken" / "Custom" / "Torn.svg") << "<svg><g data-name=\"AllEverything\"></svg>";
    // play already passes the fixtures' --levels, and these options follow it. The message
    // expected below names the Broken folder, so the later one counts. The path has to hold after
    // the cd, which the scratch folder's own path does.
    const std::string options = fmt::format("--no-draw --levels '{}'", (folder.path() / "Broken").string());
    EXPECT_EQ(play("expect level == Villa0-b", options, "Torn"), 1);
    EXPECT_THAT(read("out"),
                testing::AllOf(testing::HasSubstr("script.play:1:"),
                               testing::HasSubstr("would not load: " + (folder.path() / "Broken").string() +
                                                  "/Custom/Torn.svg:1: malformed XML")));
}

TEST_F(Playtest, RunsTheLinesOfAWhenOnlyIfItsConditionHolds) {
    // This check is false in Flat, so the script can pass only if the file is skipped. When the
    // file is run, the failure is counted in its own lines and reported as inner.inc:1.
    std::ofstream(folder.path() / "inner.inc") << "expect level == Nope\n";
    EXPECT_EQ(play("when level == Nope include inner.inc"), 0);
    EXPECT_EQ(play("when level == Flat include inner.inc"), 1);
    EXPECT_THAT(read("out"), testing::HasSubstr("inner.inc:1:"));
}

// A custom level leaves the resume point at the hub's door 1, so that is where the game opens again.
TEST_F(Playtest, ARestartOpensTheGameAgainWhereTheSaveResumes) {
    EXPECT_EQ(play("restart\nexpect level == Villa0-b and door == 1 and folder == \"World 4\""), 0);
    EXPECT_EQ(play("restart\nexpect level == Flat"), 1);
    EXPECT_THAT(read("out"), testing::HasSubstr("script.play:3:"));
    std::ofstream(folder.path() / "again.inc") << "restart\n";
    // The condition holds here, yet the script is refused with 2: a restart may not stand in a
    // file that a condition could leave out.
    EXPECT_EQ(play("when level == Flat include again.inc"), 2);
    EXPECT_THAT(read("out"), testing::HasSubstr("cannot be skipped"));
}

TEST_F(Playtest, OneSeedGivesOneTraceWithOrWithoutDrawing) {
    ASSERT_EQ(play("monkey 300", "--no-draw --trace blind"), 0);
    ASSERT_EQ(play("monkey 300", "--timing --size 400x250 --trace small"), 0);
    EXPECT_THAT(read("out"), testing::ContainsRegex("\"loadMs\":.[0-9].*\"peakRssMb\":[0-9.]+}\n$"));
    // This differs from the run before it in drawing and timing but has the same window size, so
    // these two traces are the pair that must match. The first run used no --size and is compared
    // with seed 2 instead.
    ASSERT_EQ(play("monkey 300", "--no-draw --size 400x250 --trace smallBlind"), 0);
    ASSERT_EQ(play("monkey 300", "--no-draw --seed 2 --trace other"), 0);

    // Comparing inside EXPECT_TRUE keeps GoogleTest from printing two whole traces when they
    // differ.
    EXPECT_TRUE(read("small") == read("smallBlind"));
    EXPECT_FALSE(read("blind") == read("other"));
}

// The step factor follows the length of each frame, so it tells whether the lengths vary.
std::set<std::string> stepFactors(const std::string& trace) {
    // The regex needs a name of its own because the iterators keep a pointer to it while they run.
    const std::regex factor("\"framin\":([0-9.]+)");
    std::set<std::string> found;
    for (auto match = std::sregex_iterator(trace.begin(), trace.end(), factor); match != std::sregex_iterator();
         ++match) {
        // Group 1 is the number without its key. The set drops repeats, so its size is the count
        // of different factors.
        found.insert((*match)[1]);
    }
    return found;
}

TEST_F(Playtest, UnevenFramesComeFromTheSeed) {
    ASSERT_EQ(play("frame-ms 8 100\nmonkey 300", "--no-draw --trace uneven"), 0) << read("out");
    ASSERT_EQ(play("frame-ms 8 100\nmonkey 300", "--no-draw --trace again"), 0);
    ASSERT_EQ(play("frame-ms 8 100\nmonkey 300", "--no-draw --seed 2 --trace other"), 0);
    ASSERT_EQ(play("monkey 300", "--no-draw --frame-ms 100 --trace even"), 0);

    EXPECT_TRUE(read("uneven") == read("again"));
    EXPECT_FALSE(read("uneven") == read("other"));
    // Lengths drawn between 8 and 100 ms must give more than 10 different factors in the trace,
    // while a fixed 100 ms may give 2 at most.
    EXPECT_GT(stepFactors(read("uneven")).size(), 10);
    EXPECT_LE(stepFactors(read("even")).size(), 2);
}

// Drawing, and pictures taken between moves, must leave the game alone: the last boss throws, grabs and rains ink
// from pooled sprites, which makes it the fight where a drawn frame has most to disturb.
TEST_F(Playtest, PicturesTakenDuringTheLastBossFightChangeNothing) {
    // The path is made absolute here because the include is resolved after the program has changed
    // to the scratch folder.
    const std::string enemies = (std::filesystem::current_path() / FIXTURES_DIR / ".." / "enemies").string();
    std::string rounds;
    // Each round is followed by a picture, and all go to one file name, since the traces are what
    // gets compared.
    for (int picture = 0; picture < 6; ++picture) {
        rounds += fmt::format("include {}/final_boss_rounds10.inc\nshot picture.png\n", enemies);
    }
    const std::string script = "until enemies.FinalBossW4.Status == Walk within 2400\nshot picture.png\n" + rounds;
    // Both runs share the profile, seed and size, which leaves drawing as the one difference
    // between them.
    const std::string profile = fmt::format("--size 400x250 --profile \"{}/armed.json\" --seed 1", enemies);
    ASSERT_EQ(play(script, "--no-draw --trace blind " + profile, "Summit"), 0) << read("out");
    ASSERT_EQ(play(script, "--trace drawn " + profile, "Summit"), 0) << read("out");
    EXPECT_TRUE(read("blind") == read("drawn"));
}

// A shipped level that blurs nothing live blurs its rails behind the hero's when told to, and plays the same.
TEST_F(Playtest, LiveBlurReachesALevelWithBlurOfItsOwn) {
    // play always starts a Custom level from the fixtures, so this test writes its own script and
    // passes no --levels.
    std::ofstream(folder.path() / "script.play")
        << "start \"World 4\" Level0-a 0\nuntil fading == false within 600\nframes 10\nshot shot.png\n";
    const auto shoot = [this](std::string_view options, std::string_view name) {
        // The picture is renamed after each run, or the second would replace the first. The &&
        // chain hands on the exit code of a failed run and skips the rename.
        const std::string command = fmt::format(
            "here=$PWD; cd '{}' && \"$here/playtest\" --size 320x200 {} --trace {} script.play >out 2>&1 && mv "
            "shot.png {}.png",
            folder.path().string(), options, name, name);
        return WEXITSTATUS(std::system(command.c_str()));
    };
    ASSERT_EQ(shoot("", "plain"), 0) << read("out");
    ASSERT_EQ(shoot("--live-blur", "blurred"), 0) << read("out");
    EXPECT_FALSE(read("plain.png") == read("blurred.png"));
    EXPECT_TRUE(read("plain") == read("blurred"));
}

// Two bubbles alike, one hung 130 higher than the other: the trace tells where each shows, and the text check names
// the high one under the HUD in a window of 800 x 500, and neither on a 4:3 tablet, which shows more above her.
TEST_F(Playtest, TheTextCheckNamesTheBubbleThatTheHUDCovers) {
    // She walks until bubble 0 shows, comes to rest, waits 40 frames and presses Up to close it,
    // which brings bubble back to -1. The same steps then read bubble 1, so both are in the trace.
    const std::string readBoth =
        "until fading == false within 300\n"
        "down Right\nuntil bubble == 0 within 300\nup Right\nuntil players.0.Status == Idle within 100\n"
        "frames 40\npress Up\nuntil bubble == -1 within 100\n"
        "down Right\nuntil bubble == 1 within 400\nup Right\nuntil players.0.Status == Idle within 100\n"
        "frames 40\npress Up\nuntil bubble == -1 within 100";
    const auto check = [this](std::string_view trace) {
        // textcheck works on the finished trace, so play must have succeeded first. It exits with
        // 1 when it names a covered bubble and with 0 when there is none.
        const std::string command =
            fmt::format("here=$PWD; cd '{}' && \"$here/textcheck\" {} >checked 2>&1", folder.path().string(), trace);
        return WEXITSTATUS(std::system(command.c_str()));
    };

    ASSERT_EQ(play(readBoth, "--no-draw --size 800x500 --trace window", "Podium"), 0) << read("out");
    EXPECT_EQ(check("window"), 1);
    EXPECT_THAT(read("checked"), testing::StartsWith("Podium bubble 1 page 1: lies under the HUD's HealthBar0"));
    EXPECT_THAT(read("checked"), testing::Not(testing::HasSubstr("bubble 0")));

    ASSERT_EQ(play(readBoth, "--no-draw --size 1024x768 --trace tablet", "Podium"), 0) << read("out");
    EXPECT_EQ(check("tablet"), 0) << read("checked");
}

}  // namespace
}  // namespace inkstride
