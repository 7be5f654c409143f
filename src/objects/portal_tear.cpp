/*
 * Takes in a hero who comes close to the lips of a tear, from a wider range than its drawn
 * opening. The size of the opening follows the placement's scale, whose sign is dropped, and the
 * hit test runs in the tear's own frame.
 */
#include <cmath>

#include "levels/placement.h"
#include "objects/gpu_kinds.h"
#include "objects/portal_gpu.h"
#include "player/char.h"

namespace inkstride {
namespace {

constexpr int kSidewaysPicture = 2;
constexpr double kPull = 40;  // how far beyond its lips the tear takes the hero

// A rip in the paper that the hero falls or jumps through.
class PortalTearGpu : public PortalGpu {
public:
    using PortalGpu::PortalGpu;

    bool isCardboard() const override { return false; }

    void resetWithP(Placement& placement) override {
        readPlacement(placement, "Status");
        warpLevel = placement.text("warpLevel");
        aWide = toInt(40 * std::abs(placement.scaleX()));
        aTall = toInt(10 * std::abs(placement.scaleY()));
        setScale(std::abs(placement.scaleX()) / 2);
        // Holds for tilts between 45 and 135 degrees either way: 60 gives 30 and passes, 30 gives
        // 60 and does not.
        if (std::abs(90 - std::abs(bigRot)) < 45) showFrame(kSidewaysPicture);
    }

    bool hitChar(const Contact& contact, Char& hero) override {
        if (disabled || hero.Status == "enterBox") return false;
        Contact inside = inOwnFrame(contact);
        if (std::abs(inside.x) >= aWide || std::abs(inside.y) >= aTall + kPull) {
            hero.removeMask();
            return false;
        }
        // Centres her on the tear before swallow stores her place.
        inside.x = 0;
        const double feet = inside.y + hero.isTall;
        // She may drift outward at less than 5. With aTall at 10, her feet must have been short of
        // 30 before this tick's movement.
        if (inside.moveUD > -5 && feet > -2 * aWide && feet - inside.moveUD < kPull - aTall) {
            admit(hero, inside, Status != "door" && Status != "trigger" && Status != "vase");
        }
        return false;
    }

    void setChar(Char* hero) override {
        const Point lip = position() + Point{-std::sin(rotation), std::cos(rotation)} * (20 * scaleY);
        hero->setMask(lip.x, lip.y, bigRot, 1.2 * scaleX, scaleX);
    }
};

}  // namespace

GpuInteract* makePortalTearGpu(std::string_view kind) {
    return make<PortalTearGpu>(kind);
}

}  // namespace inkstride
