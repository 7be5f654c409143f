/*
 * Keeps the best race times and the best combo, where the lower time but the higher combo wins.
 * updateTime and updateCombo decide whether a result is better; updateScore then stores it without
 * comparing and saves the profile at once.
 */
#include <fmt/format.h>

#include <algorithm>

#include "hud/root_hud.h"
#include "profile/achievements.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr std::string_view kBestCombo = "maxCombo";

}  // namespace

void Main::updateTime(double seconds, const Callback& done) {
    const std::string key = LevelLoaded + "_" + StatusName;
    murvStats(key, toUint(seconds));

    const double best = localScores.best(key);
    // A best of 0 stands for no time yet. Against a best of 42.5, 40 is stored, while 43 and 0 are
    // not.
    if (best == 0 || (seconds > 0 && seconds < best)) {
        if (!isOnline) rootHUD::spawnPopup("Register to submit a score!");
        updateScore(key, seconds, done);
    } else if (done) {
        done();
    }
}

void Main::updateScore(std::string_view key, double value, const Callback& done) {
    localScores.set(key, value);
    logDebug("{} {}", key, value);
    flushSaveData();
    if (done) done();
}

void Main::updateCombo(unsigned combo) {
    if (combo > 1) Achievements::SendScore(kBestCombo, combo);
    // The test with has() lets even a combo of 0 be stored the first time.
    if (!localScores.has(kBestCombo) || combo > localScores.best(kBestCombo)) updateScore(kBestCombo, combo);
}

void Main::displayCombo(unsigned combo) {
    const unsigned best = std::max(combo, toUint(localScores.best(kBestCombo)));
    rootHUD::HUD->setDebugText(fmt::format("High Score: {}\n \n {} : {}", best, memberDisplay, combo));
}

}  // namespace inkstride
