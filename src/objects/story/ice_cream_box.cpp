/*
 * Sells upgrades from a box that the hero knocks from below. The placement's ID picks the track,
 * and the saved level sets the price. hitChar tells a knock from a bump at the side; a knock leads
 * to sell(), which takes the money, throws out a pickup, saves the new level and rechecks the
 * boxes, since one purchase can make another too dear. An alpha below 1 doubles as the mark of a
 * box that cannot be bought. The tick applies gravity and the half step moves the box until it
 * lands on anchorY.
 */
#include "enemies/ice_cream_pickup.h"
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

struct Track {
    int price = 0;  // of the first level; each further one costs that much more
    int max = 0;
    std::string_view key;
};

constexpr Track kTracks[] = {{20, 10, "healthLevel"}, {50, 6, "powerLevel"}, {400, 1, "threeLevel"},
                             {600, 1, "fourLevel"},   {800, 1, "fiveLevel"}, {0, 0, "sixLevel"}};

constexpr int kFramesPerLanguage = 7;
constexpr double kBodyHalfHeight = 50;
constexpr int kReachDown = 200;
constexpr int kShopRail = 4;
constexpr int kBumpSpeed = -30;
constexpr int kIceCreamBoxGravity = 5;
constexpr double kDimmed = 0.5;

// Sells one track of upgrades to a hero who knocks it from below.
class IceCreamBox : public staticInteractObjects {
public:
    explicit IceCreamBox(Placement& placement)
        : staticInteractObjects(placedAs(placement, "IceCreamBox", "IceCreamBox")) {
        isTall = kReachDown;
        updateCache();
        ID = placement.integer("ID");
        // An ID outside the table keeps the default track, whose max of 0 counts as sold out at
        // any level.
        if (hasIndex(kTracks, ID)) track = kTracks[ID];
        // The level has to be loaded before updateAlpha and showPrice, which both work from it.
        loadLevel();
        showOnRail();
        joinTicks();
        joinHalfSteps();
        updateAlpha();
        // Each language has a block of 7 frames: the second language with ID 2 gives 7 * 1 + 2 + 1
        // = frame 10.
        gotoFrame(kFramesPerLanguage * indexOf(kLanguages, Main::localSettings.language) + ID + 1);
        showPrice();
        popup().gotoFrame(ID + 1);
        popup().alpha = 0;
    }

    void hitChar(const Contact& contact, Char& hero) override {
        // Set before the alpha test, so the card also shows under a box that cannot be bought.
        if (std::abs(contact.x - x) < 50) under = true;
        const double clearance = kBodyHalfHeight + hero.isTall;
        // A dimmed box is not solid: the hero passes through it.
        if (alpha < 1 || std::abs(contact.y - y) >= clearance) return;
        // Taking the move back gives the hero's last position. With y 0 and a clearance of 90, a
        // contact at 80 moving by -20 came from 100, which is below the box, so it is a knock.
        if (contact.y - contact.moveUD > y + clearance) {
            hero.moveUD = 0;
            hero.y = y + clearance;
            sell(contact);
        } else {
            blockFromTheSide(contact, hero);
        }
    }

    bool InteractEnterFrame() override {
        // At rest y equals anchorY and no gravity acts, so the box stays put until sell() throws
        // it up.
        if (y < anchorY) moveUD += kIceCreamBoxGravity;
        Clip& card = popup();
        if (!under || y != anchorY) {
            card.alpha -= card.alpha * 0.2;
        } else if (card.alpha < 1) {
            card.alpha += 0.2;
        }
        under = false;
        return false;
    }

    void HalfInteractEnterFrame() override {
        // A knock 20 left of the centre sets rotOffset to 0.06, which tilts the box 3 degrees at a
        // height of 50 and levels it again as it lands.
        rotation = (anchorY - y) * rotOffset;
        y += moveUD * Main::framin;
        if (y > anchorY) {
            moveUD = 0;
            y = anchorY;
        }
    }

private:
    Clip& popup() const { return part("popup"); }
    bool soldOut() const { return level >= track.max; }
    // The fourth healthLevel is bought at level 3 and costs 20 * 4 = 80.
    int price() const { return track.price * (level + 1); }
    void showPrice() const { part("priceText").setText(soldOut() ? " ---" : std::to_string(price())); }

    // The track's level is kept with the story, so the upgrades stay bought.
    void loadLevel() { level = std::max(0, Main::world4Progress.level(track.key)); }
    void saveLevel() const { Main::saveProgress(track.key, level); }

    void updateAlpha() {
        if (soldOut() || Char::Squiggles < price()) alpha = kDimmed;
    }

    static void updateAlphas() {
        for (staticInteractObjects* object : InteractArray) {
            if (auto* other = dynamic_cast<IceCreamBox*>(object)) other->updateAlpha();
        }
    }

    void sell(const Contact& contact) {
        moveUD = kBumpSpeed;
        rotOffset = (x - contact.x) * 0.003;
        // Paid before the level goes up, or the next level's price would be taken. updateAlphas
        // runs after both, so this box is judged by its new price.
        Char::spendSquiggles(price());
        make<iceCreamPickup>(x, y - 70, (x - contact.x) * 0.08 + contact.moveRL * 0.3, -(14 + 6 * randomUnit()),
                             kShopRail, ID);
        ++level;
        saveLevel();
        showPrice();
        updateAlphas();
        Achievements::SendScore("icecreamsBought", 1);
        popup().alpha = 0;
    }

    void blockFromTheSide(const Contact& contact, Char& hero) const {
        const double clearance = isWide + hero.isWide;
        // Stops a hero who crosses the edge in this very move; one who was already inside is not
        // pushed out.
        if (std::abs(contact.x - x) >= clearance || std::abs(contact.x - contact.moveRL - x) <= clearance) return;
        hero.moveRL = 0;
        hero.x = contact.x > x ? x + clearance : x - clearance;
    }

    Track track;
    int level = 0;
    int moveUD = 0;
    double rotOffset = 0;  // degrees of tilt for each unit of lift
    bool under = false;    // a hero stands beneath it
};

}  // namespace

staticInteractObjects* makeIceCreamBox(Placement& placement) {
    return make<IceCreamBox>(placement);
}

}  // namespace inkstride
