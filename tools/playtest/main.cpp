// Runs the real game without a window, on a virtual clock, driven by a script. See docs/playtest.md.

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <span>

#include "playtest/commands.h"
#include "playtest/session.h"
#include "playtest/trace.h"
#include "runtime/store/scratch_folder.h"
#include "shell/command_line.h"

namespace inkstride::playtest {
namespace {

namespace fs = std::filesystem;

constexpr int kExitLineFailed = 1;

struct Options {
    SessionOptions session;
    fs::path script;
    fs::path profile;
    bool noDraw = false;
};

// Filled in before each line runs, because a signal handler must not format or allocate and can
// only write out bytes that are already there. Cleared once all lines of a run have passed, so a
// crash while closing names none of them.
std::string crashMessage;

// Names the line under way, then lets the crash take its course.
[[maybe_unused]] void reportCrashes() {
    for (const int crash : {SIGSEGV, SIGABRT, SIGFPE}) {
        std::signal(crash, [](int number) {
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, crashMessage.data(), crashMessage.size());
            // The default action must be back before the signal is raised again, or it would
            // return to this handler. The process then dies of the signal itself, which
            // playApart() sees as a child that did not exit.
            std::signal(number, SIG_DFL);
            std::raise(number);
        });
    }
}

void describeOptions(CLI::App& commandLine, Options& options) {
    LaunchOptions& launch = options.session.launch;
    commandLine.add_option("script", options.script, "The script to play")->required()->type_name("FILE");
    addLaunchOptions(commandLine, launch, "a new empty one");
    // copyProfile() writes into the save folder, so the two options exclude each other and the
    // copy lands in the scratch folder that play() makes.
    commandLine.add_option("--profile", options.profile, "Begin with a copy of this save; found from the script too")
        ->type_name("FILE")
        ->excludes("--save-dir");
    commandLine.add_option("--seed", launch.seed, "Seed of the game's and the monkey's chances (default: 1)");
    commandLine.add_option("--frame-ms", launch.app.virtualFrameMs, "Length of a display frame (default: 16.667)")
        ->check(CLI::Range(kShortestFrameMs, kLongestFrameMs));
    commandLine.add_flag("--no-draw", options.noDraw, "Skip all pixels, and shots with them");
    commandLine.add_option("--wav", options.session.wavFile, "Write the mixed sound")->type_name("FILE");
    commandLine.add_option("--trace", options.session.traceFile, "Write one JSON line a frame")->type_name("FILE");
    commandLine
        .add_option("--link", options.session.linkAddress,
                    "Join local network play through the introduction service at HOST:PORT; "
                    "frames then keep real time")
        ->type_name("HOST:PORT");
    commandLine.add_flag("--timing", options.session.timing, "End with a JSON line of real times and memory");
    commandLine.add_flag("--live-blur", options.session.liveBlur,
                         "Blur the rails behind and before the hero's as they are drawn, in every level");
    commandLine.footer(
        fmt::format("Script lines:\n{}\nA CONDITION is PATH ==|!=|<|>|<=|>= VALUE, joined by and/or. "
                    "A PATH begins with one of:\n  {}",
                    describeCommands(), fmt::join(traceFields(), " ")));
}

// Drawing every frame costs time and changes nothing, so it is done only when that time is being measured.
Output chooseOutput(const Options& options) {
    if (options.noDraw) return Output::None;
    return options.session.timing ? Output::OffScreen : Output::Screenshots;
}

// The path is tried as given first, then from the script's folder: for the script tests/a.txt,
// b.json means b.json if that exists, else tests/b.json. copy_file() throws if the target is
// already there.
void copyProfile(const Options& options) {
    const fs::path beside = options.script.parent_path() / options.profile;
    const fs::path source = fs::exists(options.profile) ? options.profile : beside;
    if (!fs::is_regular_file(source)) throw ScriptError(options.profile.string() + ": cannot be read");
    fs::copy_file(source, options.session.launch.saveFolder / "TOVK.json");
}

// Stops at the first line that throws. The exception ends here rather than in main(), so that
// playRun() still closes the session after a failure.
bool runLines(std::span<const ScriptLine> lines, Session& session) {
    for (const ScriptLine& line : lines) {
        crashMessage = line.place + "\n    the game crashed\n";
        try {
            line.run(session);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}\n    failed: {}\n    {}\n", line.place, failure.what(), describeGame());
            return false;
        }
    }
    crashMessage.clear();
    return true;
}

// The lines from one opening of the game up to the next restart.
std::vector<std::span<const ScriptLine>> runsOf(const Script& script) {
    // Each run is a view into script.lines, so the script must outlive the runs. The lines start,
    // a, restart, b give two runs: "start, a" and "restart, b".
    std::vector<std::span<const ScriptLine>> runs;
    auto from = script.lines.begin();
    for (auto line = from; line != script.lines.end(); ++line) {
        // A restart that already opens the current run does not put an empty run before it.
        if (!line->restart || line == from) continue;
        runs.emplace_back(from, line);
        from = line;
    }
    // Added even when the script has no lines, so there is at least one run and play() may take
    // the front one.
    runs.emplace_back(from, script.lines.end());
    return runs;
}

// Closes the session whether the lines passed or not, since close() prints the timing report and
// flushes the trace. An exception from close() replaces the result.
bool playRun(const SessionOptions& options, std::span<const ScriptLine> lines) {
    Session session(options);
    const bool passed = runLines(lines, session);
    session.close();
    return passed;
}

// The game opens once in a process, so a script that restarts it plays each run in a process of its own, one after
// the other, on the same save.
bool playApart(const SessionOptions& options, std::span<const ScriptLine> lines) {
    // Text still in the buffers would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("the game could not be opened again");
    if (child == 0) {
        int code = kExitLineFailed;
        try {
            if (playRun(options, lines)) code = EXIT_SUCCESS;
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
        }
        // _exit() flushes nothing, so this must come first. Returning instead would unwind the
        // child's copy of play(), and with it the ScratchFolder whose folder the later runs need.
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("the game's run was lost");
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

int play(Options& options) {
    const Script script = readScript(options.script);

    LaunchOptions& launch = options.session.launch;
    // Declared out here so that it lives until the last run has ended, as all runs share one save
    // folder.
    std::optional<ScratchFolder> scratch;
    if (launch.saveFolder.empty()) launch.saveFolder = scratch.emplace().path();
    if (!options.profile.empty()) copyProfile(options);
    launch.start = script.start;
    launch.app.output = chooseOutput(options);

    const auto runs = runsOf(script);
    if (runs.size() == 1) return playRun(options.session, runs.front()) ? EXIT_SUCCESS : kExitLineFailed;
    SessionOptions run = options.session;
    for (const auto& lines : runs) {
        if (!playApart(run, lines)) return kExitLineFailed;
        run.launch.start.reset();  // the save says where the game opens again
        // Makes the next run append to the trace file; otherwise it would wipe what the runs
        // before it wrote.
        run.continued = true;
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace inkstride::playtest

int main(int argc, char** argv) {
    using namespace inkstride;
    using namespace inkstride::playtest;

    try {
        Options options;
        CLI::App commandLine("Plays Inkstride from a script, without a window", "playtest");
        describeOptions(commandLine, options);
        if (const auto exitCode = parseCommandLine(commandLine, argc, argv)) return *exitCode;

        std::setvbuf(stdout, nullptr, _IOLBF, 0);  // keeps printed values in order with the errors
#ifndef __SANITIZE_ADDRESS__                       // which has better reports of its own
        reportCrashes();
#endif
        return play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        // ScriptError also covers files that cannot be read or written, so those count as bad
        // usage; every other exception counts as a failed line.
        return dynamic_cast<const ScriptError*>(&error) ? kExitBadUsage : kExitLineFailed;
    }
}
