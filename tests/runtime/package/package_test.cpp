/*
 * Compiles small SVG packages and checks what comes out: placed children, animated frames, rigs,
 * inked bitmaps, shared outlines and error messages. Most tests hand a few elements to packageOf()
 * or sceneOf() and then read the resulting clips or symbols. Where sharing matters, pathsOf()
 * gathers the addresses of a symbol's paths, so equal lists mean the very same objects and not
 * just equal shapes. The last tests load fixture files and the library's own classes, one of them
 * through callbacks that wait for runPostedCalls().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/core.h>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "runtime/core/signal.h"
#include "runtime/display/drawing.h"
#include "runtime/display/symbol.h"
#include "runtime/package/compiler.h"
#include "runtime/package/ink_brush.h"
#include "runtime/package/library.h"
#include "runtime/package/syntax.h"
#include "runtime/raster/bitmap.h"
#include "support/scenes.h"

namespace inkstride {
namespace {

using testing::HasSubstr;

const std::string kMeadow = FIXTURES_DIR "/meadow.svg";

TEST(Package, PlacersKeepTheirOrderPoseAndTypedProperties) {
    Clip& layer = sceneOf(R"(
        <defs><g id='coin' data-props='{"ItIs":"Squiggle","onRail":0}'/></defs>
        <g inkscape:label='interact'>
          <g transform='translate(5 6) rotate(90) scale(-2 3)' data-props='{"ItIs":"Door","open":false}'/>
          <use href='#coin' y='1' data-props='{"onRail":2}' data-repeat='3' data-along='M0 0H100'/>
        </g>)")
                      .part("interact");
    ASSERT_EQ(layer.numChildren(), 4);
    const Clip& door = *layer.childAt(0);
    // A turn of -90 with scales 2 and -3 is the same matrix, so this shows that the pose is read
    // as it was written.
    EXPECT_EQ(std::tuple(door.x, door.y, door.rotation.degrees(), door.scaleX, door.scaleY),
              std::tuple(5, 6, 90, -2, 3));
    EXPECT_TRUE(door.props.get("open").isFlag());
    // The middle one of three coins spread over 0 to 100, so x is 50. Its own onRail of 2 replaces
    // the symbol's 0 while ItIs comes through.
    const Clip& coin = *layer.childAt(2);
    EXPECT_EQ(std::pair(coin.x, coin.y), std::pair(50.0, 1.0));
    EXPECT_EQ(coin.props, (Record{{"ItIs", "Squiggle"}, {"onRail", 2}}));
}

TEST(Package, KeysEaseLoopAndMorph) {
    // Frame 7 is halfway between keys 5 and 9, which gives 50; easing in squares the half to give
    // 25, and hold stays at the first key. In the fourth case key 4 says nothing of x, so x runs
    // from key 1 to 9: 6/8 of 80 is 60. The looping one has 8 frames from key 5 back to key 1 and
    // has done 2: 75. In a cycle of 4, frame 7 would be frame 3 with x at 100, and the delay
    // shifts it by one frame to 50.
    const std::pair<const char*, double> onFrameSeven[] = {
        {"data-keys='5 x=0; 9 x=100'", 50},
        {"data-keys='5 x=0 in; 9 x=100'", 25},
        {"data-keys='5 x=0 hold; 9 x=100'", 0},
        {"data-keys='1 y=1; 4 y=2; 9 x=80'", 60},
        {"data-keys='1 x=0; 5 x=100'", 75},  // on its way back to the first key
        {"data-keys='1 x=0; 3 x=100' data-cycle='4' data-delay='1'", 50},
        {"data-morph='5; 9 M40 0H90V10H40Z'", 20},
    };
    for (const auto& [keys, left] : onFrameSeven) {
        Clip& clip = sceneOf(fmt::format("<g data-name='clip' data-frames='12' data-loop='on'>"
                                         "<path d='M0 0H10V10H0Z' {}/></g>",
                                         keys))
                         .part("clip");
        clip.gotoFrame(7);
        EXPECT_NEAR(clip.localBounds().x, left, 1e-9) << keys;
    }
}

TEST(Package, RigsPlaceJointsAndAnchors) {
    Clip& clip = *packageOf(R"svg(<defs>
        <g id='rig'><g data-bone='hip'/><g data-bone='footL' data-rest='0 8'/><g data-bone='footR'/>
          <g data-bone='knee' data-joint='hip footL 5 5'/>
          <g data-name='knee' data-on='knee'/><g data-name='toe' data-on='footR' transform='translate(2 0)'/></g>
        <g id='kick' data-pose='footL 10 0 90'/></defs>
        <symbol id='clip' data-rig='#rig' data-frames='2' data-poses='1; 2 kick~ (hip y=-20)'/>)svg")
                      ->create("clip");
    // Hip (0, 0) and foot (0, 8) are 8 apart. With two bones of 5 the knee is 4 down and sqrt(25 -
    // 16) = 3 to the side.
    EXPECT_NEAR(clip.part("knee").x, 3, 1e-9);
    EXPECT_NEAR(clip.part("knee").y, 4, 1e-9);
    // The ~ swaps left and right, so footR gets the kick and footL stays at (0, 8). The hip at -20
    // is then 28 from it, past the 10 the bones can span, and the knee lies halfway, at -6.
    clip.nextFrame();
    EXPECT_NEAR(clip.part("knee").y, -6, 1e-9);  // out of reach, so straight
    // The toe sits 2 along the foot's own x axis, which a turn of 90 points downwards.
    EXPECT_NEAR(clip.part("toe").y, 2, 1e-9);
    EXPECT_EQ(clip.part("toe").rotation, 90);
}

TEST(Package, APlantedBoneStaysPutUnderASmoothEase) {
    Clip& clip = *packageOf(R"svg(<symbol id='clip' data-frames='9' data-ease='smooth'
            data-poses='1 (foot 0 -20); 3 (foot 10 0); 7 (foot 30 0); 9 (foot 40 -10)'>
        <g data-bone='foot'/><g data-name='sole' data-on='foot'/></symbol>)svg")
                      ->create("clip");
    clip.gotoFrame(5);
    // Keys 3 and 7 both have y 0, so the foot must not rise or sink between them, though the ease
    // smooths the motion through the keys; x is halfway from 10 to 30.
    EXPECT_EQ(clip.part("sole").y, 0);
    EXPECT_NEAR(clip.part("sole").x, 20, 1e-9);
}

TEST(Package, InkTapersAndBandsStayInsideTheirEdge) {
    Bitmap bitmap(400, 200);
    bitmap.draw(sceneOf(R"(<path d='M0 30H400' stroke='#000' stroke-width='10' data-ink='on'/>
        <rect x='50' y='100' width='300' height='90' fill='#f00' data-bands='top 10 #0f0'/>)"));
    // Measures the ink in one column, down to y = 60 only so that the rectangle below stays out of
    // it.
    const auto thickness = [&](int x) { return bitmap.cropped({x, 0, 1, 60})->coloredBounds().height; };
    EXPECT_LE(thickness(1), 5);
    for (int x = 60; x < 340; x += 20) EXPECT_NEAR(thickness(x), 11, 4) << x;
    // Nothing spills above the rectangle, the band at its top is green, and the bottom and the
    // left edge stay red.
    EXPECT_EQ(bitmap.pixelAt(200, 97), 0U);
    EXPECT_EQ(bitmap.pixelAt(200, 105), 0xff00ff00);
    EXPECT_EQ(bitmap.pixelAt(200, 186), 0xffff0000);
    EXPECT_EQ(bitmap.pixelAt(52, 150), 0xffff0000);
}

// The paths that a symbol's marks draw, frame by frame, through its parts and the drawings shown within drawings.
std::vector<const Path*> pathsOf(const Symbol& symbol, int frame) {
    // Borrowed pointers, good only while something still holds the symbol's paths.
    std::vector<const Path*> paths;
    std::function<void(const Drawing&)> walk = [&](const Drawing& drawing) {
        for (const Drawing::Item& item : drawing.items()) {
            if (const auto* mark = std::get_if<Mark>(&item.content)) paths.push_back(mark->path.get());
            if (const auto* inset = std::get_if<Drawing::Inset>(&item.content)) walk(*inset->drawing);
        }
    };
    // Frames count from 1, and a symbol with a single drawing shows it on every frame.
    if (!symbol.drawings.empty()) walk(*symbol.drawings[symbol.drawings.size() == 1 ? 0 : frame - 1]);
    for (const Slot& slot : symbol.slots) {
        for (const Path* path : pathsOf(*slot.symbol, frame)) paths.push_back(path);
    }
    return paths;
}

TEST(Package, OutlinesThatComeBackAreKeptOnce) {
    const auto package = packageOf(R"svg(
        <symbol id='wave' data-frames='6'>
          <path d='M0 0H10V10H0Z' stroke='#000' data-ink='on' data-morph='1; 3 M0 0H30V10H0Z; 5 M0 0H10V10H0Z'/>
        </symbol>
        <symbol id='red'><path d='M0 0H10V20Z' fill='#f00'/></symbol>
        <symbol id='blue'><path d='M0 0H10V20Z' fill='#00f'/></symbol>
        <symbol id='rigged' data-rig='#rig' data-frames='2' data-poses='1; 2 (arm 5 0)'/>
        <g id='rig'><g data-bone='arm'/><use href='#red' data-on='arm'/><path d='M0 0H4V4Z' fill='#000'/></g>
        <symbol id='riggedToo' data-rig='#rig' data-frames='3' data-poses='1; 3 (arm 0 5)'/>)svg");
    const Symbol& wave = *package->symbol("wave");
    ASSERT_EQ(pathsOf(wave, 1).size(), 2U);  // its fill and its inked stroke
    // The morph is back at its first outline on frame 5 and rests there on 6.
    EXPECT_EQ(pathsOf(wave, 5), pathsOf(wave, 1));
    EXPECT_EQ(pathsOf(wave, 6), pathsOf(wave, 1));
    EXPECT_NE(pathsOf(wave, 3), pathsOf(wave, 1));
    const std::vector<std::shared_ptr<const Drawing>>& frames = wave.slots.at(0).symbol->drawings;
    ASSERT_EQ(frames.size(), 6U);
    EXPECT_EQ(frames[4], frames[0]);  // the same drawing, so drawn from what was rasterised for the first frame

    // Fill is no part of a path, so two colours can share one outline.
    EXPECT_EQ(pathsOf(*package->symbol("red"), 1), pathsOf(*package->symbol("blue"), 1));
    // The rig's still parts are drawn once for every clip that takes it.
    EXPECT_EQ(pathsOf(*package->symbol("rigged"), 2), pathsOf(*package->symbol("riggedToo"), 3));
}

TEST(Package, ForgottenArtLetsGoOfWhatNothingElseHolds) {
    svg::DocumentSet files(std::filesystem::temp_directory_path());
    svg::Document& file = files.add(std::filesystem::temp_directory_path() / "drawn_once.svg", R"svg(
        <svg xmlns='http://www.w3.org/2000/svg'>
          <symbol id='shared'><path d='M0 0H10V10Z' fill='#f00'/></symbol>
          <symbol id='own'><path d='M0 0H20V10Z' fill='#00f'/></symbol>
          <symbol id='still'><path d='M0 0H30V10Z' fill='#0f0'/></symbol>
          <symbol id='drawn'><use href='#shared' data-name='a'/><use href='#own' data-name='b'/><use href='#still'/></symbol>
          <symbol id='shown'><use href='#shared' data-name='a'/></symbol>
        </svg>)svg");
    const auto compiled = [&](std::string_view id) { return svg::compile(*file.find(id)); };
    std::shared_ptr<const Symbol> drawn = compiled("drawn");
    const std::shared_ptr<const Symbol> shown = compiled("shown");
    // Weak, so that the test itself doesn't keep alive the parts it watches.
    const std::weak_ptr<const Symbol> own = drawn->slots.at(1).symbol;
    const std::weak_ptr<const Symbol> still = compiled("still");  // drawn into its holder's own drawing

    // While a clip still shows it, it stays compiled.
    files.forgetUnheld();
    EXPECT_EQ(compiled("drawn"), drawn);

    // Lets go of the test's hold on drawn, and through it on own; shown still holds the shared
    // part.
    drawn.reset();
    files.forgetUnheld();
    EXPECT_TRUE(own.expired());
    EXPECT_TRUE(still.expired());
    // Compiled again, it takes the part that another class still holds.
    EXPECT_EQ(compiled("drawn")->slots.at(0).symbol, shown->slots.at(0).symbol);
}

std::string doublingSymbols(int count) {
    std::string text = "<symbol id='s0'><rect width='1' height='1'/></symbol>";
    // Each symbol shows the one before it twice, so symbol i holds 2^i shapes: 60 short elements
    // would make 2^59, far too many to find out by drawing them.
    for (int i = 1; i < count; ++i) {
        text += fmt::format("<symbol id='s{0}'><use href='#s{1}'/><use x='1' href='#s{1}'/></symbol>", i, i - 1);
    }
    return text;
}

std::string repeated(std::string_view element, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += element;
    return text;
}

std::string nestedGroups(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<g>";
    for (int i = 0; i < depth; ++i) text += "</g>";
    return text;
}

TEST(Package, BadInputNamesTheFileLineAndCause) {
    const std::pair<std::string, const char*> cases[] = {
        {"<g><path d='M0 0", "malformed XML"},
        {"<use href='#gone'/>", "refers to nothing"},
        {"<symbol id='a'><use href='#a'/></symbol>", "contains itself"},
        {"<g id='a' data-like='#a'/>", "like itself"},
        {"<use href='/etc/passwd#x'/>", "leaves the content folder"},
        {"<style>@import '../../../secret.css';</style>", "leaves the content folder"},
        {"<rect width='1e999'/>", "finite number"},
        {"<path d='M0 0L nan 3'/>", "expected a number"},
        {"<g data-frames='9999999'/>", "whole number"},
        {"<g data-props='{ID:1}'/>", "not JSON"},
        {"<g data-frames='5'><g data-keys='3 x=1; 2 x=2'/></g>", "out of order"},
        {"<symbol id='p'><circle r='1'/></symbol><rect width='9e6' height='9e6' data-scatter='inside url(#p) 1'/>",
         "too dense"},
        {doublingSymbols(60), "too many shapes"},
        {nestedGroups(3000), "nested too deeply"},
        {repeated("<g/>", 400'000), "passes 333333 elements"},
    };
    for (const auto& [elements, cause] : cases) {
        EXPECT_THAT([&elements = elements] { packageOf(elements); },
                    testing::ThrowsMessage<PackageError>(AllOf(HasSubstr("package.svg:2: "), HasSubstr(cause))));
    }
}

// A group of many shapes makes them at once: each outline comes out as the shape made alone gives it, and of faults
// among its members the first in the group's order is told, whichever member was made first.
TEST(Package, ManyShapesComeOutAsEachAloneAndTellTheirFirstFault) {
    std::string many;
    std::string alone;
    for (int i = 0; i < 12; ++i) {
        // Start, end and width vary with i, so the outlines differ and a mix-up in their order
        // would show.
        const std::string shape = fmt::format(
            "<path d='M{0} 0C{0} 40 {1} 20 {1} 60' fill='none' stroke='#000' stroke-width='{2}' data-ink='on'/>", i * 7,
            i * 9 + 30, 3 + i % 4);
        many += shape;
        alone += fmt::format("<symbol id='alone{}'>{}</symbol>", i, shape);
    }
    const auto package = packageOf("<symbol id='many'>" + many + "</symbol>" + alone);
    const std::vector<const Path*> made = pathsOf(*package->symbol("many"), 1);
    ASSERT_EQ(made.size(), 12U);
    for (int i = 0; i < 12; ++i) {
        // Compares addresses: the shape made in the group and the one made alone end up as one
        // kept path.
        EXPECT_EQ(made[i], pathsOf(*package->symbol(fmt::format("alone{}", i)), 1).at(0)) << i;
    }

    // The first two cases put the same two faults between ten sound shapes on either side and swap
    // them, so that their order alone decides which is told.
    const std::string shapes = repeated("<rect width='4' height='4'/>", 10);
    const std::pair<std::string, const char*> cases[] = {
        {shapes + "<use href='#gone'/><path d='M0 0L nan 3'/>" + shapes, "refers to nothing"},
        {shapes + "<path d='M0 0L nan 3'/><use href='#gone'/>" + shapes, "expected a number"},
        {"<g>" + shapes + "<path d='M0 0L nan 3'/><rect width='1e999'/></g>", "expected a number"},
    };
    for (const auto& [elements, cause] : cases) {
        EXPECT_THAT([&elements = elements] { packageOf(elements); },
                    testing::ThrowsMessage<PackageError>(AllOf(HasSubstr("package.svg:2: "), HasSubstr(cause))));
    }
}

// A skin's path data is read once for all the poses of its rig: each pose comes out as reading it alone would give,
// whatever mix of commands, bones and plain points it holds, and a fault is told as reading it alone would tell it.
TEST(Package, PosedPathsComeOutAsEachPoseReadAlone) {
    // Gives each bone its own place in each pose: pose 0 leaves points as they are, and in pose 2
    // the arm is turned by 0.6 and moved by (6, 5).
    const auto spaceOf = [](std::string_view bone, int pose) {
        const double turn = bone == "arm" ? 0.3 * pose : -0.2 * pose;
        return Matrix::turning(turn).then(Matrix::translation(bone.size() * pose, 2.5 * pose));
    };
    // Points may name a bone or none, commands may be absolute or relative, and in the third skin
    // the arc's 0110 is the flags 0 and 1 followed by x = 10.
    constexpr std::string_view kSkins[] = {
        "M arm:0,0 L leg:10,5 h 4 v -3 C arm:1,2 3,4 leg:5,6 s 2,2 arm:7,1 Z",
        "m 1,1 arm:2,2 3,3 q leg:4,0 5,5 t arm:6,6 a 5,3 20 1 0 leg:8,8 z M 0,0 H 9 V 9 L arm:-1,-1",
        "M0,0 A 4 4 0 0110 0 L arm:1e-3,2.5e1",
    };
    for (const std::string_view skin : kSkins) {
        const std::vector<Path> posed = svg::parsePosedPaths(skin, 3, spaceOf);
        ASSERT_EQ(posed.size(), 3u);
        for (int pose = 0; pose < 3; ++pose) {
            const Path alone = svg::parsePath(skin, [&](std::string_view bone) { return spaceOf(bone, pose); });
            EXPECT_EQ(posed[pose].verbs, alone.verbs) << skin << " in pose " << pose;
            EXPECT_EQ(posed[pose].points, alone.points) << skin << " in pose " << pose;
        }
    }
    EXPECT_THAT([&] { svg::parsePosedPaths("M arm:0,0 L leg:", 2, spaceOf); },
                testing::ThrowsMessage<svg::SyntaxError>(HasSubstr("expected a number")));
    // Pose 0 stays in place and pose 1 is 2e7 away, so a fault in just one pose is told too.
    const auto far = [](std::string_view, int pose) { return Matrix::translation(pose * 2e7, 0); };
    EXPECT_THAT([&] { svg::parsePosedPaths("M arm:0,0 L 1,1", 2, far); },
                testing::ThrowsMessage<svg::SyntaxError>(HasSubstr("too large")));
}

TEST(Package, LoadsReportBetweenFrames) {
    std::string heard;
    const PackageCallbacks callbacks{[&](double loaded, double total) { heard += loaded == total ? "all " : "some "; },
                                     [&](const auto& package) { heard += package->has("runner") ? "done " : "? "; },
                                     [&](const std::string& message) { heard += message; }};
    // Neither call reports at once: what they have to tell waits until runPostedCalls(), and then
    // comes in the order of the calls.
    loadPackage(kMeadow, {}, callbacks);
    loadPackage("missing.svg", {}, callbacks);
    EXPECT_EQ(heard, "");
    runPostedCalls();
    EXPECT_THAT(heard, testing::StartsWith("all done cannot read missing.svg"));
}

// The hero's poses, compiled several at a time: each comes out whole and is kept, and a name the library lacks is
// left for symbol() to report.
TEST(Package, ClassesCompiledTogetherAreEachKept) {
    std::vector<std::string> poses = library().classNames();
    std::erase_if(poses, [](const std::string& name) { return !name.starts_with("Char"); });
    // Guards against a filter that finds next to nothing, which would let the loop below pass on
    // an empty list.
    ASSERT_GT(poses.size(), 10u);
    library().compileAll(poses);
    for (const std::string& pose : poses) {
        const std::shared_ptr<const Symbol> symbol = library().symbol(pose);
        ASSERT_TRUE(symbol) << pose;
        EXPECT_EQ(symbol->className, pose);
        // Asking again gives the same object, so it was kept and not compiled anew.
        EXPECT_EQ(library().symbol(pose), symbol);
    }
    library().compileAll({"NoSuchClass"});
    EXPECT_FALSE(library().symbol("NoSuchClass"));
}

std::string outline(const Clip& clip) {
    // Name, class, frame count and properties, then the children in brackets by recursion, so a
    // child lost, renamed or moved changes the text.
    std::string text = fmt::format("{}:{}:{}:{}(", clip.name, clip.className(), clip.totalFrames(), toJson(clip.props));
    for (const Clip* child : clip.children()) text += outline(*child);
    return text + ")";
}

// The second file is the first, saved by Inkscape.
TEST(Package, SurvivesBeingSavedByAnEditor) {
    // Nothing here owns the two roots, so no frame may end before the comparison is done: unowned
    // objects go at the end of a frame.
    Clip& drawn = *Package::read(kMeadow)->createRoot();
    Clip& resaved = *Package::read(FIXTURES_DIR "/meadow_resaved.svg")->createRoot();
    EXPECT_EQ(outline(drawn), outline(resaved));
    Bitmap before(1280, 800);
    Bitmap after(1280, 800);
    drawn.part("scene").gotoFrame(30);
    resaved.part("scene").gotoFrame(30);
    before.draw(drawn);
    after.draw(resaved);
    // The drawing covers the whole bitmap, so the equality below is not that of two blank
    // pictures.
    EXPECT_EQ(before.coloredBounds(), before.rect());
    EXPECT_TRUE(std::equal(before.pixels(), before.pixels() + 1280 * 800, after.pixels()));
}

}  // namespace
}  // namespace inkstride
