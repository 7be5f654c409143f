/*
 * Spits blobs while its pipe is straight, and frees a captive once it is bent and its blobs are
 * gone. A blob is given this valve as its Spawner, so spitBlob() raises baddiesOut and onKilled()
 * lowers it. The bend and the last death can come in either order, so both try
 * freeCaptiveWhenSafe(). A story flag keeps the bend, and the constructor reads it.
 */
#include <fmt/core.h>

#include "audio/sounds.h"
#include "enemies/factory.h"
#include "objects/ink/ink_flight.h"
#include "objects/mechanisms/hit_recovery.h"
#include "objects/placed.h"
#include "objects/spawner.h"
#include "objects/story/captive.h"
#include "objects/vector_kinds.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kStraightFrame = 1;
constexpr int kBentForwardFrame = 2;
constexpr int kBentBackFrame = 3;
constexpr double kWakeRangeX = 1000;
constexpr double kWakeRangeY = 800;

// A pipe that spits blobs until the pencil bends it shut. That frees the pirate who has its number.
class inkValve : public staticInteractObjects, public Spawner {
public:
    explicit inkValve(Placement& placement)
        : staticInteractObjects(placedWithBox(placement, "inkPipe", "inkValve", 20, 50)),
          baddieInterval(placement.integer("interval")),
          baddiesTotal(placement.integer("total")) {
        ID = placement.integer("ID", -1);
        health = 1;
        inky = true;
        rotation = placement.rotation();
        scaleY = placement.scaleX();
        // The flag doesn't record which way the pipe was bent, so a saved one comes back bent
        // forward.
        if (isSavedAsBent()) gotoFrame(kBentForwardFrame);
        showOnRail();
        joinTicks();
        canAttackArray.emplace_back(this);
    }

    bool InteractEnterFrame() override {
        if (downTime > 0) --downTime;
        if (!isPlayerNear()) return false;
        // The wait runs down just while the player is near. When the limit of blobs is reached b
        // stays at 0, so a blob that dies is replaced without a new wait.
        if (b > 0) {
            --b;
        } else if (currentFrame() == kStraightFrame && baddiesOut < baddiesTotal) {
            spitBlob();
        }
        return false;
    }

    bool currentGetAttacked(const Attack& attack) override {
        if (downTime > 0) return false;
        Sounds::playSound("PoleLand", x, 2, onRail);
        Sounds::playSound("Impact", x, 1, onRail);
        // With scaleY 1, a blow from the left bends the pipe forward and one from the right bends
        // it back; a negative scaleY swaps the two.
        gotoFrame((x - attack.x) * scaleY > 0 ? kBentForwardFrame : kBentBackFrame);
        // A pipe without a number still bends shut, but saves nothing and frees nobody. On a pipe
        // already saved as bent, a blow can still change the picture.
        if (ID > -1 && !isSavedAsBent()) {
            Main::saveProgress(storyFlag(), true);
            freeCaptiveWhenSafe();
        }
        attack.attacker->hitPause = toUint(attack.charge * 0.2);
        // A charge of 30 gives 10 + 6 = 16 ticks, of which the hero's pause takes 6.
        downTime = toInt(recoveryTicks(attack) + attack.charge * 0.2);
        return true;
    }

    void onKilled() override {
        // The count must drop first, or the last blob would still seem to be out.
        --baddiesOut;
        if (isSavedAsBent()) freeCaptiveWhenSafe();
    }

private:
    std::string storyFlag() const { return fmt::format("bentPipe{}", ID); }
    bool isSavedAsBent() const { return Main::world4Progress.flag(storyFlag()); }

    bool isPlayerNear() const {
        if (Char::CharArray.empty()) return false;
        return quickCheckDist(Char::CharArray[0]->x, Char::CharArray[0]->y, kWakeRangeX, kWakeRangeY, 0);
    }

    void spitBlob() {
        b = baddieInterval;
        ++baddiesOut;
        // Serves as both the offset from the pipe and the launch speed, so a blob leaves in the
        // direction it was placed.
        const Point spit = inkDirection(rotation.radians()) * (10 * scaleY);
        const double size = 0.3 + randomUnit() * 0.5;
        spawnEnemy({{"ItIs", "Baddie1"},
                    {"x", toInt(x + spit.x)},
                    {"y", toInt(y + spit.y)},
                    {"rotation", 0},
                    {"scaleX", 1},
                    {"scaleY", size},
                    {"onRail", 0},
                    {"moveRL", spit.x},
                    {"moveUD", spit.y},
                    {"originX", x + 300 * scaleY},
                    {"autopilot", true},
                    {"lifetimeN", -1},
                    {"tether", 200}},
                   this);
    }

    void freeCaptiveWhenSafe() const {
        if (baddiesOut > 0) return;
        // ID 3 looks for "PirateStuck3"; 0 has a name of its own.
        const std::string kind = ID == 0 ? "captAttackLoop" : fmt::format("PirateStuck{}", ID);
        if (auto* captive = findByName<Captive>(kind)) captive->finish();
    }

    int baddieInterval;
    int baddiesTotal;  // that may be out at once
    int baddiesOut = 0;
    int b = 0;
    int downTime = 0;
};

}  // namespace

staticInteractObjects* makeInkValve(Placement& placement) {
    return make<inkValve>(placement);
}

}  // namespace inkstride
