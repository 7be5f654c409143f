/*
 * Runs the match as a cycle of two states. The ball hangs in Fly until the serve timer runs out,
 * then plays in Roll until a bounce on the walls layer scores. It then fades out, and
 * resetVolley() serves again unless the match has been won.
 */
#include "enemies/volleyball.h"

#include "enemies/toolkit.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/sprites/frame_clip.h"
#include "shell/main.h"

namespace inkstride {

namespace {

constexpr double kNetTop = -170;
constexpr int kWinningScore = 15;
constexpr int kWinningLead = 2;

}  // namespace

Volleyball::Volleyball(Placement& record) : SportBall(record, "VolleyballSmoke") {
    resetVolley();
    // Set after resetVolley(), which leaves 45, so the first serve waits longer than later ones.
    b = 60;
}

std::span<const Baddies::State> Volleyball::states() const {
    static const State kStates[] = {
        {"Fly", &Volleyball::FlyEnterFrame},
        {"Roll", &Volleyball::RollEnterFrame},
    };
    return kStates;
}

// The winner of the last point serves.
void Volleyball::resetVolley() {
    moveRL = moveUD = 0;
    // A positive side means the ball came down on the right and player 0 scored, so it returns to
    // x = -300, on player 0's half.
    moveTo(-300 * sign(side), -300);
    b = 45;
    health = 100000;
    active = true;
    ChangeFrame("Fly");
    setOpacity(1);
}

void Volleyball::setOpacity(double opacity) {
    alpha = opacity;
    if (gpu::FrameClip* sprite = bodySprite()) sprite->alpha = opacity;
}

void Volleyball::FlyEnterFrame() {
    rotter *= 0.9;
    if (!runsOut(b)) return;
    moveUD = -10;
    ChangeFrame("Roll");
}

void Volleyball::RollEnterFrame() {
    moveUD += kEnemyGravity;
    if (active) {
        // Up is negative, so this holds above the net; below it, side keeps its last value and a
        // ball rolling under cannot change who scores.
        if (y < kNetTop) side = toInt(x);
    } else if (!end) {
        setOpacity(alpha - 0.02);
        // Fading from 0.5 by 0.02 a tick takes about 25 ticks.
        if (alpha <= 0) resetVolley();
    }
}

void Volleyball::resetCombo() {
    // Needs a live rally, so later bounces of a fading ball score nothing.
    if (active && lastGround == "walls") awardPoint(side > 0 ? 0 : 1);
    combo = 0;
}

void Volleyball::awardPoint(int player) {
    const int score = ++scores[player];
    rootHUD::updateScore(player, score);
    // 15 to 14 plays on; 16 to 14 wins.
    if (score >= kWinningScore && score - scores[1 - player] >= kWinningLead) {
        end = true;
        Main::setScrollAfterRace(hasIndex(Char::CharArray, player) ? Char::CharArray[player].get() : &mainPlayer(), 75);
        Main::stageRoot->finishSport();
    }
    setOpacity(0.5);
    active = false;
}

}  // namespace inkstride
