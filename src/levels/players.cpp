// Brings the players into a level, and fits the HUD to them.

#include <fmt/format.h>

#include "hud/root_hud.h"
#include "levels/level_names.h"
#include "levels/level_setup.h"
#include "objects/door_gpu.h"
#include "objects/warp_box.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kSeveralPlayersHudOffset = 3;  // frames after the touch layout for one player

// The door of that number or, when the level has none, its lowest-numbered one.
int existingDoor(int wanted) {
    if (DoorGpu::doorAt(wanted)) return wanted;
    for (int number = 0; number < countOf(DoorGpu::DoorArray); ++number) {
        if (DoorGpu::doorAt(number)) return number;
    }
    return 0;
}

void resetHolders() {
    for (Char* hero : Char::ActiveCharArray) {
        hero->removeMask();
        hero->container->alpha = 1;
        hero->clearStompedOn();
    }
    for (Char* hero : Char::InactiveCharArray) hero->container->visible = false;
}

// Until the first culling, everything counts as near the camera.
void fillCullingLists() {
    aPlat::fillRelevant();
    aWall::fillRelevant();
    GpuInteract::fillRelevant();
    staticInteractObjects::fillRelevant();
}

bool isPartnerOfExitTaken(const WarpBox& box) {
    return box.ItIs == "WarpBox" && box.pairBox && box.warpDoor == Main::DoorIt && box.warpLevel == Main::LevelLoaded;
}

// Players who ran out of the last level through a paired box go on running here. False when nobody did, or when
// this level lacks the partner box.
bool arriveThroughPairedBox() {
    if (Main::transLevelOffsetX == 0 && Main::transLevelOffsetY == 0) return false;
    bool arrived = false;
    for (int i = 0; i < countOf(staticInteractObjects::InteractArray); ++i) {
        const auto* box = dynamic_cast<WarpBox*>(staticInteractObjects::InteractArray[i].get());
        if (!box || !isPartnerOfExitTaken(*box)) continue;
        Char::transOffsets(box->x, box->y, box->onRail, box->delay, Main::transLevelOffsetX, Main::transLevelOffsetY);
        arrived = true;
    }
    if (arrived) Main::setScroll();
    Main::transLevelOffsetX = Main::transLevelOffsetY = 0;
    return arrived;
}

void resetSmashCounters(int player) {
    rootHUD::HUD->part(fmt::format("counterSmash{}/smoke", player)).setText("0%");
    rootHUD::HUD->part(fmt::format("counterLives{}/smoke", player)).setText("3");
}

void sendOutOfDoor(Char& hero, Char& inRoster) {
    hero.onRail = -1;
    hero.cameraMaster = false;
    hero.vOffset = Main::vOffset;
    if (isAnyOf(Main::LevelStatus, {"Race", "Smash"})) inRoster.inkReserve = 0;
    if (Main::LevelStatus == "Smash") resetSmashCounters(hero.ID);
    hero.charOutDoor(isAnyOf(Main::LevelStatus, {"Smash", "Sport"}) ? existingDoor(hero.ID) : Main::DoorIt);
}

void startModeTimer() {
    if (Main::LevelStatus != "Race") {
        rootHUD::HUD->setCenterText("");
        Main::stageRoot->levelTimer = nullptr;
        return;
    }
    const std::string bestTime = Main::LoadIt + "_" + Main::StatusName;
    if (!Main::localScores.has(bestTime)) Main::localScores.set(bestTime, 0);
    Main::stageRoot->startRaceClock();
}

void arriveThroughDoors() {
    Main::DoorIt = existingDoor(Main::DoorIt);
    while (countOf(Char::CharArray) < Main::numPlayers) Main::addChar(Main::DoorIt);
    Main::setupCharIcons();
    Char::dontSquiggle = Main::DirIt == "Custom" || Main::LevelStatus != "Normal";
    for (int i = 0; i < countOf(Char::ActiveCharArray); ++i) {
        sendOutOfDoor(*Char::ActiveCharArray[i], *Char::CharArray[i]);
    }
    startModeTimer();
}

void showPlayLayout(rootHUD& hud) {
    if (!Main::isTouchScreen) {
        hud.gotoLabel(fmt::format("{}Player", Main::numPlayers));
        return;
    }
    Main::stageRoot->onlyMove = isOpeningScene();
    rootHUD::setOnlyMove(Main::stageRoot->onlyMove);
    hud.setupTouchScreen();
    if (Main::numPlayers > 1) hud.gotoFrame(hud.currentFrame() + kSeveralPlayersHudOffset);
}

void showHudLayout(rootHUD& hud) {
    if (Main::LevelStatus == "Smash") {
        hud.gotoFrame(1);
        hud.gotoLabel(fmt::format("Smash{}", Main::numPlayers));
    } else if (Main::LevelStatus == "Sport") {
        hud.gotoLabel("Sport");
    } else {
        showPlayLayout(hud);
        const bool hidden = Main::shouldHideHUD(Main::LevelLoaded) || Main::LevelStatus != "Normal";
        if (hidden && !Main::isTouchScreen) Main::hideAllHUD(false);
    }
}

void showOnHud(const std::string& element, bool shown) {
    if (Clip* clip = rootHUD::HUD->child(element)) clip->visible = shown;
}

}  // namespace

void Main::setupChars() {
    resetHolders();
    fillCullingLists();
    if (!arriveThroughPairedBox()) preservePlayers ? Char::shufflePlayers() : arriveThroughDoors();
    for (Char* hero : Char::ActiveCharArray) hero->vOffset = hero->toVOffset = vOffset;
}

void Main::addChar(int door, bool remote) {
    Char* hero = nullptr;
    if (Char::DisabledArray.empty()) {
        hero = make<Char>(0, remote);
    } else {
        hero = Char::DisabledArray.back();
        Char::DisabledArray.pop_back();
        hero->reEnableChar();
    }
    Char::shuffleControls();
    hero->container->mouseEnabled = hero->container->mouseChildren = false;
    stageRoot->addChild(hero->container);
    hero->onRail = -1;
    if (Char::ActiveCharArray.size() > 1) {
        hero->respawnChar(0);
    } else {
        hero->charOutDoor(door);
    }
    stageRoot->addChild(rootHUD::HUD);
}

void Main::setupCharIcons() {
    rootHUD& hud = *rootHUD::HUD;
    showHudLayout(hud);
    for (Char* hero : Char::CharArray) {
        hud.setupBars(hero->ID);
        if (LevelStatus == "Sport") continue;
        hero->isSmash = LevelStatus == "Smash";
        hero->drawPantsIcon();
    }
    hud.setDebugText("");
    startControls();
}

bool Main::shouldHideHUD(std::string_view level) {
    return isAnyOf(levelFamily(level), {"Menus", "Races"}) || isAnyOf(level, {"Villa0-a", "Lockd0"});
}

void Main::hideAllHUD(bool shown) {
    for (int player = 0; player < numPlayers; ++player) {
        showOnHud(fmt::format("HealthBar{}", player), shown);
        showOnHud(fmt::format("counterLives{}", player), shown);
        showOnHud(fmt::format("InkBar{}", player), shown && Char::hasShoot);
    }
    showOnHud("counterSquiggles", shown);
}

// Peers on the local network: their puppets follow the local player in the roster

// The start-up starts the display whatever happens. A group may be joined before it has got that far or long after,
// and starting the display a second time would start the game again, so joining only gives the player number.
void Main::netConfig(int player) {
    netPlayer = player;
}

// A peer's puppet is always player peer + 1, and never a local player.
void Main::addPuppet(int peer, const ValueList& state) {
    const int index = peer + 1;
    const bool addsOne = index == countOf(Char::CharArray) && Char::DisabledArray.empty();
    if (Char::CharArray.empty() || !(addsOne || Char::getPuppet(index))) return;
    Char::CharArray.front()->isRemote = true;
    if (addsOne) {
        ++numPlayers;
        addChar(0, true);
        setupCharIcons();
    } else if (!inkstride::contains(Char::ActiveCharArray, Char::CharArray[index])) {
        Char::ActiveCharArray.push_back(Char::CharArray[index]);
    }
    Char::fromNetwork(peer, state);
}

void Main::removePuppet(int peer) {
    const int index = peer + 1;
    if (!Char::getPuppet(index)) return;
    removeFirst(Char::ActiveCharArray, Char::CharArray[index]);
    if (Char::ActiveCharArray.size() == 1) Char::CharArray.front()->isRemote = false;
}

}  // namespace inkstride
