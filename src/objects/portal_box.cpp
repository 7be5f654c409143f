/*
 * Takes in a hero whose feet cross the top of the box, and squashes and stretches the box on a
 * damped spring. hitChar works in the box's own frame and leaves the choice of exits to admit.
 * While a hero is in the opening, each tick moves her mask along with the springing mouth.
 */
#include <cmath>

#include "levels/placement.h"
#include "objects/gpu_kinds.h"
#include "objects/portal_gpu.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kHalfWidth = 40;
constexpr int kHeight = 35;
constexpr double kSpringy = 3;
constexpr double kSteepestUprightThrow = 12;  // degrees

// A springy cardboard box. Its origin is the middle of its bottom, so that it squashes toward the floor.
class PortalBoxGpu : public PortalGpu {
public:
    using PortalGpu::PortalGpu;

    bool isCardboard() const override { return true; }

    void resetWithP(Placement& placement) override {
        readPlacement(placement, "status");
        warpLevel = stringVar;
        aWide = kHalfWidth;
        aTall = springTall = kHeight;
        pivotY = 16;
        if (std::abs(bigRot) < kSteepestUprightThrow) stayStraight = true;
        // Moves the origin from the middle of the box to its bottom, along its tilt: an upright
        // box shifts down by 17.5.
        x -= std::sin(angle) * kHeight / 2;
        y += std::cos(angle) * kHeight / 2;
    }

    bool hitChar(const Contact& contact, Char& hero) override {
        if (disabled) return false;
        const Contact inside = inOwnFrame(contact);
        if (std::abs(inside.x) >= aWide) {
            hero.removeMask();
            return false;
        }
        const double feet = inside.y + hero.isTall;
        // Her feet must pass the mouth during this very tick. At -30 with a speed of 10 they were
        // at -40, above the mouth at -35, so she drops in.
        const bool dropsIn = feet > -aTall && feet - inside.moveUD < -aTall;
        if (!dropsIn || hero.Status == "enterBox" || hero.Status == "Hurt") return false;
        if (admit(hero, inside, Status != "door" && Status != "vase")) spring = -10;
        return false;
    }

    bool interactsEnterFrame() override {
        // After the kick of -10 a resting box gets a spring of -8, so its height goes from 35 to
        // 27.
        spring = (spring + pull()) * 0.8;
        springTall = toInt(springTall + spring);
        scaleY = 1.0 * springTall / kHeight;
        // The width gains what the height loses, and the two scales add up to 2.
        scaleX = 2 - scaleY;
        if (myChar) myChar->updateMask(mouth().x, mouth().y);
        if (std::abs(spring + pull()) < 0.01) {
            spring = 0;
            springTall = kHeight;
        }
        return false;
    }

    void setChar(Char* hero) override {
        myChar = hero;
        hero->setMask(mouth().x, mouth().y, bigRot, scaleX, scaleY);
    }

    void clearChar() override { myChar = nullptr; }
    void cleanUp() override { clearChar(); }

private:
    double pull() const { return (kHeight - springTall) / kSpringy; }
    Point mouth() const { return position() + Point{std::sin(angle), -std::cos(angle)} * (kHeight * scaleY); }

    Handle<Char> myChar;  // the hero in the opening
    int springTall = kHeight;
};

}  // namespace

GpuInteract* makePortalBoxGpu(std::string_view kind) {
    return make<PortalBoxGpu>(kind);
}

}  // namespace inkstride
