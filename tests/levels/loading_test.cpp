/*
 * Loads levels from packages that the tests write, or copy, into a Levels folder, and checks what
 * each load leaves behind: rails, bounds, mode, heroes, placed objects, HUD and logged errors. The
 * usual path is play for the first level and goTo for the next, both of which finish the load
 * before returning. A package that cannot be used sends the player to the hub level Villa0-b, so
 * tests that expect a failure write that hub first. Most state is static in Main, Char and
 * GpuBackgrounds, which is why several tests load a second level to see that the first one's
 * settings are gone.
 */
#include <gmock/gmock.h>

#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "hud/root_hud.h"
#include "levels/camera.h"
#include "levels/placement.h"
#include "objects/gpu_interact.h"
#include "objects/story/just_a_loop.h"
#include "runtime/core/paths.h"
#include "runtime/package/document.h"
#include "runtime/raster/bitmap.h"
#include "support/test_levels.h"

namespace inkstride {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using LevelLoading = GameOnTestLevels;

// A rail's ratio is 100 / (100 + depth), so depths 0, 100 and 300 give 1, 0.5 and 0.25. Of the
// overlays numbered 1 and 3, with 2 left out, one object is made. A layer that the package does
// not draw, such as background0, has no child.
TEST_F(LevelLoading, ACustomLevelBringsItsDepthsModeAndOverlays) {
    play({.layers = R"(<g data-name="uberforeground1"/><g data-name="uberforeground3"/><g data-name="background2"/>)",
          .props = R"({"backgroundZs":[0,100,300],"LevelStatus":"Race"})"});
    ASSERT_EQ(Main::LevelLoaded, "Custom0");
    EXPECT_THAT(Main::stageRatios, ElementsAre(1, 0.5, 0.25));
    EXPECT_EQ(Main::LevelStatus, "Race");
    EXPECT_EQ(Main::MaxX, 4000);
    EXPECT_EQ(GpuBackgrounds::backgroundObjectsArray.size(), 1U);
    EXPECT_NE(Main::AllEverything->child("walls2"), nullptr);
    EXPECT_EQ(Main::AllEverything->child("background0"), nullptr);
}

// The custom level gets a vector layer on each of its three rails, while the story level with five
// rails gets one on rail 0 alone.
TEST_F(LevelLoading, WaitsThirtyFramesAndGivesOnlySomeRailsAVectorLayer) {
    write("World 4", "Level1-b");
    play({.layers = R"(<g data-name="background2"/>)", .props = R"({"backgroundZs":[0,100,300]})"});
    for (int rail = 0; rail < 3; ++rail) EXPECT_NE(Backgrounds::layerOf(rail), nullptr) << rail;

    Main::stageRoot->EndLevel(true, true);
    Main::startLoad("Level1-b", "World 4");
    // The counter stays negative until the package has been read, so the count of frames starts
    // from here.
    ASSERT_TRUE(until([] { return Main::waitToCacheN >= 0; }));
    EXPECT_EQ(Main::waitToCacheN, 29);  // the frame that read the package has counted once
    // These bring the count from 29 to 0 with the handler still in place; the frame after them
    // removes it.
    frames(29);
    EXPECT_TRUE(Main::stageRoot->isFrameHandler(&Main::waitToCacheEnterFrame));
    frames(1);
    EXPECT_FALSE(Main::stageRoot->isFrameHandler(&Main::waitToCacheEnterFrame));
    ASSERT_TRUE(until(isPlaying));
    EXPECT_EQ(GpuBackgrounds::BackgroundArray.size(), 5U);
    EXPECT_NE(Backgrounds::layerOf(0), nullptr);
    for (int rail = 1; rail < 5; ++rail) EXPECT_EQ(Backgrounds::layerOf(rail), nullptr) << rail;
}

TEST_F(LevelLoading, ABrokenPackageIsNamedSavesNothingAndLeadsToTheHub) {
    // The hub has to exist, or the failures below would have nowhere to lead and the game would
    // quit.
    write("World 4", "Villa0-b");
    write("World 4", "Level1-a");
    start("Level1-a");
    const struct {
        std::string folder;
        std::string svg;
        std::string cause;
    } cases[] = {
        {"World 4", "<svg><g></svg>", "malformed"},
        {"World 4", TestLevel{}.svg(5).substr(0, 200), "malformed"},
        {"World 4", "<svg/>", "AllEverything"},
        {"World 4", TestLevel{}.svg(3), "background3"},
        {"World 4", TestLevel{.markers = TestLevel::marker("MinX", 0)}.svg(5), "but not"},
        {"World 4", TestLevel{.markers = TestLevel::bounds(50, 0, 0, 50)}.svg(5), "to the right of"},
        {"Custom", TestLevel{.props = "{}"}.svg(2), "no list of depths"},
        {"Custom", TestLevel{.props = R"({"backgroundZs":[0,-100]})"}.svg(2), "every depth"},
    };
    for (const auto& [folder, svg, cause] : cases) {
        const std::string file = writeFile(folder, "Level1-b", svg);
        // The saved level is put back before each case, so a change made by one case cannot hide
        // in the next. Neither the failed level nor the hub reached instead may replace it.
        Main::localSettings.loadit = "Level1-a";
        Main::LevelLoaded = "MapScreen";  // from where any level entered becomes the resume point
        goTo(folder, "Level1-b");
        EXPECT_EQ(Main::LevelLoaded, "Villa0-b") << cause;
        EXPECT_EQ(Main::localSettings.loadit, "Level1-a") << cause;
        EXPECT_THAT(loggedErrors(), testing::Contains(testing::AllOf(HasSubstr(file), HasSubstr(cause))));
    }
}

// The level still plays; what would be lost or taken as a default in it is named.
TEST_F(LevelLoading, NamesThePlacersThatPlayWouldPassOverInSilence) {
    write("Custom", "Elsewhere");
    const std::string placers =
        TestLevel::door(0, 400) + TestLevel::door(1, 900, "Nowhere") +
        R"svg(<g transform="translate(600 -60)" data-props='{"ItIs":"Squiggle","onRail":7}'/>)svg" +
        TestLevel::placer("Spider", 700, -20, R"("freeze":"no")") + TestLevel::placer("Squigle", 800, -60);
    play({.placers = placers});
    EXPECT_EQ(Main::LevelLoaded, "Custom0");
    // The complaints name the file and a place in it, and one prefix serves all four.
    const std::string file = (levelsFolder() / "Custom" / "Custom0.svg").string() + ":2: ";
    // Other errors may be logged as well; only these four have to be there.
    EXPECT_THAT(loggedErrors(),
                testing::IsSupersetOf({
                    file + "door 1 leads to \"Nowhere\", and there is no such level",
                    file + "the Squiggle stands on rail 7, and the level has 2 rails: it is lost in play",
                    file + "the Spider's \"freeze\" is \"no\", and it must be true or false",
                    file + "\"Squigle\" is not a kind that this layer can hold",
                }));
}

// The level to copy, copied into a Levels folder of one's own, still finds the kits beside the shipped levels.
TEST_F(LevelLoading, ACopyOfTheLevelToStartFromKeepsItsKitsElsewhere) {
    const std::filesystem::path shipped = paths::content() / "Levels" / "Custom" / "Custom0.svg";
    const std::filesystem::path copy = writeFile("Custom", "Custom1", svg::readTextFile(shipped));
    // A first level is started before the copy is entered by name, as a player would do it.
    play();
    goTo("Custom", "Custom1");
    EXPECT_EQ(Main::LevelLoaded, "Custom1");
    EXPECT_THAT(loggedErrors(), testing::Not(testing::Contains(HasSubstr(copy.string()))));
}

TEST_F(LevelLoading, ANameCannotLeadOutOfItsFolder) {
    write("World 4", "Villa0-b");
    // The file that the name points at exists. Ending in the hub therefore shows that the name was
    // refused, not that nothing was found.
    write("Extra", "Secret");
    play();
    goTo("Custom", "../Extra/Secret");
    EXPECT_EQ(Main::LevelLoaded, "Villa0-b");
    EXPECT_THAT(loggedErrors(), testing::Contains(testing::AllOf(HasSubstr("../Extra/Secret"), HasSubstr("\"..\""))));
}

TEST_F(LevelLoading, StopsWhenTheHubIsBrokenToo) {
    const std::string hub = writeFile("World 4", "Villa0-b", "<svg/>");
    // The start level is missing, so the game turns to the hub, which fails as well. It must then
    // quit instead of trying the hub again, and the failure kept is the hub's.
    options.start = {"Custom", "Missing"};
    launch();
    EXPECT_TRUE(until([] { return app().quitting(); }));
    EXPECT_THAT(Main::loadFailure, HasSubstr(hub));
}

// Resolution falls once the area passes 50,000,000: 10000 * 6000 is 60,000,000, and 50 / 60 gives
// the 5/6. The unmarked level has to come second, because it keeps the bounds of the level before
// it, as the MaxX of 10000 shows, and must not inherit the coarseness with them. Its lone MaxX of
// 50 is not taken.
TEST_F(LevelLoading, AVastLevelIsDrawnCoarserAndOneWithoutMarkersIsNot) {
    write("Custom", "Unmarked", {.markers = TestLevel::marker("MaxX", 50)});
    play({.markers = TestLevel::bounds(0, 10000, -5000, 1000)});
    EXPECT_DOUBLE_EQ(Main::foreRes, 5.0 / 6);
    goTo("Custom", "Unmarked");
    EXPECT_EQ(Main::foreRes, 1);
    EXPECT_EQ(Main::MaxX, 10000);
    write("Custom", "JustSharp", {.markers = TestLevel::bounds(0, 10000, -4000, 1000)});
    goTo("Custom", "JustSharp");
    EXPECT_EQ(Main::foreRes, 1);  // 50,000,000 square units is not yet too large
}

// Asking for 20 finds the bonus door, and -1 the door that leads back to the level just left. A
// number that no door has, such as 4, falls back to door 2, the first one here. The carried offset
// is used up by the entry and must read 0 afterwards.
TEST_F(LevelLoading, EveryEntryFindsADoor) {
    const std::string doors =
        TestLevel::door(2, 1000) + TestLevel::door(3, 2000, "bonus") + TestLevel::door(5, 3000, "Custom0");
    write("Custom", "Doors", {.placers = doors});
    play();
    const struct {
        int asked;
        double carriedOffset;
        int door;
        double x;
    } cases[] = {{20, 0, 3, 2000}, {-1, 0, 5, 3000}, {4, 0, 2, 1000}, {3, 25, 3, 2000}};
    for (const auto& [asked, carriedOffset, door, x] : cases) {
        Main::transLevelOffsetX = carriedOffset;
        goTo("Custom", "Doors", asked);
        EXPECT_EQ(Main::DoorLoaded, door) << asked;
        EXPECT_NEAR(hero().x, x, 100) << asked;
        EXPECT_EQ(Main::transLevelOffsetX, 0);
        // Back to Custom0, so that the next entry again comes from the level that door 5 names.
        goTo("Custom", "Custom0");
    }
}

TEST_F(LevelLoading, TheModeStartsItsTimerAndTheLevelItsTint) {
    write("World 1", "Lockd3");
    play({.props = R"({"backgroundZs":[0,100],"LevelStatus":"Race"})"});
    EXPECT_EQ(Main::StatusName, "Time");
    EXPECT_EQ(Main::stageRoot->frameCounter, 0);  // no race wall, so the clock waits for the first move
    EXPECT_EQ(Main::stageRoot->levelTimer, &Main::waitTimer);
    // The score entry is made when the level starts, before any race has been finished.
    EXPECT_TRUE(Main::localScores.has("Custom0_Time"));
    EXPECT_TRUE(Char::dontSquiggle);

    // Two more players are added and the number is then put back to one, so the next load has to
    // remove heroes that exist but no longer play.
    Main::numPlayers = 3;
    Main::addChar();
    Main::addChar();
    Main::numPlayers = 1;
    goTo("World 1", "Lockd3");
    EXPECT_EQ(Char::CharArray.size(), 1U);
    EXPECT_EQ(Main::LevelStatus, "Normal");
    EXPECT_EQ(Main::stageRoot->levelTimer, nullptr);
    // The tint is kept twice, as a colour for the GPU art and as a transform on the hero's
    // container. Both must be set here, and both reset in the untinted level below.
    EXPECT_EQ(GpuBackgrounds::charColor, 0x00141EU);
    EXPECT_EQ(hero().container->colorTransform, Main::getColorTransform(12));

    goTo("Custom", "Custom0");
    EXPECT_EQ(GpuBackgrounds::charColor, gpu::kNoTint);
    EXPECT_EQ(hero().container->colorTransform, ColorTransform{});
}

// Door n stands at 400 + 1000 * n, so each hero's x tells which door she used.
TEST_F(LevelLoading, InAFightEachPlayerComesOutOfHerOwnDoor) {
    const std::string doors = TestLevel::door(0, 400) + TestLevel::door(1, 1400) + TestLevel::door(2, 2400);
    write("Custom", "Fight", {.placers = doors, .props = R"({"backgroundZs":[0,100],"LevelStatus":"Smash"})"});
    play();
    // The number has to be set before the load, which is what brings the other two players in.
    Main::numPlayers = 3;
    goTo("Custom", "Fight");
    ASSERT_EQ(Char::ActiveCharArray.size(), 3U);
    for (int player = 0; player < 3; ++player) EXPECT_NEAR(hero(player).x, 400 + 1000 * player, 100) << player;
    EXPECT_EQ(rootHUD::HUD->part("counterSmash2/smoke").text(), "0%");
    // Zero on both axes means that the camera favours no side, and so no player.
    EXPECT_EQ(std::pair(camera::preferScrollX, camera::preferScrollY), std::pair(0, 0));
}

// Gathers the numbers in the order of the object list. The prefix also takes in kinds such as
// SquigglePop.
std::vector<int> squigglesInPlay() {
    std::vector<int> numbers;
    for (const GpuInteract* object : GpuInteract::interactsArray) {
        if (object->ItIs.starts_with("Squiggle")) numbers.push_back(object->ID);
    }
    return numbers;
}

TEST_F(LevelLoading, SquigglesKeepTheirNumbersAndCollectedOnesStayAway) {
    std::string placers = TestLevel::door(0, 400);
    for (const char* kind : {"Squiggle", "Spider", "SquigglePop", "catFall", "Squiggle", "KingLoop", "Squiggle"}) {
        placers += TestLevel::placer(kind, 3000, -500);
    }
    GpuInteract::dontCheat["Custom0"] = {true, true};
    play({.placers = placers});
    EXPECT_THAT(squigglesInPlay(), ElementsAre(1, 2, 3));
    for (const Placement* record : Main::AllLevelObjects) EXPECT_NE(record->ItIs(), "Spider");

    for (const char* nameless : {"catFall", "KingLoop"}) {
        // The record itself is a counted object, so it is made before the count is taken.
        Placement& record = *make<Placement>(Record{{"ItIs", nameless}, {"onRail", 0}});
        const std::size_t before = liveObjectCount();
        Main::spawnObject(record);
        EXPECT_EQ(liveObjectCount(), before) << nameless;
    }

    // The quick reset fills the level again without number 2. The third squiggle stays 3 instead
    // of moving up, since the saved marks go by number.
    markCollected(GpuInteract::dontCheat, "Custom0", 2);
    Main::stageRoot->levelQuickReset();
    EXPECT_THAT(squigglesInPlay(), ElementsAre(1, 3));
}

TEST_F(LevelLoading, LoopsTakeTheirPlacersPoseAndFarOnesTheBlurredArt) {
    play({.layers = R"(<g data-name="background2"/><g data-name="background3"/><g data-name="background4"/>)",
          .props = R"({"backgroundZs":[0,10,20,30,40]})"});
    Main::spawnObject(*make<Placement>(
        Record{{"ItIs", "justALoop"}, {"which", "Splat"}, {"scaleX", -1}, {"scaleY", 2}, {"rand", 40}, {"onRail", 0}}));
    const auto* loop = dynamic_cast<const justALoop*>(justALoop::findByWhich("Splat"));
    ASSERT_NE(loop, nullptr);
    // A mirrored placer of scale -1 by 2 comes out as -2 by 2: an even size that keeps the sign of
    // scaleX.
    EXPECT_EQ(std::pair(loop->scaleX, loop->scaleY), std::pair(-2.0, 2.0));
    EXPECT_EQ(loop->loopRand, 40);

    // The art changes between these two rails: rail 3 still gets the sharp Tuft, rail 4 the
    // BlurTuft.
    for (const int rail : {3, 4}) {
        Main::spawnObject(
            *make<Placement>(Record{{"ItIs", "justALoopGpu"}, {"which", "Tuft"}, {"scaleX", -0.5}, {"onRail", rail}}));
        // The newest sprite is last in the list.
        const GpuTemporary& sprite = *GpuTemporary::TempArray.back();
        EXPECT_EQ(sprite.ItIs, rail > 3 ? "BlurTuft" : "Tuft");
        // With no scaleY given, -0.5 sets the height as well, without its sign.
        EXPECT_EQ(std::pair(sprite.scaleX, sprite.scaleY), std::pair(-0.5, 0.5));
    }
}

TEST_F(LevelLoading, LeavesNothingOfALevelBehind) {
    const std::string things =
        TestLevel::door(0, 400) + TestLevel::placer("doodleGrass", 450, 0) + TestLevel::placer("Squiggle", 3000, -500);
    write("Custom", "Other", {.placers = things});
    play({.placers = things});
    // Counts live objects and stage children after going to the other level and back. The first
    // trip only sets the mark, since things made once and kept may appear during it; the second
    // must end with the same numbers.
    const auto afterRoundTrip = [] {
        goTo("Custom", "Other");
        goTo("Custom", "Custom0");
        return std::pair(liveObjectCount(), GpuBackgrounds::stage().numChildren());
    };
    const auto first = afterRoundTrip();
    EXPECT_EQ(afterRoundTrip(), first);
}

TEST_F(LevelLoading, TheInkBarShowsOnlyOnceTheHeroCanShoot) {
    play();
    for (const bool canShoot : {false, true}) {
        Char::hasShoot = canShoot;
        // Despite the name, true shows the HUD and false hides it.
        Main::hideAllHUD(true);
        EXPECT_TRUE(rootHUD::HUD->part("HealthBar0").visible);
        EXPECT_EQ(rootHUD::HUD->part("InkBar0").visible, canShoot);
    }
    Main::hideAllHUD(false);
    EXPECT_FALSE(rootHUD::HUD->part("InkBar0").visible || rootHUD::HUD->part("counterSquiggles").visible);
}

TEST_F(LevelLoading, AResumePointImpliesAbilities) {
    play();
    const struct {
        const char* level;
        bool pen, shoot, zip;
    } cases[] = {{"Menus0-a", false, false, false}, {"Level0-j", true, false, false}, {"Villa0-a", true, false, false},
                 {"Level3-a", true, true, false},   {"Level3-b", true, true, true},   {"Arena10", true, true, true}};
    for (const auto& [level, pen, shoot, zip] : cases) {
        // Cleared for each case, so that an ability given by the case before cannot pass for one
        // given by this level.
        Char::hasPen = Char::hasShoot = Char::hasZip = false;
        Main::debugGivePen(level, "World 4");
        EXPECT_EQ(std::tuple(Char::hasPen, Char::hasShoot, Char::hasZip), std::tuple(pen, shoot, zip)) << level;
    }
}

// The debug output tells a full load from a refresh: only the load prints the level setup lines.
// The output is switched on before play for that reason.
TEST_F(LevelLoading, ARefreshCachesTheRunningLevelsArtAgainWithoutASetUp) {
    showDebugOutput(true);
    testing::internal::CaptureStderr();
    play({.layers = R"(<g data-name="background0"><rect x="0" y="-300" width="900" height="300"/></g>)"});
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                AllOf(HasSubstr("-- level setup false"), HasSubstr("finished setup false")));
    const gpu::Sprite& art = *GpuBackgrounds::BackgroundArray[0];

    Bitmap::drawingEnabled = true;  // so that the art makes tiles
    // A fade is put up on purpose, so that the refresh can be seen to remove it.
    Main::showFade(Main::makeFadeIn());
    int tiles = -1;
    // The first refresh records how many tiles the art makes. The second must reach the same
    // number, as tiles left from the first would add to it.
    for (int refresh = 0; refresh < 2; ++refresh) {
        testing::internal::CaptureStderr();
        Main::stageRoot->refreshBackgrounds();
        EXPECT_TRUE(until([] { return !Main::justBitmaps; }));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("level setup")));
        EXPECT_GT(art.numChildren(), 0);
        if (tiles >= 0) {
            EXPECT_EQ(art.numChildren(), tiles);  // the old tiles went
        }
        tiles = art.numChildren();
        EXPECT_EQ(Main::FadeClip, nullptr);
        // The frame handler of normal play is back, so the game runs on after the refresh.
        EXPECT_TRUE(Main::stageRoot->isFrameHandler(&Main::MainEnterFrame60));
    }
    // Both switches are static and would carry over into later tests.
    Bitmap::drawingEnabled = false;
    showDebugOutput(false);
}

TEST_F(LevelLoading, TheAppKnowsWhileItIsInTheBackground) {
    play();
    Main::stageRoot->onMinimize();
    EXPECT_TRUE(Main::appBackgrounded);
    Main::stageRoot->onResume();
    EXPECT_FALSE(Main::appBackgrounded);
}

}  // namespace
}  // namespace inkstride
