/*
 * Feeds the frame clock with the current time, hands its step length to the classes that keep a
 * copy, and halts and resumes the app's frames when it is hidden and shown.
 */
#include "audio/sounds.h"
#include "gpu/gpu_decals.h"
#include "objects/static_interact_objects.h"
#include "physics/a_plat.h"
#include "physics/collision.h"
#include "runtime/app/application.h"
#include "runtime/app/timer.h"
#include "shell/main.h"

namespace inkstride {

int Main::TickOrTock() {
    const FrameClock::Frame frame = clock.advance(clockMs());
    setFramin(frame.framin);
    return frame.steps;
}

void Main::TickOrTockSlow() {
    tick = clock.countSlowFrame();
}

void Main::restartClock() {
    clock.restart(clockMs());
}

void Main::setFramin(double stepFactor) {
    framin = aPlat::framin = GpuDecals::framin = collision::framin = staticInteractObjects::framin = stepFactor;
}

void Main::onMinimize() {
    appBackgrounded = true;
    app().setFrameRate(0);
    Sounds::pauseMusic();
    flushSaveData();  // a phone may end a hidden app without a word
}

void Main::onResume() {
    appBackgrounded = false;
    app().setFrameRate(Application::kMaxFrameRate);
    // Keeps the time spent hidden out of the next frame's step and out of the clock's average.
    restartClock();
    if (pauseStatus != "nothing") return;
    if (FadeClip) {
        // A fade in progress is not interrupted; the pause is left for later.
        pauseAfterFade = true;
    } else {
        PauseGame(true, 0);
    }
}

}  // namespace inkstride
