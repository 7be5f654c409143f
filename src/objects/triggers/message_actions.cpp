/*
 * Holds the trigger boxes that put words on screen, as speech bubbles or HUD banners. Contact
 * routines run on every contact, so delays are props counted down by one each time, and a message
 * meant to appear once must mark its box as spent.
 */
#include "hud/root_hud.h"
#include "objects/triggers/trigger_action.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

void triggerText(WarpBox& box, const Contact&, Char& hero) {
    staticInteractObjects::popupText(toInt(box.propX), hero.TalkIsDown());
}

void triggerTextSupress(WarpBox& box, const Contact& at, Char& hero) {
    // Repeated on every contact, ahead of the bubble.
    Char::suppressAll();
    triggerText(box, at, hero);
}

void setUpShoutPopup(WarpBox& box) {
    if (box.stringVar == "reallyGoZip" && Main::isTouchScreen && !rootHUD::usingGamepad) {
        box.stringVar = "reallyGoZipTouch";
    }
}

void shoutPopup(WarpBox& box, const Contact&, Char&) {
    if (box.triggered) return;
    // A propX of 30 lets 30 contacts pass and shouts on the 31st. A propY other than 0 leaves the
    // box live, so it shouts again on each later contact.
    if (box.propX > 0) {
        --box.propX;
        return;
    }
    rootHUD::HUD->shoutTheBox(box.stringVar);
    if (box.propY == 0) box.triggered = true;
}

// A "checkTutorial" box shows the hint numbered propX to a player who has stayed in it for propY contacts.
struct Hint {
    int number;
    std::string_view banner;
    bool once;
    bool needsPen;
};

constexpr Hint kHints[] = {
    {1, "findSource2", false, false}, {2, "tutOutlines", true, false}, {3, "tutSpinners", true, false},
    {4, "inkboarding", false, true},  {5, "goUpgrade", false, false},
};

void setUpCheckTutorial(WarpBox& box) {
    box.setupAgain = false;
    const Progress& story = Main::world4Progress;
    // Boxes that match no branch keep the hint number and delay they were placed with.
    if (box.stringVar == "beforeBoss" && !story.defeatBoss1) {
        box.changeProperties("nothing", 1, 60);
    } else if (box.stringVar == "spinner") {
        box.changeProperties("nothing", 3, 400);
    } else if (box.stringVar == "goUpgrade" && story.iceCreamShop && story.messageUpgrade) {
        box.changeProperties("nothing", 5, 30);
    }
}

void checkTutorial(WarpBox& box, const Contact&, Char&) {
    if (box.propY > 0) {
        --box.propY;
        return;
    }
    for (const Hint& hint : kHints) {
        // A hint that needs the pen is passed over without being spent, so it can still appear
        // once the player has one.
        if (hint.number != box.propX || (hint.needsPen && !Char::hasPen)) continue;
        rootHUD::HUD->shoutTheBox(hint.banner);
        // No hint is numbered 0, so this silences the box; the others shout again on each contact.
        if (hint.once) box.propX = 0;
    }
}

constexpr TriggerAction kActions[] = {
    {"triggerText", nullptr, triggerText},
    {"triggerTextSupress", nullptr, triggerTextSupress},
    {"shoutPopup", setUpShoutPopup, shoutPopup},
    {"checkTutorial", setUpCheckTutorial, checkTutorial},
};

}  // namespace

std::span<const TriggerAction> messageActions() {
    return kActions;
}

}  // namespace inkstride
