#include "hud/tutorial_popup.h"

#include "hud/root_hud.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kRepeatFrames = 20;

// A label of every page's "controls" picture, and of its "words" where they differ by the way of playing. A television
// is played with its remote or a controller, whether or not one has been bound yet.
std::string_view controlsInUse() {
    const Char& hero = *Char::CharArray.front();
    if (Main::isTouchScreen) return rootHUD::usingGamepad ? "pad" : "touch";
    if (hero.hasGamepad || Main::deviceID == "AppleTV") return "pad";
    return Main::localSettings.oneHanded ? "oneHanded" : "keys";
}

// The girl on the cards wears what the hero wears: her hat, and the colour of her trousers or her pattern in its
// colour.
void dressLike(const Char& hero, Clip& figure) {
    for (Clip* part : figure.children()) {
        if (part->name == "hat") {
            part->visible = hero.hatN > 0;
            if (hero.hatN > 0) part->gotoFrame(hero.hatN);
        } else if (part->name == "pants") {
            part->colorTransform = Main::getColorTransform(hero.pantsN);
        } else if (part->name == "pattern") {
            part->visible = hero.patternN > 0;
            if (hero.patternN > 0) part->gotoFrame(hero.patternN);
            part->colorTransform = hero.pantsTextures ? hero.pantsTextures->colorTransform : ColorTransform{};
        } else {
            dressLike(hero, *part);
        }
    }
}

}  // namespace

tutorialPopup::tutorialPopup(int centerX, int centerY, double scale, int firstPage) : Clip("tutorialPopup") {
    moveTo(centerX, centerY);
    setScale(scale);
    alpha = 0;
    showPage(firstPage);
}

void tutorialPopup::showPage(int page) {
    gotoFrame(page);
    part("arrowL").visible = currentFrame() > 1;
    part("arrowR").visible = !atLastFrame();
    const std::string_view controls = controlsInUse();
    part("controls").gotoLabel(controls);
    if (Clip* words = child("words")) words->gotoLabel(controls);
    dressLike(*Char::CharArray.front(), part("demo"));
}

bool tutorialPopup::clickTutorial(Clip* target) {
    const bool forward = target && part("arrowR").contains(target);
    const bool back = target && part("arrowL").contains(target);
    if (forward || back) showPage(currentFrame() + (forward ? 1 : -1));
    return !forward && !back;
}

void tutorialPopup::menuKeys(double direction) {
    if (repeat_.due(direction, kRepeatFrames)) showPage(currentFrame() + sign(direction));

    demoTicks_ += Main::framin;
    if (demoTicks_ < 1) return;
    demoTicks_ -= 1;
    part("demo").nextFrameLooping();
    dressLike(*Char::CharArray.front(), part("demo"));
}

}  // namespace inkstride
