/*
 * Runs dialogue bubbles that take turns with one texture and one image. Contact calls popupText(),
 * which claims `outID` and opens the bubble, or turns the page of one already open. The tick then
 * steers `spring` according to `b`: above zero the page grows, at zero it waits, and below zero it
 * turns away. The half step adds the spring to `scale`, and a scale below zero ends the page,
 * leading to the next page, to removal or to being put away. setupTextBubble() must have succeeded
 * before any bubble opens.
 */
#include "objects/story/text_bubbles.h"

#include <exception>
#include <string_view>

#include "gpu/gpu_backgrounds.h"
#include "hud/root_hud.h"
#include "objects/ink_sink.h"
#include "objects/placed.h"
#include "objects/story/story_tools.h"
#include "physics/a_wall.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Every page is stretched over the whole texture, so that small ones stay sharp.
constexpr Point kTextureSize{640, 320};
constexpr Point kPageRoom{600, 300};
constexpr Point kPivot{315, 155};
constexpr double kPageMargin = 10;
constexpr double kTextureScale = 1.5;

constexpr int kShootPage = 127;  // turned by the special button, not by up
constexpr int kTouchShootDecal = 135;
constexpr int kRegrowTicks = 10;
constexpr double kPromptFade = 0.2;
constexpr int kCampTextRail = 4;

Ref<gpu::Image> mySmoke;
Ref<Clip> textStamp;

// Start-up waits at the splash until the texture can be made, so the reason shows there.
void reportTextureError(std::string_view reason) {
    logError("texture error {}", reason);
    Clip* report = Main::FadeClip ? Main::FadeClip->child("superDebug") : nullptr;
    if (report) report->setText(fmt::format("{}\n texture error {}", report->text(), reason));
}

// The image is no child of the bubble, so it has to be placed again whenever a bubble opens or
// moves.
void placeText(const Clip& bubble) {
    mySmoke->x = bubble.x;
    mySmoke->y = bubble.y;
}

void clearGate() {
    if (aWall* gate = aWall::findByType("Gate")) gate->inkGateBreak();
}

void startPanOut() {
    Main::setTempCameras();
    rootHUD::tempHideControls();
    Main::switchScroll("panOutScroll");
}

void clearMayorsGate() {
    clearGate();
    Main::saveProgress("talkToMayor0", true);
}

void clearCaptainsGate() {
    clearGate();
    Main::saveProgress("talkToCapt0", true);
    rootHUD::HUD->shoutTheBox("rescueCrew");
}

void floodBox() {
    if (staticInteractObjects* marker = staticInteractObjects::findByUnique(0)) {
        marker->y += 500;
        marker->updateCache();
    }
    // The flood starts even if the level has no marker to move.
    if (auto* flood = staticInteractObjects::findByName<inkSinkRising>("inkSinkRising")) flood->startInk();
}

struct AfterAction {
    std::string_view name;
    void (*run)();
};

// A bubble names its action by the text in `after`; a name that is not listed, such as the default
// "nothing", does nothing.
constexpr AfterAction kAfterActions[] = {
    {"superZoom", startPanOut},
    {"cutieRunEnd", Main::cutieRunEnd},
    {"heyLady", [] { Main::saveProgress("cutieHasHeyLady", true); }},
    {"tellDesk", [] { Main::saveProgress("talkToIceCream", true); }},
    {"clearGate", clearGate},
    {"clearGate0", clearMayorsGate},
    {"clearGate1", clearCaptainsGate},
    {"shoutFindPirates", [] { rootHUD::HUD->shoutTheBox("findPirates"); }},
    {"shoutGoZip", [] { rootHUD::HUD->shoutTheBox("goZip"); }},
    {"floodW1Box", floodBox},
};

}  // namespace

// The shared texture

bool textBubbles::setupTextBubble() {
    gpu::Texture texture;
    try {
        texture = gpu::Texture::empty(kTextureSize.x, kTextureSize.y, kTextureScale);
    } catch (const std::exception& error) {
        reportTextureError(error.what());
        // Nothing has been replaced at this point, so the caller can simply try again later.
        return false;
    }
    constrained = false;
    mySmoke = make<gpu::Image>(texture);
    mySmoke->pivotX = kPivot.x;
    mySmoke->pivotY = kPivot.y;
    mySmoke->visible = false;
    spawnTextStamp();
    return true;
}

void textBubbles::addTextBubble() {
    GpuBackgrounds::addObject(mySmoke, Main::LoadIt == "Villa0-a" ? kCampTextRail : 0);
}

void textBubbles::removeTextBubble() {
    if (mySmoke) mySmoke->removeFromParent();
}

void textBubbles::spawnTextStamp() {
    textStamp = make<Clip>("textBubbles" + Main::localSettings.language);
}

void textBubbles::rebaseTextBubble() {
    mySmoke->dispose();
    setupTextBubble();
    addTextBubble();
    for (const auto& [number, bubble] : textBubbleArray) {
        // Closed bubbles need no redrawing, since open() presses their page anyway.
        if (!bubble->out) continue;
        bubble->pressBitmapFrame();
        placeText(*bubble);
        mySmoke->visible = true;
    }
}

void textBubbles::pressBitmapFrame() {
    // The stamp must show the page before it is measured, because the size differs from page to
    // page.
    textStamp->gotoFrame(thisFrame);
    // A page of 290 by 140 gets a scale of 0.5 both ways: it is drawn at 3 pixels a unit instead
    // of 1.5, and the image is then shown at half size.
    pageScale = {(textStamp->width() + kPageMargin) / kPageRoom.x, (textStamp->height() + kPageMargin) / kPageRoom.y};
    // Drawn straight into the texture's own pixels, which every image of it shows.
    Bitmap& page = *mySmoke->texture.bitmap();
    page.clear();
    page.draw(*textStamp, {kTextureScale / pageScale.x, 0, 0, kTextureScale / pageScale.y, kPivot.x * kTextureScale,
                           kPivot.y * kTextureScale});
}

const textBubbles* textBubbles::openBubble() {
    const auto open = textBubbleArray.find(outID);
    return open == textBubbleArray.end() ? nullptr : open->second.get();
}

const gpu::Node* textBubbles::textImage() {
    return mySmoke.get();
}

const Clip* textBubbles::textPage() {
    return textStamp.get();
}

// One bubble

textBubbles::textBubbles(Placement& placement)
    : staticInteractObjects(placedWithBox(placement, "textBubbles", {}, 0, 0)),
      rootb(placement.integer("b")),
      after(placement.text("after", "nothing")),
      automatic(placement.flag("auto")),
      persist(placement.flag("persist")),
      reset(placement.flag("reset")),
      backAndForth{placement.number("backAndForth", 0), placement.number("backAndForthUD", 0)},
      superScale(placement.scaleY()),
      b(rootb) {
    ID = placement.integer("ID");
    // Bubbles are found again by this number, so a second one with the same ID takes over the
    // entry.
    textBubbleArray[ID] = this;
    showOnRail();
    makeDecal(placement.integer("start"));
    // The page is read back from the clip, so it is the frame that was really reached.
    thisFrame = start = myDecal->currentFrame();
    // The placement's "end" is a count of pages: a start of 20 and a count of 3 give 20 to 22. A
    // count of zero still gives one page.
    end = start + std::max(1, placement.integer("end")) - 1;
    setScale(0);
    alpha = 0;
    visible = false;
}

void textBubbles::makeDecal(int frame) {
    removeChild(myDecal);
    myDecal = addChild(make<Clip>(Main::localSettings.language == "English" ? "textDecalEnglish" : "textDecalNoText"));
    myDecal->gotoFrame(frame);
}

void textBubbles::setupLanguage() {
    makeDecal(thisFrame);
    pressBitmapFrame();
}

bool textBubbles::popupText(bool advancePressed) {
    if (disable) return false;
    if (out) return advanceText(advancePressed);
    // While another bubble holds `outID`, this one stays shut and tries again at the next contact.
    if (outID < 0) open();
    return false;
}

void textBubbles::open() {
    outID = ID;
    joinTicks();
    joinHalfSteps();
    out = visible = mySmoke->visible = true;
    advIsDown = true;  // a button that is already held turns no page
    placeText(*this);
    pressBitmapFrame();
    // The page starts from nothing, and the spring makes it grow over the next ticks.
    mySmoke->scaleX = mySmoke->scaleY = 0;
}

bool textBubbles::advanceText(bool pressed) {
    // Contact has to be reported anew for each tick; InteractEnterFrame() clears this once it has
    // acted on it.
    charCollision = true;
    // The button must be seen released before a press counts, so holding it down turns one page at
    // most.
    if (!pressed) advIsDown = false;
    const bool asked = (pressed && !advIsDown) || automatic;
    // Presses are ignored while the page still grows or already turns away.
    if (!(scale > 0 && b == 0 && asked)) return false;
    advIsDown = true;
    startTurning();
    alpha = 0;
    visible = false;
    // Automatic and persistent bubbles run their action elsewhere, in finishClosing() or while the
    // last page stands.
    if (onLastPage() && !automatic && !persist) doAfter();
    return true;
}

// A small pop outward before it shrinks.
void textBubbles::startTurning() {
    // At scale 1 the first shrink() turns this into a spring of 0.08, still outward, before the
    // pull takes over.
    spring = 0.2;
    b = -1;
}

void textBubbles::grow() {
    // Pulls the scale towards 1 with damping: from rest at scale 0 the first spring is 0.18, and
    // it lessens as the page nears full size.
    spring = (spring + (1 - scale) * 0.3) * 0.6;
}

void textBubbles::shrink() {
    // Pulls towards 0 with less damping, so the scale overshoots below zero, which is the sign
    // that the page has closed.
    spring = (spring - scale * 0.1) * 0.8;
}

bool textBubbles::InteractEnterFrame() {
    if (std::abs(spring) < 0.001) spring = 0;
    // `b` is held at 1 for as long as she stays, so the last page never reaches the state in which
    // a press could turn it. Once she leaves, it counts down and the page fades as usual.
    if (b == 1 && (persist || reset) && charCollision && onLastPage()) {
        grow();
        doAfter();
    } else if (b > 0) {
        --b;
        grow();
    } else if (b < 0) {
        // Once the next full step would reach zero, the spring is left alone so that it carries
        // the scale there.
        if (scale + spring > 0) shrink();
    } else if (automatic) {
        // An automatic page turns as soon as its growing ticks run out, so `rootb` is also the
        // time for reading it.
        startTurning();
    } else if (charCollision) {
        waitForPress();
    } else {
        fadeAway();
    }
    charCollision = false;
    HalfInteractEnterFrame();
    return false;
}

void textBubbles::waitForPress() {
    grow();
    // A page reopened after she walked off starts with `b` and `scale` at zero, and one caught
    // while shrinking has a strongly negative spring. Both get ten ticks to grow, during which
    // presses do not count.
    if (scale == 0 || spring < -0.05) {
        b = kRegrowTicks;
        return;
    }
    if (thisFrame != kShootPage) Main::showDoorIcon = true;
    pointThePrompt();
    if (alpha < 1) {
        visible = true;
        alpha = fadedBy(alpha, kPromptFade);
    }
}

// The one-handed keys move a chat along with down. The layout may change in the pause menu while a page waits.
void textBubbles::pointThePrompt() {
    const bool down = Main::localSettings.oneHanded && !Main::isTouchScreen;
    if (Clip* arrow = myDecal->child("key/advance")) arrow->rotation = down ? 180 : 0;
}

void textBubbles::fadeAway() {
    // The prompt fades first, in five ticks from full, and the page shrinks only after that.
    if (alpha > 0) {
        alpha = fadedBy(alpha, -kPromptFade);
        visible = visible && alpha > 0;
    } else {
        shrink();
    }
    // A button held on her return must be let go before it can turn the page.
    advIsDown = true;
}

void textBubbles::HalfInteractEnterFrame() {
    scale += spring * framin;
    // This comes before the scale is applied, so a negative value is never shown as a mirrored
    // page.
    if (scale < 0) finishClosing();
    setScale(scale * superScale);
    // The image may belong to another bubble by now. With none open, this one may still write its
    // final zero.
    if (outID != ID && outID >= 0) return;
    mySmoke->scaleX = scale * pageScale.x * superScale;
    mySmoke->scaleY = scale * pageScale.y * superScale;
}

void textBubbles::finishClosing() {
    spring = scale = 0;
    // For these bubbles the closing of the last page is the latest moment for the action; if it
    // has already run, the bubble moves as after any other page.
    if (onLastPage() && (persist || automatic) && !doneAfter) {
        doAfter();
    } else {
        moveTo(x + backAndForth.x, y + backAndForth.y);
        placeText(*this);
        // The sign flips each time, so an offset of 80 takes the bubble 80 to the right and the
        // next time 80 back.
        backAndForth = backAndForth * -1;
    }

    // `b` tells why the page closed: -1 means that it was turned, anything higher that she walked
    // away from it.
    if (b > -1) {
        putAway();
    } else if (onLastPage()) {
        // Giving up `outID` lets other bubbles open, while `disable` refuses contact until the
        // queued removal happens.
        outID = -1;
        out = false;
        disable = true;
        queueRemoval();
    } else {
        // Each new page gets the full growing time again.
        b = rootb;
        nextBitmapFrame();
    }
}

// The player has walked off; the page is kept for her return.
void textBubbles::putAway() {
    if (reset && onLastPage()) {
        // The texture is left as it is, because open() draws the page anew.
        thisFrame = start;
        myDecal->gotoFrame(start);
    }
    spliceEnterFrames();
    outID = -1;
    out = visible = mySmoke->visible = false;
}

void textBubbles::nextBitmapFrame() {
    ++thisFrame;
    const bool touchPrompt = thisFrame == kShootPage && Main::isTouchScreen && !rootHUD::usingGamepad;
    // Only the prompt changes for touch. `thisFrame` stays at 127, so the page text and the test
    // for the last page are unaffected.
    myDecal->gotoFrame(touchPrompt ? kTouchShootDecal : thisFrame);
    pressBitmapFrame();
}

void textBubbles::doAfter() {
    // Several paths call this, some on every tick, but the action runs once in the bubble's life,
    // even if its pages start over.
    if (std::exchange(doneAfter, true)) return;
    logDebug("after {}", after);
    if (const AfterAction* action = inkstride::findByName(kAfterActions, after)) action->run();
}

// A bubble that leaves with its room while open would otherwise block every other one.
void textBubbles::cleanUp() {
    if (out) outID = -1;
    // The image is hidden only when no bubble is open, so removing a closed one does not blank
    // another's page.
    if (outID < 0) mySmoke->visible = false;
}

}  // namespace inkstride
