/*
 * Runs the map on which the player picks the next area. InteractEnterFrame() reads the hero's
 * stick and jump button, then advances one of three phases: the open map, the volcano's reveal, or
 * leaving. The stick, the pointer and clicks all change the same selection, while popup remembers
 * which area the overlay describes and follows by fading. selectIt() stores the level and door and
 * starts the leaving phase, which ends by loading the level. Areas numbered below levels are open.
 */
#include "hud/map_screen.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "gpu/cached_effects.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "runtime/input/input.h"
#include "runtime/package/texts.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kVolcano = 5, kCentre = 6;
constexpr double kIconReach = 40;
constexpr double kSelectedScale = 1.4;
constexpr double kRepeatFrames = 20;
constexpr int kBlackWipeOpenFrame = 59;
constexpr int kFramesBeforeWipe = 5;

constexpr Point kCrater = {-25, -114};
constexpr int kEruptionFrame = 89;
constexpr int kVolcanoNamedFrame = 200;

// Where each direction leads from an area: to the first of these that is open.
using Ways = std::array<int, 3>;
struct Neighbours {
    Ways left, right, up, down;
};
// One row per area, in order. Short lists are filled up with 0, so area 0 is their last resort.
// From area 4, up leads to 6, or else to 5, or else stays at 4.
constexpr Neighbours kNeighbours[] = {
    {{0}, {5, 1}, {0}, {1}},          {{0}, {2}, {0}, {1}},    {{1}, {3}, {5, 2}, {2}}, {{2}, {4}, {4}, {3}},
    {{6, 5, 3}, {4}, {6, 5, 4}, {3}}, {{0}, {6, 4}, {5}, {2}}, {{5}, {4}, {6}, {4}},
};

}  // namespace

MapScreen::MapScreen(int select) : Clip("MapScreen") {
    part("reveal").gotoFrame(1);
    moveTo(Main::realStageX, Main::realStageY);
    setScale(Main::overRatio);
    part("overlay").alpha = 0;
    part("revealBlack").gotoFrame(kBlackWipeOpenFrame);
    part("revealBlack").visible = false;

    Progress& progress = Main::world4Progress;
    if (select == kCentre) progress.centerUnlocked = true;
    if (progress.centerUnlocked) levels = kAreas;
    icon(kCentre).visible = progress.centerUnlocked;

    // Consuming the flag keeps the reveal from playing again on the next visit. setup_ is turned
    // off because the reveal brings in the overlay itself.
    if (std::exchange(revealVolcano, false)) {
        phase_ = Phase::VolcanoReveal;
        setup_ = false;
        volcanoUnlock = 1;
        part("overlay").gotoFrame(kVolcano + 1);
        icon(kVolcano).setScale(0);
        Main::saveProgress("canMapAround", true);
    } else if (progress.centerUnlocked || progress.volcanoUnlocked) {
        levels = std::max(levels, kVolcano + 1);
        part("volcanoOpening").gotoFrame(2);
    } else {
        icon(kVolcano).visible = false;
    }
    // A closed area is ignored, and anything below -1 counts as -1, no selection.
    if (select < levels) selected = std::max(select, -1);
}

Clip& MapScreen::icon(int area) const {
    return part(fmt::format("icon{}", area));
}

bool MapScreen::isUnderPointer(int area) const {
    const Point pointer = globalToLocal(input().pointer());
    return std::abs(pointer.x - icon(area).x) < kIconReach && std::abs(pointer.y - icon(area).y) < kIconReach;
}

void MapScreen::InteractEnterFrame() {
    Char& hero = *Char::CharArray.front();
    hero.pauseStuff();
    // Only the frame on which the button goes down counts; a held button is no new press.
    const bool pressed = !std::exchange(hero.SisDown, hero.JumpIsDown()) && hero.JumpIsDown();
    // The stick still moves the selection while the screen closes; only choosing is over.
    mapKeys(hero.wantRL, hero.wantUD);
    if (pressed && phase_ != Phase::Leaving && selected >= 0) selectIt();

    // On the first frame only, the overlay and the icon appear at full strength instead of fading
    // or springing in.
    if (std::exchange(setup_, false)) {
        if (selected < 0) return;
        popupOnMap();
        part("overlay").alpha = 1;
        icon(selected).setScale(kSelectedScale);
        return;
    }
    switch (phase_) {
        case Phase::Open: part("reveal").atLastFrame() ? stepOpen() : part("reveal").nextFrame(); break;
        case Phase::VolcanoReveal: stepVolcanoReveal(); break;
        case Phase::Leaving: stepLeaving(); break;
    }
}

void MapScreen::mapKeys(double sideways, double vertical) {
    const int down = KeyRepeat::direction(vertical);
    if (!repeat_.due(down != 0 ? vertical : sideways, kRepeatFrames)) return;
    // On a diagonal the vertical push sets the pace, while neighbour() follows the sideways one.
    // With nothing selected the first move goes to area 0, as -1 has no row in the table.
    selected = selected < 0 ? 0 : neighbour(KeyRepeat::direction(sideways), down);
}

int MapScreen::neighbour(int sideways, int vertical) const {
    const Neighbours& from = kNeighbours[selected];
    const Ways& ways = sideways != 0 ? (sideways < 0 ? from.left : from.right) : (vertical < 0 ? from.up : from.down);
    // The result is read without a check, which relies on each list holding an open area.
    return *std::ranges::find_if(ways, [this](int area) { return area < levels; });
}

bool MapScreen::clickX() {
    for (int area = 0; area < levels; ++area) {
        if (!isUnderPointer(area)) continue;
        // A click on another area only selects it; a click on the selected one chooses it.
        if (std::exchange(selected, area) != area) return false;
        selectIt();
        return true;
    }
    return false;
}

void MapScreen::popupOnMap() {
    popup = selected;
    // Frames count from 1, areas from 0.
    part("overlay").gotoFrame(popup + 1);
    const auto challenges = Main::challengesOf(icon(popup).props.text("level"));
    const auto won = std::ranges::count_if(challenges, Main::hasReward);
    part("overlay/rewardText").setText(fmt::format("{} / {} {}", won, challenges.size(), texts::get("map.items")));
}

void MapScreen::selectIt() {
    phase_ = Phase::Leaving;
    Main::LoadIt = icon(selected).props.text("level");
    Main::DoorIt = icon(selected).props.integer("door");
    b = kFramesBeforeWipe;
    Sounds::playSoundSimple("UnPause");
    Main::stageRoot->clickMap();

    swipeBlack = Main::LoadIt == "Level5-a";
    part("reveal").visible = !swipeBlack;
    part("revealBlack").visible = swipeBlack;
    springs.fill(0.15);
    springs[selected] = -0.5;
}

void MapScreen::springIcon(int area, double towards) {
    const double scale = icon(area).scaleX;
    springs[area] = (springs[area] - (scale - towards) * 0.2) * 0.6;
    icon(area).setScale(scale + springs[area]);
}

void MapScreen::stepOpen() {
    for (int area = 0; area < levels; ++area) {
        if (isUnderPointer(area)) selected = area;
    }
    // The steady push moves the resting point: the pull of 0.2 balances 0.08 at 0.4 above 1, which
    // is kSelectedScale.
    if (selected >= 0) springs[selected] = 0.08;
    for (int area = 0; area < levels; ++area) springIcon(area, 1);
    if (selected < 0) return;

    part("overlay").visible = true;
    double& shown = part("overlay").alpha;
    // The old area's overlay fades out first, and popupOnMap() changes its content once nothing of
    // it shows.
    shown = selected == popup ? std::min(shown + 0.2, 1.0) : shown - 0.2;
    if (selected != popup && shown <= 0) popupOnMap();
}

void MapScreen::stepVolcanoReveal() {
    ++volcanoUnlock;
    part("reveal").nextFrame();
    if (volcanoUnlock == kEruptionFrame) {
        part("volcanoOpening").gotoFrame(2);
        Sounds::playSoundSimple("InkExplode_0");
        cachedEffects::spawnCachedEffect("Splat", kCrater.x, kCrater.y, randomUnit() * 2 * kPi, 1, 0, 0, 0, this);
        Main::saveProgress("volcanoUnlocked", true);
    } else if (volcanoUnlock == kVolcanoNamedFrame) {
        levels = std::max(levels, kVolcano + 1);
        selected = kVolcano;
        popupOnMap();
    } else if (volcanoUnlock > kVolcanoNamedFrame) {
        Clip& volcano = icon(kVolcano);
        volcano.setScale(volcano.scaleX + (1.5 - volcano.scaleX) * 0.05);
        double& shown = part("overlay").alpha;
        shown += 0.01;
        // At 0.01 a frame this takes about 80 frames; then the overlay jumps to full and the phase
        // becomes Open.
        if (shown <= 0.8) return;
        shown = 1;
        phase_ = Phase::Open;
    }
}

// The chosen icon bounces, the others swell and vanish, and the wipe closes.
void MapScreen::stepLeaving() {
    for (int area = 0; area < levels; ++area) {
        if (area == selected) {
            springIcon(area, kSelectedScale);
        } else if (icon(area).scaleX > 0) {
            // From 0.15 the speed falls through 0.1, 0.05 and 0 to negative, so an icon at rest
            // grows from 1 to 1.15 and then shrinks to nothing.
            springs[area] -= 0.05;
            icon(area).setScale(std::max(icon(area).scaleX + springs[area], 0.0));
        }
    }

    Clip& wipe = part(swipeBlack ? "revealBlack" : "reveal");
    // Five frames pass, then the wipe runs backwards to frame 1, and only then does the level
    // load.
    if (b > 0) {
        --b;
    } else if (wipe.currentFrame() > 1) {
        wipe.prevFrame();
    } else {
        Main::stageRoot->loadAfterMap();
    }
}

}  // namespace inkstride
