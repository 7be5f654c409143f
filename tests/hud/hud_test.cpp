/*
 * Runs a started game step by step and checks what the on-screen display shows and which fake key
 * flags its touch controls set on the hero. A test starts the game for a device, finds clips by
 * name, triggers an effect or a touch, and then advances with rootHUD::allElements or frames. Tick
 * counts are exact in many places, because an effect has to end on a known tick and leave its clip
 * precisely where it was. Much of the state lives in static members of rootHUD, Char and Main, so
 * the game must be started before a clip is looked up.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hud/elements.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "runtime/app/device.h"
#include "runtime/input/input.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class Hud : public GameTest {
protected:
    // Dereferences rootHUD::HUD unchecked, so startOn has to come first.
    static Clip& piece(std::string_view name) { return rootHUD::HUD->part(name); }
    static std::string squiggleText() { return piece("counterSquiggles").part("smoke").text(); }
};

TEST_F(Hud, APourCountsDownFiveATickAndSettlesThreeTicksLater) {
    startOn("PC");
    Clip& counter = piece("counterSquiggles");
    const Point home{counter.x, counter.y};
    // This is the total after the payment. The pour starts from 70 + 50 = 120 and loses 5 a tick,
    // so the first tick shows 115 and the tenth reaches 70.
    Char::Squiggles = 70;
    rootHUD::paySquiggles(50);

    std::vector<std::string> shown;
    for (int tick = 0; tick < 10; ++tick) {
        rootHUD::allElements();
        shown.push_back(squiggleText());
        EXPECT_DOUBLE_EQ(counter.scaleX, 1.25);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"115", "110", "105", "100", "95", "90", "85", "80", "75", "70"}));
    // The counter stays swollen for the whole pour and gets these three ticks to shrink. Exact
    // equality on scale and place catches any drift that repeated effects would add up.
    for (int tick = 0; tick < 3; ++tick) rootHUD::allElements();
    EXPECT_EQ(counter.scaleX, 1);
    EXPECT_EQ(counter.x, home.x);
    EXPECT_EQ(counter.y, home.y);

    // Leaving the shop mid-pour shows the new total at once and springs.
    rootHUD::paySquiggles(50);
    // One tick puts the pour under way, so the 70 read after clearing can only come from skipping
    // the remaining steps.
    rootHUD::allElements();
    rootHUD::clearPaySquiggles();
    EXPECT_EQ(squiggleText(), "70");
    rootHUD::allElements();
    EXPECT_GT(counter.scaleX, 1);
    // Sixty ticks is an upper bound for the spring to die out; it must finish at exactly 1, not
    // merely close to it.
    for (int tick = 0; tick < 60; ++tick) rootHUD::allElements();
    EXPECT_EQ(counter.scaleX, 1);
}

TEST_F(Hud, AShakeAndABulgeEndExactlyAtRest) {
    startOn("PC");
    Clip& bar = piece("HealthBar0");
    const Point home{bar.x, bar.y};
    rootHUD::updateHealth(0, 0);
    EXPECT_EQ(bar.part("bar").scaleX, 0);
    // The shake lasts nine ticks: after eight the bar is still distorted, and the ninth restores
    // scale and place together.
    for (int tick = 0; tick < 8; ++tick) rootHUD::allElements();
    EXPECT_NE(bar.scaleX, 1);
    rootHUD::allElements();
    EXPECT_EQ(bar.scaleX, 1);
    EXPECT_EQ(bar.x, home.x);
    EXPECT_EQ(bar.y, home.y);

    rootHUD::restoreHealth(0, 50);
    // The bulge of a refill runs longer than the shake, ending on tick 31.
    for (int tick = 0; tick < 30; ++tick) rootHUD::allElements();
    EXPECT_NE(bar.scaleX, 1);
    rootHUD::allElements();
    EXPECT_EQ(bar.scaleX, 1);

    // Lives that are already shown neither change nor shake.
    rootHUD::restoreLives(0, 3);
    // Waits as long as the health bulge lasted, so that no earlier effect on the lives counter is
    // mistaken for one started by updateLives with an unchanged count.
    for (int tick = 0; tick < 31; ++tick) rootHUD::allElements();
    rootHUD::updateLives(0, 3);
    rootHUD::allElements();
    EXPECT_EQ(piece("counterLives0").scaleX, 1);
}

TEST_F(Hud, AnElementEndedByAnotherInTheSameTickDoesNotStep) {
    startOn("PC");
    Clip& first = piece("counterSquiggles");
    Clip& second = piece("HealthBar0");
    int secondSteps = 0;
    // The first callback stops the second element while the tick is still going through the
    // animations. Expecting zero steps also fixes the order: the first element registered has to
    // run first, and the stopped one must be passed over in that same tick.
    elements::animate(first, [&second] {
        elements::stop(&second);
        return false;
    });
    elements::animate(second, [&secondSteps] { return ++secondSteps < 5; });
    rootHUD::allElements();
    EXPECT_EQ(secondSteps, 0);
}

TEST_F(Hud, TheShopPanelShowsFactorsWithOneDecimalAtLeast) {
    startOn("PC");
    rootHUD::spawnUpgradePanel();
    upgradePanel& panel = *rootHUD::myUpgradePanel;
    // A whole factor gains a zero, so 2 reads "x2.0", while 1.25 keeps both its decimals instead
    // of being rounded to one.
    const std::pair<double, std::string_view> cases[] = {{1, "x1.0"}, {1.2, "x1.2"}, {2, "x2.0"}, {1.25, "x1.25"}};
    for (const auto& [factor, text] : cases) {
        panel.updateHealthText(factor);
        EXPECT_EQ(panel.part("healthText").text(), text);
    }
    rootHUD::removeUpgradePanel();
}

// The zones lie between the buttons that the layout placed, wherever the art puts them.
TEST_F(Hud, TheButtonZonesSplitHalfwayBetweenTheButtons) {
    startOn("Android");
    rootHUD& hud = *rootHUD::HUD;
    const Clip& jump = piece("jumpButton");
    const Clip& duck = piece("downButton");
    const Clip& attack = piece("attackButton");
    const Clip& ink = piece("specialButton");
    // Both vertical borders are midpoints cut to whole numbers, worked out here from the placed
    // clips so that the test follows a changed layout.
    const int buttonSplit = toInt((attack.x + jump.x) / 2);
    const int inkSplit = toInt((attack.x + ink.x) / 2);
    const int jumpduckSplit = toInt((jump.y + duck.y) / 2);

    struct Case {
        double x, y;
        bool jump, duck, attack;
    };
    // The cases probe both sides of each border. The attack zone includes both its ends, inkSplit
    // and buttonSplit; one unit further right belongs to jump or duck, one unit further left to
    // the ink button. Jump reaches 4 units below the midpoint between its button and duck's, and
    // duck takes over at 5.
    const Case cases[] = {
        {buttonSplit + 1.0, jumpduckSplit + 4.0, true, false, false},
        {buttonSplit + 1.0, jumpduckSplit + 5.0, false, true, false},
        {double(buttonSplit), jump.y, false, false, true},
        {double(inkSplit), attack.y, false, false, true},
        {inkSplit - 1.0, 250, false, false, false},
    };
    for (const Case& touch : cases) {
        // Each touch is ended before the next case, so a flag still held from one zone cannot pass
        // for a press in another.
        hud.buttonsButtonStart(touch.x, touch.y);
        EXPECT_EQ(hero().fakeJumpIsDown, touch.jump) << touch.x << "," << touch.y;
        EXPECT_EQ(hero().fakeDownIsDown, touch.duck) << touch.x << "," << touch.y;
        EXPECT_EQ(hero().fakeAttackIsDown, touch.attack) << touch.x << "," << touch.y;
        hud.buttonsButtonEnd(touch.x, touch.y);
    }

    // Without the ink shot the ink zone is held, yet sets nothing on the hero.
    Char::hasShoot = false;
    hud.buttonsButtonStart(inkSplit - 1.0, 300);
    EXPECT_TRUE(hud.checkSpecialLite());
    EXPECT_FALSE(hero().fakeSpecialIsDown);
    hud.buttonsButtonEnd(0, 0);
}

TEST_F(Hud, AQuickSecondTapBeyondTheLiftPointPressesThatWay) {
    startOn("Android");
    rootHUD& hud = *rootHUD::HUD;
    const double leftX = piece("leftButton").x;
    // The distance is divided by inkboardRatio to match HUD units; a ratio of 2 would give 40. The
    // second touch lands one unit beyond it.
    const double repress = 80 / hud.inkboardRatio;
    hud.moveButtonStart(leftX, 425);
    EXPECT_TRUE(hero().fakeLeftIsDown);
    hud.moveButtonEnd(leftX, 425);
    // The short gap is what makes the second touch a quick tap. It is judged against the point
    // where the finger lifted, so it presses right although it lies near the left button.
    frames(2);
    hud.moveButtonStart(leftX + repress + 1, 425);
    EXPECT_TRUE(hero().fakeRightIsDown);
    EXPECT_FALSE(hero().fakeLeftIsDown);
    hud.moveButtonEnd(leftX + repress + 1, 425);
}

// A pause refused during a fade leaves the controls in play; an accepted one hides them.
TEST_F(Hud, ATouchOnThePauseStripHidesTheButtonsOnlyForAPause) {
    startOn("Android");
    rootHUD& hud = *rootHUD::HUD;
    const double stripX = piece("pauseButton").x;
    Main::FadeItOut("Flat", 0);
    hud.buttonsButtonStart(stripX, 30);
    EXPECT_EQ(Main::pauseStatus, "nothing");
    EXPECT_TRUE(piece("jumpButton").visible);
    EXPECT_FALSE(hero().fakeJumpIsDown);
    hud.buttonsButtonEnd(stripX, 30);
    // The second touch is the same as the first, so it proves something only once the fade that
    // refused the pause is gone.
    ASSERT_TRUE(until([] { return !Main::FadeClip; }));

    hud.buttonsButtonStart(stripX, 30);
    EXPECT_EQ(Main::pauseStatus, "Menu");
    EXPECT_FALSE(piece("jumpButton").visible);
}

// The shot tutorial offers the ink button before the shot is owned; a pause must not lose it.
TEST_F(Hud, AnOfferedInkButtonOutlastsAPause) {
    startOn("Android");
    Char::hasShoot = false;
    rootHUD::HUD->giveShoot();
    ASSERT_TRUE(piece("specialButton").visible);
    // Hiding and showing stand in for a pause and its end. Char::hasShoot is still false, so only
    // the remembered offer can bring the button back, until takeShoot withdraws it.
    rootHUD::HUD->buttonsVisible(false);
    rootHUD::HUD->buttonsVisible(true);
    EXPECT_TRUE(piece("specialButton").visible);
    rootHUD::HUD->takeShoot();
    EXPECT_FALSE(piece("specialButton").visible);
}

TEST_F(Hud, ALevelPickedOnTheDebugPageStartsWithItsControls) {
    startOn("Android");
    rootHUD& hud = *rootHUD::HUD;
    hud.setupLevelSelect();
    ASSERT_EQ(hud.currentFrameLabel(), "pitchSelect");
    // The clip's name is the level's name behind two underscores: pressing the button in
    // "__Level0-a" asks for "Level0-a".
    Clip* button = hud.child("__Level0-a");
    ASSERT_NE(button, nullptr);

    // A press beside its button does nothing.
    input().mouseDown.emit({.target = &hud});
    EXPECT_EQ(hud.currentFrameLabel(), "pitchSelect");

    // The event is emitted with its target set by hand, so no pointer position is involved. The
    // handler named "zones" must be attached afterwards, or the controls would be drawn without
    // reacting to touches.
    input().mouseDown.emit({.target = button->child("button")});
    EXPECT_EQ(Main::LoadIt, "Level0-a");
    EXPECT_EQ(hud.currentFrameLabel(), "touchScreen");
    EXPECT_TRUE(input().touchBegin.has("zones"));
}

// The hold tip waits at the view centre until a first touch brings the row to the thumb, or pauses.
TEST_F(Hud, TheHoldTipGoesWithTheFirstTouchOrTheDebugPage) {
    startOn("iPad");
    rootHUD& hud = *rootHUD::HUD;
    hud.setupTouchScreen();
    EXPECT_FALSE(hud.holdTipShows());

    hud.shouldShowHold = true;
    hud.setupTouchScreen();
    ASSERT_TRUE(hud.holdTipShows());
    const Clip& tip = piece("holdMe");
    // relativeStageX and relativeStageY are half the view's size, which makes them its centre.
    EXPECT_EQ(tip.x, Main::relativeStageX);
    EXPECT_EQ(tip.y, Main::relativeStageY);
    // Hides the buttons first, so that seeing the jump button later proves the touch brought it
    // back. That touch only moves the row to its own height, here 100 above the centre; it does
    // not press left.
    hud.buttonsVisible(false);
    hud.moveButtonAfterTip(100, Main::relativeStageY - 100);
    EXPECT_FALSE(hud.holdTipShows());
    EXPECT_EQ(piece("leftButton").y, Main::relativeStageY - 100);
    EXPECT_TRUE(piece("jumpButton").visible);
    EXPECT_FALSE(hero().fakeLeftIsDown);

    hud.setupTouchScreen();
    const double rowY = piece("attackButton").y;
    // This first touch falls on the pause strip near the top right. It pauses the game and leaves
    // the row at its old height instead of pulling it up to 30.
    hud.actionButtonAfterTip(Main::kViewWidth - 40, 30);
    EXPECT_FALSE(hud.holdTipShows());
    EXPECT_EQ(piece("attackButton").y, rowY);
    EXPECT_EQ(Main::pauseStatus, "Menu");

    hud.setupTouchScreen();
    hud.setupLevelSelect();
    EXPECT_FALSE(hud.holdTipShows());
    // The debug page removes the tip from the display altogether, rather than only hiding it.
    EXPECT_EQ(hud.child("holdMe"), nullptr);
}

TEST_F(Hud, ABannerSlidesInStaysAndLeavesWhileOthersAreDropped) {
    startOn("PC");
    rootHUD& hud = *rootHUD::HUD;
    // A level's name is no banner text, so this request leaves nowShouting untouched.
    hud.shoutTheBox("Level5-a");
    EXPECT_EQ(hud.nowShouting, "nothing");

    hud.shoutTheBox("RUN");  // slides in by a tenth a tick
    ASSERT_TRUE(hud.myShoutBox);
    Clip* banner = hud.myShoutBox;
    EXPECT_EQ(banner->y, -70);
    // A request for another banner is dropped, not queued, while one is showing.
    hud.shoutTheBox("goZip");
    EXPECT_EQ(hud.nowShouting, "RUN");

    // Ten ticks of waiting and one more, then eleven of sliding (ten tenths fall just short of the whole way).
    for (int tick = 0; tick < 11; ++tick) rootHUD::allElements();
    EXPECT_EQ(banner->y, -70);
    for (int tick = 0; tick < 11; ++tick) rootHUD::allElements();
    EXPECT_NEAR(banner->y, 60, 1e-3);

    // Asked again during its stay, it leaves ten ticks later and slides out at twice the speed.
    for (int tick = 0; tick < 20; ++tick) rootHUD::allElements();
    hud.shoutTheBox("RUN");
    for (int tick = 0; tick < 11; ++tick) rootHUD::allElements();
    EXPECT_NEAR(banner->y, 60, 1e-3);
    // Four of the five fifths of the way out are done here, so the banner has left its resting
    // place but is still held.
    for (int tick = 0; tick < 4; ++tick) rootHUD::allElements();
    EXPECT_TRUE(hud.myShoutBox);
    EXPECT_LT(banner->y, 60);
    // Five fifths leave a crumb of the way, which the sixth tick takes.
    rootHUD::allElements();
    EXPECT_TRUE(hud.myShoutBox);
    rootHUD::allElements();
    EXPECT_FALSE(hud.myShoutBox);
    EXPECT_EQ(hud.nowShouting, "nothing");
    EXPECT_EQ(banner->parent(), nullptr);
}

TEST_F(Hud, ALargerHealthMaximumWidensTheBarAndMovesTheRightHandOnes) {
    startOn("PC");
    rootHUD& hud = *rootHUD::HUD;
    Clip& bar = piece("HealthBar0");
    // One health point is one unit of width, with 100 as scale 1. A maximum of 140 therefore gives
    // scale 1.4 and puts the lives counter at the bar's left edge plus 140 and a gap of 24.
    rootHUD::upgradeHealth(0, 140, 140);
    EXPECT_DOUBLE_EQ(bar.part("outline").scaleX, 1.4);
    EXPECT_DOUBLE_EQ(bar.part("bar").scaleX, 1.4);
    EXPECT_DOUBLE_EQ(piece("counterLives0").x, bar.x + 24 + 140);
    EXPECT_EQ(bar.x, 6 + hud.screenBorder);
    rootHUD::upgradeHealth(0, 100, 100);
}

// Each new measure of the screen lays the smash counters out again from where the art put them.
TEST_F(Hud, SmashCountersStretchFromTheirDrawnPlacesAtEveryMeasure) {
    startOn("PC");
    rootHUD& hud = *rootHUD::HUD;
    // Level status and half width are kept so that they can be put back at the end, since both are
    // static members of Main.
    const std::string mode = Main::LevelStatus;
    const int halfWidth = Main::relativeStageX;
    hud.gotoFrame(1);
    hud.gotoLabel("Smash1");
    Main::LevelStatus = "Smash";
    const double drawnX = piece("counterSmash0").x;
    Main::relativeStageX = 600;
    // Measuring three times must scale the drawn place only once, by 600 / 400 = 1.5. Scaling the
    // current place each time would give 1.5 cubed, or 3.375.
    for (int measure = 0; measure < 3; ++measure) hud.setupBars(0);
    EXPECT_DOUBLE_EQ(piece("counterSmash0").x, drawnX * 600 / 400);
    EXPECT_EQ(piece("counterSmash0/smoke").text(), "0%");

    Main::relativeStageX = halfWidth;
    Main::LevelStatus = mode;
    hud.gotoLabel("1Player");
}

TEST_F(Hud, TheDoorButtonFadesToEightTenthsAndHidesUpAgain) {
    startOn("Android");
    Clip& door = piece("doorButton");
    double brightest = 0;
    for (int tick = 0; tick < 10; ++tick) {
        Main::showDoorIcon = true;
        rootHUD::allElements();
        // Keeps the peak over all ticks, so that an overshoot past 0.8 is noticed even if a later
        // tick corrects it.
        brightest = std::max(brightest, door.alpha);
    }
    EXPECT_TRUE(door.visible);
    EXPECT_DOUBLE_EQ(brightest, 0.8);
    // A touch 59 units off on both axes still counts as on the door. Once the button has faded
    // out, even its centre is refused.
    rootHUD::HUD->checkDoorButton(door.x + 59, door.y - 59);
    EXPECT_TRUE(hero().fakeUpIsDown);
    EXPECT_EQ(door.currentFrame(), 2);
    hero().fakeUpIsDown = false;
    for (int tick = 0; tick < 12; ++tick) {
        Main::showDoorIcon = false;
        rootHUD::allElements();
    }
    EXPECT_FALSE(door.visible);
    EXPECT_EQ(door.currentFrame(), 1);
    EXPECT_FALSE(rootHUD::HUD->checkDoorButton(door.x, door.y));
}

struct Screen {
    const char* device;
    int width, height;
};

// GoogleTest finds this function through the argument's namespace and uses it to print the
// parameter in failure messages.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.device << " " << screen.width << "x" << screen.height;
}

class PressedCircles : public GameTest, public testing::WithParamInterface<Screen> {};

INSTANTIATE_TEST_SUITE_P(Shapes, PressedCircles,
                         testing::Values(Screen{"Android", 1280, 800}, Screen{"Android", 1920, 1080},
                                         Screen{"iPhone", 2340, 1080}, Screen{"Android", 1024, 768},
                                         Screen{"iPad", 1024, 768}),
                         [](const auto& shape) {
                             // Test names in a suite must be unique, and two screens share
                             // 1024x768, so the device is part of the name, as in "iPad1024x768".
                             const Screen& screen = shape.param;
                             return fmt::format("{}{}x{}", screen.device, screen.width, screen.height);
                         });

// Every button held at once: each circle swells to its full size and stays on screen.
TEST_P(PressedCircles, StayOnScreen) {
    // Device and size are start options and have to be set before start.
    options.app.device = findDeviceProfile(GetParam().device);
    options.app.size = {GetParam().width, GetParam().height};
    start("Flat", 0, "Custom");
    Char& player = hero();
    player.fakeLeftIsDown = player.fakeRightIsDown = player.fakeJumpIsDown = true;
    player.fakeDownIsDown = player.fakeAttackIsDown = player.fakeSpecialIsDown = true;
    frames(60);
    for (const char* name : {"leftButtonCircle", "rightButtonCircle", "jumpButtonCircle", "downButtonCircle",
                             "attackButtonCircle", "specialButtonCircle"}) {
        const Rect circle = rootHUD::HUD->part(name).boundsIn(*rootHUD::HUD);
        // Makes sure the circle has really grown, since a small one would pass the edge checks
        // without proving anything.
        EXPECT_GT(rootHUD::HUD->part(name).scaleX, 1.25 * rootHUD::HUD->buttonScale) << name << " swells";
        EXPECT_GE(circle.x, 0) << name;
        EXPECT_LE(circle.x + circle.width, Main::relativeStageX * 2) << name;
        EXPECT_LE(circle.y + circle.height, Main::relativeStageY * 2) << name;
    }
}

TEST_F(Hud, TheBossBarFillsTwiceItsFraction) {
    startOn("PC");
    rootHUD& hud = *rootHUD::HUD;
    hud.spawnBossHealth();
    EXPECT_EQ(hud.myBossHealth->alpha, 0);
    hud.updateBossHealth(0.5);
    // Half the health already gives scale 1, because the fraction is doubled: 0.5 * 2 = 1.
    EXPECT_EQ(hud.myBossHealth->part("bar").scaleX, 1);
    hud.removeBossHealth();
    EXPECT_FALSE(hud.myBossHealth);
    // Removing the bar when there is none must do no harm.
    hud.removeBossHealth();
}

}  // namespace
}  // namespace inkstride
