/*
 * Takes in a hero who drops into the cart's mouth and hands him on through enterBox, with the cart
 * itself as the portal. hitChar first checks whether he is over the mouth, removing his mask if
 * not, and then whether he comes from above. The tick does no more than twiddle the thumbs.
 */
#include "objects/placed.h"
#include "objects/portal.h"
#include "objects/story/story_kinds.h"
#include "objects/story/story_tools.h"
#include "player/char.h"
#include "runtime/core/random.h"

namespace inkstride {
namespace {

constexpr int kReach = 200;
constexpr double kMouthAbove = 15;
constexpr double kTwiddleChance = 0.1;

// The way into the shop, which is room 0 of its level. It passes for a cardboard box.
class iceCreamCart : public staticInteractObjects, public Portal {
public:
    explicit iceCreamCart(Placement& placement)
        : staticInteractObjects(movedToRail(placedWithBox(placement, "PortalBox", "iceCreamCart", kReach, kReach), 0)),
          message(placement.flag("message")) {
        scaleX = placement.scaleX();
        // Both rotations are kept in degrees, while Portal::angle is in radians: 90 becomes about
        // 1.57.
        rotation = bigRot = placement.rotation();
        Portal::angle = bigRot * kRadiansPerDegree;
        Status = "vase";
        aWide = 40;
        aTall = 10;
        if (!placement.flag("hide")) showOnRail();
        joinTicks();
    }

    Point centre() const override { return {x, y}; }
    int rail() const override { return onRail; }
    bool isCardboard() const override { return true; }
    void setChar(Char* hero) override { hero->setMask(x, y - kMouthAbove, rotation, scaleX, scaleY); }
    detail::Lifeline* lifeline() const override { return Object::lifeline(); }

    void hitChar(const Contact& contact, Char& hero) override {
        const Contact inside = inOwnFrame(contact);
        if (std::abs(inside.x) >= aWide || std::abs(inside.y) >= aTall + 40) {
            hero.removeMask();
            return;
        }
        const double feet = inside.y + hero.isTall;
        // He must not be rising fast, and his feet must have been above 10 before this move. Feet
        // at 15 with a moveUD of 8 were at 7 and drop in; with a moveUD of 2 they were at 13 and
        // do not.
        const bool dropsIn = inside.moveUD > -5 && feet > -2 * aTall && feet - inside.moveUD < 20 - aTall;
        // A hero who is already entering would otherwise be swallowed again on the next contact.
        if (!dropsIn || hero.Status == "enterBox" || hero.Status == "Hurt") return;
        swallow(hero, inside);
        joinTicks();
        if (message) retuneBox(0, 0, 30);
        hero.enterBox(this, this);
    }

    bool InteractEnterFrame() override {
        for (const char* thumb : {"thumbL", "thumbR"}) {
            if (randomUnit() >= kTwiddleChance) continue;
            // Subtracting from 3 swaps frames 1 and 2.
            thumbFrame = 3 - thumbFrame;
            part(thumb).gotoFrame(thumbFrame);
        }
        return false;
    }

private:
    bool message;  // entering it switches off the hint that leads here
    int thumbFrame = 1;
};

}  // namespace

staticInteractObjects* makeIceCreamCart(Placement& placement) {
    return make<iceCreamCart>(placement);
}

}  // namespace inkstride
