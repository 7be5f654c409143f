/*
 * Hides, slows and hurts a hero who sinks into ink. InkPool::hitChar() compares her feet at lastY
 * with surface(): already under it, she goes to the virtual submerge(), where the kind of pool
 * decides between wading and harm; otherwise she may make a splash. The rising flood moves y, and
 * since surface() is worked out from y, the same tests follow it upward.
 */
#include "objects/ink_sink.h"

#include "audio/sounds.h"
#include "gpu/gpu_decals.h"
#include "gpu/gpu_effect.h"
#include "gpu/gpu_smoke.h"
#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kReachAboveSurface = 20;
constexpr int kBubbleSpacing = 60;
constexpr double kSplashSpeed = 5;
constexpr double kDeepInTheAir = 40;
constexpr double kDeepOnTheGround = 10;
constexpr double kSteadyRise = -2;
constexpr double kCatchUpDistance = 700;

// A pool too deep to wade through.
class inkSink : public InkPool {
public:
    explicit inkSink(Placement& placement) : InkPool(placement, "inkSink") {}

private:
    void submerge(const Contact& contact, Char& hero) override {
        if (isDeep(contact, hero)) {
            hero.superHurtChar(40, true);
        } else {
            wade(hero);
        }
    }
};

}  // namespace

InkPool::InkPool(Placement& placement, std::string_view kind) : staticInteractObjects(placedAs(placement, kind)) {
    // The box reaches 20 above the ink, so contact begins before she is in it. With scaleY 2,
    // isTall is 120 and surface() is y - 100.
    isTall = toInt(scaleY * 50 + kReachAboveSurface);
    updateCache();
    visible = false;
    addBubbles();
}

void InkPool::addBubbles() const {
    // With isWide 100 there are 200 / 60 = 3 bubbles, 66 apart. With isWide under 30 the count is
    // 0, and the loop that divides by it doesn't run.
    const int count = 2 * isWide / kBubbleSpacing;
    for (int index = 0; index < count; ++index) {
        const int spacing = 2 * isWide / count;
        const Placement bubble({{"x", x - isWide + spacing * (index + 0.5)}, {"y", surface()}, {"onRail", onRail}});
        make<inkBubbleDecalGpu>(bubble);
    }
}

double InkPool::surface() const {
    return y - isTall + kReachAboveSurface;
}

void InkPool::hitChar(const Contact& contact, Char& hero) {
    hero.touchingPool = true;
    if (hero.Status == "Disabled") return;
    if (hero.lastY + hero.isTall >= surface()) {
        submerge(contact, hero);
        return;
    }
    hero.removeMask();
    // Her feet were above the surface at lastY and are under it now, so the splash marks the
    // moment of entry.
    if (contact.moveUD > kSplashSpeed && contact.y + hero.isTall > surface()) {
        Sounds::playSound("FallInInk", contact.x, 1, onRail);
        GpuEffect::Spawn("inkSplash", contact.x, surface(), 0, 2, 0, 0, onRail);
    }
}

bool InkPool::isDeep(const Contact& contact, const Char& hero) const {
    return contact.y - surface() > (hero.onGround ? kDeepOnTheGround : kDeepInTheAir);
}

void InkPool::wade(Char& hero) const {
    hero.setMask(hero.x, surface(), 0);
    hero.maskedByPool = true;
    hero.moveRL -= hero.moveRL * 0.05 * Main::framin;
    hero.moveUD -= hero.moveUD * 0.1 * Main::framin;
}

inkSinkRising::inkSinkRising(Placement& placement)
    : InkPool(placement, "inkSinkRising"),
      moveUD(placement.number("propX") > 0 ? kSteadyRise : 0),
      speedUp(placement.number("propY") == 0),
      currentSmoke(GpuSmoke::Spawn("blackBlock", x, y, 0, scaleX, 0, 0, onRail)) {
    currentSmoke->scaleY = scaleY;
    currentSmoke->smoothing = gpu::Smoothing::None;
    joinTicks();
    joinHalfSteps();
}

void inkSinkRising::startInk() {
    // The size hardly matters: a negative moveUD is the signal to go, and InteractEnterFrame()
    // replaces it with the real speed.
    moveUD = -0.1;
}

bool inkSinkRising::InteractEnterFrame() {
    if (stagger > 0) --stagger;
    // With speedUp the speed is -1 at anchorY and -2 once the flood is 500 units above it.
    if (moveUD < 0) moveUD = speedUp ? -(anchorY + 500 - y) * 0.002 : kSteadyRise;
    HalfInteractEnterFrame();
    return false;
}

void inkSinkRising::HalfInteractEnterFrame() {
    if (moveUD >= 0) return;
    const double heroY = Char::CharArray.empty() ? y : Char::CharArray[0]->y;
    // With anchorY 0 and the hero at -2000, this adds -2.16 while the flood is more than 700 below
    // her. InteractEnterFrame() sets moveUD afresh, so the extra doesn't build up from tick to
    // tick.
    if (y > heroY + kCatchUpDistance) moveUD -= (anchorY - heroY + kCatchUpDistance) * 0.0008;
    y += moveUD * framin;
    if (currentSmoke) currentSmoke->y = y;
    GpuDecals::shiftAllDecals(surface());
    updateCache();
}

void inkSinkRising::submerge(const Contact& contact, Char& hero) {
    if (stagger > 0) return;
    if (isDeep(contact, hero)) {
        swallow(hero);
    } else {
        wade(hero);
    }
}

// The flood covers every place to respawn at, so a lone player starts the climb over.
void inkSinkRising::swallow(Char& hero) {
    stagger = 5;
    hero.superHurtChar(30, true, 40);
    if (Char::ActiveCharArray.size() == 1) {
        hero.hitPause = 60;
        Char::CharArray[0]->superTumble = true;
        Main::FadeItOut("Level1", 8);
    } else if (hero.health == 0) {
        hero.gotoBuffer = "Dead";
    }
}

void inkSinkRising::cleanUp() {
    if (currentSmoke) currentSmoke->goSwim();
    currentSmoke = nullptr;
}

staticInteractObjects* makeInkSink(Placement& placement) {
    return make<inkSink>(placement);
}

staticInteractObjects* makeInkSinkFake(Placement& placement) {
    return make<InkPool>(placement, "inkSinkFake");
}

}  // namespace inkstride
