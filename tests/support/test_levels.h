// Runs the whole game on levels that a test writes for itself.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/depth_table.h"
#include "levels/level_names.h"
#include "player/char.h"
#include "runtime/core/log.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {

// A floor at y = 0, with whatever the test adds.
struct TestLevel {
    // Assigning to this drops door 0 along with the rest; a test that wants an extra placer
    // appends with += instead.
    std::string placers = door(0, 400);
    std::string markers = bounds(0, 4000, -1000, 300);
    std::string layers;
    // Goes unescaped into an attribute held in single quotes, so the JSON must not contain a
    // single quote.
    std::string props = R"({"backgroundZs":[0,100]})";

    // The extra props are raw JSON members without outer braces, as in "ID":3, and the comma
    // before them is written just when there are some. The rail is fixed at 0. The raw string
    // needs its own delimiter because the transform contains a closing bracket followed by a
    // quote, which would end a plain one.
    static std::string placer(std::string_view kind, double x, double y, std::string_view props = "") {
        return fmt::format(R"svg(<g transform="translate({} {})" data-props='{{"ItIs":"{}","onRail":0{}{}}}'/>)svg", x,
                           y, kind, props.empty() ? "" : ",", props);
    }
    static std::string door(int number, double x, std::string_view target = "Elsewhere") {
        return placer("Door", x, 0, fmt::format(R"("ID":{},"warpLevel":"{}","warpDoor":0)", number, target));
    }
    // The one number serves as both x and y, so the same helper marks a limit on either axis: MaxY
    // at 300 becomes translate(300 300).
    static std::string marker(std::string_view name, double at) {
        return fmt::format(R"svg(<g data-name="{0}" transform="translate({1} {1})"/>)svg", name, at);
    }
    // Y grows downwards, so top is the smaller number: -1000 against 300 by default.
    static std::string bounds(double left, double right, double top, double bottom) {
        return marker("MinX", left) + marker("MaxX", right) + marker("MinY", top) + marker("MaxY", bottom);
    }

    // Writes one empty background layer a rail, numbered from 0. The ground is a slab from x =
    // -9000 to 19000 with its surface at y = 0 and its underside at 500, and it exists on rail 0
    // alone.
    std::string svg(int rails) const {
        std::string art;
        for (int rail = 0; rail < rails; ++rail) art += fmt::format(R"(<g data-name="background{}"/>)", rail);
        return fmt::format(R"(<svg><g data-name="AllEverything" data-props='{}'>{}{}
            <g data-name="ground0"><path d="M-9000 0H19000V500H-9000Z"/></g><g data-name="interact">{}{}</g></g></svg>)",
                           props, layers, art, markers, placers);
    }
};

class GameOnTestLevels : public GameTest {
protected:
    GameOnTestLevels() { options.levelFolders = {levels_.path()}; }

    // The level's name must be one that levelPackagePath can turn into a path, as the result is
    // used unchecked. The stream is a temporary, so the file is closed and complete before the
    // path is returned.
    std::filesystem::path writeFile(std::string_view folder, std::string_view level, const std::string& svg) const {
        std::filesystem::path file = levels_.path() / *levelPackagePath(level, folder);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << svg;
        return file;
    }

    const std::filesystem::path& levelsFolder() const { return levels_.path(); }

    void write(std::string_view folder, std::string_view level, const TestLevel& content = {}) const {
        // A level with fewer than two known depths still gets two backgrounds, to match the two
        // entries of the default backgroundZs.
        const auto rails = static_cast<int>(getBackgroundZs(level, folder, {}).depths.size());
        writeFile(folder, level, content.svg(std::max(rails, 2)));
    }

    // The file has to be on disk before start asks for the level.
    void play(const TestLevel& content = {}) {
        write("Custom", "Custom0", content);
        start("Custom0", 0, "Custom");
    }

    // Leaves at once, and stops at the first frame of whichever level then runs.
    static void goTo(std::string_view folder, std::string_view level, int door = 0) {
        // Needs a level already running, since stageRoot is dereferenced. The door is set before
        // the load begins. A failed ASSERT_TRUE returns from goTo alone, so the calling test
        // carries on.
        Main::stageRoot->EndLevel(true, true);
        Main::DoorIt = door;
        Main::startLoad(level, folder);
        ASSERT_TRUE(until(isPlaying));
    }

private:
    ScratchFolder levels_;
};

}  // namespace inkstride
