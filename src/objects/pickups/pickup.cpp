/*
 * Builds a prize from its placement, or from the level's reward when the placement says "test",
 * and gives it to the first hero who comes within reach. The constructor settles the type and
 * number, showItem picks the matching picture, and collect hands the item over with its effects.
 * In "World 4" collecting also ends the challenge, and from then on the hidden prize keeps the
 * hero close to itself.
 */
#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "objects/effects.h"
#include "objects/placed.h"
#include "objects/vector_kinds.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kReachX = 40;
constexpr double kReachY = 50;
constexpr int kFreePantsColours = 3;  // reward pants are numbered after the colours that everyone has

struct ItemType {
    std::string_view name;
    int frame;
    // The Char method that puts the item on; giveItem calls it with pickupNum.
    void (Char::*wear)(int);
};

constexpr ItemType kItemTypes[] = {
    {"Hat", 3, &Char::changeHat},
    {"Pants", 4, &Char::changePants},
    {"Pattern", 5, &Char::changePattern},
};

// A hat, a pants colour or a pattern. In "World 4" it is the prize that ends a challenge.
class Pickup : public staticInteractObjects {
public:
    explicit Pickup(Placement& placement)
        : staticInteractObjects(
              movedToRail(placedWithBox(placement, "Pickup", "Pickup", 40, 60), placement.integer("rail"))),
          stopChar(Main::DirIt == "World 4") {
        showOnRail();
        const bool isReward = placement.text("pickup") == "test";
        type =
            inkstride::findByName(kItemTypes, isReward ? Main::getRewardType(Main::LoadIt) : placement.text("pickup"));
        pickupNum = isReward ? Main::getRewardNumber(Main::LoadIt) : placement.integer("num");
        // This must come before showItem, which shifts the number of pants. The list counts from
        // 0, so number 1 looks up entry 0.
        part("check").visible = type && ownsItem(*Main::localSettings.ownedItems(type->name), pickupNum - 1);
        if (type) showItem();
    }

    void hitChar(const Contact& at, Char& hero) override {
        if (disabled) {
            if (stopChar) holdNear(at, hero);
        } else if (std::abs(at.x - x) < kReachX && std::abs(at.y - y) < kReachY) {
            collect(at, hero);
        }
    }

private:
    void showItem() {
        gotoFrame(type->frame);
        if (type->name == "Pants") {
            // Pants number 1 becomes colour 4 here, and giveItem later wears that same shifted
            // number.
            pickupNum += kFreePantsColours;
            part("orb").colorTransform = Main::getColorTransform(pickupNum);
        } else {
            part(type->name == "Hat" ? "hats" : "patterns").gotoFrame(pickupNum);
        }
    }

    void collect(const Contact& at, Char& hero) {
        // Set first, so that further contacts cannot give the item twice.
        disabled = true;
        if (type) giveItem(hero);
        hero.hitPause = 5;
        visible = false;
        spawnPop({x, y}, 2, hero.onRail);
        Main::shakeScreen(20, 0, true);
        if (stopChar) finishChallenge(at, hero);
    }

    void giveItem(Char& hero) const {
        (hero.*type->wear)(pickupNum);
        Main::saveSettings();
        // A pattern already worn is recoloured once the new pants are on.
        if (type->name == "Pants" && hero.patternN > 0) hero.doChangePatternColor(hero.colorN);
        if (Main::DirIt == "World 4") Main::challengeAchievements();
    }

    void finishChallenge(const Contact& at, Char& hero) const {
        hero.Still = hero.superStill = true;
        Sounds::fadeOutMusic("nothing", 0.2);
        Sounds::playSoundSimple("success");
        Sounds::playOnce("Stinger");

        // Aims ahead of her by three ticks of her speed: at a moveRL of 10 the shift is 30 beyond
        // the prize.
        Main::justSetShifts(toInt(x + at.moveRL * 3), toInt(y - 50), 50);
        Main::lockShiftZ = Main::cameraShiftZ;
        Main::switchScroll("quickScroll");
        rootHUD::HUD->finishChallenge();

        hero.disableControls();
        hero.canQuickDrop = true;
        hero.FloatUp = 0;
        // Limits her sideways speed to 20 either way and her rise to 10, while a fall keeps its
        // speed: -25 becomes -10, but 8 stays 8.
        hero.moveRL = std::clamp(hero.moveRL, -20.0, 20.0);
        hero.moveUD = std::max(hero.moveUD, -10.0);
        hero.crossStatus = "Celebrate";
    }

    // The celebration happens where the prize was, however fast she came in.
    void holdNear(const Contact& at, Char& hero) const {
        // She is left alone while she moves toward the prize or is within 40 of it. With the prize
        // at 500, a hero at 560 moving right is put back at 540 and stopped.
        if (sign(x - at.x) == sign(at.moveRL) || std::abs(at.x - x) <= kReachX) return;
        hero.x = x + kReachX * sign(at.x - x);
        hero.moveRL = 0;
    }

    const ItemType* type = nullptr;  // null for a prize that gives nothing
    int pickupNum = 0;
    bool stopChar;
    bool disabled = false;  // collected
};

}  // namespace

staticInteractObjects* makePickup(Placement& placement) {
    return make<Pickup>(placement);
}

}  // namespace inkstride
