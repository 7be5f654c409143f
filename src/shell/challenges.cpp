/*
 * Runs the clock of a race and the wait after a finished challenge, by pointing levelTimer at the
 * step to call next. startRaceClock picks a countdown when there is a race wall, or else a wait
 * until a player moves; both lead to raceTimer, which adds framin to frameCounter. finishChallenge
 * puts a countdown in b in place of the running timer, and that ends in leaveArcade.
 */
#include <fmt/format.h>

#include <algorithm>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "objects/story/big_speech_bubble.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kTicksPerSecond = 30;
constexpr double kCountdownTicks = 90;
constexpr int kStepsAfterRaceOrFight = 400;
constexpr int kStepsAfterSport = 200;
constexpr double kMusicFadeRate = 0.2;
constexpr int kRaceResultPage = 17;

}  // namespace

std::string Main::formatSeconds(double seconds) {
    const double hundredths = roundHalfUp(seconds * 100);
    return fmt::format("{:.2f}", hundredths == 0 ? 0 : hundredths / 100);  // never "-0.00"
}

void Main::startRaceClock() {
    const bool countsDown = aPlat::hasRaceWall();
    frameCounter = countsDown ? -kCountdownTicks : 0;
    levelTimer = countsDown ? &Main::preCountdownTimer : &Main::waitTimer;
    rootHUD::HUD->setCenterText(formatSeconds(0));
}

// Shows the time left through raceTimer: -90 ticks at 30 a second count up from -3.00. The wall
// goes on the first call that finds 0 or more.
void Main::preCountdownTimer() {
    if (frameCounter < 0) {
        raceTimer();
        return;
    }
    aPlat::removeRaceWall();
    levelTimer = &Main::raceTimer;
}

void Main::waitTimer() {
    const auto hasMoved = [](const Char* player) { return player->Status != "Idle"; };
    if (std::ranges::any_of(Char::CharArray, hasMoved)) levelTimer = &Main::raceTimer;
}

void Main::raceTimer() {
    frameCounter += framin;
    rootHUD::HUD->setCenterText(formatSeconds(frameCounter / kTicksPerSecond));
}

void Main::waitAfterRaceTimer() {
    // With b at 400 and framin at 0.5, b becomes 399, not 399.5, so the wait is counted in calls.
    if (b - framin > 0) {
        b = toInt(b - framin);  // a whole step, however short the step was
    } else {
        leaveArcade();
    }
}

void Main::finishChallenge(std::string_view result, int waitSteps) {
    pauseStatus = result;
    Sounds::fadeOutMusic("nothing", kMusicFadeRate);
    Sounds::playSoundSimple("success");
    Sounds::playOnce("Stinger");
    b = waitSteps;
    levelTimer = &Main::waitAfterRaceTimer;
}

void Main::finishRace() {
    finishChallenge("finishRace", kStepsAfterRaceOrFight);
    updateTime(frameCounter / kTicksPerSecond);
    make<bigSpeechBubble>(kRaceResultPage, kRaceResultPage);
}

void Main::finishSmash() {
    finishChallenge("finishSmash", kStepsAfterRaceOrFight);
}

void Main::finishSport() {
    finishChallenge("finishSport", kStepsAfterSport);
}

}  // namespace inkstride
