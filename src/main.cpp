/*
 * Starts the game from the command line: it fills the launch options, launches, runs the main loop
 * and turns the outcome into an exit code. Both a caught std::exception and a message left in
 * Main::loadFailure are logged and end in EXIT_FAILURE.
 */
#include "shell/main.h"

#include <random>

#include "runtime/core/log.h"
#include "runtime/sound/mixer.h"
#include "runtime/store/store.h"
#include "shell/command_line.h"
#include "shell/frame_record.h"

using namespace inkstride;

int main(int argc, char** argv) {
    try {
        LaunchOptions options;
        options.app = {.title = "Inkstride", .output = Output::Window, .virtualFrameMs = std::nullopt};
        options.seed = std::random_device()();

        CLI::App commandLine("Inkstride, a hand-drawn action platformer", "inkstride");
        addLaunchOptions(commandLine, options, "your user data folder");
        std::filesystem::path frameRecordFile;
        commandLine
            .add_option("--frame-record", frameRecordFile, "Write a line for each frame shown: when, and the CPU used")
            ->type_name("FILE");
        if (const auto exitCode = parseCommandLine(commandLine, argc, argv)) return *exitCode;
        // Filled in only after parsing, so a folder already set by an option wins.
        if (options.saveFolder.empty()) options.saveFolder = userDataFolder();

        launchGame(options);
        std::optional<FrameRecord> frameRecord;
        if (!frameRecordFile.empty()) frameRecord.emplace(frameRecordFile);
        if (!mixer().openDevice()) logError("there is no audio device; playing without sound");
        app().run();
        // The loop returns normally after a failed load too, so this string tells the two endings
        // apart.
        if (Main::loadFailure.empty()) return EXIT_SUCCESS;
        logError("{}", Main::loadFailure);
    } catch (const std::exception& failure) {
        logError("{}", failure.what());
    }
    return EXIT_FAILURE;
}
