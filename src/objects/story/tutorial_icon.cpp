/*
 * Makes an invisible touch box whose pooled smoke stamp shows whether it is ready. A touch opens
 * the tutorial, disarms the box and joins the ticks; the ticks then bring the stamp back to full
 * alpha and arm the box again. A hidden icon never goes through enable(), so it stays disarmed and
 * has no stamp.
 */
#include "gpu/gpu_smoke.h"
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kHalfSize = 20;

// Opens the tutorial card at its page, and is ready again a while after the player has left it.
class tutorialIcon : public staticInteractObjects {
public:
    explicit tutorialIcon(Placement& placement)
        : staticInteractObjects(placedWithBox(placement, "tutorialIcon", {}, kHalfSize, kHalfSize)),
          frame(placement.integer("frame", 1)),
          stampScale(placement.scaleX()) {
        visible = false;
        if (placement.flag("hide")) {
            isWide = 0;
        } else {
            enable(true);
        }
    }

    void enable(bool armed) {
        if (!stamp) stamp = GpuSmoke::Spawn("tutorialIconStamp", x, y, 0, stampScale, 0, 0, onRail);
        disabled = !armed;
        isWide = kHalfSize;
    }

    void hitChar(const Contact&, Char&) override {
        if (!std::exchange(disabled, true)) {
            Main::TutorialGame(true, frame);
            joinTicks();
        }
        // Each contact resets the fade, so recovery runs only once the player has gone: from 0.5
        // to beyond 0.9 in steps of 0.02 takes about 20 ticks.
        if (isWide > 0 && stamp) stamp->alpha = 0.5;
    }

    bool InteractEnterFrame() override {
        stamp->alpha += 0.02;
        if (stamp->alpha <= 0.9) return false;
        stamp->alpha = 1;
        disabled = false;
        return true;
    }

    void cleanUp() override {
        if (!stamp) return;
        stamp->alpha = 1;  // it keeps its alpha in the pool
        stamp->goSwim();
    }

private:
    int frame;
    double stampScale;
    bool disabled = true;
    Ref<GpuSmoke> stamp;
};

}  // namespace

staticInteractObjects* makeTutorialIcon(Placement& placement) {
    return make<tutorialIcon>(placement);
}

}  // namespace inkstride
