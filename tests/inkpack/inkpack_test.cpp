/*
 * Runs the commands check, list and sheet as plain functions and judges them by their results, the
 * error log, the standard output and the images they write. The check tests take the good fixture
 * level Flat, replace pieces of its text, write the outcome into a Levels tree in a scratch folder
 * and look in the log for the file, the line and the reason. Errors pile up in the log during a
 * test, so where silence is expected its size is compared before and after the call.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "inkpack/inkpack.h"
#include "runtime/core/log.h"
#include "runtime/store/scratch_folder.h"
#include "support/files.h"

namespace inkstride::inkpack {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// Changes the first occurrence only. A text that is not found fails the test, since the level
// would otherwise be checked unaltered, but the unchanged text is still returned and the test runs
// on.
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
    // The untouched level must pass first, so that the errors further down can be put down to the
    // changes.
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
                Contains(HasSubstr(broken + ":24: door 1 leads to \"Nowhere\", and there is no such level")));
    EXPECT_THAT(loggedErrors(),
                Contains(HasSubstr(broken + ":25: door 2 leads to door 7 of \"Flat\", and there is no such door")));
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr(broken + ":26: \"Dragon\" is not a kind")));
    // Where reading stops in a file cut in half is left open: only the file's name and the colon
    // before the line number are asked for.
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr((folder / "Cut.svg").string() + ":")));
    // Three faults from Broken and one from Cut. The exact count shows that one fault does not
    // hide the next, that none is reported twice and that the good level logged nothing.
    EXPECT_EQ(loggedErrors().size(), 4U);
}

// Joins placers that are written as bare JSON: it ends the element of one and opens the next a
// line further down. The last placer needs no ending, because the fixture's own text after the
// replaced door supplies it.
const std::string next = "'/>\n<g data-props='";
// Also ends the group that the door stands in and opens the baddies group, which the door group's
// old closing tag then ends. It holds a single line break, so line numbers still go up by one.
const std::string toBaddies = "'/>\n</g><g data-name=\"baddies\"><g data-props='";

struct Case {
    std::string placers;  // "Self" stands for the level's own name
    // Starts with the colon and the line number, because it is looked for directly after the
    // file's path.
    std::string fault;
};

// Puts the good level into the folder under the name that the altered levels' links use, and
// returns its text for callers to alter.
std::string writeFlat(const fs::path& folder) {
    fs::create_directories(folder);
    const std::string flat = contentOf(FIXTURES_DIR "/Levels/Custom/Flat.svg");
    std::ofstream(folder / "Flat.svg") << flat;
    return flat;
}

// Each case adds placers to a good level (on lines 24 and on); the check names the line and why.
void expectFaults(const fs::path& folder, std::span<const Case> cases) {
    const std::string flat = contentOf(FIXTURES_DIR "/Levels/Custom/Flat.svg");
    const std::string door = R"({"ItIs":"Door","ID":0,"onRail":0,"warpLevel":"Flat","warpDoor":0})";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = fmt::format("Case{}", i);
        // Each case becomes a level of its own, so in the first case "Self" turns into Case0 and
        // the door leads back into its own level. Every "Self" in the placers is replaced, but
        // only the first in the fault.
        std::string placers = cases[i].placers;
        std::string fault = cases[i].fault;
        while (placers.find("Self") != std::string::npos) placers.replace(placers.find("Self"), 4, name);
        if (fault.find("Self") != std::string::npos) fault.replace(fault.find("Self"), 4, name);
        const fs::path file = folder / (name + ".svg");
        std::ofstream(file) << replaced(flat, door, fmt::format("{}{}{}", door, next, placers));
        EXPECT_EQ(check({file.string()}), 1);
        // Other faults may be logged beside the expected one, so a case with two faults can be
        // listed twice, once for each.
        EXPECT_THAT(loggedErrors(), Contains(HasSubstr(file.string() + fault)));
    }
}

TEST(Check, NamesEachBrokenLinkOfTheRoute) {
    const std::string seamless = R"({"ItIs":"WarpBox","pairBox":true,"onRail":0,"warpLevel":"Flat","warpDoor":0})";
    const Case cases[] = {
        {R"({"ItIs":"Door","ID":3,"onRail":2,"warpLevel":"Flat","warpDoor":0})" + next +
             R"({"ItIs":"Door","ID":4,"onRail":0,"warpLevel":"Self","warpDoor":3})",
         ":24: door 3 stands on rail 2, and the level has 2 rails"},
        {R"({"ItIs":"Door","ID":3,"onRail":2,"warpLevel":"Flat","warpDoor":0})" + next +
             R"({"ItIs":"Door","ID":4,"onRail":0,"warpLevel":"Self","warpDoor":3})",
         ":25: door 4 leads to door 3 of \"Self\", and there is no such door"},
        {seamless, ":24: the seamless exit runs on into door 0 of \"Flat\", and no seamless exit there leads back"},
        {R"({"ItIs":"WarpBox","onRail":0,"warpLevel":"Flat","warpDoor":5})",
         ":24: the exit leads to door 5 of \"Flat\", and there is no such door"},
        {R"({"ItIs":"MapIcon","onRail":0,"select":9})",
         ":24: the map icon opens the map on icon 9, and the map has no such icon"},
        {R"({"ItIs":"Checkpoint"})" + toBaddies + R"({"ItIs":"Boss2","onRail":0})",
         ":1: the second boss is fought here, and no \"doubleCheckBoss2\" box"},
    };
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "Levels" / "Custom";
    const std::string flat = writeFlat(folder);
    const std::string door = R"({"ItIs":"Door","ID":0,"onRail":0,"warpLevel":"Flat","warpDoor":0})";
    expectFaults(folder, cases);

    // A challenge room of the story returns to the door to it in the level that it hangs off.
    const fs::path room = scratch.path() / "Levels" / "World 4" / "Level9" / "Bonus9-a.svg";
    fs::create_directories(room.parent_path());
    std::ofstream(room) << replaced(flat, door, replaced(door, R"("warpLevel":"Flat")", R"("warpLevel":"return")"));
    EXPECT_EQ(check({room.string()}), 1);
    EXPECT_THAT(loggedErrors(),
                Contains(HasSubstr(room.string() + ":23: door 0 leads to \"Level9-a\", and there is no such level")));

    // The same exit is sound once the other level leads back to it by the same door.
    const fs::path sound = scratch.path() / "Sound" / "Levels" / "Custom";
    fs::create_directories(sound);
    // Flat's exit names Near and Near's names Flat, both by door 0. This altered Flat gets a
    // folder of its own, because the one above holds the plain copy.
    std::ofstream(sound / "Flat.svg") << replaced(flat, door, door + next + replaced(seamless, "Flat", "Near"));
    std::ofstream(sound / "Near.svg") << replaced(flat, door, door + next + seamless);
    // The log still holds the faults found above, so only its growth matters. The message after
    // the comparison is built only on failure, when the log has a last entry to show.
    const std::size_t before = loggedErrors().size();
    check({(sound / "Near.svg").string(), (sound / "Flat.svg").string()});
    EXPECT_EQ(loggedErrors().size(), before) << loggedErrors().back();
}

// A seamless exit sets her down as far from its partner's middle as she was from its own, so the floors under the two
// must lie equally deep; the exits stand over the floor at y = 0, away from the walls.
TEST(Check, NamesSeamlessExitsWhoseFloorsLieAtDifferentDepths) {
    struct Pair {
        int nearY;
        int farY;
        bool faulty;
    };
    // The second pair lies 30 apart and the third 20, in the other direction. A difference of 3
    // passes, so the depths need not match exactly; where the limit lies between 3 and 20 is left
    // open.
    const Pair pairs[] = {{-600, -600, false}, {-600, -570, true}, {-580, -600, true}, {-600, -597, false}};
    const ScratchFolder scratch;
    const std::string door = R"({"ItIs":"Door","ID":0,"onRail":0,"warpLevel":"Flat","warpDoor":0})";
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        const fs::path folder = scratch.path() / fmt::format("Pair{}", i) / "Levels" / "Custom";
        const std::string flat = writeFlat(folder);
        const auto exitTo = [&](std::string_view level, int x, int y) {
            return fmt::format(
                "{}'/>\n<g transform=\"translate({} {}) scale(1 14)\" data-props='{{\"ItIs\":\"WarpBox\","
                "\"pairBox\":true,\"onRail\":0,\"warpLevel\":\"{}\",\"warpDoor\":0}}",
                door, x, y, level);
        };
        std::ofstream(folder / "Near.svg") << replaced(flat, door, exitTo("Far", 3900, pairs[i].nearY));
        std::ofstream(folder / "Far.svg") << replaced(flat, door, exitTo("Near", 100, pairs[i].farY));
        const std::size_t before = loggedErrors().size();
        check({(folder / "Near.svg").string(), (folder / "Far.svg").string()});
        // Takes only the errors of this pair, since those of the pairs before it stay in the log.
        const std::vector<std::string> errors(loggedErrors().begin() + static_cast<std::ptrdiff_t>(before),
                                              loggedErrors().end());
        if (pairs[i].faulty) {
            // For -600 and -570 this reads "30 off the ground". The distance has no sign, so both
            // files must report the same number, each at its own exit.
            const std::string off =
                fmt::format("so she comes out of either {} off the ground", std::abs(pairs[i].nearY - pairs[i].farY));
            EXPECT_THAT(errors, Contains(AllOf(HasSubstr((folder / "Near.svg").string() + ":24:"), HasSubstr(off))));
            EXPECT_THAT(errors, Contains(AllOf(HasSubstr((folder / "Far.svg").string() + ":24:"), HasSubstr(off))));
        } else {
            EXPECT_THAT(errors, IsEmpty()) << "pair " << i;
        }
    }
}

// What play would take silently as a default, or lose.
TEST(Check, NamesWrongTypesAndRailsThatAreNotThere) {
    // The expected type depends on the property: propX may be a fraction, while propZ must be
    // whole. A rail written as the text "3" is read as the number 3, so that Spider is at fault
    // for the missing rail and not for its type.
    const Case cases[] = {
        {R"({"ItIs":"Door","ID":3,"onRail":"zero","warpLevel":"Flat","warpDoor":0})",
         ":24: the Door's \"onRail\" is \"zero\", and it must be a whole number"},
        {R"({"ItIs":"TriggerBox","warpLevel":"lockShift","propX":"left","propY":0,"propZ":0})",
         ":24: the TriggerBox's \"propX\" is \"left\", and it must be a number"},
        {R"({"ItIs":"TriggerBox","warpLevel":"lockShift","propX":0,"propY":0,"propZ":0.5})",
         ":24: the TriggerBox's \"propZ\" is 0.5, and it must be a whole number"},
        {R"({"ItIs":"Door","ID":3,"onRail":0,"vanish":"false","warpLevel":"Flat","warpDoor":0})",
         ":24: the Door's \"vanish\" is \"false\", and it must be true or false"},
        {R"({"ItIs":"Checkpoint"})" + toBaddies + R"({"ItIs":"Spider","onRail":3})",
         ":25: the Spider stands on rail 3, and the level has 2 rails: it is lost in play"},
        {R"({"ItIs":"Checkpoint"})" + toBaddies + R"({"ItIs":"Spider","onRail":"3"})",
         ":25: the Spider stands on rail 3, and the level has 2 rails: it is lost in play"},
        {R"({"ItIs":"PortalTear","Status":"door","stringVar":"Nowhere","numVar":0,"ID":4,"onRail":0})",
         ":24: the PortalTear leads to \"Nowhere\", and there is no such level"},
    };
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "Levels" / "Custom";
    const std::string flat = writeFlat(folder);
    expectFaults(folder, cases);

    // Numbers written as texts read as those numbers, as a portal's door is meant to.
    const std::string door = R"({"ItIs":"Door","ID":0,"onRail":0,"warpLevel":"Flat","warpDoor":0})";
    // The rail "1" is the higher of the two that the level has, and "0.5" stands for propX, which
    // may be a fraction.
    const std::string numerals =
        door + next + R"({"ItIs":"PortalTear","Status":"door","stringVar":"Flat","numVar":"0","ID":4,"onRail":"1"})" +
        next + R"({"ItIs":"TriggerBox","warpLevel":"lockShift","propX":"0.5","propY":"-1","propZ":"2"})";
    std::ofstream(folder / "Numerals.svg") << replaced(flat, door, numerals);
    const std::size_t before = loggedErrors().size();
    check({(folder / "Numerals.svg").string()});
    EXPECT_EQ(loggedErrors().size(), before) << loggedErrors().back();
}

// Each case changes the good level, whose walls stand at its bounds, and says what the check finds, if anything.
TEST(Check, NamesWhereTheHeroCanStandOutOfTheCamerasBounds) {
    struct Change {
        // Applied in order, each to the outcome of the one before, so a later pair must still find
        // its text after the earlier changes.
        std::vector<std::pair<std::string, std::string>> replacements;
        std::string fault;  // empty when the level passes
    };
    // The raw strings need a delimiter of their own, because the SVG text holds a bracket followed
    // by a quote, which would end a plain one.
    const std::string maxX = R"svg(<g data-name="MaxX" transform="translate(4000 0)"/>)svg";
    const std::string nearerMaxX = R"svg(<g data-name="MaxX" transform="translate(3800 0)"/>)svg";
    // Unlike the door in the tests above, this one includes the end of its element, so what is
    // added after it must be a complete element.
    const std::string door = R"svg({"ItIs":"Door","ID":0,"onRail":0,"warpLevel":"Flat","warpDoor":0}'/>)svg";
    // The opening of the wall group, so a path added after it lies inside the group and is solid.
    // Heights are negative: a ledge whose top is at -150 stands 150 above the floor.
    const std::string walls = R"svg(<g data-name="walls0"><use href="#ends"/>)svg";
    // In the first case her right side is 15 from where she stands: 3965 + 15 = 3980, which is 180
    // past the MaxX of 3800. On the ledge at -150 her head reaches -200, the new MinY itself, and
    // that is already a fault, because the check asks for 30 more.
    const Change changes[] = {
        {{{maxX, nearerMaxX}}, ":20: the hero can stand at (3965, 0) with her right side 180 beyond MaxX"},
        {{{R"svg(translate(0 300))svg", R"svg(translate(0 -20))svg"}}, ":22: the hero can stand at ("},
        // She jumps about 175 high, so a ledge at 150 is reached and one at 400 is not.
        {{{walls, walls + R"svg(<path d="M1000-150H1200V-130H1000Z"/>)svg"},
          {R"svg(translate(0 -1000))svg", R"svg(translate(0 -200))svg"}},
         ":21: the hero can stand at (1005, -150) with her head 0 above MinY and the 30 below it"},
        {{{walls, walls + R"svg(<path d="M1000-400H1200V-380H1000Z"/>)svg"},
          {R"svg(translate(0 -1000))svg", R"svg(translate(0 -200))svg"}},
         ""},
        // Between two walls she climbs, out of the top of the picture.
        {{{walls, walls + R"svg(<path d="M2000-1400H2100V-100H2000ZM2300-1400H2400V-100H2300Z"/>)svg"}},
         ":21: the hero can stand at (2"},
        // An exit takes her away first, and a trigger box can widen the bounds where she stands.
        {{{maxX, nearerMaxX},
          {door,
           door + "\n" +
               R"svg(<g transform="translate(3700 -300) scale(1 6)" data-props='{"ItIs":"WarpBox","onRail":0,"warpLevel":"Flat","warpDoor":0}'/>)svg"}},
         ""},
        {{{maxX, nearerMaxX},
          {door,
           door + "\n" +
               R"svg(<g transform="translate(3850 -100) scale(3 2)" data-props='{"ItIs":"TriggerBox","warpLevel":"boundsShift","propX":1,"propY":0,"propZ":0}'/>)svg"}},
         ""},
    };
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / "Levels" / "Custom";
    const std::string flat = writeFlat(folder);
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        std::string level = flat;
        for (const auto& [was, becomes] : changes[i].replacements) level = replaced(level, was, becomes);
        const fs::path file = folder / fmt::format("View{}.svg", i);
        std::ofstream(file) << level;
        const std::size_t before = loggedErrors().size();
        check({file.string()});
        if (changes[i].fault.empty()) {
            EXPECT_EQ(loggedErrors().size(), before) << loggedErrors().back();
        } else {
            // Both texts must be in the same entry, or a fault logged for an earlier case could
            // stand in for this one. A fault that is cut off after "(2" fits every x that starts
            // with 2, such as one between the two walls at 2100 and 2300.
            EXPECT_THAT(loggedErrors(), Contains(AllOf(HasSubstr(file.string()), HasSubstr(changes[i].fault)))) << i;
        }
    }
}

TEST(List, GivesEveryClipSoundTrackAndLevelALine) {
    testing::internal::CaptureStdout();
    // A plain expectation lets the test go on when list fails, so the capture of the output is
    // still ended below.
    EXPECT_EQ(list(), 0);
    const std::string listed = testing::internal::GetCapturedStdout();
    // The line breaks in the patterns make them match whole lines; a clip may also stand on the
    // very first. Clips end in a whole number, sounds and music in one with two decimals.
    EXPECT_THAT(listed, testing::ContainsRegex("(^|\n)clip CharIdle [0-9]+\n"));
    EXPECT_THAT(listed, testing::ContainsRegex("\nsound [^ ]+ [0-9]+\\.[0-9]{2}\n"));
    EXPECT_THAT(listed, testing::ContainsRegex("\nmusic [^ ]+ [0-9]+\\.[0-9]{2}\n"));
    EXPECT_THAT(listed, HasSubstr("\nlevel World 4/Level1-a\n"));
}

// From the header that every PNG begins with.
int pngWidth(const fs::path& file) {
    const std::string bytes = contentOf(file);
    // The signature takes 8 bytes and the length of the first chunk 4, so the chunk's type stands
    // at 12 and the width at 16 to 19. A file that is too short or of another kind gives 0.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return 0;
    int width = 0;
    // The highest byte comes first: 0, 0, 1, 44 gives 1 * 256 + 44 = 300. Without the cast, a byte
    // of 128 or more could turn negative where char is signed and spoil the bits above it.
    for (int i = 16; i < 20; ++i) width = width << 8 | static_cast<unsigned char>(bytes[i]);
    return width;
}

TEST(Sheet, LaysAClipsFramesSideBySideAndDrawsAWholeLevel) {
    const ScratchFolder scratch;
    const fs::path few = scratch.path() / "few.png";
    const fs::path many = scratch.path() / "many.png";
    const fs::path level = scratch.path() / "level.png";
    // The two sheets differ only in their range of frames, so a greater width comes from the added
    // frames.
    ASSERT_EQ(sheet({.subject = "CharIdle", .output = few.string(), .frames = "1-2", .scale = 1}), 0);
    ASSERT_EQ(sheet({.subject = "CharIdle", .output = many.string(), .frames = "1-4", .scale = 1}), 0);
    EXPECT_GT(pngWidth(many), pngWidth(few));
    // The subject may be a level's path as well as a clip's name.
    EXPECT_EQ(sheet({.subject = FIXTURES_DIR "/Levels/Custom/Flat.svg", .output = level.string()}), 0);
    EXPECT_GT(pngWidth(level), 100);
    // An unknown clip is reported by an exception, not by a return value as in check.
    EXPECT_THROW(sheet({.subject = "NoSuchClip", .output = few.string()}), std::runtime_error);
}

}  // namespace
}  // namespace inkstride::inkpack
