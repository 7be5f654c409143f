/*
 * Reads the command line and hands it to one of the content tools, whose result becomes the exit
 * status. The options are bound to local variables that parse fills in, so a tool can be called
 * only after parse has returned. Status 0 means success, 1 means faults or a failure, and 2 means
 * a command line that could not be understood.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "inkpack/inkpack.h"

namespace {

int run(int argc, char** argv) {
    namespace inkpack = inkstride::inkpack;
    constexpr int kBadUsage = 2;

    CLI::App program("Lists, draws, plays and checks Inkstride's content.");
    // Exactly one subcommand is required, which lets the last line of the dispatch take "check"
    // for granted.
    program.require_subcommand(1);
    const CLI::App* list = program.add_subcommand("list", "Every clip, sound, music track and level");

    inkpack::SheetOptions options;
    CLI::App* sheet = program.add_subcommand("sheet", "Draw clips frame by frame, or a level, into a PNG file");
    sheet->add_option("name", options.subject, "Classes (A,B or A*), FOLDER/LEVEL, FILE.svg or FILE.svg#class")
        ->required();
    sheet->add_option("output", options.output, "The PNG file to write")->required();
    // Text here, because it holds a range; the show command has a --frames of its own that is a
    // plain count.
    sheet->add_option("--frames", options.frames, "Only these frames, as in 3-9");
    sheet->add_option("--step", options.step, "Only every Nth frame")->check(CLI::PositiveNumber);
    sheet->add_option("--scale", options.scale, "Pixels a unit")->check(CLI::PositiveNumber);
    sheet->add_flag("--plain", options.plain, "The art alone: no anchors, collision or placers");
    sheet->add_option("--paper", options.paper, "The colour behind the art");
    // One argument such as 0,0,400,300 is split at the commas and must give four numbers.
    sheet->add_option("--area", options.area, "Only this part: X,Y,WIDTH,HEIGHT")->delimiter(',')->expected(4);
    sheet->add_option("--rail", options.rail, "The rail of a level to draw");

    inkpack::ShowOptions showing;
    CLI::App* show = program.add_subcommand("show", "Play a scene or a clip in a window, as the game draws it");
    show->add_option("subject", showing.subject, "FILE.svg or FILE.svg#class")->required();
    show->add_option("--width", showing.width, "Of the window")->check(CLI::PositiveNumber);
    show->add_option("--height", showing.height, "Of the window")->check(CLI::PositiveNumber);
    show->add_option("--shot", showing.shot, "Off screen: write a picture after --frames display frames and stop");
    show->add_option("--frames", showing.frames, "How many display frames to play before the picture")
        ->check(CLI::PositiveNumber);

    inkpack::IconOptions icon;
    CLI::App* iconCommand = program.add_subcommand("icon", "Draw a picture into a square PNG file, as an icon");
    iconCommand->add_option("file", icon.file, "The SVG file")->required()->check(CLI::ExistingFile);
    // The lower limit matters: icon makes a bitmap with this many pixels a side and scales the
    // drawing by it.
    iconCommand->add_option("size", icon.size, "Pixels a side")->required()->check(CLI::Range(1, 1024));
    iconCommand->add_option("output", icon.output, "The PNG file to write")->required();

    std::vector<std::string> files;
    // The files are optional, and an empty list is what tells check to go through all content.
    program.add_subcommand("check", "Find faults in these packages, or in all content")->add_option("files", files);

    try {
        program.parse(argc, argv);
        if (list->parsed()) return inkpack::list();
        if (show->parsed()) return inkpack::show(showing);
        if (iconCommand->parsed()) return inkpack::icon(icon);
        return sheet->parsed() ? inkpack::sheet(options) : inkpack::check(files);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help as a ParseError too, with exit code 0, and that stays a
        // success. Its other codes become 2, so that scripts can tell a wrong command line from
        // faults in the content.
        return program.exit(error) == 0 ? 0 : kBadUsage;
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        // Errors that a tool throws, such as icon finding nothing to draw, end here as a message
        // and status 1.
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
