// What a click or a touch does in each of the pause states.

#include <array>
#include <cmath>

#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "hud/setup_gamepad.h"
#include "hud/tutorial_popup.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/services/publisher_services.h"
#include "shell/input_handlers.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Both member functions take the pointer's x in menu units: grab on the press, drag on each move
// after it.
struct WardrobeRow {
    std::string_view name;  // the pause state while it is dragged
    double y;
    void (PauseMenu::*grab)(double);
    void (PauseMenu::*drag)(double);
};

// The reach is exclusive and the rows are 80 apart, so their bands cannot overlap: a press at y
// 180 is exactly 40 from both and takes neither.
constexpr double kRowReach = 40;
constexpr auto kWardrobeRows = std::to_array<WardrobeRow>({
    {"scrollPants", 220, &PauseMenu::setScrollPantsOffset, &PauseMenu::scrollPants},
    {"scrollHats", 140, &PauseMenu::setScrollHatsOffset, &PauseMenu::scrollHats},
});

// Set by askBeforeLoading and read by answerQuestion. It is only a view, so the text behind it
// must outlive the question; string literals do.
std::string_view levelOnYes;  // where the open question leads

PauseMenu& menu() {
    return *PauseMenu::pausemenu;
}

Point inMenuUnits(const PointerEvent& event) {
    return menu().globalToLocal({event.x, event.y});
}

bool pressedIs(const PointerEvent& press, std::string_view name) {
    return press.target && press.target->name == name;
}

// Tells controls apart by the clip that holds the pressed button. A missing target or parent
// counts as no match.
bool parentIs(const PointerEvent& press, std::string_view name) {
    return press.target && press.target->parent() && press.target->parent()->name == name;
}

void openStudioPage(std::string_view path) {
    const std::string& site = buildSettings().studioSite;
    if (site.empty()) {
        logDebug("this build knows no site for {}", path);
    } else {
        Main::launchURL(site + std::string(path));
    }
}

// LoadIt has to be set first, because unPauseGame reads it to choose between fading the music and
// handing the controls back. The level is loaded later, when carryOutRequests finds that LoadIt
// differs from LevelLoaded.
void resumeTowards(std::string_view target) {
    Main::LoadIt = target;
    Main::unPauseGame();
}

// Nothing is loaded yet. The "confirm" state sends the next click to answerQuestion, which uses
// the remembered level only on "yes".
void askBeforeLoading(PauseMenu::Question question, std::string_view level) {
    levelOnYes = level;
    menu().ask(question);
    Main::pauseStatus = "confirm";
}

void quit() {
    if (Main::DirIt == "World 4") {
        Main::stageRoot->closeHandler();
    } else {
        Main::unPauseGame();
        Main::leaveArcade();
    }
}

void confirmQuit() {
    if (contains(std::array{"Normal", "Race", "Smash"}, Main::LevelStatus)) {
        askBeforeLoading(PauseMenu::Question::Quit, "Menus0");
    } else {
        openStudioPage("/games/ovk-world-1/remix/");
    }
}

// Flips the stored setting and works on with the new value. The selector's picture changes only if
// the menu has one, but the first character's controls change either way.
void toggleOneHanded() {
    const bool oneHanded = Main::localSettings.oneHanded = !Main::localSettings.oneHanded;
    if (Clip* selector = menu().child("controlsSelector")) selector->gotoFrame(oneHanded ? 2 : 1);
    Char::CharArray.front()->changeControls(oneHanded ? "onehanded" : "twohanded");
}

// Hiding sets the "hideUI" state, whose entry in kClicksByState calls this again with true, so a
// later click brings the menu and the HUD back together.
void showMenuAndHud(bool shown) {
    Main::pauseStatus = shown ? "Menu" : "hideUI";
    menu().visible = rootHUD::HUD->visible = shown;
}

// A player who resumes by touch wants the touch controls back.
void resumeByPointer() {
    Char& hero = *Char::CharArray.front();
    if (Main::isTouchScreen && hero.hasGamepad) hero.usingGamepad = rootHUD::usingGamepad = false;
    Main::unPauseGame();
}

struct Control {
    std::string_view name;
    void (*act)();
    bool pressedItself = false;  // else the press lands on the button inside the control
};

constexpr auto kControls = std::to_array<Control>({
    {"quitToMenu", [] { askBeforeLoading(PauseMenu::Question::NewGame, "Menus1-a"); }},  // erases the profile
    {"murvButton", Achievements::MurvButton, true},
    {"mapIcon", [] { resumeTowards("MapScreen"); }, true},
    {"debugSelect", [] { resumeTowards("LevelSelect"); }},
    {"setupGamepadButton", [] { menu().clickSetupGamepad(); }},
    {"languageButton", [] { menu().clickLanguage(); }},
    {"goFullscreen", [] { Main::goFullscreen(true); }},
    {"creditsButton", [] { menu().clickCredits(); }},
    {"quitButton", quit},
    {",", confirmQuit},
    {"Handed", toggleOneHanded},
    {"hideUI", [] { showMenuAndHud(false); }},
});

// Only the height of the press counts, not its target or its x. True means that a row has taken
// the press, so it must not be matched against the buttons as well.
bool startRowDrag(const PointerEvent& press) {
    const Point at = inMenuUnits(press);
    for (const WardrobeRow& row : kWardrobeRows) {
        if (std::abs(at.y - row.y) >= kRowReach) continue;
        (menu().*row.grab)(at.x);
        // PauseEnterFrame scrolls the rows while the state has a row's name, and endRowDrag uses
        // the same name to know that a drag is on.
        Main::pauseStatus = row.name;
        // The listener keeps a reference to the row, which stays valid because the table lives as
        // long as the program. Its name is what endRowDrag removes it by.
        input().mouseMove.add("rowDrag", [&row](const PointerEvent& move) { (menu().*row.drag)(inMenuUnits(move).x); });
        return true;
    }
    return false;
}

void clickWardrobeOrControl(const PointerEvent& press) {
    if (startRowDrag(press)) return;
    // clickMenu has already handled a press without a target, so the pointer can be followed here.
    if (press.target->name == "customize") {
        menu().clickSomething(press.target);
        return;
    }
    // The first matching entry wins, and a press that matches none resumes the game. A new button
    // that reaches this point therefore needs an entry in kControls, or pressing it will unpause.
    const auto* control = std::ranges::find_if(kControls, [&](const Control& row) {
        return row.pressedItself ? pressedIs(press, row.name) : parentIs(press, row.name);
    });
    if (control != kControls.end()) {
        control->act();
    } else {
        resumeByPointer();
    }
}

// A press on nothing closes the language selector if one is open and resumes the game otherwise.
// The tutorial button works at once, while other targets are ignored until the icons have arrived,
// and the knob is ignored even then.
void clickMenu(const PointerEvent& press) {
    menu().canClick = true;
    if (!press.target) {
        if (menu().myLanguageSelector) {
            menu().removeLanguageSelector();
        } else {
            Main::unPauseGame();
        }
    } else if (pressedIs(press, "tutorial")) {
        Main::TutorialGame(false);
    } else if (menu().iconsHaveArrived() && !pressedIs(press, "knob")) {
        clickWardrobeOrControl(press);
    }
}

void clickTutorialCard(const PointerEvent& press) {
    if (Main::myTutorialPopup->clickTutorial(press.target)) Main::stageRoot->unTutorialGame();
}

// The set-up screen listens to "skip" and "startover" itself.
void clickControllerSetup(const PointerEvent& press) {
    const bool onItsButtons = pressedIs(press, "skip") || pressedIs(press, "startover");
    if (pressedIs(press, "gamepads")) {
        openStudioPage("/faqs/gamepads/");
    } else if (!press.target || !press.target->parent() || (!onItsButtons && !parentIs(press, "setupGamepadButton"))) {
        PauseMenu::gamepadmenu->killSetupGamepad();
    }
}

void answerQuestion(const PointerEvent& press) {
    menu().part("confirm").visible = false;
    // This must come before resuming, because unPauseGame sets the state to "nothing". In the
    // reverse order play would run on with the state "Menu", and mayPause would refuse every later
    // pause.
    Main::pauseStatus = "Menu";
    if (pressedIs(press, "yes")) resumeTowards(levelOnYes);
}

struct StateClick {
    std::string_view name;
    void (*click)(const PointerEvent&);
};

// While a row is being dragged, a second finger does nothing.
constexpr auto kClicksByState = std::to_array<StateClick>({
    {"Menu", clickMenu},
    {"tutorial", clickTutorialCard},
    {"Language", [](const PointerEvent& press) { menu().selectLanguage(press.target); }},
    {"Credits", [](const PointerEvent&) { menu().removeCredits(); }},
    {"Gamepad", clickControllerSetup},
    {"confirm", answerQuestion},
    {"hideUI", [](const PointerEvent&) { showMenuAndHud(true); }},
});

}  // namespace

// A click that closes the achievements panel is used up and does not reach the menu. A state
// without an entry in kClicksByState ignores the click.
void Main::clickPauseMenu(const PointerEvent& press) {
    if (Achievements::services()->closePanel()) return;
    if (const StateClick* state = findByName(kClicksByState, pauseStatus)) state->click(press);
}

// This hears releases outside a drag as well, so it acts only while the state is a row's name. A
// release over "customize" is also passed on as a click there, whether or not the pointer has
// moved.
void endRowDrag(const PointerEvent& release) {
    if (!findByName(kWardrobeRows, Main::pauseStatus)) return;
    Main::pauseStatus = "Menu";
    input().mouseMove.remove("rowDrag");
    if (release.target && release.target->name == "customize") menu().clickSomething(release.target);
}

}  // namespace inkstride
