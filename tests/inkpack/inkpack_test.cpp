#include <gmock/gmock.h>

#include <fstream>

#include "inkpack/inkpack.h"
#include "runtime/core/log.h"
#include "runtime/store/scratch_folder.h"
#include "support/files.h"

namespace inkstride::inkpack {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

std::string replaced(std::string text, std::string_view was, std::string_view becomes) {
    const std::size_t at = text.find(was);
    EXPECT_NE(at, std::string::npos) << was;
    return at == std::string::npos ? text : text.replace(at, was.size(), becomes);
}

TEST(Check, PassesAGoodLevelAndNamesTheLineOfEachFault) {
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "Levels" / "Custom";
    fs::create_directories(folder);
    const std::string flat = contentOf(FIXTURES_DIR "/Levels/Custom/Flat.svg");
    std::ofstream(folder / "Flat.svg") << flat;
    ASSERT_EQ(check({(folder / "Flat.svg").string()}), 0);

    // The door of the good level is on line 23; each fault below takes a line of its own from there.
    const std::string door = R"({"ItIs":"Door","ID":0,"onRail":0,"warpLevel":"Flat","warpDoor":0}'/>)";
    const std::string faults = std::string(door) + "\n<g data-props='" +
                               R"({"ItIs":"Door","ID":1,"onRail":0,"warpLevel":"Nowhere","warpDoor":0}'/>)" +
                               "\n<g data-props='" +
                               R"({"ItIs":"Door","ID":2,"onRail":0,"warpLevel":"Flat","warpDoor":7}'/>)" +
                               "\n<g data-props='" + R"({"ItIs":"Dragon"}'/>)";
    std::ofstream(folder / "Broken.svg") << replaced(flat, door, faults);
    std::ofstream(folder / "Cut.svg") << flat.substr(0, flat.size() / 2);

    EXPECT_EQ(check({(folder / "Broken.svg").string(), (folder / "Cut.svg").string()}), 1);
    const std::string broken = (folder / "Broken.svg").string();
    EXPECT_THAT(loggedErrors(),
                Contains(HasSubstr(broken + ":24: it leads to \"Nowhere\", and there is no such level")));
    EXPECT_THAT(loggedErrors(),
                Contains(HasSubstr(broken + ":25: it leads to door 7 of \"Flat\", and there is no such door")));
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr(broken + ":26: \"Dragon\" is not a kind")));
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr((folder / "Cut.svg").string() + ":")));
    EXPECT_EQ(loggedErrors().size(), 4U);
}

TEST(List, GivesEveryClipSoundTrackAndLevelALine) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(list(), 0);
    const std::string listed = testing::internal::GetCapturedStdout();
    EXPECT_THAT(listed, testing::ContainsRegex("(^|\n)clip CharIdle [0-9]+\n"));
    EXPECT_THAT(listed, testing::ContainsRegex("\nsound [^ ]+ [0-9]+\\.[0-9]{2}\n"));
    EXPECT_THAT(listed, testing::ContainsRegex("\nmusic [^ ]+ [0-9]+\\.[0-9]{2}\n"));
    EXPECT_THAT(listed, HasSubstr("\nlevel World 4/Level1-a\n"));
}

// From the header that every PNG begins with.
int pngWidth(const fs::path& file) {
    const std::string bytes = contentOf(file);
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return 0;
    int width = 0;
    for (int i = 16; i < 20; ++i) width = width << 8 | static_cast<unsigned char>(bytes[i]);
    return width;
}

TEST(Sheet, LaysAClipsFramesSideBySideAndDrawsAWholeLevel) {
    const ScratchFolder scratch;
    const fs::path few = scratch.path() / "few.png";
    const fs::path many = scratch.path() / "many.png";
    const fs::path level = scratch.path() / "level.png";
    ASSERT_EQ(sheet({.subject = "CharIdle", .output = few.string(), .frames = "1-2", .scale = 1}), 0);
    ASSERT_EQ(sheet({.subject = "CharIdle", .output = many.string(), .frames = "1-4", .scale = 1}), 0);
    EXPECT_GT(pngWidth(many), pngWidth(few));
    EXPECT_EQ(sheet({.subject = FIXTURES_DIR "/Levels/Custom/Flat.svg", .output = level.string()}), 0);
    EXPECT_GT(pngWidth(level), 100);
    EXPECT_THROW(sheet({.subject = "NoSuchClip", .output = few.string()}), std::runtime_error);
}

}  // namespace
}  // namespace inkstride::inkpack
