/*
 * Steps a cover over the screen one frame a tick. On its last frame a FadeIn lets go of
 * Main::FadeClip and calls checkPauseAfterLoad, while a FadeOut writes its level and door to Main,
 * which is how the next level is asked for.
 */
#include "objects/fades.h"

#include "shell/main.h"

namespace inkstride {
namespace {

// A fade's art is one virtual view, centred on its origin.
void coverScreen(staticInteractObjects& fade) {
    fade.moveTo(Main::realStageX, Main::realStageY);
    // The axes are scaled separately, so that a stage of another shape than the view is covered
    // too.
    fade.scaleX = 2.0 * Main::originalStageX / Main::kViewWidth;
    fade.scaleY = 2.0 * Main::originalStageY / Main::kViewHeight;
    fade.mouseEnabled = false;
    fade.mouseChildren = false;
    fade.joinTicks();
}

}  // namespace

FadeIn::FadeIn(std::string_view className) : staticInteractObjects({.ItIs = "FadeIn", .art = className}) {
    coverScreen(*this);
    // A splash is a picture, which must keep its shape.
    if (className.starts_with("FadeInSplash")) setScale(Main::overRatio);
}

void FadeIn::appendDebugText(std::string_view line) {
    Clip& field = part("superDebug");
    field.setText(field.text() + std::string(line));
}

bool FadeIn::InteractEnterFrame() {
    if (atLastFrame()) {
        queueRemoval();
        Main::FadeClip = nullptr;
        Main::checkPauseAfterLoad();
    } else {
        nextFrame();
    }
    return false;
}

FadeOut::FadeOut(std::string_view level, int door, std::string_view className)
    : staticInteractObjects({.ItIs = "FadeOut", .art = className}), LoadIt(level), DoorIt(door) {
    coverScreen(*this);
}

bool FadeOut::InteractEnterFrame() {
    // The level is not asked for until the cover has played to its end.
    if (!atLastFrame()) {
        nextFrame();
        return false;
    }
    Main::FadeClip = nullptr;
    Main::LoadIt = LoadIt;
    Main::DoorIt = DoorIt;
    removeFromParent();
    return true;
}

FadeOutTBC::FadeOutTBC(std::string_view level, int door) : FadeOut(level, door, "FadeOutTBC") {}

bool FadeOutTBC::InteractEnterFrame() {
    // Without this return the clip would step past the hold by itself.
    if (currentFrameLabel() == "wait") return false;
    if (atLastFrame()) Main::LoadIt = LoadIt;
    nextFrame();
    return false;
}

}  // namespace inkstride
