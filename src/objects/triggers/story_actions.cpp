/*
 * Holds the trigger boxes that advance the story: saving, catching up on the volcano's reveal, and
 * two staged scenes. The scenes are driven by contact, so they hold the players still and renew
 * the camera lock each time. The chat keeps its whole state in one number, propB, and removes its
 * box when done.
 */
#include <algorithm>

#include "hud/map_screen.h"
#include "objects/story/cutie_run.h"
#include "objects/story/just_a_loop.h"
#include "objects/triggers/trigger_action.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

void saveProgress(WarpBox& box, const Contact&, Char&) {
    if (box.fireOnce()) Main::saveProgress(box.stringVar, true);
}

// Catches up on the volcano's reveal for a player who quit between the second boss and the map.
void setUpDoubleCheckBoss2(WarpBox& box) {
    // Spends the box at setup when there is nothing to catch up on.
    if (Main::world4Progress.volcanoUnlocked || !Main::world4Progress.defeatBoss2) box.triggered = true;
}

void doubleCheckBoss2(WarpBox& box, const Contact&, Char&) {
    // The unlock is tested again because it may have happened since the setup.
    if (!box.fireOnce() || Main::world4Progress.volcanoUnlocked) return;
    MapScreen::revealVolcano = true;
    Main::FadeItOut("MapScreen");
}

void placeLock(double x, double y, double depth) {
    Main::lockShiftX = toInt(x);
    Main::lockShiftY = toInt(y);
    Main::lockShiftZ = depth;
}

void cueCutieRun(WarpBox& box, const Contact&, Char& hero) {
    // The lock is written directly rather than eased, so the camera's target is the same on every
    // contact.
    placeLock(box.x + 600, box.y, 0);
    Main::lockShift = true;
    Char::setAllSuperStill(true);
    // Keeps her from passing the box; the next line cancels leftward movement as well.
    hero.x = std::min(hero.x, box.x);
    if (hero.moveRL < 0) hero.fakeRL = hero.moveRL = 0;
    // This routine repeats while the bubble is open, so the run must be created only once.
    if (box.fireOnce()) make<cutieRun>(600, -160, box.onRail);
    // The bubble's after-action lets the players go.
    if (staticInteractObjects::popupText(1, hero.TalkIsDown())) box.queueRemoval();
}

// The chat of the assistant and the girl. Its clock is propB, which runs with time before and after the dialogue and
// with the pages during it.
namespace chat {

constexpr double kCameraTurns = 20;
constexpr double kWaitEnds = 41;
constexpr double kFirstPage = 51;
constexpr double kPagesEnd = 59;
constexpr double kClosingStarts = 61;
constexpr double kCameraReturns = 70;
constexpr double kEnds = 90;
constexpr int kBubble = 3;

struct Speaker {
    std::string_view className;
    double x, y;
};
constexpr Speaker kSpeakers[] = {{"cutieStand", -1790, 594}, {"assistantStand", -1448, 488}};

void setUp(WarpBox& box) {
    box.propB = 0;
    const bool cameInAtTheStart = Main::DoorIt == -1 || Main::DoorIt == 0;
    // The chat is skipped if it was already seen, in this one level, or when the player came in by
    // another door.
    box.triggered = Main::world4Progress.cutieHasHeyLady || Main::LevelLoaded == "Bonus1-a" || !cameInAtTheStart;
}

void begin() {
    for (const Speaker& speaker : kSpeakers) {
        auto* loop = make<justALoop>(speaker.className);
        loop->moveTo(speaker.x, speaker.y);
        loop->showOnRail(0);
    }
    placeLock(-1620, 530 - Main::getSuperOffset(), 40);
}

void end(WarpBox& box) {
    for (const Speaker& speaker : kSpeakers) {
        // A speaker may already be gone, in which case there is nothing to remove.
        if (staticInteractObjects* loop = justALoop::findByWhich(speaker.className)) loop->queueRemoval();
    }
    Char::setAllSuperStill(false);
    box.queueRemoval();
}

void play(WarpBox& box, const Contact&, Char& hero) {
    if (box.triggered) return;
    Char::setAllSuperStill(true);
    double& clock = box.propB;
    // Zero marks the first contact; the clock moves on right after, so the speakers are made once.
    if (clock == 0) begin();
    // Time runs the clock up to 41, then it jumps to exactly 51. Whole steps from there are what
    // let the page count meet 59 by an equality test.
    clock = clock < kWaitEnds ? clock + Main::framin : std::max(clock, kFirstPage);
    // The lock holds from after 20 until 70, so the camera turns back before the scene ends at 90.
    if (clock > kCameraTurns && clock < kCameraReturns) Main::lockShift = true;

    if (clock >= kClosingStarts) {
        clock += Main::framin;
        if (clock > kEnds) end(box);
    } else if (clock >= kFirstPage && staticInteractObjects::popupText(kBubble, hero.TalkIsDown())) {
        // Eight finished pages take the clock from 51 to 59, which moves it to 61, where time
        // drives it again.
        if (++clock == kPagesEnd) clock = kClosingStarts;
    }
}

}  // namespace chat

// Entries with only a name have neither a setup nor a contact routine.
constexpr TriggerAction kActions[] = {
    {"saveProgress", nullptr, saveProgress},
    {"doubleCheckBoss2", setUpDoubleCheckBoss2, doubleCheckBoss2},
    {"cueCutieRun", nullptr, cueCutieRun},
    {"cueAssistantCutie", chat::setUp, chat::play},
    {"CueCutscene"},
    {"getColor"},
};

}  // namespace

std::span<const TriggerAction> storyActions() {
    return kActions;
}

}  // namespace inkstride
