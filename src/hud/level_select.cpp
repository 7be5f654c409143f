// The page from which a debug build jumps to any level. Its buttons are the HUD's children named "__...".

#include <array>

#include "audio/sounds.h"
#include "hud/language_selector.h"
#include "hud/menu_input.h"
#include "hud/root_hud.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// These levels keep their own name even when the bonus switch is on.
constexpr std::array kWithoutChallenge = {"Level0-a", "Level0-d", "Level0-h", "Level1-h", "Level1-k", "Level2-j",
                                          "Level3-a", "Level3-i", "Level3-j", "Level4-h", "Level5-a"};
constexpr std::size_t kFamilyLetters = 5;

bool toggleBonus = false;
Handle<languageSelector> myLanguageSelector;

// "Level2-a" becomes "Bonus2-a", while "Level2-j", listed above, stays as it is. A name without a
// dash or beginning with "Villa" has no twin either.
std::string challengeTwinOf(const std::string& level) {
    const bool hasTwin = level.find('-') != std::string::npos && level.size() > kFamilyLetters &&
                         !level.starts_with("Villa") && !contains(kWithoutChallenge, level);
    return hasTwin ? "Bonus" + level.substr(kFamilyLetters) : level;
}

void setBonus(bool on) {
    toggleBonus = on;
    rootHUD::HUD->part("straightToBonus").gotoFrame(on ? 2 : 1);
}

void removeLanguageSelector() {
    // Runs whether the list is open or not, and shows the language chosen last.
    rootHUD::HUD->part("language").setText(Main::localSettings.language);
    if (myLanguageSelector) myLanguageSelector->removeFromParent();
    myLanguageSelector = nullptr;
}

void toggleLanguageSelector() {
    if (myLanguageSelector) {
        removeLanguageSelector();
        return;
    }
    myLanguageSelector = make<languageSelector>();
    rootHUD::HUD->addChild(myLanguageSelector)->moveTo(Main::relativeStageX, Main::relativeStageY);
}

void startLevel(const std::string& level, const std::string& folder, const Value& door) {
    Main::saveLevelProgress(level, door.integer(), folder);
    Main::debugGivePen(level, folder);
    Main::startLoad(level, folder);
    Sounds::fadeOutMusic(Sounds::getMusic(level));
    // A button without a door leaves DoorIt as it was.
    if (!door.isAbsent()) Main::DoorIt = door.integer();

    // Reads DoorIt, so it has to come after the line that sets it.
    Main::stageRoot->onlyMove = level == "Menus0-a" && Main::DoorIt == 1;
    rootHUD::setOnlyMove(Main::stageRoot->onlyMove);
    rootHUD::HUD->mouseEnabled = rootHUD::HUD->mouseChildren = false;
    Main::LevelStatus = "Normal";
    if (rootHUD::isTouchScreen) {
        rootHUD::HUD->setupTouchScreen();
    } else {
        rootHUD::HUD->gotoLabel("1Player");
    }
    Main::startControls();
    Main::setupCharIcons();
}

void levelClicked(const Record& button) {
    const std::string id = button.text("ID");
    // Handled first because it leaves the page open; the other buttons close the language list and
    // take the page's listener away.
    if (id == "language") {
        toggleLanguageSelector();
        return;
    }
    removeLanguageSelector();
    // The page takes no more presses from here on, so a second one cannot start another level.
    input().mouseDown.remove("levelSelect");

    const std::string folder = button.text("dir", "World 4");
    Main::worldPrefix = folder == "World 1" ? "_W1R" : "_W4A";
    if (id == "reset") {
        Main::fillUndefined(true);
        Main::killWithDelay();
    } else {
        // Only the level's name changes to the twin's; folder and door stay the button's.
        startLevel(toggleBonus ? challengeTwinOf(id) : id, folder, button.get("door"));
    }
}

void pressPage(const PointerEvent& press) {
    if (myLanguageSelector && myLanguageSelector->levelClicked(press.target)) removeLanguageSelector();
    if (isPressOn(press, rootHUD::HUD->child("straightToBonus/button"))) setBonus(!toggleBonus);
    for (const Clip* button : rootHUD::HUD->children()) {
        if (!button->name.starts_with("__") || !isPressOn(press, button->child("button"))) continue;
        levelClicked(button->props);
        // levelClicked() may add to or remove from the HUD's children, so the loop must not go on
        // after it.
        return;
    }
}

}  // namespace

void rootHUD::setupLevelSelect() {
    clearBars();
    // Takes back what startLevel() switched off, so that the page receives presses again.
    visible = mouseEnabled = mouseChildren = true;
    alpha = 1;
    gotoLabel("pitchSelect");
    // Runs after gotoLabel(), so that it finds the buttons of that frame.
    for (Clip* button : children()) {
        if (Clip* caption = button->child("button/caption")) caption->setText(button->props.text("ID"));
    }
    part("language").setText(Main::localSettings.language);
    part("language").mouseEnabled = false;
    removeHoldTip();
    // Each opening of the page starts with the bonus switch off.
    setBonus(false);
    input().mouseDown.add("levelSelect", pressPage);
}

}  // namespace inkstride
