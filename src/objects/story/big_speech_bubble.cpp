/*
 * Springs a run of pages open and shut, one after another, by timer or by the jump button. The
 * constructor shows the first page and place() sets its spot, timing and parent; after that
 * InteractEnterFrame takes it from Delay to Open to Closing. A closed page gives way to the next,
 * which opens without a new delay. After the last page the callback runs and the bubble removes
 * itself. The kColorsPage bubble joins no ticks, so its InteractEnterFrame has to be called from
 * outside.
 */
#include "objects/story/big_speech_bubble.h"

#include <algorithm>

#include "gpu/backgrounds.h"
#include "hud/pause_menu.h"
#include "hud/root_hud.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr int kColorsPage = 5;
constexpr int kRaceResultPage = 17;
constexpr double kAboveCamera = 100;
constexpr double kUndismissableLife = 0.7;  // jump closes a page once less than this share of its life is left
constexpr double kTicksPerSecond = 30;

struct FixedPlace {
    int page;
    Point at;
    double delay;
    double lifeTime;
};

constexpr FixedPlace kFixedPlaces[] = {
    {15, {580, 150}, 10, 40},
    {16, {580, 150}, 10, 40},
    {kRaceResultPage, {400, 120}, 0, 160},
    {kColorsPage, {620, 170}, 5, 200},
};

}  // namespace

bigSpeechBubble::bigSpeechBubble(int firstPage, int lastPage, std::function<void()> whenDone)
    : staticInteractObjects({.ItIs = "bigSpeechBubble", .art = "bigSpeechBubble"}),
      lastFrame(std::min(lastPage, totalFrames())),
      callBack(std::move(whenDone)) {
    gotoFrame(firstPage);
    alpha = 0.9;
    setScale(0);
    place(firstPage);
    if (firstPage == kRaceResultPage) showRaceResult();
    if (firstPage == kColorsPage) return;  // the pause menu steps its own bubble
    joinTicks();
    joinHalfSteps();
}

void bigSpeechBubble::place(int firstPage) {
    const FixedPlace* fixed = std::ranges::find(kFixedPlaces, firstPage, &FixedPlace::page);
    inPause = fixed != std::end(kFixedPlaces);
    // The lookup is made for the first page alone, so later pages of a run keep its place and
    // life. A page outside the table is centred, 100 above the camera's height, with a delay of 10
    // and a life of 100.
    const FixedPlace spot =
        inPause ? *fixed
                : FixedPlace{firstPage, {(Main::MinX + Main::MaxX) / 2, Main::cameraY - kAboveCamera}, 10, 100};
    moveTo(spot.at.x, spot.at.y);
    b = spot.delay;
    lifeTime = spot.lifeTime;

    Clip* holder = Main::UberForeground ? Main::UberForeground.get() : Backgrounds::layerOf(0);
    if (inPause) holder = firstPage == kColorsPage ? static_cast<Clip*>(PauseMenu::pausemenu) : rootHUD::HUD;
    if (holder) holder->addChild(this);
}

void bigSpeechBubble::showRaceResult() {
    // At 30 ticks a second, a counter of 900 reads as 30 seconds.
    part("time").setText(Main::formatSeconds(Main::stageRoot->frameCounter / kTicksPerSecond));
    part("best").setText(Main::formatSeconds(Main::localScores.best(Main::LevelLoaded + "_" + Main::StatusName)));
}

bool bigSpeechBubble::InteractEnterFrame() {
    if (step == Step::Closing) {
        // A target below zero makes the scale cross zero instead of creeping toward it, and that
        // crossing ends the page.
        springToward(-0.5);
        if (scaleX < 0) finishPage();
        return false;
    }
    const bool isOpen = step == Step::Open;
    if (isOpen) springToward(1);
    // With a life of 100, jump counts once b has fallen below 70. Until then the earlier tests
    // also keep CharArray[0] from being read.
    const bool dismissed = isOpen && b < kUndismissableLife * lifeTime && Char::CharArray[0]->JumpIsDown();
    if (b > 0 && !dismissed) {
        // The delay runs down at half speed: a delay of 10 lasts as long as 20 units of life.
        b -= isOpen ? framin : framin * 0.5;
    } else {
        enter(isOpen ? Step::Closing : Step::Open);
    }
    return false;
}

void bigSpeechBubble::enter(Step next) {
    step = next;
    b = lifeTime;
}

void bigSpeechBubble::springToward(double size) {
    if (!inPause) y += (Main::cameraY - kAboveCamera - y) * (1 - std::pow(0.8, framin));
    spring += (size - scaleX) * 0.2 * framin;
    // Raising the damping to the power of framin makes it independent of step size: two steps of
    // 0.5 leave 0.7 of the spring, as one step of 1 does.
    spring *= std::pow(0.7, framin);
    setScale(scaleX + spring * framin);
}

void bigSpeechBubble::finishPage() {
    if (currentFrame() == kColorsPage) {
        if (PauseMenu::pausemenu) PauseMenu::pausemenu->displayColors();
        Main::localSettings.canColor = true;
        Main::saveSettings();
    }
    enter(Step::Open);
    spring = 0;
    setScale(0);
    if (currentFrame() < lastFrame) {
        nextFrame();
        return;
    }
    // The exchange empties callBack before the call, so it cannot run twice even if the call leads
    // back here.
    if (const std::function<void()> done = std::exchange(callBack, {})) done();
    queueRemoval();
    removeFromParent();
}

}  // namespace inkstride
