/*
 * Runs an arcade cabinet's menu, from opening it to starting the chosen level. The hero's contact
 * opens it, or the constructor does for a `justMenu` cabinet; after that the tick reads keys and
 * pointer, while touches and clicks act on it directly. `delay` holds the phase: below 0 the menu
 * takes input, above 0 a warp is counting down, and at 0 the warp happens. Within the menu,
 * `selectNum` tells the player count from the level list. The choice leaves through Main's
 * statics. `selected` and `selectedArcade` are shared by all cabinets, so they describe one open
 * menu.
 */
#include "objects/arcade/arcade_machine.h"

#include <fmt/format.h>

#include <cmath>

#include "audio/sounds.h"
#include "gpu/gpu_temporary.h"
#include "hud/load_menu.h"
#include "hud/root_hud.h"
#include "levels/placement.h"
#include "player/char.h"
#include "runtime/input/input.h"
#include "runtime/package/library.h"
#include "shell/main.h"

namespace inkstride {
namespace {

using Category = arcadeMachine::Category;

constexpr std::string_view kRetroRows[] = {"Canopy Forest", "Spidery Desert"};
// A name's index is also the number of the level it loads: "Volleyball" is row 6 and loads Arena6.
// Reordering the names would attach them to other levels.
constexpr std::string_view kArenaRows[] = {"Arena 0", "Arena 1",    "Arena 2",    "Arena 3", "Arena 4",
                                           "Arena 5", "Volleyball", "Basketball", ""};

constexpr Category kMobileCategories[] = {
    {"Races", "Race", "Arcade", 5, {}, false},
    {"Level", "Extra", "Extra", 4, {}, false},
};

constexpr Category kDesktopCategories[] = {
    {"Level", "Golf", "Golf", 10, {}, true},   {"Level", "Level", "Retro", 2, kRetroRows, false},
    {"Races", "Race", "Arcade", 6, {}, false}, {"Arena", "Arena", "Arcade", 9, kArenaRows, false},
    {"Level", "Extra", "Extra", 5, {}, false}, {"Custom", "Custom", "Custom", 5, {}, true},
};

constexpr int kHalfWidth = 60;
constexpr int kInFrontAbove = -50;        // the hero's y less the cabinet's must be above this
constexpr unsigned kTouchCoolDown = 15;   // ticks in which a phone ignores the touch that opened it
constexpr unsigned kClosedCoolDown = 30;  // contacts before a closed cabinet reacts again
constexpr int kWarpCountdown = 30;
constexpr int kAfterWarp = 100;
// Taken from the hero's alpha each tick while the cabinet is open, so from 1 the fade lasts about
// ten ticks.
constexpr double kHeroFade = 0.1;

// The camera's aim into the screen, and into the warp cabinet's whole front.
constexpr double kScreenY = -22, kScreenDepth = 91;
constexpr double kWarpY = -20, kWarpDepth = 95;

// The menu's layout, in the cabinet's own units.
constexpr Point kBackAt{-2.75, -2};
constexpr Point kArrowAt{22, -23};
constexpr double kRowGap = 3;
constexpr double kCursorX = -17;
constexpr double kBackStripBelow = -5;  // the back strip is below this y
constexpr double kArrowsBeyond = 18;    // and the arrows beyond this x
constexpr Point kTitleAt{0, -26};
constexpr double kTitleScale = 0.07;
constexpr double kCountFirstX = -15, kCountGap = 10, kCountY = -17, kCountScale = 0.2;
constexpr double kCountReach = 5;
constexpr double kCountCursorY = -11.5;
constexpr unsigned kMostPlayers = 3;  // less one
constexpr unsigned kHeldHighlight = 5;
constexpr unsigned kHoverHighlight = 30;
constexpr double kFullScreenScale = 12;

constexpr int kNormal = 1, kHighlighted = 2;
constexpr int kNearArt = 1, kLitArt = 2;  // frames of the cabinet's sprite, from 0 (the idle one)

// Without a HUD this answers false, so a cabinet built then gets the desktop categories and keeps
// them: the table is picked once, in the constructor.
bool onMobile() {
    return rootHUD::HUD && rootHUD::HUD->isReallyMobile;
}

// Centres the list on kScreenY; 1.5 is half of kRowGap, so the two must change together, here and
// in rowUnder. Five rows start at -22 - 4 * 1.5 = -28 and end at -16.
double rowY(unsigned row, unsigned rows) {
    return kScreenY - (rows - 1.0) * 1.5 + kRowGap * row;
}

// Steps through a ring of `count` values, which must not be 0. The second addition is for steps
// below zero, as % keeps the sign: 0 - 1 with a count of 5 gives -1, then 4.
template <class Number>
Number wrapped(Number value, int by, Number count) {
    const auto next = static_cast<long long>(value) + by;
    return static_cast<Number>((next % static_cast<long long>(count) + count) % count);
}

Clip* makePart(Clip& parent, std::string_view className, Point at, double scale = 1) {
    Clip* part = parent.addChild(library().create(className));
    part->moveTo(at.x, at.y);
    part->setScale(scale);
    return part;
}

bool steersLeft(const Char& hero) {
    return hero.wantRL < -0.5 || hero.LeftIsDown();
}

bool steersRight(const Char& hero) {
    return hero.wantRL > 0.5 || hero.RightIsDown();
}

}  // namespace

// Both tables are constants with static storage, so a cabinet can hold the returned span for its
// whole life.
std::span<const Category> arcadeMachine::categoriesFor(bool mobile) {
    if (mobile) return kMobileCategories;
    return kDesktopCategories;
}

// `countsFromZero` changes just the number shown. The level loaded is named by the zero-based row
// either way: "Race  1" loads Race0, and "Golf  0" loads Golf0.
std::string arcadeMachine::generatedRowName(const Category& category, unsigned row) {
    return fmt::format("{}  {}       ", category.name, category.countsFromZero ? row : row + 1);
}

std::string arcadeMachine::timeText(double seconds) {
    return seconds != 0 ? Main::formatSeconds(seconds) : "";
}

arcadeMachine::arcadeMachine(Placement& placement)
    : staticInteractObjects({.ItIs = "arcadeMachine",
                             .x = placement.x(),
                             .y = placement.y(),
                             .onRail = placement.onRail(),
                             .isWide = kHalfWidth}),
      which(placement.text("which")),
      warpDir(placement.text("warpDir")),
      justMenu(placement.flag("justMenu")),
      categories_(categoriesFor(onMobile())),
      warpTo(placement.text("warpLevel")) {
    warpLevel = warpTo;
    backButton = makePart(*this, "arcadeBack", kBackAt);
    arrowLeft = makePart(*this, "arcadeArrow", {-kArrowAt.x, kArrowAt.y});
    arrowRight = makePart(*this, "arcadeArrow", kArrowAt);
    arrowRight->rotation = 180;
    showArrowsAndBack(kNormal, kNormal, kNormal);
    // Hidden before the `justMenu` branch below, because openFullScreen shows them again.
    backButton->visible = arrowLeft->visible = arrowRight->visible = false;
    categoryN = 0;
    // `selected` is static and loadLevel leaves it set, so without this reset the cabinets of the
    // next level would ignore the hero.
    selected = false;

    if (justMenu) {
        openFullScreen();
    } else {
        showOnRail();
        tempN = GpuTemporary::Spawn(isWarp() ? "arcadeRemix" : "arcadeSelect", x, y, 0, 1, onRail);
        // The warp cabinet has no separate screen sprite, and a `justMenu` one has no sprites at
        // all. Their indices stay -1, which is what later code tests before using them.
        if (!isWarp()) {
            screenN = GpuTemporary::Spawn("arcadeScreen", x, y, 0, 0.25, onRail);
            GpuTemporary::setVisible(screenN, false);
        }
    }
}

// ---- Contact and opening ----

void arcadeMachine::hitChar(const Contact& contact, Char& hero) {
    if (selected) return;
    // While the cabinet is closed, `downTime` is counted here, in contacts rather than ticks; once
    // it is open, the tick counts it instead.
    if (downTime > 0) {
        --downTime;
        return;
    }
    const bool inFront = std::abs(contact.x - x) < kHalfWidth && contact.y - y > kInFrontAbove;
    if (inFront) {
        if (hero.UpIsDown()) {
            open(hero);
        } else {
            Main::showDoorIcon = true;
        }
    }
    showCabinetFrame(inFront ? kLitArt : kNearArt);
    if (screenN >= 0) GpuTemporary::setVisible(screenN, inFront);
}

void arcadeMachine::open(Char& hero) {
    hero.Still = hero.superStill = true;
    myChar = &hero;
    selected = true;
    selectedArcade = this;
    // The Up press that opened the cabinet is still held. Marking it as used keeps it from moving
    // the cursor before it is released.
    arrowDown = true;
    backButton->visible = true;
    if (onMobile()) downTime = kTouchCoolDown;
    oMouseY = input().pointer().y;
    Main::pauseStatus = which;
    Main::setArcadeControls();
    Main::hideAllHUD(false);
    rootHUD::HUD->buttonsVisible(false);
    // On a phone the warp cabinet shows no player count: its countdown starts at once, and no
    // cursor is made.
    if (isWarp() && onMobile()) {
        zoomToWarp();
    } else {
        zoomIn();
        myPants = makePart(*this, "arcadePants", {kCursorX, rowY(0, 1)});
        if (isWarp()) {
            howManyPlayers();
        } else {
            arrowLeft->visible = arrowRight->visible = true;
            buildScreen();
        }
    }
    // `delay` begins at 0, which the tick takes as the moment to warp, so each path above has to
    // set it before the ticks start.
    joinTicks();
}

void arcadeMachine::zoomIn() {
    delay = -1;
    Main::setNullScroll();
    Main::justSetShifts(x, y + kScreenY, kScreenDepth);
    Main::switchScroll("quickScroll");
}

void arcadeMachine::zoomToWarp() {
    Main::justSetShifts(x, y + kWarpY, kWarpDepth);
    Main::switchScroll("simpleScroll");
    // Any value above -1 also shuts out touches and clicks, so a warp under way cannot be started
    // twice from there.
    delay = kWarpCountdown;
}

void arcadeMachine::openFullScreen() {
    setScale(kFullScreenScale);
    Main::stageRoot->addChild(this);
    selected = true;
    selectedArcade = this;
    delay = -1;
    downTime = 0;  // no hero walks up to this one, so nothing counts its cool-down away
    backButton->visible = true;
    myPants = makePart(*this, "arcadePants", {kCursorX, rowY(0, 1)});
    Main::setArcadeControls();
    // The listener carries no cabinet of its own; mouseMenu finds the open one through
    // `selectedArcade`. Both loadLevel and close remove it again by this name.
    input().mouseMove.add("arcadeMenu", [](const PointerEvent& move) { mouseMenu({move.x, move.y}); });
    if (isWarp()) {
        howManyPlayers();
    } else {
        arrowLeft->visible = arrowRight->visible = true;
        buildScreen();
    }
}

// ---- The list and the player count ----

void arcadeMachine::buildScreen() {
    // The cursor is kept, since the same clip serves each new list and the player count as well.
    killScreen(false);
    items = category().rows;
    selectorN = 0;
    for (unsigned row = 0; row < items; ++row) {
        Clip* item = makePart(*this, "menuItems", {0, rowY(row, items)});
        item->name = fmt::format("row{}", row);
        const bool named = row < category().rowNames.size();
        item->part("itemText")
            .setText(named ? std::string(category().rowNames[row]) : generatedRowName(category(), row));
        // The key is the name loadLevel would give this row's level, plus "_Time": the third race
        // is read from "Race2_Time".
        const std::string key = fmt::format("{}{}_Time", category().loadName, row);
        Main::localScores.dropIfNotANumber(key);
        item->part("itemTextTime").setText(timeText(Main::localScores.best(key)));
        menuItems.emplace_back(item);
    }
    placeCursorOnRow();
}

// Clears the list and the player count alike, whichever is up, so callers need not know.
// `withCursor` is for leaving the menu altogether.
void arcadeMachine::killScreen(bool withCursor) {
    for (Clip* item : menuItems) removeChild(item);
    menuItems.clear();
    killCountScreen();
    if (withCursor && myPants) {
        removeChild(myPants);
        myPants = nullptr;
    }
}

void arcadeMachine::howManyPlayers() {
    howMany = makePart(*this, "howMany", kTitleAt, kTitleScale);
    for (unsigned count = 0; count <= kMostPlayers; ++count) {
        Clip* number = makePart(*this, "playerNumItems", {kCountFirstX + kCountGap * count, kCountY}, kCountScale);
        number->gotoFrame(static_cast<int>(count) + 1);
        playerNumItems.emplace_back(number);
    }
    if (myPants) addChild(myPants);  // over the numbers
    placeCursorOnCount();
    oMouseX = input().pointer().x;
    selectNum = true;
}

void arcadeMachine::killCountScreen() {
    if (howMany) removeChild(howMany);
    howMany = nullptr;
    for (Clip* number : playerNumItems) removeChild(number);
    playerNumItems.clear();
}

void arcadeMachine::placeCursorOnRow() {
    // There may be no cursor, as killScreen(true) drops it.
    if (!myPants) return;
    myPants->rotation = 0;
    myPants->moveTo(kCursorX, rowY(static_cast<unsigned>(selectorN), std::max(items, 1U)));
}

void arcadeMachine::placeCursorOnCount() {
    if (!myPants) return;
    // Turned a quarter because the numbers stand in a line across, with the cursor below them
    // instead of beside them.
    myPants->rotation = -90;
    myPants->moveTo(kCountFirstX + kCountGap * numPlayers, kCountCursorY);
}

void arcadeMachine::changeRow(int by) {
    selectorN = wrapped(selectorN, by, static_cast<int>(items));
    placeCursorOnRow();
}

void arcadeMachine::changeCategory(int by) {
    categoryN = wrapped(categoryN, by, static_cast<unsigned>(categories_.size()));
    buildScreen();
}

void arcadeMachine::showArrowsAndBack(int backFrame, int leftFrame, int rightFrame) {
    backButton->gotoFrame(backFrame);
    arrowLeft->gotoFrame(leftFrame);
    arrowRight->gotoFrame(rightFrame);
}

// ---- The menu's tick ----

bool arcadeMachine::InteractEnterFrame() {
    // A `justMenu` cabinet has no hero, so its tick goes no further than following the pointer.
    Char* hero = myChar.get();
    if (hero) {
        hero->forceGamepads();
        hero->suppressJump = true;
        if (hero->container && hero->container->alpha > 0) hero->container->alpha -= kHeroFade;
    }
    // Set to 30, this takes 30 ticks to reach 0, and the warp comes on the 31st.
    if (delay > 0) {
        --delay;
        return false;
    }
    if (delay == 0) {
        warp();
        return false;
    }
    if (downTime > 0) {
        --downTime;
        return false;
    }
    followPointer();
    if (!hero) return false;
    if (selectNum) {
        stepCountScreen(*hero);
    } else if (!isWarp()) {
        stepList(*hero);
    }
    countDownHighlights();
    return false;
}

void arcadeMachine::warp() {
    Main::DirIt = warpDir;
    Main::removeArcadeControls();
    Main::FadeItOutWhite(warpTo, 0);
    // Left at 0, `delay` would start the fade again on the very next tick.
    delay = kAfterWarp;
}

Point arcadeMachine::pointerHere(Point screenPoint) const {
    return globalToLocal(screenPoint);
}

void arcadeMachine::followPointer() {
    const Point pointer = input().pointer();
    mouseMoving = pointer.x != oMouseX || pointer.y != oMouseY;
    oMouseX = pointer.x;
    oMouseY = pointer.y;
    // A resting pointer changes nothing, so it neither renews the highlight nor pulls the cursor
    // away from a choice made with the keys.
    if (!mouseMoving) return;
    holdButtonN = kHoverHighlight;
    highlightUnder(pointerHere(pointer));
}

void arcadeMachine::highlightUnder(Point at) {
    // The back strip is tested first and spans the full width: at (-20, -4) the back button lights
    // up, not the left arrow.
    if (at.y > kBackStripBelow) {
        showArrowsAndBack(kHighlighted, kNormal, kNormal);
    } else {
        showArrowsAndBack(kNormal, at.x < -kArrowsBeyond ? kHighlighted : kNormal,
                          at.x > kArrowsBeyond ? kHighlighted : kNormal);
    }
}

void arcadeMachine::mouseMenu(Point screenPoint) {
    arcadeMachine* open = selectedArcade.get();
    // A cabinet in the hub is left out here because its own tick follows the pointer.
    if (!open || !open->justMenu) return;
    open->highlightUnder(open->pointerHere(screenPoint));
}

void arcadeMachine::stepCountScreen(Char& hero) {
    // The jump that chose a level in the list is still held when this screen appears, and
    // `arrowDown` keeps it from confirming the count as well.
    if (hero.JumpIsDown() && !arrowDown) {
        loadLevel();
    } else if (hero.AttackIsDown() || hero.DownIsDown()) {
        stepBack();
    } else if (steersLeft(hero)) {
        if (!arrowDown && numPlayers > 0) {
            arrowDown = true;
            --numPlayers;
            placeCursorOnCount();
        }
    } else if (steersRight(hero)) {
        if (!arrowDown && numPlayers < kMostPlayers) {
            arrowDown = true;
            ++numPlayers;
            placeCursorOnCount();
        }
    } else if (!hero.JumpIsDown()) {
        // A held jump does not count as a release, so `arrowDown` is cleared only once jump is up
        // too.
        arrowDown = false;
        const Point at = pointerHere(input().pointer());
        if (mouseMoving && std::abs(at.y - kCountY) < kCountReach) {
            // Nearest number to the pointer, held within 0 to 3. At x = 7, (7 + 15) / 10 = 2.2
            // rounds to 2, which means three players.
            numPlayers = std::min(toUint(std::max(0.0, std::round((at.x - kCountFirstX) / kCountGap))), kMostPlayers);
            placeCursorOnCount();
        }
    }
}

void arcadeMachine::stepList(Char& hero) {
    if (hero.JumpIsDown()) {
        startLoadItem();
        arrowDown = true;
    } else if (hero.AttackIsDown()) {
        if (!arrowDown) stepBack();  // the press that left the player count must not close the cabinet too
    } else if (hero.UpIsDown()) {
        // The exchange marks the press as used and tells whether it already was, so holding the
        // key moves one row only. The branches below work alike.
        if (!std::exchange(arrowDown, true)) changeRow(-1);
    } else if (hero.DownIsDown()) {
        if (!std::exchange(arrowDown, true)) changeRow(1);
    } else if (steersLeft(hero)) {
        if (!std::exchange(arrowDown, true)) {
            changeCategory(-1);
            arrowLeft->gotoFrame(kHighlighted);
            holdButtonN = kHeldHighlight;
        }
    } else if (steersRight(hero)) {
        if (!std::exchange(arrowDown, true)) {
            changeCategory(1);
            arrowRight->gotoFrame(kHighlighted);
            holdButtonN = kHeldHighlight;
        }
    } else {
        arrowDown = false;
        const Point at = pointerHere(input().pointer());
        if (mouseMoving && std::abs(at.x) < kArrowsBeyond && items > 0) {
            selectorN = rowUnder(at);
            placeCursorOnRow();
        }
    }
}

// The inverse of rowY, with points above or below the list held to its first or last row. With
// five rows, y = -18 gives (4 + 6) / 3 = 3.33, so row 3, drawn at -19. Callers make sure that
// `items` is not 0, which would leave clamp with an upper bound below its lower one.
int arcadeMachine::rowUnder(Point at) const {
    const double row = std::round((at.y - kScreenY + (items - 1.0) * 1.5) / kRowGap);
    return static_cast<int>(std::clamp(row, 0.0, items - 1.0));
}

void arcadeMachine::countDownHighlights() {
    if (holdButtonN == 0) return;
    // The highlight ends at 1, not 0, as 0 means that none is running. A hold of 5 set during a
    // key step ends on the fourth countdown, the first being in that same tick.
    if (--holdButtonN == 1) {
        showArrowsAndBack(kNormal, kNormal, kNormal);
        holdButtonN = 0;
    }
}

// ---- Touches and clicks ----

void arcadeMachine::touchItems(Point screenPoint) {
    // `selected` is tested too because close clears it but leaves the handle pointing at the
    // cabinet.
    if (arcadeMachine* open = selectedArcade.get(); open && selected) open->myClickItems(screenPoint);
}

void arcadeMachine::myClickItems(Point screenPoint) {
    if (delay > -1 || downTime > 0) return;
    const Point at = pointerHere(screenPoint);
    holdButtonN = kHeldHighlight;
    if (at.y > kBackStripBelow) {
        stepBack();
    } else if (selectNum) {
        // On the player count, a click anywhere above the back strip confirms the number under the
        // cursor; the click's own x is not used.
        if (!isWarp()) {
            loadLevel();
        } else {
            Main::numPlayers = static_cast<int>(numPlayers) + 1;
            zoomToWarp();
            killScreen(true);
            backButton->visible = false;
            selectNum = false;
        }
    } else if (at.x < -kArrowsBeyond) {
        changeCategory(-1);
    } else if (at.x > kArrowsBeyond) {
        changeCategory(1);
    } else if (items > 0) {
        selectorN = rowUnder(at);
        placeCursorOnRow();
        startLoadItem();
    }
}

// ---- Choosing, starting and stepping back ----

void arcadeMachine::startLoadItem() {
    // A phone is not asked for the number of players and goes on with the present `numPlayers`.
    if (onMobile()) {
        loadLevel();
        return;
    }
    killScreen(false);
    howManyPlayers();
}

void arcadeMachine::loadLevel() {
    killScreen(true);
    selectNum = false;
    Main::numPlayers = static_cast<int>(numPlayers) + 1;
    // A warp only starts its countdown here and needs the ticks to go on until warp() runs. A
    // level from the list is handed to Main at once, so its cabinet can leave them.
    if (isWarp()) {
        zoomToWarp();
    } else {
        Main::LoadIt = fmt::format("{}{}", category().loadName, selectorN);
        Main::DirIt = category().folder;
        leaveTicks();
    }
    Main::removeArcadeControls();
    if (justMenu) {
        input().mouseMove.remove("arcadeMenu");
        if (auto* menu = dynamic_cast<LoadMenu*>(Main::myLoadMenu.get())) menu->moveOn();
        return;
    }
    Sounds::fadeOutMusic(Sounds::getMusic(Main::LoadIt, 0));
}

void arcadeMachine::stepBack() {
    if (selectNum && !isWarp()) {
        killCountScreen();
        selectNum = false;
        buildScreen();
        // Attack or Down brought the player here and is still held. Without this, Down would also
        // move the new list's cursor.
        arrowDown = true;
        return;
    }
    close();
}

void arcadeMachine::close() {
    Main::removeArcadeControls();
    rootHUD::HUD->buttonsVisible(true);
    killScreen(true);
    backButton->visible = arrowLeft->visible = arrowRight->visible = false;
    selected = false;
    selectNum = false;
    // The full-screen menu took no hero and moved no camera, so it skips the restoring below and
    // just returns to the load menu.
    if (justMenu) {
        input().mouseMove.remove("arcadeMenu");
        if (Main::myLoadMenu) Main::myLoadMenu->gotoFrame(2);
        removeFromParent();
        return;
    }
    Main::setScroll();
    Main::hideAllHUD(true);
    if (Char* hero = myChar.get()) {
        hero->Still = hero->superStill = false;
        if (hero->container) hero->container->alpha = 1;
    }
    Main::pauseStatus = "nothing";
    // The hero still stands at the cabinet, and this pause keeps a held Up from opening it again
    // at once.
    downTime = kClosedCoolDown;
    leaveTicks();
}

void arcadeMachine::cleanUp() {
    // loadLevel leaves the HUD's buttons hidden, so they are brought back here, unless a gamepad
    // is in use.
    if (rootHUD::HUD && !rootHUD::usingGamepad) rootHUD::HUD->buttonsVisible(true);
    for (Clip* part : {arrowLeft.get(), arrowRight.get(), backButton.get()}) removeChild(part);
}

void arcadeMachine::showCabinetFrame(int frame) {
    if (tempN >= 0) GpuTemporary::setFrame(tempN, frame + 1);  // sprite frames count from 1 here
}

}  // namespace inkstride
