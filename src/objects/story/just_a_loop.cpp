/*
 * Loops a clip with random pauses, and its named inner clips without any. The constructor collects
 * the inner names, and each tick looks them up afresh, so a child that has gone is skipped.
 */
#include "objects/story/just_a_loop.h"

#include "runtime/core/random.h"

namespace inkstride {

justALoop::justALoop(std::string_view className) : staticInteractObjects({.ItIs = className, .art = className}) {
    joinTicks();
    for (const Clip* inner : children()) {
        if (inner->hasTimeline() && !inner->hasClass() && !inner->name.empty()) nested.push_back(inner->name);
    }
    // A random first frame keeps copies from moving in step.
    gotoFrame(1 + toInt(randomUnit() * totalFrames()));
}

staticInteractObjects* justALoop::findByWhich(std::string_view kind) {
    for (staticInteractObjects* object : InteractEnterFrameArray) {
        if (object->ItIs == kind) return object;
    }
    return nullptr;
}

bool justALoop::InteractEnterFrame() {
    if (rand > 0) {
        --rand;
    } else {
        // The clip still steps on after this, so the pause is spent on the first frame. A loopRand
        // of 0 gives no pause.
        if (atLastFrame()) rand = toInt(randomUnit() * loopRand);
        nextFrameLooping();
    }
    for (const std::string& innerName : nested) {
        if (Clip* inner = child(innerName)) inner->nextFrameLooping();
    }
    return false;
}

}  // namespace inkstride
