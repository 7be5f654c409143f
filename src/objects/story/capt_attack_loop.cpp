/*
 * Plays the captain's swatting loop and turns him into someone to talk to once he is free. Until
 * then he stands on kReadyFrame; a blob's touch starts the swing, InteractEnterFrame plays it on,
 * and a touch on kBlowFrame kills. Either finish() or a saved bentPipe0 leads to rest(), which
 * lets a running swing end at "b" and widens his box, so that hitChar can offer the talk.
 */
#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "gpu/gpu_effect.h"
#include "objects/effects.h"
#include "objects/placed.h"
#include "objects/story/captive.h"
#include "objects/story/story_kinds.h"
#include "objects/story/story_tools.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kMusicBox = 0;
constexpr int kCallForHelpBox = 1;
constexpr int kReadyFrame = 1;
constexpr int kBlowFrame = 6;
constexpr int kTalkingReach = 620;

// The captain, who swats the blobs from his valve until it is bent.
class captAttackLoop : public Captive {
public:
    explicit captAttackLoop(Placement& placement)
        : Captive(placedWithBox(placement, "captAttackLoop", "captAttackLoop", 120, 0)) {
        showOnRail();
        joinTicks();
        if (Main::world4Progress.bentPipe0) {
            retuneBox(kMusicBox, -1, -1, "Lounge");
            rest();
        } else {
            buildTrigger("triggerText", {2800, -1550, 2, 2},
                         {{"propX", 0}, {"propY", 0}, {"propZ", 0}, {"uniqueID", kCallForHelpBox}});
        }
        // The gate depends on the talk and not on the pipe: with the pipe bent but the talk not
        // yet held, it is built again.
        if (Main::world4Progress.talkToCapt0) {
            disabled = true;
        } else {
            buildGate({4024, -1666, 2, 5.3});
        }
    }

    void finish() override {
        rest();
        Sounds::fadeOutMusic("Lounge", 0.05);
        if (staticInteractObjects* call = findByUnique(kCallForHelpBox)) {
            // The call for help is moved out of the way, not removed, and its cache is refreshed
            // for the new x.
            call->x = 5000;
            call->updateCache();
        }
    }

    bool InteractEnterFrame() override {
        if (currentFrameLabel() == "a") {
            // The swing ends at "a". An unfinished captain goes back to the ready frame; a
            // finished one goes to "b", where the next test holds him still.
            gotoFrame(finished ? frameOfLabel("b") : kReadyFrame);
        } else if (currentFrameLabel() != "b" && currentFrame() != kReadyFrame) {
            nextFrame();
        }
        return false;
    }

    void hitBaddie(const Contact& contact, Baddies& baddie) override {
        // swat() sets health to 0, so this also keeps a blob from being swatted twice.
        if (baddie.health <= 0) return;
        // The touch that starts a swing does no harm. A blob that is out of reach again by
        // kBlowFrame survives.
        if (currentFrame() == kReadyFrame) {
            nextFrame();
        } else if (currentFrame() == kBlowFrame) {
            swat(contact, baddie);
        }
    }

    void hitChar(const Contact& contact, Char& hero) override {
        // He talks to a hero on his right. The saved flag is read again because disabled is set
        // just once, at building, and the talk may have been held since.
        if (finished && !disabled && contact.x > x && !Main::world4Progress.talkToCapt0)
            popupText(1, hero.TalkIsDown());
    }

private:
    // A swing that has begun runs to its end first.
    void rest() {
        finished = true;
        if (currentFrame() == kReadyFrame) gotoLabel("b");
        isWide = kTalkingReach;
        updateCache();
    }

    void swat(const Contact& contact, Baddies& baddie) const {
        baddie.health = 0;
        baddie.shakeRL = 20;
        baddie.hitPause = 6;
        baddie.smokeN = 0;
        baddie.smokeB = 20;
        baddie.ChangeFrame("Hit");
        baddie.moveRL = 2 + 6 * randomUnit();
        // Light blobs are thrown harder: mass 1 gives -40 to -46, mass 10 gives -13 to -19. The
        // max keeps a mass of 0 out of the division.
        baddie.moveUD = -10 - 6 * randomUnit() - 30.0 / std::max(1, baddie.mass);
        baddie.rotter = 60;
        spawnSplat({contact.x, contact.y}, baddie.scale, {}, onRail);
        Sounds::playSound("InkExplode", x, 2, 0);
        Sounds::playSound("InkSpit", x, 1, 0);
        Main::shakeScreen(5, 0, true);
        GpuEffect::Spawn("impactEffect", contact.x, contact.y, 2.5, 1, 0, 0, onRail);
    }

    bool finished = false;
    bool disabled = false;  // the talk was held on an earlier visit
};

}  // namespace

staticInteractObjects* makeCaptAttackLoop(Placement& placement) {
    return make<captAttackLoop>(placement);
}

}  // namespace inkstride
