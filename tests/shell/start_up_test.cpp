/*
 * Checks what a launched game has set up by the time its first level appears. The parameterised
 * cases choose a device, a screen or a resume point in `options`, start the game and read the
 * results from the static state of Main, the HUD and the pause menu. Because the launch reads
 * `options`, each case fills them in before calling start() or launch(). Most cases use start(),
 * which returns once the level has faded in, while the fade cases only launch so that they can
 * catch the fade itself.
 */
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "objects/static_interact_objects.h"
#include "runtime/store/store.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

// The expected sizes follow from the screen. In each row `overRatio` is the smaller of width / 800
// and height / 500, the relative stage is half the screen divided by it, and `masterSplit` is 410
// times it, with fractions dropped. For the 780 x 360 phone that gives 0.72, 390 / 0.72 = 541 and
// 410 * 0.72 = 295.
struct Device {
    const char* name;
    PixelSize screen;
    bool touch;
    double overRatio;
    int relativeStageX, relativeStageY;
    int masterSplit;
    int border;
    int superOffset;
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its device
// name instead of by raw bytes.
std::ostream& operator<<(std::ostream& out, const Device& device) {
    return out << device.name;
}

class StartUp : public GameTest, public testing::WithParamInterface<Device> {};

TEST_P(StartUp, FitsTheViewAndReachesALevel) {
    const Device& device = GetParam();
    options.app.device = findDeviceProfile(device.name);
    options.app.size = device.screen;
    start("Flat", 0, "Custom");

    EXPECT_EQ(Main::deviceID, device.name);
    EXPECT_EQ(Main::isTouchScreen, device.touch);
    EXPECT_DOUBLE_EQ(Main::overRatio, device.overRatio);
    EXPECT_EQ(Main::relativeStageX, device.relativeStageX);
    EXPECT_EQ(Main::relativeStageY, device.relativeStageY);
    // Integer division, so the odd width of 961 gives 480.
    EXPECT_EQ(Main::realStageX, device.screen.width / 2);
    EXPECT_EQ(Main::stageRoot->masterSplit, device.masterSplit);
    EXPECT_EQ(rootHUD::HUD->screenBorder, device.border);
    EXPECT_EQ(Main::getSuperOffset(), device.superOffset);
}

INSTANTIATE_TEST_SUITE_P(Devices, StartUp,
                         testing::Values(Device{"PC", {1280, 800}, false, 1.6, 400, 250, 656, 0, 0},
                                         Device{"iPad", {960, 720}, true, 1.2, 400, 300, 492, 0, 0},
                                         Device{"iPhone", {780, 360}, true, 0.72, 541, 250, 295, 40, 30},
                                         Device{"Android", {1000, 500}, true, 1, 500, 250, 410, 0, 30},
                                         Device{"AppleTV", {961, 540}, false, 1.08, 444, 250, 442, 0, 0}));

// A resume point in World 4, with the class name of the clip that its first fade should use.
struct FirstFade {
    const char* level;
    int door;
    const char* fade;
};

std::ostream& operator<<(std::ostream& out, const FirstFade& start) {
    return out << start.level << "_" << start.door;
}

class FirstFadeTest : public GameTest, public testing::WithParamInterface<FirstFade> {
protected:
    // The shell's state outlives a case run in the same process: each case begins where a new start-up does.
    void SetUp() override {
        // The test waits for "Ready", and until() looks before it steps, so a value left by an
        // earlier case would end the wait before the new launch had run a frame.
        Main::pauseStatus = "nothing";
        Main::FadeClip = nullptr;
    }
};

// The splash shows until the records are read; then the resume point decides what the first level fades in from.
TEST_P(FirstFadeTest, FollowsTheResumePoint) {
    const FirstFade& expected = GetParam();
    // start() would not do here: it waits until there is no fade clip any more, and the clip is
    // what this test looks at.
    options.start = {"World 4", expected.level, expected.door};
    launch();
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Ready"; }));
    ASSERT_TRUE(Main::FadeClip);
    EXPECT_EQ(Main::FadeClip->className(), expected.fade);
}

// Level1-a appears with two doors, and door 0 with two levels, so neither the level nor the door
// alone settles the fade.
INSTANTIATE_TEST_SUITE_P(ResumePoints, FirstFadeTest,
                         testing::Values(FirstFade{"Level1-a", 0, "FadeInWhite"},
                                         FirstFade{"Level1-a", 1, "FadeInSplashPhone"},
                                         FirstFade{"Level5-a", 2, "FadeInBlack"},
                                         FirstFade{"Level1-b", 0, "FadeInSplashPhone"}));

TEST_F(GameTest, StartUpRunsOnceAndStoresTheTextureChoice) {
    start("Flat", 0, "Custom");
    EXPECT_EQ(Main::shared->data.get("forceuncompressed"), Value(false));

    // The HUD's address and the number of the stage's children would show a second HUD or extra
    // layers if another StartMain() built them again.
    const rootHUD* hud = rootHUD::HUD;
    const int children = Main::stageRoot->numChildren();
    Main::stageRoot->StartMain();
    frames(2);
    EXPECT_EQ(rootHUD::HUD, hud);
    EXPECT_EQ(Main::stageRoot->numChildren(), children);
    EXPECT_TRUE(isPlaying());
}

class Resizing : public GameTest, public testing::WithParamInterface<const char*> {};

// Only a desktop window follows the display's size; a phone keeps the full-screen metrics of its start.
TEST_P(Resizing, RefitsTheViewOnADesktopAndKeepsTheMenuCentred) {
    // Compared as a string_view, since `==` on two `const char*` would compare addresses.
    const bool desktop = std::string_view(GetParam()) == "PC";
    options.app.device = findDeviceProfile(GetParam());
    options.app.size = PixelSize{960, 720};
    start("Flat", 0, "Custom");
    // The menu is opened before the resize, so the checks below concern a menu that is already
    // showing.
    Main::PauseGame(true, 0);
    ASSERT_EQ(Main::pauseStatus, "Menu");

    app().resize({1200, 500});
    frames(1);
    EXPECT_DOUBLE_EQ(Main::overRatio, desktop ? 1 : 1.2);
    EXPECT_EQ(Main::relativeStageX, desktop ? 600 : 400);
    EXPECT_EQ(Main::relativeStageY, desktop ? 250 : 300);
    EXPECT_EQ(Main::realStageX, desktop ? 600 : 480);
    EXPECT_EQ(Main::stageRoot->masterSplit, desktop ? 410 : 492);
    EXPECT_EQ(rootHUD::HUD->screenBorder, desktop ? 40 : 0);
    if (desktop) {
        // At 1200 x 500 the ratio is 1, and a menu 800 wide is centred with (1200 - 800) / 2 = 200
        // on its left.
        EXPECT_EQ(PauseMenu::pausemenu->x, 200);
        EXPECT_EQ(PauseMenu::pausemenu->y, 0);
        EXPECT_EQ(PauseMenu::pausemenu->scaleX, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Resizing, testing::Values("PC", "Android"));

}  // namespace
}  // namespace inkstride
