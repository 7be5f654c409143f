/*
 * Plays a long drawing scene from a clock of its own instead of one frame per call. Each step adds
 * to `superFrame`, and catchUp() then plays frames until the timeline is level with twice that
 * time. Labels met on the way widen the level or jump ahead, and at frame 400 the scene waits for
 * the first player to pass x 6770.
 */
#include "objects/placed.h"
#include "objects/story/story_kinds.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kSparksFromFrame = 36;
constexpr int kPauseBegins = 390;
constexpr int kWaitingFrame = 400;
constexpr int kPauseEnds = 408;
constexpr int kResumeFrame = 410;
constexpr int kLastStretchFrame = 454;
constexpr double kAwaitedX = 6770;
constexpr double kFramesPerTick = 2;

// A giant pencil that draws a level ahead of the player, and waits for her half way.
class SuperPencilT4 : public staticInteractObjects {
public:
    explicit SuperPencilT4(Placement& placement)
        : staticInteractObjects({.ItIs = "SuperPencilT4", .art = "SuperPencilT4", .onRail = placement.onRail()}) {
        showOnRail();
        joinTicks();
        joinHalfSteps();
    }

    bool InteractEnterFrame() override {
        // Full ticks and half steps share one routine, and `framin` sets how much time each adds.
        HalfInteractEnterFrame();
        return false;
    }

    void HalfInteractEnterFrame() override {
        if (atLastFrame()) return;
        if (currentFrame() == kWaitingFrame) {
            if (Char::CharArray[0]->x > kAwaitedX) gotoFrame(kResumeFrame);
        } else if (currentFrame() < kPauseBegins || currentFrame() > kPauseEnds) {
            superFrame += framin;
            if (currentFrame() > kSparksFromFrame) flickerSparks();
        }
        catchUp();
    }

private:
    void flickerSparks() const {
        Clip* sparks = child("pencilShell/sparks");
        if (!sparks) return;
        sparks->setScale(0.5 + randomUnit());
        sparks->rotation = randomUnit() * 360;
    }

    void catchUp() {
        // At a time of 10.5 frames play until 21. After a jump ahead nothing moves until the clock
        // is level: frame 410 holds until it passes 205.
        while (currentFrame() < superFrame * kFramesPerTick && !atLastFrame()) {
            // Frames are stepped one by one so that no label is skipped.
            nextFrame();
            // A cue may have moved the timeline, so the rest of the catching up is left to the
            // next step.
            if (takeCue(currentFrameLabel())) return;
        }
    }

    bool takeCue(std::string_view label) {
        if (label == "1") {
            Main::MaxX += 9000;
            Main::setMaxZ();
        } else if (label == "2" || label == "3") {
            gotoFrame(label == "2" ? kWaitingFrame : kLastStretchFrame);
        } else {
            return false;
        }
        return true;
    }

    double superFrame = 1;  // the scene's time in ticks
};

}  // namespace

staticInteractObjects* makeSuperPencilT4(Placement& placement) {
    return make<SuperPencilT4>(placement);
}

}  // namespace inkstride
