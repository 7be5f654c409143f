/*
 * Holds a pirate in place until finish() is called, then shakes him loose and sets him dancing.
 * The tick picks one of four phases from `dance`, `stuck` and `shakeN`: wriggling, shaking,
 * bursting free and dancing. The factory at the end builds the right class and then calls setUp(),
 * which either shuts a gate or, if saved progress says the pipe is bent, goes straight to the
 * dance.
 */
#include <fmt/format.h>

#include "audio/sounds.h"
#include "objects/effects.h"
#include "objects/placed.h"
#include "objects/story/captive.h"
#include "objects/story/story_kinds.h"
#include "objects/story/story_tools.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kMusicBox = 0;
constexpr int kWriggleTicks = 10;
constexpr int kFreeingTicks = 60;
constexpr int kFirstDanceFrame = 2;

// A pirate caught in ink until the valve of the same number is bent. The gate it keeps shut is its own.
class PirateStuck1 : public Captive {
public:
    PirateStuck1(Placement& placement, std::string_view kind)
        : Captive(placedWithBox(placement, kind, kind, 600, 200)) {
        ID = placement.integer("ID");
        showOnRail();
        joinTicks();
    }

    // After construction, so that each member builds its own gate.
    void setUp() {
        // The number in the placement links pirate and valve: ID 2 reads the flag "bentPipe2".
        if (Main::world4Progress.flag(fmt::format("bentPipe{}", ID))) {
            startDancing();
            retuneBox(kMusicBox, -1, -1, "Wind_Cave");
            disabled = true;
        } else {
            buildThatWall();
            gotoFrame(1);
        }
    }

    void finish() override {
        // A second call would start the shaking and its rumble over again.
        if (!stuck) return;
        stuck = false;
        // `shakeN` changes its meaning here: so far it counted down to the next wriggle, from now
        // on it counts up to 60.
        shakeN = 0;
        shakeRL = 0.1;
        currentSound = Sounds::playSoundContinuous("LowRumble", x, 0, onRail);
        retuneBox(kMusicBox, 0.02, -1, "Wind_Cave");
        Sounds::fadeOutMusic("Wind_Cave", 0.05);
    }

    bool InteractEnterFrame() override {
        if (dance) {
            nextFrame();
            if (currentFrameLabel() == "a") gotoFrame(kFirstDanceFrame);
        } else if (stuck) {
            // This test must come before the one on `shakeN`, which is a countdown while he is
            // stuck and would pass for shaking.
            wriggle();
        } else if (shakeN < kFreeingTicks) {
            shakeLoose();
        } else {
            burstFree();
        }
        return false;
    }

    void hitChar(const Contact&, Char& hero) override {
        // Only a pirate freed on this visit talks; `disabled` keeps one found already dancing
        // silent.
        if (dance && !disabled) popupText(0, hero.TalkIsDown());
    }

    // If he is removed while shaking, burstFree() never comes to stop the continuous rumble.
    void cleanUp() override { Sounds::stopSound(currentSound); }
    SoundChannel rumble() const override { return currentSound; }

protected:
    virtual void buildThatWall() { buildGate({3866, -1390, 2, 5.3}); }

private:
    void startDancing() {
        stuck = false;
        dance = true;
        gotoFrame(kFirstDanceFrame);
    }

    void wriggle() {
        // A new count of 30 means 20 still ticks, down to 10, and then ten ticks of jumping from
        // side to side while it runs from 9 to 0.
        if (shakeN > 0 && --shakeN < kWriggleTicks) {
            x = anchorX + shakeRL;
            shakeRL = -shakeRL;
        }
        if (shakeN == 0) shakeN = toInt(20 + randomUnit() * 40);
    }

    void shakeLoose() {
        ++shakeN;
        // The swing changes sides and widens by 0.3 each tick: 0.1, -0.4, 0.7, -1 and so on, up to
        // 18.1 after 60 ticks.
        shakeRL = -(shakeRL + 0.3 * sign(shakeRL));
        x = anchorX + shakeRL;
        Main::shakeScreen(shakeN * 0.2, 0, true);
        Sounds::updateSound(currentSound, x, shakeN * 0.1, onRail);
    }

    void burstFree() {
        // The last swing left him well off his place, so he is put back before the splat is placed
        // on him.
        x = anchorX;
        spawnSplat({x, y}, 1.5, {}, onRail);
        Main::shakeScreen(60, 0, true);
        // Setting `dance` sends the next tick to the dance branch, so the burst happens once.
        startDancing();
        Sounds::fadeOutMusic("Lounge", 0.2);
        Sounds::playSound("InkExplode", x, 2, onRail);
        Sounds::stopSound(currentSound);
    }

    bool stuck = true;
    bool dance = false;
    bool disabled = false;  // freed on an earlier visit, and has nothing more to say
    int shakeN = 10;
    double shakeRL = 2;
    SoundChannel currentSound;
};

class PirateStuck2 : public PirateStuck1 {
public:
    using PirateStuck1::PirateStuck1;

protected:
    void buildThatWall() override { buildGate({4000, 1082, 1.18, 3.12}); }
};

class PirateStuck3 : public PirateStuck1 {
public:
    using PirateStuck1::PirateStuck1;

protected:
    void buildThatWall() override { buildGate({5577, 588, 1.18, 3.12}); }
};

template <class Member>
staticInteractObjects* makeMember(Placement& placement, std::string_view kind) {
    Member* member = make<Member>(placement, kind);
    member->setUp();
    return member;
}

}  // namespace

staticInteractObjects* makePirateStuck(Placement& placement) {
    const std::string kind = placement.ItIs();
    // Literals are passed on instead of `kind`, whose characters die with this call and would
    // leave a kept string_view dangling.
    if (kind == "PirateStuck1") return makeMember<PirateStuck1>(placement, "PirateStuck1");
    if (kind == "PirateStuck2") return makeMember<PirateStuck2>(placement, "PirateStuck2");
    if (kind == "PirateStuck3") return makeMember<PirateStuck3>(placement, "PirateStuck3");
    return nullptr;
}

}  // namespace inkstride
