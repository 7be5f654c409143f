/*
 * Plays the game at random through its ordinary input. In each frame every finger rolls the
 * session's dice to press or let go of its key or touch, then the game steps once, an open
 * tutorial card is dismissed and all positions are checked to be finite. The rolls come from
 * Session::dice(), so an added finger or roll shifts all the rolls after it.
 */
#include "playtest/monkey.h"

#include <fmt/format.h>

#include <array>

#include "enemies/baddies.h"
#include "enemies/interact_objects.h"
#include "player/char.h"
#include "playtest/script.h"
#include "playtest/session.h"
#include "runtime/input/input.h"
#include "shell/launch.h"
#include "shell/main.h"

namespace inkstride::playtest {
namespace {

// The chances, in each frame, of pressing a control that is up and of letting go of one that is down.
struct Habit {
    // With 0.05 to press and 0.02 to release, a control stays up for 20 frames on average and down
    // for 50, so it is held about 71% of the time.
    double press;
    double release;
};

// Whether the control changes in this frame.
bool toggles(bool& held, Habit habit, RandomStream& dice, bool lettingGo) {
    // When letting go, a held control always changes and one that is up never does, and no dice
    // are rolled.
    const bool changes = lettingGo ? held : dice.unit() < (held ? habit.release : habit.press);
    held = held != changes;
    return changes;
}

// Sends a key event only when the key changes, so a held key goes down once and not in every
// frame.
struct KeyFinger {
    int key;
    Habit habit;
    bool held = false;

    void act(RandomStream& dice, bool lettingGo) {
        if (!toggles(held, habit, dice, lettingGo)) return;
        if (held) {
            input().sendKeyDown(key);
        } else {
            input().sendKeyUp(key);
        }
    }
};

// It leans to the right, where most levels lead.
constexpr auto kKeyFingers = std::to_array<KeyFinger>({
    {keys::kRight, {0.05, 0.02}},
    {keys::kLeft, {0.012, 0.04}},
    {keys::kUp, {0.015, 0.1}},
    {keys::kDown, {0.012, 0.08}},
    {'S', {0.05, 0.06}},
    {'A', {0.025, 0.12}},
    {'D', {0.012, 0.1}},
    {keys::kShift, {0.008, 0.15}},
});

struct Thumb {
    int touchId;
    // In the order x, y, width, height: the first thumb's 0.1 and 0.27 let it touch from 10% to
    // 37% of the screen's width.
    Rect reach;  // as fractions of the screen
    Habit habit;
    bool held = false;
    Point at = {};

    void act(RandomStream& dice, bool lettingGo) {
        constexpr double kChanceOfSliding = 0.03;
        const bool changed = toggles(held, habit, dice, lettingGo);
        // A new touch always picks a fresh place; one already down slides to another in 3% of
        // frames. A lifted one falls through to End, at the place it last had.
        if (held && (changed || dice.unit() < kChanceOfSliding)) {
            at.x = dice.between(reach.x, reach.right()) * app().displaySize().width;
            at.y = dice.between(reach.y, reach.bottom()) * app().displaySize().height;
            input().sendTouch(changed ? PointerPhase::Begin : PointerPhase::Move, touchId, at.x, at.y);
        } else if (changed) {
            input().sendTouch(PointerPhase::End, touchId, at.x, at.y);
        }
    }
};

constexpr auto kThumbs = std::to_array<Thumb>({
    {101, {0.1, 0.55, 0.27, 0.43}, {0.1, 0.02}},
    {102, {0.42, 0.55, 0.56, 0.43}, {0.08, 0.08}},
});

void closeTutorialCard() {
    if (Main::pauseStatus != "tutorial" || Main::isTouchScreen) return;
    input().sendKeyDown(keys::kEscape);
    input().sendKeyUp(keys::kEscape);
}

void expectFinitePlace(const collision& body) {
    // One test covers both, since a NaN or an infinity in either coordinate leaves the sum not
    // finite.
    if (!std::isfinite(body.x + body.y)) throw Failure(fmt::format("a {} is at ({}, {})", body.ItIs, body.x, body.y));
}

void expectFinitePlaces() {
    for (const Char* player : Char::CharArray) expectFinitePlace(*player);
    for (const Baddies* enemy : Baddies::BaddieArray) expectFinitePlace(*enemy);
    for (const InteractObjects* movable : InteractObjects::InteractArray) expectFinitePlace(*movable);
    for (const collision* body : collision::InteractObjectsArray) expectFinitePlace(*body);
    if (isPlaying() && !std::isfinite(Main::cameraX + Main::cameraY + Main::cameraZ)) {
        throw Failure(fmt::format("the camera is at ({}, {}, {})", Main::cameraX, Main::cameraY, Main::cameraZ));
    }
}

// Takes the fingers by value, so the constexpr tables stay as they are and each call begins with
// nothing held.
template <class Fingers>
void play(Fingers fingers, Session& session, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        for (auto& finger : fingers) finger.act(session.dice(), false);
        session.step();
        closeTutorialCard();
        expectFinitePlaces();
    }
    for (auto& finger : fingers) finger.act(session.dice(), true);
}

}  // namespace

void playLikeAMonkey(Session& session, int frames) {
    if (Main::isTouchScreen) {
        play(kThumbs, session, frames);
    } else {
        play(kKeyFingers, session, frames);
    }
}

}  // namespace inkstride::playtest
