// Making and removing players, and what is asked of all of them at once.
#include <cmath>

#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Creates players, retires them, and answers questions about them as a group. The constructor
// enters each one in CharArray and ActiveCharArray, and removeChar takes the newest out again and
// puts her in DisabledArray. Freezing, pausing loops and restacking go through CharArray and so
// reach inactive players too, while jump suppression and the closest-player searches see only
// active ones. The spawn hooks tie extra starting behaviour to a level and a door.
constexpr int kPlayerSpacing = 20;

// A container owns its player as a child, so she cannot own it in turn. Players last for the whole run.
Clip* makeContainer() {
    // Entries are not erased, and a growing vector moves the references rather than the clips, so
    // the returned pointers stay valid.
    static std::vector<Ref<Clip>> containers;
    return containers.emplace_back(make<Clip>());
}

void shapeBody(Char& hero) {
    hero.ItIs = "Char";
    hero.BallRes = 20;
    hero.isTall = Char::kStandingHalfHeight;
    hero.isWide = 15;
    hero.overReach = 10;
    hero.mass = 40;
    hero.bounce = 0;
    hero.bounceThresh = 50;
    hero.maxRL = 20;
    hero.rotPerc = 2.5;
    hero.canBowlOver = true;
    hero.camDistR = hero.camDistL = 400;
    hero.camDistU = hero.camDistD = 250;
    hero.springy = 2;
    // Depends on isTall, so it has to stay below that assignment.
    hero.springTall = 2 * hero.isTall;
    hero.springBounce = &Char::charSpringBounce;
    hero.moveSpringBounce = &Char::charMoveSpringBounce;
    hero.CheckGroundGround = &collision::CheckGroundGroundChar;
}

void cleanChar(Char& hero) {
    Char::DisabledArray.emplace_back(&hero);
    removeFirst(Char::ActiveCharArray, &hero);
    removeFirst(Char::InactiveCharArray, &hero);
    Char::shuffleControls();
    hero.stopMoveSound();
    for (const auto& [name, clip] : hero.charClips) clip->removeFromParent();
    hero.charClips.clear();
    hero.hideAll();
    hero.container->removeFromParent();
}

// The name alone makes hasSpawnHook true, while run is called only when door matches Main::DoorIt.
// The lambdas capture nothing, which lets them convert to plain function pointers in a constexpr
// table.
struct SpawnHook {
    std::string_view name;  // of the level
    int door;
    void (*run)(Char&);
};

// Being listed matters by itself: after a fatal hazard in one of these levels she starts again from door 0.
constexpr SpawnHook kSpawnHooks[] = {
    {"Level1", 0, [](Char&) {}},
    {"Bonus4", 0,
     [](Char& hero) {
         hero.gotoBuffer = "Drop";
         hero.fakeUD = hero.moveUD = 30;
     }},
    {"Menus0", 5,
     [](Char& hero) {
         hero.gotoBuffer = "Hurt";
         hero.Jumper = 0;
         hero.rotter = 20;
     }},
    {"Trans4", 2, [](Char&) { Main::achievement("ZurozoZaruzoz"); }},
};

}  // namespace

// ID is the count taken before she joins CharArray, so the first player gets 0 and CharN becomes
// 1. It therefore equals her index there.
Char::Char(int rail, bool isPuppet) : collision(rail), ID(countOf(CharArray)), puppet(isPuppet) {
    CharN = ID + 1;
    b = 10 * ID;
    CharArray.emplace_back(this);
    ActiveCharArray.emplace_back(this);
    overRatio = Main::overRatio;
    hasPencil = hasPencilAdv = true;

    shapeBody(*this);
    getKeyboardKeys(ID + 1);
    loadUpgrades();
    lives = Main::localSettings.lives;
    resetOnPlatSides();
    // Keeps players from starting on the same spot: ID 2 stands 40 to the right of ID 0.
    x += kPlayerSpacing * ID;

    container = makeContainer();
    container->addChild(this);
    boxMask = container->addChild(library().create("boxInMask"));
    boxMask->visible = false;
    setupVanity();

    gotoBuffer = "Idle";
    changeFrame(gotoBuffer);
    forcingBitmap = forceBitmap;
    hasAnalogDpad = Main::deviceID != "PC";
}

Char::~Char() = default;

// Only the newest player can go, which keeps every remaining ID equal to its index in CharArray.
// An empty list is left alone.
void Char::removeChar() {
    if (CharArray.empty()) return;
    Char* last = CharArray.back();
    CharArray.pop_back();
    cleanChar(*last);
    --CharN;
}

void Char::setAllSuperStill(bool frozen) {
    // Passing false also clears a Still that was set for another reason, such as running out of
    // health.
    for (Char* hero : CharArray) hero->Still = hero->superStill = frozen;
}

void Char::suppressAll() {
    for (Char* hero : ActiveCharArray) hero->suppressJump = true;
}

void Char::forceStopLoops() {
    for (Char* hero : ActiveCharArray) hero->stopMoveSound();
}

void Char::pauseCurrentLoop() {
    for (Char* hero : CharArray) hero->stopMoveSound();
}

// Entering her own rail anew stacks each player above that rail's layer.
void Char::shufflePlayers() {
    // The exchange hands over the old rail and leaves -1 in onRail, so changeRails sees a
    // difference and does its full work.
    for (Char* hero : CharArray) hero->changeRails(std::exchange(hero->onRail, -1));
}

// Returns a signed horizontal offset, positive when she is right of the point: offsets of -300 and
// 120 give 120. Players 500 or more below the point are passed over, and 1000 comes back when
// nobody on the rail is nearer than that.
int Char::checkClosest(int pointX, int pointY, int rail) {
    constexpr int kDeepestBelow = 500;
    int best = 1000;
    for (const Char* hero : ActiveCharArray) {
        const double offset = hero->x - pointX;
        if (hero->onRail == rail && hero->y < pointY + kDeepestBelow && std::abs(offset) < std::abs(best)) {
            best = toInt(offset);
        }
    }
    return best;
}

// Null only when nobody is active. If no player on the rail is within 10000, the first active one
// is returned, so the result may be on another rail.
Char* Char::findClosest(int pointX, int /*pointY*/, int rail) {
    if (ActiveCharArray.empty()) return nullptr;
    Char* closest = ActiveCharArray.front();
    double best = 10000;
    for (Char* hero : ActiveCharArray) {
        const double distance = std::abs(hero->x - pointX);
        if (hero->onRail == rail && distance < best) {
            best = distance;
            closest = hero;
        }
    }
    return closest;
}

bool Char::hasSpawnHook() {
    return findByName(kSpawnHooks, Main::LoadIt) != nullptr;
}

void Char::runSpawnHook() {
    const SpawnHook* hook = findByName(kSpawnHooks, Main::LoadIt);
    // A listed level can still do nothing here: "Menus0" runs its hook only for door 5.
    if (hook && hook->door == Main::DoorIt) hook->run(*this);
}

}  // namespace inkstride
