/*
 * Keeps the hub's desk clerk fidgeting, runs her talk, and bars the road until that talk is held.
 * The constructor reads the saved progress: without talkToAssist it puts up the truck, two
 * triggers and a hidden block, and with iceCreamShop it builds the cart and its hint. A touch
 * picks one of two bubbles by talkToIceCream. Once that flag is saved, the first touch also takes
 * the barrier down, saves both flags and builds the cart on the spot.
 */
#include "gpu/backgrounds.h"
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "objects/story/story_tools.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Everything that bars the way until she has been spoken to.
constexpr int kRoadblock = 0;

void sayHopIn() {
    buildTrigger("triggerText", {-1520, 0, 2, 0.8}, {{"propX", 3}});
}

// A cart that stands there as the level is built asks the hint box not to lead her here again.
staticInteractObjects* buildCart(bool withMessage) {
    return makeIceCreamCart(
        *make<Placement>(Record{{"x", -1700}, {"y", 32}, {"scaleX", 1}, {"rotation", 0}, {"message", withMessage}}));
}

// Minds the desk in the hub, and opens the ice-cream shop.
class assistant : public staticInteractObjects {
public:
    explicit assistant(Placement& placement)
        : staticInteractObjects(placedWithBox(placement, "assistant", "assistant", 300, 50)) {
        showOnRail();
        joinTicks();
        if (Main::world4Progress.talkToAssist) {
            gotoLabel("c");
        } else {
            blockTheRoad();
        }
        if (Main::world4Progress.iceCreamShop) {
            sayHopIn();
            cart = buildCart(true);
        }
    }

    bool InteractEnterFrame() override {
        if (b > 0) {
            --b;
            return false;
        }
        nextFrame();
        // The clip rests at "a" for about 20 to 80 ticks; at "b" it rewinds to frame 1 and rests
        // there for about 10 to 30, which makes the fidgeting uneven.
        if (currentFrameLabel() == "a") b = toInt(20 + randomUnit() * 60);
        if (currentFrameLabel() == "b") {
            b = toInt(10 + randomUnit() * 20);
            gotoFrame(1);
        }
        return false;
    }

    void hitChar(const Contact&, Char& hero) override {
        const Progress& progress = Main::world4Progress;
        popupText(progress.talkToIceCream ? 2 : 1, hero.TalkIsDown());
        // Contact is enough here, as the result of popupText is not awaited. The test of
        // talkToAssist keeps later touches from building a second cart.
        if (progress.talkToIceCream && !progress.talkToAssist) clearTheRoad();
    }

    void cleanUp() override { removeTruck(); }

private:
    void blockTheRoad() {
        truck = make<Clip>("iceCreamTruck");
        truck->moveTo(1490.15, 1121.9);
        Backgrounds::addTo(0, truck);
        buildTrigger("triggerText", {1217.55, 1164.3, 2.631287, 1.748291}, {{"propX", 0}, {"removeID", kRoadblock}});
        buildTrigger("lockShift", {1225.4, 1086.2, 5.307312, 3.516235},
                     {{"propX", 0}, {"propY", 0}, {"propZ", 0}, {"removeID", kRoadblock}});
        buildBlock("Rock", {1431.15, 1121.95, 1.447998, 2.64}, {{"rail", 0}, {"removeID", kRoadblock}, {"hide", true}});
    }

    void clearTheRoad() {
        Main::saveProgress("talkToAssist", true);
        Main::saveProgress("iceCreamShop", true);
        // One ID is cleared in both classes. The truck carries no ID, so it goes through its
        // handle.
        clearByID(kRoadblock);
        aWall::clearByID(kRoadblock);
        removeTruck();
        gotoLabel("c");
        cart = buildCart(false);
        sayHopIn();
        retuneBox(0, 5, 30);
    }

    void removeTruck() {
        if (truck) truck->removeFromParent();
    }

    int b = 0;  // ticks of an idle pause
    // Shared by the whole class and tested before use, since a visit with talkToAssist saved
    // builds no truck.
    static inline Handle<Clip> truck;
    static inline Handle<staticInteractObjects> cart;
};

}  // namespace

staticInteractObjects* makeAssistant(Placement& placement) {
    return make<assistant>(placement);
}

}  // namespace inkstride
