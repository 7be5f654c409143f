/*
 * Drives the shell with made-up keys, clicks, touches and controller values, and checks what they
 * do to the pause state, the player's input flags and the level to be loaded. A test starts the
 * game on a named device, sends input, lets frames pass so that the shell can react, then reads
 * Main::pauseStatus or the hero's fields. Clicks on the pause menu mostly go straight to
 * Main::clickPauseMenu with a target built for the purpose, which is judged by its name and its
 * parent's name. Timing matters: some icons answer only after the menu has been open for a while,
 * and a held key has to be released before it counts as pressed again.
 */
#include "runtime/input/input.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "hud/map_screen.h"
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "hud/tutorial_popup.h"
#include "player/char.h"
#include "runtime/core/numbers.h"
#include "runtime/input/keys.h"
#include "runtime/store/store.h"
#include "shell/gamepad_worker.h"
#include "shell/input_handlers.h"
#include "shell/main.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class ShellInput : public GameTest {
protected:
    // Controls other than the map, the stats and the help are pressed through the button inside them.
    static void clickControl(std::string_view name) {
        Ref<Clip> holder = make<Clip>();
        Clip* control = make<Clip>();
        control->name = name;
        // Where the menu has a child of this name, the target becomes a "button" inside a holder
        // that carries the name, as the click rules expect. A name the menu does not know, such as
        // "anywhere", stays on a clip without a parent and so stands for a press beside the
        // controls.
        if (name != "mapIcon" && name != "murvButton" && name != "tutorial" && PauseMenu::pausemenu->child(name)) {
            holder->name = name;
            holder->addChild(control)->name = "button";
        }
        Main::clickPauseMenu({.x = 400, .y = 480, .target = control});
    }

    // The four frames give the shell time to poll the controller and act on the value before the
    // caller looks.
    static void set(Controller& pad, PadControl control, double value) {
        input().standardPad().set(pad, control, value);
        frames(4);
    }
};

TEST_F(ShellInput, AHeldPauseKeyPausesOnceAndStopsTheGame) {
    startOn("PC");
    down("Right");
    down("Space");
    // No release comes between the two, as with a key that is still held. If the second one
    // counted, it would close the menu again.
    down("Space");
    EXPECT_EQ(Main::pauseStatus, "Menu");
    // Right has not been released, so it is the pause itself that has to clear the flag. Otherwise
    // she would run on by herself after the menu closes.
    EXPECT_FALSE(hero().fakeRightIsDown);

    const int ticksBefore = Main::stageRoot->ticksPlayed;
    frames(30);
    EXPECT_EQ(Main::stageRoot->ticksPlayed, ticksBefore);

    up("Space");
    press("P");  // which must not reach the play handler that it attaches
    EXPECT_EQ(Main::pauseStatus, "nothing");
    // During play P brings in a second player, so a press that leaked through would make this 2.
    EXPECT_EQ(Char::CharN, 1);
}

TEST_F(ShellInput, ATutorialCardWaitsForAFreshPressOfAKeyHeldFromPlay) {
    startOn("PC");
    down("Right");
    frames(2);
    Main::TutorialGame(true, 1);
    // The system sends a held key again and again; none of it is a new press.
    for (const char* key : {"Right", "Space"}) {
        // Ten repeats of each key, 60 frames in all, must neither turn the card nor close it.
        for (int i = 0; i < 10; ++i) {
            input().sendKeyDown(keys::fromName(key).value(), true);
            frames(3);
        }
    }
    ASSERT_EQ(Main::pauseStatus, "tutorial");
    EXPECT_EQ(Main::myTutorialPopup->currentFrame(), 1);

    // Only the release makes the next press a fresh one. Right then turns the card from frame 1 to
    // 2, and Space closes it.
    up("Right");
    press("Right");
    EXPECT_EQ(Main::myTutorialPopup->currentFrame(), 2);
    up("Space");
    press("Space");
    EXPECT_EQ(Main::pauseStatus, "nothing");
}

TEST_F(ShellInput, TheOneHandedLayoutKeepsItsKeys) {
    startOn("PC");
    for (const bool oneHanded : {false, true}) {
        Main::localSettings.oneHanded = oneHanded;
        for (const char* key : {"W", "E"}) {
            SCOPED_TRACE(key);
            down(key);
            frames(1);
            // The step length shows whether the key slows the game: 2/33 of a tick is slow motion,
            // 0.5 the normal fixed step. W and E both slow it in the two-handed layout and neither
            // does in the one-handed one.
            EXPECT_DOUBLE_EQ(Main::framin, oneHanded ? 0.5 : 2 / 33.0);
            up(key);
            frames(1);
            EXPECT_EQ(Main::framin, 0.5);
        }
    }
}

TEST_F(ShellInput, ANewGameHasToBeConfirmed) {
    startOn("PC");
    press("Escape", 240);
    clickControl("quitToMenu");
    // A press elsewhere drops the question and leaves LoadIt on the running level. The question
    // then has to be asked again before "yes" can answer it.
    clickControl("anywhere");
    EXPECT_EQ(Main::pauseStatus, "Menu");
    EXPECT_EQ(Main::LoadIt, "Flat");

    clickControl("quitToMenu");
    clickControl("yes");
    EXPECT_EQ(Main::LoadIt, "Menus1-a");
}

TEST_F(ShellInput, TheMenuWaitsForItsIconsAndLeadsToTheTutorialAndTheMap) {
    startOn("PC");
    press("Escape");
    // The menu has only just opened, so the map icon does not answer yet. The tutorial control
    // does, which shows that the wait applies to the icon and not to the whole menu.
    clickControl("mapIcon");
    EXPECT_EQ(Main::pauseStatus, "Menu");
    clickControl("tutorial");
    EXPECT_EQ(Main::pauseStatus, "tutorial");
    clickControl("beside the arrows");
    EXPECT_EQ(Main::pauseStatus, "Menu");

    frames(240);
    clickControl("mapIcon");
    EXPECT_EQ(Main::pauseStatus, "nothing");
    // Play input is already off while the map is still on its way, so nothing can steer the hero
    // during the change.
    EXPECT_FALSE(Main::controlsStarted);
    EXPECT_TRUE(until([] { return Main::pauseStatus == "Map"; }));
}

// Each control is pressed where its art is drawn, so that the art and the rules that read it agree.
TEST_F(ShellInput, EachControlOfTheMenuAnswersAPressOnItsArt) {
    startOn("PC");
    Main::world4Progress.canMapAround = true;
    press("Escape", 240);
    struct Case {
        std::string_view control;
        std::string_view state;
    };
    // The cases share one open menu, so each has to end back in it. The map icon comes last
    // because it leaves the menu for good.
    for (const auto& [control, state] : std::to_array<Case>({{"creditsButton", "Credits"},
                                                             {"languageButton", "Language"},
                                                             {"setupGamepadButton", "Gamepad"},
                                                             {"hideUI", "hideUI"},
                                                             {"quitToMenu", "confirm"},
                                                             {"tutorial", "tutorial"},
                                                             {"Handed", "Menu"},
                                                             {"mapIcon", "nothing"}})) {
        SCOPED_TRACE(control);
        const bool oneHanded = Main::localSettings.oneHanded;
        const Clip& art = PauseMenu::pausemenu->part(control);
        const Rect box = art.localBounds();
        // The middle of the art's own box is turned into stage coordinates, and the stage then
        // picks whatever clip lies there. Art that is covered by another clip, or that has drifted
        // from its control, would give the wrong target and so the wrong state.
        const Point at = art.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
        Main::clickPauseMenu({.x = at.x, .y = at.y, .target = app().stage().pick(at)});
        EXPECT_EQ(Main::pauseStatus, state);
        // The layout may flip for its own control only. It is compared with the value from before
        // the press, because the setting carries over from case to case.
        EXPECT_EQ(Main::localSettings.oneHanded, control == "Handed" ? !oneHanded : oneHanded);
        // A state other than these two means that a panel or a question is open over the menu. A
        // press beside it must lead back to the menu, which the next case needs.
        if (state != "Menu" && state != "nothing") clickControl("beside it");
        EXPECT_EQ(Main::pauseStatus, state == "nothing" ? "nothing" : "Menu");
    }
    EXPECT_EQ(Main::LoadIt, "MapScreen");
}

TEST_F(ShellInput, ThePressThatClosesTheStatsPanelDoesNothingElse) {
    startOn("PC");
    press("Escape", 240);
    clickControl("murvButton");
    EXPECT_NE(app().stage().child("publisherPanel"), nullptr);
    // This press would bring up the question about quitting if it got past the panel. It is used
    // up by closing the panel, so the status stays at "Menu".
    clickControl("quitToMenu");
    EXPECT_EQ(app().stage().child("publisherPanel"), nullptr);
    EXPECT_EQ(Main::pauseStatus, "Menu");
}

TEST_F(ShellInput, AClickPausesForThePlayerOnItsSideButNotDuringAFade) {
    startOn("PC");
    Main::numPlayers = 2;
    Main::addChar();
    Main::FadeItOut("Yard", 0);
    // The fade to Yard is running, so the click must be dropped and not kept for later.
    input().sendMouse(PointerPhase::Begin, 100, 250);
    EXPECT_EQ(Main::pauseStatus, "nothing");

    Main::dropFade();
    // With the fade gone, LoadIt still names Yard. Setting it back to the loaded level leaves no
    // change pending that could refuse the clicks below.
    Main::LoadIt = Main::LevelLoaded;
    const struct {
        double x;
        int players;
        int pausedFor;
    } cases[] = {{600, 2, 1}, {100, 2, 0}, {600, 1, 0}};
    for (const auto& [x, players, pausedFor] : cases) {
        Char::CharN = players;
        input().sendMouse(PointerPhase::Begin, x, 250);
        input().sendMouse(PointerPhase::End, x, 250);
        EXPECT_EQ(Main::pauseStatus, "Menu") << x;
        EXPECT_EQ(PauseMenu::pausemenu->forChar.get(), &hero(pausedFor)) << x;
        Main::unPauseGame();
        frames(1);
    }
}

TEST_F(ShellInput, AFingerKeepsItsZoneAndASecondOneThereIsIgnored) {
    startOn("Android");
    input().sendTouch(PointerPhase::Begin, 1, 280, 400);
    // The first finger already steers from this zone. At 50 the second one would mean left, so
    // neither its press nor its release may disturb the first.
    input().sendTouch(PointerPhase::Begin, 2, 50, 400);
    input().sendTouch(PointerPhase::End, 2, 50, 400);
    // The finger moves far to the right without being lifted. It belongs to the zone where it
    // landed, so it goes on steering right and must not press jump.
    input().sendTouch(PointerPhase::Move, 1, 740, 380);
    EXPECT_TRUE(hero().fakeRightIsDown);
    EXPECT_FALSE(hero().fakeLeftIsDown || hero().fakeJumpIsDown);

    input().sendTouch(PointerPhase::End, 1, 740, 380);
    EXPECT_FALSE(hero().fakeRightIsDown);
}

// 410 view units from the left, in whole screen pixels: 984 at 2.4 pixels a unit.
TEST_F(ShellInput, TheZonesMeetAtTheSplit) {
    options.app.device = findDeviceProfile("Android");
    options.app.size = {1920, 1200};
    start("Flat", 0, "Custom");
    ASSERT_EQ(Main::stageRoot->masterSplit, 984);
    // Pixel 983 is the last one of the steering zone and 984 the first one past it, so the same
    // touch steers right at the one and not at the other.
    for (const int x : {983, 984}) {
        SCOPED_TRACE(x);
        input().sendTouch(PointerPhase::Begin, 1, x, 900);
        EXPECT_EQ(hero().fakeRightIsDown, x < 984);
        input().sendTouch(PointerPhase::End, 1, x, 900);
    }
}

TEST_F(ShellInput, TheTapOnlyModeComesAndGoesWithoutLeavingHandlersBehind) {
    startOn("Android");
    Main::stageRoot->onlyMove = true;
    // The handlers are chosen when the controls start, so a change of onlyMove takes effect only
    // after another start.
    Main::startControls();
    frames(1);
    input().sendMouse(PointerPhase::Begin, 280, 400);
    // In this mode the press shows up in attackUD and steers nothing, although 280 lies in the
    // steering zone of the normal controls.
    EXPECT_EQ(hero().attackUD, -1);
    EXPECT_FALSE(hero().fakeRightIsDown);
    input().sendMouse(PointerPhase::End, 280, 400);

    Main::stageRoot->onlyMove = false;
    // The first Back opens the menu and the second closes it. Coming out of the pause starts the
    // controls anew, now for the normal mode. The same press then steers, and a tap handler left
    // over from before would show up as an attackUD of -1.
    press("AC Back");
    press("AC Back");
    input().sendMouse(PointerPhase::Begin, 280, 400);
    EXPECT_EQ(hero().attackUD, 0);
    EXPECT_TRUE(hero().fakeRightIsDown);
    EXPECT_FALSE(app().quitting());
}

// The strip is measured in screen pixels, whatever the scale.
TEST_F(ShellInput, TheTopStripOfTheTapOnlyModePauses) {
    options.app.device = findDeviceProfile("Android");
    options.app.size = {1600, 1000};
    start("Flat", 0, "Custom");
    Main::stageRoot->onlyMove = true;
    Main::startControls();
    frames(1);

    // This screen has 2 pixels to a view unit, so a strip measured in units would reach down to y
    // 159. As it is 80 pixels high, y 80 is just below it and counts as a tap, while y 79 is its
    // last row and pauses.
    input().sendMouse(PointerPhase::Begin, 1500, 80);
    EXPECT_EQ(hero().attackUD, -1);
    EXPECT_EQ(Main::pauseStatus, "nothing");
    input().sendMouse(PointerPhase::End, 1500, 80);
    EXPECT_EQ(hero().attackUD, 0);

    input().sendMouse(PointerPhase::Begin, 1500, 79);
    EXPECT_EQ(hero().attackUD, 0);
    EXPECT_EQ(Main::pauseStatus, "Menu");
}

TEST_F(ShellInput, ComingBackDuringALoadPausesAfterTheFadeIn) {
    startOn("Android");
    Main::FadeItBlack("Yard", 0);
    frames(5);
    // The app is put away in the middle of the change to Yard, where a pause is refused. The wish
    // to pause therefore has to outlast the load, and it is met only once Yard is the loaded
    // level.
    app().setActive(false);
    frames(100);
    app().setActive(true);
    EXPECT_EQ(Main::pauseStatus, "nothing");
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Menu"; }));
    EXPECT_EQ(Main::LevelLoaded, "Yard");
}

struct AppSwitch {
    const char* device;
    bool pauses;
};

// GoogleTest prints a parameter with this operator, so a failure names the device and does not
// dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AppSwitch& device) {
    return out << device.device;
}

class PuttingTheAppAway : public ShellInput, public testing::WithParamInterface<AppSwitch> {};

// Only Android tells the game that it has been put away. While the first level loads there is nothing to pause.
TEST_P(PuttingTheAppAway, StopsTheGameAndPausesItOnReturnOnlyOnAndroid) {
    options.app.device = findDeviceProfile(GetParam().device);
    options.start = {"Custom", "Flat", 0};
    launch();
    // At "Ready" the first level is not running yet. Going away and coming back here must leave no
    // pause behind that would strike once Flat has started.
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Ready"; }));
    app().setActive(false);
    frames(5);
    app().setActive(true);
    ASSERT_TRUE(untilIn("Flat"));
    frames(30);
    EXPECT_EQ(Main::pauseStatus, "nothing");

    const int ticksBefore = Main::stageRoot->ticksPlayed;
    app().setActive(false);
    frames(30);
    // Whether the tick count stood still is itself compared with the expected answer, so the other
    // devices also have to prove that their game ran on during the 30 frames.
    EXPECT_EQ(Main::stageRoot->ticksPlayed == ticksBefore, GetParam().pauses);
    app().setActive(true);
    frames(1);
    EXPECT_EQ(Main::pauseStatus, GetParam().pauses ? "Menu" : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Devices, PuttingTheAppAway,
                         testing::Values(AppSwitch{"Android", true}, AppSwitch{"iPhone", false},
                                         AppSwitch{"AppleTV", false}));

// The map is steered by the first player's keys however it is reached; from the menu, play input has been stopped.
class MapFromTheMenu : public ShellInput, public testing::WithParamInterface<const char*> {};

TEST_P(MapFromTheMenu, IsSteeredByKeys) {
    startOn("PC");
    Main::world4Progress.canMapAround = true;
    press("Escape", 240);
    if (GetParam() == std::string_view("button")) {
        clickControl("mapIcon");
    } else {
        press("Down");  // from the trousers to the map
        // S is left down on purpose: the press that chose the map is still held when the map
        // appears.
        down("S");
    }
    ASSERT_TRUE(until([] { return Main::pauseStatus == "Map" && Main::MapClip; }));
    // Clip frames count from 1 and areas from 0, so frame 1 describes area 0.
    const auto describedArea = [] { return Main::MapClip->part("overlay").currentFrame() - 1; };
    frames(60);
    ASSERT_EQ(describedArea(), 0);
    if (GetParam() == std::string_view("keys")) {
        // The system sends the jump that chose the map again and again while it is held; none of it is a new press.
        for (int i = 0; i < 10; ++i) {
            input().sendKeyDown(keys::fromName("S").value(), true);
            frames(3);
        }
        up("S");
        // The repeats have chosen no level, as LoadIt still names the map itself. The release just
        // before lets the next S count.
        EXPECT_EQ(Main::LoadIt, "MapScreen");
    }

    press("Right");
    frames(30);
    EXPECT_EQ(describedArea(), 1);
    press("S");
    // Area 1 belongs to icon1, whose props name the level. The expected value is read from there,
    // so the map can change its levels without touching this test.
    EXPECT_EQ(Main::LoadIt, Main::MapClip->part("icon1").props.text("level"));
}

INSTANTIATE_TEST_SUITE_P(Ways, MapFromTheMenu, testing::Values("button", "keys"));

class Controllers : public ShellInput, public testing::WithParamInterface<const char*> {};

TEST_P(Controllers, ALonePlayerTakesWhicheverIsPushedAndCanCloseATutorialCard) {
    startOn(GetParam());
    input().connectStandardPad();
    Controller& second = input().connectStandardPad();
    frames(2);
    EXPECT_EQ(hero().gamepadNum, 0);

    // A push of 0.4 is too weak to take over a controller and one of 0.5 is enough, whichever way
    // it points. A stick that rests slightly off centre therefore does not steal the player.
    second.setValue(0, 0.4);
    frames(1);
    EXPECT_EQ(hero().gamepadNum, 0);
    second.setValue(0, -0.5);
    frames(1);
    EXPECT_EQ(hero().gamepadNum, 1);
    // There is one flag for each controller. Taking the second has to free the first, or a partner
    // could not pick it up later.
    EXPECT_EQ(Main::stageRoot->workerGamepadBinded, (std::vector{false, true}));

    Main::TutorialGame(true);
    set(second, PadControl::Start, 1);
    EXPECT_EQ(Main::pauseStatus, "nothing");
}

INSTANTIATE_TEST_SUITE_P(Devices, Controllers, testing::Values("PC", "Android"));

TEST_F(ShellInput, TheSetUpScreenBindsNothingAndTheWorkerHearsOfEveryPoll) {
    startOn("PC");
    input().connectStandardPad();
    Controller& idle = input().connectStandardPad();
    frames(2);
    ASSERT_EQ(hero().gamepadNum, 0);
    EXPECT_THAT(gamepadWorker()->lastFromMain().text(), testing::StartsWith("Char"));

    press("Escape", 240);
    clickControl("setupGamepadButton");
    ASSERT_EQ(Main::pauseStatus, "Gamepad");
    // During play this push would be more than enough to hand the hero over to the idle
    // controller. On the set-up screen it may only be read, so she keeps controller 0 and the
    // flags stay as they were.
    idle.setValue(0, -0.9);
    frames(2);
    EXPECT_EQ(hero().gamepadNum, 0);
    EXPECT_EQ(Main::stageRoot->workerGamepadBinded, (std::vector{true, false}));
    EXPECT_EQ(gamepadWorker()->lastFromMain(), Value(""));
}

// A controller the game has no layout for is taught one: the stick, then a button a page, then it plays.
TEST_F(ShellInput, AnUnknownControllerIsSetUpAndThenPlays) {
    startOn("PC");
    // The place in this list is the control's number: the axes are 0 and 1, and BUTTON_0 to
    // BUTTON_8 are 2 to 10.
    std::vector<std::string> ids{"AXIS_X", "AXIS_Y"};
    for (int button = 0; button < 9; ++button) ids.push_back(fmt::format("BUTTON_{}", button));
    Controller& pad = input().connectController("Blue Heron Pad", ids);
    frames(2);
    ASSERT_FALSE(hero().hasGamepad) << "no layout, so no player takes it";

    press("Escape", 240);
    clickControl("setupGamepadButton");
    ASSERT_EQ(Main::pauseStatus, "Gamepad");

    // Its vertical axis reads positive when pushed up; the stick goes up, then once round to the left.
    for (const double up : {0.3, 0.6, 0.9}) {
        pad.setValue(1, up);
        frames(1);
    }
    // The stick goes round in steps of 10 degrees at a constant 0.9 from the centre. At 90 degrees
    // the axes read -0.9 and 0, which is left; at 180 they read 0 and -0.9, which is down on this
    // controller.
    for (int degrees = 10; degrees <= 360; degrees += 10) {
        pad.setValue(0, -0.9 * std::sin(degrees * kRadiansPerDegree));
        pad.setValue(1, 0.9 * std::cos(degrees * kRadiansPerDegree));
        frames(1);
    }
    pad.setValue(0, 0);
    pad.setValue(1, 0);
    ASSERT_EQ(PauseMenu::gamepadmenu->currentFrame(), 2) << "the stick is found";

    // Up, down, left, right, attack, jump, special, second special and start.
    for (int button = 0; button < 9; ++button) {
        pad.setValue(2 + button, 1);
        // Two frames are enough for the press to be seen. The 20 after the release let the next
        // page come up, so that one press does not answer two pages.
        frames(2);
        pad.setValue(2 + button, 0);
        frames(20);
    }
    ASSERT_EQ(Main::pauseStatus, "Menu");
    const Record& saved = *Main::shared->data.get("controllers").record()->get("Blue Heron Pad").record();
    // The two axes come first: 0 for the horizontal one, and -1 for axis 1 with its direction
    // reversed, since it reads positive when pushed up. The nine buttons follow in the order of
    // the pages.
    EXPECT_EQ(saved.get("controls"), Value(ValueList{0, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The range is how far the stick went while it was turned, here 0.9 and not a full 1.
    EXPECT_DOUBLE_EQ(saved.number("padRange"), 0.9);
    ASSERT_TRUE(hero().hasGamepad);
    EXPECT_EQ(hero().gamepadName, "Blue Heron Pad");

    press("Escape");
    ASSERT_EQ(Main::pauseStatus, "nothing");
    const double startX = hero().x;
    pad.setValue(0, 1);
    frames(30);
    EXPECT_GT(hero().x, startX + 20);
    pad.setValue(0, 0);
    // Control 7 is BUTTON_5, the sixth one pressed, and the sixth page asked for jump.
    pad.setValue(7, 1);
    EXPECT_TRUE(until([] { return hero().Status == "Jump"; }, 20));
}

// Setting up the controller that player 0 holds lays it out anew for her, and leaves her partner on the keyboard.
TEST_F(ShellInput, ASetUpLeavesItsControllerWithThePlayerWhoHasIt) {
    startOn("PC");
    Controller& pad = input().connectStandardPad();
    frames(2);
    press("P");
    ASSERT_EQ(hero().gamepadNum, 0);
    ASSERT_EQ(hero(1).gamepadNum, -1);
    press("Escape", 240);
    clickControl("setupGamepadButton");
    ASSERT_EQ(Main::pauseStatus, "Gamepad");

    // A button skips the stick; nine more fill the pages.
    for (int control = 6; control <= 15; ++control) {
        pad.setValue(control, 1);
        frames(2);
        pad.setValue(control, 0);
        frames(20);
    }
    ASSERT_EQ(Main::pauseStatus, "Menu");
    EXPECT_EQ(hero().gamepadButtons.padUp, 7) << "her new layout";
    EXPECT_EQ(hero(1).gamepadNum, -1);
    EXPECT_FALSE(hero(1).hasGamepad);
}

// The set-up screen stays for its own buttons and for the menu's set-up button under it; anything else closes it.
TEST_F(ShellInput, APressBesideTheSetUpScreensButtonsClosesIt) {
    startOn("PC");
    press("Escape", 240);
    struct Case {
        std::string_view pressed, parent;
        bool stays;
    };
    // The name alone does not decide. "skip" counts inside "setup" but not without a parent, and
    // the menu's set-up button counts only through the "button" inside it, not as a clip of its
    // own.
    for (const auto& [pressed, parent, stays] : std::to_array<Case>({{"skip", "setup", true},
                                                                     {"startover", "setup", true},
                                                                     {"button", "setupGamepadButton", true},
                                                                     {"skip", "", false},
                                                                     {"setupGamepadButton", "menu", false},
                                                                     {"", "skip", false}})) {
        SCOPED_TRACE(fmt::format("{} in {}", pressed, parent));
        clickControl("setupGamepadButton");
        ASSERT_EQ(Main::pauseStatus, "Gamepad");
        Ref<Clip> holder = make<Clip>();
        Clip* target = make<Clip>();
        target->name = pressed;
        holder->name = parent;
        if (!parent.empty()) holder->addChild(target);
        Main::clickPauseMenu({.x = 400, .y = 480, .target = target});
        EXPECT_EQ(Main::pauseStatus, stays ? "Gamepad" : "Menu");
        // The next case opens the screen from the menu, so one that stayed open has to be closed
        // here first.
        if (stays) PauseMenu::gamepadmenu->killSetupGamepad();
    }
}

// Skipping the stick and the directions: controls 0 stay out of the buttons, and no range is measured.
TEST_F(ShellInput, ASetUpThatSkipsTheStickSavesNoRange) {
    startOn("PC");
    // There are no axes, so the control numbers are the button numbers, 0 to 7.
    std::vector<std::string> ids;
    ids.reserve(8);
    for (int button = 0; button < 8; ++button) ids.push_back(fmt::format("BUTTON_{}", button));
    Controller& pad = input().connectController("Blue Heron Pad", ids);
    frames(2);
    press("Escape", 240);
    clickControl("setupGamepadButton");
    setupGamepad& screen = *PauseMenu::gamepadmenu;
    const auto pressOn = [&](std::string_view control) {
        // The press goes out as a mouse event with the screen's own child as its target, so it
        // reaches the screen's listener and not the click rules of the pause menu.
        input().mouseDown.emit({.x = 400, .y = 250, .target = screen.child(control)});
        frames(1);
    };
    const auto pushButton = [&](int control) {
        pad.setValue(control, 1);
        frames(2);
        pad.setValue(control, 0);
        frames(20);
    };

    pressOn("skip");
    EXPECT_EQ(screen.currentFrame(), 2);
    EXPECT_FALSE(screen.child("skip")->visible);
    EXPECT_TRUE(screen.child("startover")->visible);
    EXPECT_EQ(screen.child("gamepadConfig")->currentFrame(), 89);
    pushButton(0);
    EXPECT_EQ(screen.currentFrame(), 2) << "control 0 stands for the stick that was not found";
    pushButton(1);
    EXPECT_EQ(screen.currentFrame(), 3);
    // Skipping now passes over the directions that are left, from page 3 to 6. Up has been
    // answered with control 1 by then and is kept.
    pressOn("skip");
    EXPECT_EQ(screen.currentFrame(), 6);
    EXPECT_EQ(screen.child("dpadIcon")->currentFrame(), 2);
    pressOn("skip");
    EXPECT_EQ(screen.currentFrame(), 6) << "the buttons cannot be skipped";
    for (int control = 2; control <= 6; ++control) pushButton(control);

    ASSERT_EQ(Main::pauseStatus, "Menu");
    const Record& saved = *Main::shared->data.get("controllers").record()->get("Blue Heron Pad").record();
    // Skipped entries stay empty and do not close up: two axes, up as 1, then nothing for down,
    // left and right. Controls 2 to 6 fill the last five places, from attack to start.
    EXPECT_EQ(saved.get("controls"), Value(ValueList{{}, {}, 1, {}, {}, {}, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(saved.get("padRange").isAbsent());
    EXPECT_TRUE(hero().hasGamepad);
    // With no range saved, the player falls back on the full range of 1.
    EXPECT_EQ(hero().padRange, 1);
}

TEST_F(ShellInput, TouchButtonsHideForAnAcceptedPauseAndForAnyController) {
    startOn("Android");
    const auto buttonsShown = [] { return rootHUD::HUD->child("jumpButton")->visible; };
    ASSERT_TRUE(buttonsShown());

    Main::FadeItOut("Flat", 0);
    // The fade makes the shell refuse this pause. If the buttons were hidden before the pause was
    // accepted, they would be missing from a game that is still running.
    Main::PauseGame(true, 0);
    EXPECT_EQ(Main::pauseStatus, "nothing");
    EXPECT_TRUE(buttonsShown());
    ASSERT_TRUE(until([] { return !Main::FadeClip; }));

    Main::PauseGame(true, 0);
    EXPECT_FALSE(buttonsShown());
    Main::unPauseGame();
    EXPECT_TRUE(buttonsShown());

    Controller& pad = input().connectStandardPad();
    frames(2);
    EXPECT_FALSE(buttonsShown());
    input().disconnectController(pad);
    frames(2);
    EXPECT_TRUE(buttonsShown());
}

// The keyboard pauses for the first player who plays on keys, or for player 0 when all have controllers.
TEST_F(ShellInput, TheKeyboardPausesForAPlayerOnKeys) {
    startOn("PC");
    press("P");
    input().connectStandardPad();
    frames(2);
    ASSERT_TRUE(hero(0).hasGamepad);
    ASSERT_FALSE(hero(1).hasGamepad);
    for (const int expected : {1, 0}) {
        press("Space");
        ASSERT_EQ(Main::pauseStatus, "Menu");
        EXPECT_EQ(PauseMenu::pausemenu->forChar.get(), &hero(expected));
        press("Space");
        ASSERT_EQ(Main::pauseStatus, "nothing");
        // In the first round only player 1 is on keys, so the pause is hers. This second
        // controller goes to her, and the next round, with nobody on keys, falls back to player 0.
        input().connectStandardPad();
        frames(2);
    }
}

TEST_F(ShellInput, APushedControllerGoesToThePlayerWithoutOne) {
    startOn("PC");
    input().connectStandardPad();
    Controller& idle = input().connectStandardPad();
    frames(2);
    Main::numPlayers = 2;
    Main::addChar();
    frames(2);
    // The newcomer does not take the idle controller just because it is plugged in. It has to be
    // pushed, and then it goes to her although player 0 is the one listed first.
    ASSERT_EQ(hero(1).gamepadNum, -1);

    idle.setValue(0, 0.5);
    frames(1);
    EXPECT_EQ(hero().gamepadNum, 0);
    EXPECT_EQ(hero(1).gamepadNum, 1);
    EXPECT_EQ(Main::stageRoot->workerGamepadBinded, (std::vector{true, true}));
}

TEST_F(ShellInput, UnpluggingRenumbersParkedPlayersToo) {
    startOn("PC");
    press("P");
    Controller& first = input().connectStandardPad();
    input().connectStandardPad();
    frames(2);
    // The reference is taken while she still plays, since O parks her below. Removing controller 0
    // moves the other one down from 1 to 0, and her number has to follow even though she is out of
    // play.
    const Char& partner = hero(1);
    ASSERT_EQ(partner.gamepadNum, 1);

    press("O");
    input().disconnectController(first);
    frames(2);
    EXPECT_FALSE(hero().hasGamepad);
    EXPECT_EQ(partner.gamepadNum, 0);
}

}  // namespace
}  // namespace inkstride
