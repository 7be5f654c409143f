/*
 * Each object here is the script of one level and does its work once a tick, after joining the
 * ticks in its constructor. Level3Overlord plays a timeline and acts on its frame labels,
 * Level6Overlord switches between waiting for a player and drawing, and Arena5Overlord adds a blob
 * while the crowd is short.
 */
#include "objects/story/overlords.h"

#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "levels/level_names.h"
#include "objects/story/big_speech_bubble.h"
#include "physics/a_ground.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::string_view kOverlordKind = "Overloard";
constexpr int kFirstGreeting = 15;
constexpr int kLaterGreeting = 16;
constexpr int kRaiseTheRoofFrame = 158;
constexpr int kArenaCrowd = 15;

// The pencil draws on to the label once a player has passed the point.
struct PencilStage {
    int x;
    std::string_view untilLabel;
};
constexpr PencilStage kPencilStages[] = {{2725, "1"}, {3170, "2"}, {3532, "3"}};
constexpr int kPencilStageY = -730;
constexpr int kNobodyNear = 1000;

}  // namespace

Level3Overlord::Level3Overlord() : staticInteractObjects({.ItIs = kOverlordKind, .art = "Level3Overlord"}) {
    joinTicks();
    if (Main::LevelStatus != "Normal") return;
    // The exchange reads the old status and leaves "speechBubbled" behind, so the first visit
    // shows page 15, and later ones show page 16 while that status stands.
    const int page =
        std::exchange(Main::crossLevelStatus, "speechBubbled") == "speechBubbled" ? kLaterGreeting : kFirstGreeting;
    make<bigSpeechBubble>(page, page);
}

bool Level3Overlord::InteractEnterFrame() {
    if (!isAnyOf(currentFrameLabel(), {"2", "9"})) nextFrame();
    if (currentFrame() == kRaiseTheRoofFrame) {
        Main::MinY -= 200;
        Main::setMaxZ();
    }
    if (isAnyOf(currentFrameLabel(), {"1", "3", "5"})) Main::shakeScreen(20, 0, true);
    // The handle is tested first, so the eraser plays on when no pillar is attached.
    if (isAnyOf(currentFrameLabel(), {"4", "6", "7", "8"}) && callBack) ++callBack->step;
    return false;
}

Level6Overlord::Level6Overlord() : staticInteractObjects({.ItIs = kOverlordKind, .art = "Level6Overlord"}) {
    joinTicks();
}

bool Level6Overlord::InteractEnterFrame() {
    // Half of `step` picks the stage and its parity the phase: step 3 is stage 1 being drawn, up
    // to label "2". From step 6 no stage is left, and the timeline loops.
    if (!hasIndex(kPencilStages, step / 2)) {
        nextFrame();
        if (currentFrameLabel() == "4") gotoLabel("loop");
        return false;
    }
    const PencilStage& stage = kPencilStages[step / 2];
    if (step % 2 == 0) {
        const int dist = Char::checkClosest(stage.x, kPencilStageY, 0);
        // Zero and negative distances keep the pencil waiting, as do those of 1000 or more.
        if (dist > 0 && dist < kNobodyNear) ++step;
        return false;
    }
    nextFrame();
    if (currentFrameLabel() == stage.untilLabel) {
        ++step;
        // `step` has just moved on, so this looks at the next stage: 5 becomes 6, index 3 is out
        // of range, and the sparks go out.
        if (!hasIndex(kPencilStages, step / 2)) part("pencilShell/sparks").visible = false;
    }
    return false;
}

Arena5Overlord::Arena5Overlord() : staticInteractObjects({.ItIs = kOverlordKind}) {
    joinTicks();
}

bool Arena5Overlord::InteractEnterFrame() {
    if (countOf(Baddies::BaddieArray) >= kArenaCrowd) return false;
    const double dropX = randomUnit() * 1100;
    const double growth = randomUnit() * 2;
    // Squaring favours small blobs: a growth of 1 gives 0.72, while the limit of 2 gives 1.68. The
    // random sign goes to both scales alike.
    const double size = 0.4 * (1 + 0.8 * growth * growth) * (randomUnit() < 0.5 ? -1 : 1);
    spawnEnemy({{"ItIs", "Baddie1"},
                {"x", dropX},
                {"y", -500},
                {"rotation", 0},
                {"autopilot", true},
                {"scaleX", size},
                {"scaleY", size}});
    return false;
}

}  // namespace inkstride
